/*
 * Simulates downloads by counting polls instead of using sockets. get() picks a scripted answer
 * and puts a request on the active list; poll() advances the running requests, moves the finished
 * ones to toNotify and runs their callbacks last. An aborted request takes the same route, so its
 * callback waits for the next poll(). Requests hold the shared State weakly and can outlive the
 * client. Nothing here locks, so the client and its requests belong on one thread.
 */
#include "tests/support/net_FakeHttpClient.h"

#include <algorithm>
#include <utility>

namespace nettest {

using platform::HttpOptions;
using platform::HttpRequest;
using platform::HttpResult;

namespace {

// Declared ahead because State holds pointers to it while its own body uses State's lists.
class FakeRequest;

}  // namespace

struct FakeHttpClient::State {
    std::vector<std::shared_ptr<FakeRequest>> active;
    // Finished or aborted requests whose onDone has yet to run; the shared pointers keep them
    // alive until then, even if the test has dropped its own.
    std::vector<std::shared_ptr<FakeRequest>> toNotify;
};

namespace {

// Must be created through a shared_ptr, as get() does, because cancelTransfer() calls
// shared_from_this().
class FakeRequest final : public HttpRequest, public std::enable_shared_from_this<FakeRequest> {
  public:
    FakeRequest(std::string url, FakeResponse response, HttpOptions options,
                std::weak_ptr<FakeHttpClient::State> state)
        : HttpRequest(std::move(url)),
          response_(std::move(response)),
          options_(std::move(options)),
          state_(std::move(state)) {}

    // One poll: a share of the body arrives, and at the last poll the answer.
    void advance() {
        ++polls_;
        const std::size_t total = response_.body.size();
        const int parts = std::max(response_.polls, 1);
        // The last poll takes the whole size, so rounding down loses nothing: 10 bytes over 3
        // polls reach 3, 6, then 10. A poll count below 1 is treated as 1.
        const std::size_t target = polls_ >= parts ? total
                                                   : total * static_cast<std::size_t>(polls_) /
                                                         static_cast<std::size_t>(parts);
        std::vector<std::uint8_t>& body = bodyBuffer();
        // A short body can bring nothing new in a poll: 2 bytes over 4 polls reach 0, 1, 1, 2.
        if (target > body.size()) {
            body.insert(body.end(),
                        response_.body.begin() + static_cast<std::ptrdiff_t>(body.size()),
                        response_.body.begin() + static_cast<std::ptrdiff_t>(target));
        }
        const std::int64_t limit = options_.maxBodyBytes;
        // Checked on what has arrived so far, so a large body fails midway: with a limit of 5, the
        // 10 bytes above fail at the second poll. A body of exactly the limit passes, and 0 or
        // less means no limit.
        if (limit > 0 && static_cast<std::int64_t>(body.size()) > limit) {
            finish(HttpResult::NetworkError,
                   "response larger than " + std::to_string(limit) + " bytes");
            return;
        }
        const std::int64_t length = response_.announcedLength == -2
                                        ? static_cast<std::int64_t>(total)
                                        : response_.announcedLength;
        setReceived(static_cast<std::int64_t>(body.size()), length);
        // A stalled request leaves here at each poll and so stays active until it is aborted.
        if (response_.stall || polls_ < parts) return;

        // The status counts just where a server answered. Other results report 0, although
        // FakeResponse's status defaults to 200.
        setStatus(response_.result == HttpResult::Success ||
                          response_.result == HttpResult::HttpError
                      ? response_.status
                      : 0);
        std::string error = response_.errorText;
        if (error.empty() && response_.result == HttpResult::HttpError) {
            error = "HTTP " + std::to_string(response_.status);
        } else if (error.empty() && response_.result == HttpResult::TimedOut) {
            error = "Operation timed out";
        } else if (error.empty() && response_.result != HttpResult::Success) {
            error = "Could not connect to server";
        }
        finish(response_.result, response_.result == HttpResult::Success ? std::string{} : error);
    }

    void notifyDone() {
        if (!options_.onDone) return;
        // Moved out and cleared before the call, so a second notifyDone() does nothing. The
        // explicit nullptr matters because a moved-from std::function has an unspecified state.
        auto callback = std::move(options_.onDone);
        options_.onDone = nullptr;
        callback(*this);
    }

  protected:
    void cancelTransfer() override {
        // Taken before the erase, which may drop the list's reference while this method still
        // runs.
        auto self = shared_from_this();
        // Once the client is gone the lock fails, and the request is neither finished nor queued
        // here.
        if (auto state = state_.lock()) {
            auto& active = state->active;
            active.erase(std::remove(active.begin(), active.end(), self), active.end());
            finish(HttpResult::Aborted, "aborted");
            state->toNotify.push_back(self);
        }
    }

  private:
    FakeResponse response_;
    HttpOptions options_;
    std::weak_ptr<FakeHttpClient::State> state_;
    int polls_ = 0;
};

}  // namespace

FakeResponse FakeResponse::ok(std::string body, int polls) {
    FakeResponse r;
    r.body = std::move(body);
    r.polls = polls;
    return r;
}

FakeResponse FakeResponse::httpError(int status, std::string body) {
    FakeResponse r;
    r.result = HttpResult::HttpError;
    r.status = status;
    r.body = std::move(body);
    return r;
}

FakeResponse FakeResponse::networkError(std::string text) {
    FakeResponse r;
    r.result = HttpResult::NetworkError;
    r.errorText = std::move(text);
    return r;
}

FakeResponse FakeResponse::timedOut() {
    FakeResponse r;
    r.result = HttpResult::TimedOut;
    return r;
}

FakeResponse FakeResponse::stalled(std::string body, int polls) {
    FakeResponse r;
    // Read before the move below, after which body's size is no longer known. A body of 50 bytes
    // announces 100.
    r.announcedLength = static_cast<std::int64_t>(body.size()) * 2;
    r.body = std::move(body);
    r.polls = polls;
    r.stall = true;
    return r;
}

FakeHttpClient::FakeHttpClient() : state_(std::make_shared<State>()) {}

FakeHttpClient::~FakeHttpClient() = default;

void FakeHttpClient::respond(const std::string& url, FakeResponse response) {
    standing_[url] = std::move(response);
}

void FakeHttpClient::route(const std::string& prefix,
                           std::function<FakeResponse(const std::string&)> answer) {
    // get() tries routes in the order they were added and the first match wins, so a narrower
    // prefix must be added before a broader one.
    routes_.emplace_back(prefix, std::move(answer));
}

void FakeHttpClient::respondOnce(const std::string& url, FakeResponse response) {
    queued_[url].push_back(std::move(response));
}

// Looks for an answer in the order queued, standing, route. The request comes back unfinished even
// for an unknown address, and fails at its first poll().
std::shared_ptr<HttpRequest> FakeHttpClient::get(const std::string& url,
                                                 const HttpOptions& options) {
    requested_.push_back(url);
    FakeResponse response = FakeResponse::networkError("Could not resolve host");
    // A used-up queue stays in the map as an empty deque, so finding the key is not enough.
    if (auto q = queued_.find(url); q != queued_.end() && !q->second.empty()) {
        response = std::move(q->second.front());
        q->second.pop_front();
    } else if (auto s = standing_.find(url); s != standing_.end()) {
        response = s->second;
    } else {
        for (const auto& [prefix, answer] : routes_) {
            // rfind from position 0 can match just at the start, which makes this a prefix test.
            if (url.rfind(prefix, 0) != 0) continue;
            response = answer(url);
            break;
        }
    }
    auto request = std::make_shared<FakeRequest>(url, std::move(response), options, state_);
    state_->active.push_back(request);
    last_ = request;
    return request;
}

void FakeHttpClient::poll() {
    // A copy, because finished requests are erased from the live list during the loop.
    std::vector<std::shared_ptr<FakeRequest>> running = state_->active;
    for (auto& request : running) {
        if (request->done()) continue;
        request->advance();
        if (request->done()) {
            auto& active = state_->active;
            active.erase(std::remove(active.begin(), active.end(), request), active.end());
            state_->toNotify.push_back(request);
        }
    }
    std::vector<std::shared_ptr<FakeRequest>> done;
    // Emptied before the callbacks run, so an abort inside one is queued for the next poll() and
    // doesn't disturb this loop. A request started by a callback likewise first advances at the
    // next poll().
    done.swap(state_->toNotify);
    for (auto& request : done) request->notifyDone();
}

std::size_t FakeHttpClient::activeCount() const {
    return state_->active.size();
}

int FakeHttpClient::count(const std::string& url) const {
    return static_cast<int>(std::count(requested_.begin(), requested_.end(), url));
}

}  // namespace nettest
