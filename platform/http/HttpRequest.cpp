/*
 * Holds the request state that a client's own request class builds on, plus a loopback test that
 * works on the text of a host and resolves nothing. A subclass feeds in counts and status while
 * its transfer runs, then ends the request through finish(), and the first ending stands.
 * Callbacks are run separately by runOnDone(), so the final state can be set before a handler
 * looks at it.
 */
#include "platform/http/HttpClient.h"

#include "platform/log/Log.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace platform {

const char* httpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::NetworkError:
            return "NetworkError";
        case HttpResult::HttpError:
            return "HttpError";
        case HttpResult::Aborted:
            return "Aborted";
        case HttpResult::TimedOut:
            return "TimedOut";
    }
    return "Unknown";
}

bool isLoopbackHost(const std::string& host) {
    std::string h = host;
    // inet_pton rejects the brackets an address puts around IPv6, so "[::1]" is reduced to "::1"
    // first.
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    std::transform(h.begin(), h.end(), h.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (h == "localhost") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, h.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        // An IPv4 loopback address written as IPv6 (::ffff:127.0.0.1).
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

double HttpRequest::progress() const {
    if (result_ == HttpResult::Success) return 1.0;
    // Covers both the unknown length (-1) and an empty body, which would otherwise divide by zero.
    if (contentLength_ <= 0) return 0.0;
    const double p = static_cast<double>(bytesReceived_) / static_cast<double>(contentLength_);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

void HttpRequest::abort() {
    if (done()) return;
    cancelTransfer();
    // cancelTransfer() may already have finished the request through a callback; that result is
    // then kept.
    if (!done()) finish(HttpResult::Aborted, "aborted");
}

void HttpRequest::setReceived(std::int64_t bytes, std::int64_t contentLength) {
    bytesReceived_ = bytes;
    contentLength_ = contentLength;
}

void HttpRequest::runOnDone(std::function<void(HttpRequest&)>& onDone) {
    if (!onDone) return;
    // The handler runs from a local, so it stays alive even if it changes the caller's slot. A
    // moved-from std::function has no guaranteed state, hence the explicit reset.
    auto callback = std::move(onDone);
    onDone = nullptr;
    try {
        callback(*this);
    } catch (const std::exception& e) {
        log(std::string("HTTP: completion handler failed: ") + e.what());
    } catch (...) {
        log("HTTP: completion handler failed");
    }
}

void HttpRequest::finish(HttpResult result, std::string errorText) {
    if (done()) return;
    result_ = result;
    errorText_ = std::move(errorText);
    if (result != HttpResult::Success && result != HttpResult::HttpError) {
        body_.clear();
        body_.shrink_to_fit();
    }
}

}  // namespace platform
