#include "game/ads/GDPRChecker.h"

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
// Read-only: the answer is never written back.
void from_json(const nlohmann::json& j, Response& r) {
    r.is_request_in_eea_or_unknown =
        j.value("is_request_in_eea_or_unknown", r.is_request_in_eea_or_unknown);
}

constexpr double kQueryTimeoutSeconds = 30;

}  // namespace

std::int32_t GDPRChecker::m_isGDPRApplicable = -1;

std::string GDPRChecker::EU_QUERY_URL() {
    std::string base = platform::currentSettings().consentServerUrl;
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/getconfig/pubvendors";
}

std::int32_t GDPRChecker::statusFromBody(const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return -1;
    Response r;
    try {
        r = json.get<Response>();
    } catch (const std::exception&) {
        // A key of the wrong type reads as the rules not applying.
        r = Response{};
    }
    return r.is_request_in_eea_or_unknown ? 1 : 2;
}

void GDPRChecker::getGDPRStatus() {
    if (m_isGDPRApplicable != -1) return;
    try {
        platform::HttpOptions options;
        options.timeoutSeconds = kQueryTimeoutSeconds;
        options.onDone = [](platform::HttpRequest& request) {
            if (request.failed()) return;
            const std::int32_t status = statusFromBody(request.text());
            if (status == -1) return;
            m_isGDPRApplicable = status;
            platform::log("GDPR status: " + std::to_string(status));
        };
        platform::defaultHttpClient().get(EU_QUERY_URL(), options);
    } catch (const std::exception& e) {
        platform::log(e.what());
        m_isGDPRApplicable = 0;
    }
}

}  // namespace game
