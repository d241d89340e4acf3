// The libcurl client lives in the "http" module (platform/modules). The
// client made here opens it at once (makeCurlHttpClient) or at the first poll
// with a request waiting (makeDeferredHttpClient). Until it is open requests
// wait here; then they are handed to the module's client in the order they
// were asked for, and later ones go to it directly. A request handed over
// stays the one its owner holds: it follows the module's request (counts,
// status, body, result) at every poll, and its onDone runs when that one's
// does.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/modules/Modules.h"

namespace platform {
namespace {

class WaitingRequest final : public HttpRequest,
                             public std::enable_shared_from_this<WaitingRequest> {
  public:
    WaitingRequest(std::string url, HttpOptions options)
        : HttpRequest(std::move(url)), options_(std::move(options)) {}

    // Hands the request to `client`: from now on it follows the request the
    // client starts for it.
    void handTo(HttpClient& client) {
        HttpOptions options = options_;
        options.onDone = [self = shared_from_this()](HttpRequest& inner) {
            self->takeEnd(inner);
            self->notifyDone();
        };
        inner_ = client.get(url(), options);
    }

    // The counts the module's request has reached.
    void refresh() {
        if (!inner_ || done()) return;
        setReceived(inner_->bytesReceived(), inner_->contentLength());
        setStatus(inner_->httpStatus());
    }

    // The module's request has ended (also when its client went away).
    void takeEnd(HttpRequest& inner) {
        if (done()) return;
        setReceived(inner.bytesReceived(), inner.contentLength());
        setStatus(inner.httpStatus());
        bodyBuffer() = inner.body();
        finish(inner.result(), inner.errorText());
    }

    // Lets go of the module's request once it has ended.
    void release() {
        if (inner_ && inner_->done()) takeEnd(*inner_);
        inner_.reset();
    }

    // Ends a request that never reached the module's client.
    void end(HttpResult result, const std::string& why) { finish(result, why); }

    void notifyDone() { runOnDone(options_.onDone); }

    bool handedOver() const { return inner_ != nullptr; }

  protected:
    void cancelTransfer() override {
        if (inner_) inner_->abort();
    }

  private:
    HttpOptions options_;
    std::shared_ptr<HttpRequest> inner_;
};

class LazyHttpClient final : public HttpClient {
  public:
    enum class Open { Now, AtFirstPoll };
    explicit LazyHttpClient(Open when) {
        if (when == Open::Now) open();
    }

    ~LazyHttpClient() override {
        // The module's client ends what is still running; the requests that
        // follow one of its requests take that ending.
        real_.reset();
        for (auto& request : following_) request->release();
        for (auto& request : waiting_)
            request->end(HttpResult::Aborted, "the HTTP client was closed");
    }

    std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options) override {
        if (real_) return real_->get(url, options);
        auto request = std::make_shared<WaitingRequest>(url, options);
        waiting_.push_back(request);
        return request;
    }

    void poll() override {
        if (!waiting_.empty()) handOver();
        if (real_) real_->poll();
        std::erase_if(following_, [](const std::shared_ptr<WaitingRequest>& request) {
            request->refresh();
            if (!request->done()) return false;
            request->release();
            return true;
        });
    }

    std::size_t activeCount() const override {
        std::size_t waiting = 0;
        for (const auto& request : waiting_) waiting += request->done() ? 0 : 1;
        return waiting + (real_ ? real_->activeCount() : 0);
    }

  private:
    using Create = HttpClient* (*)();

    void open() {
        opened_ = true;
        auto create = reinterpret_cast<Create>(moduleEntry("http", "ho_http_create_client"));
        if (create) real_.reset(create());
        if (!real_) log("HTTP: no client (the network module did not load); every request fails");
    }

    // Handlers may start or abort requests: the waiting list is taken first.
    void handOver() {
        const bool anyLeft = std::any_of(waiting_.begin(), waiting_.end(),
                                         [](const auto& request) { return !request->done(); });
        if (!opened_ && anyLeft) open();
        std::vector<std::shared_ptr<WaitingRequest>> waiting;
        waiting.swap(waiting_);
        for (auto& request : waiting) {
            if (!request->done() && real_) {
                request->handTo(*real_);
                following_.push_back(request);
                continue;
            }
            // Aborted while it waited, or no client to take it.
            request->end(HttpResult::NetworkError, "no HTTP client");
            request->notifyDone();
        }
    }

    bool opened_ = false;
    std::unique_ptr<HttpClient> real_;
    std::vector<std::shared_ptr<WaitingRequest>> waiting_;
    std::vector<std::shared_ptr<WaitingRequest>> following_;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() {
    return std::make_unique<LazyHttpClient>(LazyHttpClient::Open::Now);
}

std::unique_ptr<HttpClient> makeDeferredHttpClient() {
    return std::make_unique<LazyHttpClient>(LazyHttpClient::Open::AtFirstPoll);
}

}  // namespace platform
