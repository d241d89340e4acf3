#include "platform/http/HttpClient.h"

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

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

double HttpRequest::progress() const {
    if (result_ == HttpResult::Success) return 1.0;
    if (contentLength_ <= 0) return 0.0;
    const double p = static_cast<double>(bytesReceived_) / static_cast<double>(contentLength_);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

void HttpRequest::abort() {
    if (done()) return;
    cancelTransfer();
    if (!done()) finish(HttpResult::Aborted, "aborted");
}

void HttpRequest::setReceived(std::int64_t bytes, std::int64_t contentLength) {
    bytesReceived_ = bytes;
    contentLength_ = contentLength;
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
