#pragma once
// A scripted HttpClient for tests of code that downloads: answers are set per
// address, requests advance only when the test calls poll(), and every address
// asked for is recorded. A body over the request's maxBodyBytes fails as the
// real client fails it. Nothing touches the network.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace nettest {

struct FakeResponse {
    platform::HttpResult result = platform::HttpResult::Success;
    int status = 200;
    std::string body;
    // Empty: "HTTP <status>" for HttpError, a generic text for the others.
    std::string errorText;
    // The body arrives in even parts over this many polls; the request
    // finishes at the last one.
    int polls = 1;
    // After the body has arrived nothing more comes and the request never
    // finishes by itself (a stalled download; abort() ends it).
    bool stall = false;
    // The Content-Length the request announces: -2 means the body's size,
    // -1 unknown (progress stays 0).
    std::int64_t announcedLength = -2;

    static FakeResponse ok(std::string body, int polls = 1);
    static FakeResponse httpError(int status, std::string body = {});
    static FakeResponse networkError(std::string text = "Could not connect to server");
    static FakeResponse timedOut();
    // `body` arrives over `polls` polls while twice its size is announced
    // (progress stops at 0.5), then nothing more.
    static FakeResponse stalled(std::string body, int polls = 1);
};

class FakeHttpClient final : public platform::HttpClient {
  public:
    FakeHttpClient();
    ~FakeHttpClient() override;

    // Every GET of `url` gets this answer, unless one from respondOnce() is queued.
    void respond(const std::string& url, FakeResponse response);
    // Answers queued for the next GETs of `url`, used in order before respond()'s.
    // An address without any answer fails as NetworkError "Could not resolve host".
    void respondOnce(const std::string& url, FakeResponse response);
    // Addresses that start with `prefix` and have no answer of their own are
    // answered by `answer`, called with the whole address (a scripted server).
    void route(const std::string& prefix,
               std::function<FakeResponse(const std::string& url)> answer);

    std::shared_ptr<platform::HttpRequest> get(const std::string& url,
                                               const platform::HttpOptions& options = {}) override;
    void poll() override;
    std::size_t activeCount() const override;

    // Every address asked for, in order.
    const std::vector<std::string>& requested() const { return requested_; }
    int count(const std::string& url) const;
    // The most recent request, or null.
    std::shared_ptr<platform::HttpRequest> last() const { return last_; }

    struct State;

  private:
    std::shared_ptr<State> state_;
    std::map<std::string, FakeResponse> standing_;
    std::map<std::string, std::deque<FakeResponse>> queued_;
    std::vector<std::pair<std::string, std::function<FakeResponse(const std::string&)>>> routes_;
    std::vector<std::string> requested_;
    std::shared_ptr<platform::HttpRequest> last_;
};

}  // namespace nettest
