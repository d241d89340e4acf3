/*
 * Asks a configuration service by HTTP whether the European consent rules apply and keeps the
 * answer in the static m_isGDPRApplicable. getGDPRStatus() only starts the request; its completion
 * handler passes the body to statusFromBody() and stores the result if it is 1 or 2. Readers
 * therefore have to expect -1 until an answer has arrived.
 */
#include "game/ads/GDPRChecker.h"

#include <cstdint>
#include <exception>

#include "platform/http/DefaultHttp.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace game {

namespace {

// The endpoint's answer; other keys are ignored, a missing key is false.
struct Response {
    bool is_request_in_eea_or_unknown = false;
};

constexpr double kQueryTimeoutSeconds = 30;
// The answer is a small object (a flag and perhaps a few lists beside it).
constexpr platform::JsonLimits kAnswerLimits{std::size_t{64} << 10, 16};

}  // namespace

std::int32_t GDPRChecker::m_isGDPRApplicable = -1;

std::string GDPRChecker::EU_QUERY_URL() {
    std::string base = platform::currentSettings().consentServerUrl;
    // One trailing slash is dropped, so a base with or without it gives the same address.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/getconfig/pubvendors";
}

std::int32_t GDPRChecker::statusFromBody(const std::string& body) {
    std::string why;
    const auto json = platform::parseBounded(body, kAnswerLimits, "consent answer", &why);
    if (json && !json->is_object()) why = "consent answer is no JSON object";
    if (!json || !json->is_object()) {
        platform::log("GDPR: no usable answer: " + why);
        return -1;
    }
    // An absent key gives false and so status 2, as for the body {}; a value of another type gives
    // no flag and ends in -1.
    const auto flag = platform::fieldOr(*json, "is_request_in_eea_or_unknown", false);
    if (!flag) {
        platform::log("GDPR: no usable answer: \"is_request_in_eea_or_unknown\" is no boolean");
        return -1;
    }
    const Response r{*flag};
    return r.is_request_in_eea_or_unknown ? 1 : 2;
}

void GDPRChecker::getGDPRStatus() {
    if (m_isGDPRApplicable != -1) return;
    try {
        platform::HttpOptions options;
        options.timeoutSeconds = kQueryTimeoutSeconds;
        // The download stops at the parser's own limit, 64 * 1024 = 65536 bytes.
        options.maxBodyBytes = static_cast<std::int64_t>(kAnswerLimits.maxBytes);
        options.onDone = [](platform::HttpRequest& request) {
            if (request.failed()) {
                platform::log("GDPR: no answer: " + request.errorText());
                return;
            }
            const std::int32_t status = statusFromBody(request.text());
            // An unusable answer leaves -1 in place, so a later getGDPRStatus() asks again.
            if (status == -1) return;
            m_isGDPRApplicable = status;
            platform::log("GDPR status: " + std::to_string(status));
        };
        platform::defaultHttpClient().get(EU_QUERY_URL(), options);
    } catch (const std::exception& e) {
        platform::log(e.what());
        // 0 is not -1, so after a request that could not start, later calls return at once.
        m_isGDPRApplicable = 0;
    }
}

}  // namespace game
