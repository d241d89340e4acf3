// The client a program starts with: libcurl loads at its first poll with a
// request waiting, and requests asked for before then behave as the libcurl
// client's own once it has them (result, status, body, onDone once, aborts).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/modules/Modules.h"
#include "tests/support/log_recorder.h"
#include "tests/support/net_TestServer.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpOptions;
using platform::HttpRequest;
using platform::HttpResult;

// Polls 1 ms apart until the request is done or five seconds have passed.
void pollUntilDone(HttpClient& client, const HttpRequest& request) {
    // The deadline turns a request that never ends into failed expectations in the caller instead
    // of a hanging test run.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!request.done() && std::chrono::steady_clock::now() < end) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
}

// Options whose onDone counts its calls and checks it is given the request
// the caller holds.
struct DoneCounter {
    int calls = 0;
    // Compared by address with the caller's request, so it must not be read through once that
    // request may be gone.
    const HttpRequest* seen = nullptr;
    HttpOptions options() {
        HttpOptions o;
        // The handler captures this, so the counter has to stay at its address for as long as a
        // request may still call it.
        o.onDone = [this](HttpRequest& r) {
            ++calls;
            seen = &r;
        };
        return o;
    }
};

class DeferredHttpClient : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, which is why the server has to be declared before
    // the client.
    nettest::TestServer server;  // stops after the client
    std::unique_ptr<HttpClient> client = platform::makeDeferredHttpClient();
};

TEST_F(DeferredHttpClient, RequestsWaitForTheFirstPollThenEndAsTheLibcurlClientEndsThem) {
    server.text("/ping.txt", "pong");
    server.text("/missing", "no such file", 404);
    ASSERT_TRUE(server.start());
    struct Case {
        std::string url;
        HttpResult result;
        int status;
        std::string body;
    };
    // One row for each way to end: an answer, an HTTP error that still carries its body, a port
    // nobody listens on, and a scheme that is refused. The last two get no HTTP answer, so their
    // status is 0 and their body empty.
    const Case cases[] = {
        {server.url("/ping.txt"), HttpResult::Success, 200, "pong"},
        {server.url("/missing"), HttpResult::HttpError, 404, "no such file"},
        {"http://127.0.0.1:" + std::to_string(nettest::TestServer::closedPort()) + "/",
         HttpResult::NetworkError, 0, ""},
        {"file:///etc/passwd", HttpResult::NetworkError, 0, ""},
    };
    // Sized once before any handler is made: growing the vector later would move the counters away
    // from the addresses the handlers captured.
    std::vector<DoneCounter> done(std::size(cases));
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        requests.push_back(client->get(cases[i].url, done[i].options()));

    // Nothing has gone out before the first poll, a refused address included.
    EXPECT_EQ(server.hits("/ping.txt"), 0);
    // The refused file address counts as active too, since it is not turned down until the first
    // poll.
    EXPECT_EQ(client->activeCount(), std::size(cases));
    for (const auto& r : requests) EXPECT_FALSE(r->done()) << r->url();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        // Each poll serves the whole client, so later requests may already be done when their turn
        // in this loop comes.
        pollUntilDone(*client, *requests[i]);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << requests[i]->errorText();
        EXPECT_EQ(requests[i]->httpStatus(), cases[i].status);
        EXPECT_EQ(requests[i]->text(), cases[i].body);
        EXPECT_EQ(requests[i]->failed(), cases[i].result != HttpResult::Success);
        // The error text is empty exactly when the request succeeded, so the 404 needs one as well
        // as the network errors.
        EXPECT_EQ(requests[i]->failed(), !requests[i]->errorText().empty());
    }
    // One more poll after everything has ended gives a repeated onDone the chance to show up in
    // the counts below.
    client->poll();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(done[i].calls, 1) << cases[i].url;
        EXPECT_EQ(done[i].seen, requests[i].get()) << cases[i].url;
    }
    EXPECT_DOUBLE_EQ(requests[0]->progress(), 1.0);
    EXPECT_EQ(client->activeCount(), 0u);

    // Once the library is loaded, a refused address fails at once again.
    EXPECT_TRUE(client->get("ftp://127.0.0.1/x")->done());
}

TEST_F(DeferredHttpClient, AbortsWhileWaitingAndWhileRunningEndOnceWithTheirHandler) {
    server.slowBody("/slow", 1 << 20, 1024, 20ms);
    ASSERT_TRUE(server.start());
    DoneCounter waitingDone, runningDone;
    auto waiting = client->get(server.url("/slow"), waitingDone.options());
    // No poll has happened yet, so the abort itself must set the result and take the request off
    // the active count.
    waiting->abort();
    EXPECT_EQ(waiting->result(), HttpResult::Aborted);
    EXPECT_EQ(client->activeCount(), 0u);

    auto running = client->get(server.url("/slow"), runningDone.options());
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Waiting for the first bytes makes sure that the abort below hits a transfer already under
    // way, not one still waiting.
    while (running->bytesReceived() == 0 && std::chrono::steady_clock::now() < end) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_GT(running->bytesReceived(), 0);
    EXPECT_GT(running->progress(), 0.0);
    running->abort();
    EXPECT_EQ(running->result(), HttpResult::Aborted);
    EXPECT_EQ(running->errorText(), "aborted");
    // The handler counts are read after these polls, so they would catch a second call made by a
    // later poll.
    for (int i = 0; i < 3; ++i) client->poll();
    EXPECT_EQ(waitingDone.calls, 1);
    EXPECT_EQ(runningDone.calls, 1);
    EXPECT_EQ(server.hits("/slow"), 1);  // the one aborted while waiting never went out
}

TEST_F(DeferredHttpClient, ClosingTheClientEndsWaitingAndRunningRequestsAsAborted) {
    server.stall("/stall", 1000, 10);
    ASSERT_TRUE(server.start());
    auto running = client->get(server.url("/stall"));
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (running->bytesReceived() == 0 && std::chrono::steady_clock::now() < end) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    // This client is never polled, so its request is still waiting when the client closes, while
    // the other one is in mid-transfer.
    std::unique_ptr<HttpClient> unopened = platform::makeDeferredHttpClient();
    auto neverSent = unopened->get(server.url("/stall"));

    // The requests are held by shared pointers and outlive their clients; result and error text
    // must stay readable afterwards.
    client.reset();
    unopened.reset();
    EXPECT_EQ(running->result(), HttpResult::Aborted);
    EXPECT_EQ(running->errorText(), "the HTTP client was closed");
    EXPECT_EQ(neverSent->result(), HttpResult::Aborted);
    EXPECT_EQ(neverSent->errorText(), "the HTTP client was closed");
}

TEST(Modules, AModuleThatIsNotThereGivesNoEntryAndOneLogLine) {
    testsupport::LogRecorder log;
    EXPECT_EQ(platform::moduleEntry("no_such_module", "entry"), nullptr);
    EXPECT_EQ(platform::moduleEntry("no_such_module", "entry"), nullptr);
    // Two lookups, one line: a module that failed to load is not reported again.
    EXPECT_EQ(log.count("module no_such_module cannot be loaded"), 1);
    EXPECT_NE(platform::moduleEntry("http", "ho_http_create_client"), nullptr);
    // Here the module itself loads and just the entry is unknown, which has a log line of its own.
    EXPECT_EQ(platform::moduleEntry("http", "no_such_entry"), nullptr);
    EXPECT_TRUE(log.contains("module http has no entry no_such_entry"));
}

}  // namespace
