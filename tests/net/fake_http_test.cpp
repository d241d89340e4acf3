// The scripted client that tests of downloading code rely on.
#include <gtest/gtest.h>

#include "tests/support/net_FakeHttpClient.h"

namespace {

using nettest::FakeHttpClient;
using nettest::FakeResponse;
using platform::HttpResult;

TEST(FakeHttpClient, BodyArrivesOverThePollsThenSucceeds) {
    FakeHttpClient client;
    // The 100 bytes are spread over 4 polls, so progress grows by 0.25 a poll and the fourth one
    // completes the request.
    client.respond("https://host/1.zip", FakeResponse::ok(std::string(100, 'z'), 4));
    auto request = client.get("https://host/1.zip");

    std::vector<double> progress;
    for (int i = 0; i < 3; ++i) {
        client.poll();
        progress.push_back(request->progress());
    }
    EXPECT_EQ(progress, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_FALSE(request->done());
    client.poll();
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->text(), std::string(100, 'z'));
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST(FakeHttpClient, ScriptedFailuresAndUnknownAddresses) {
    FakeHttpClient client;
    // The standing answer is set first yet used last: one-time answers are taken before it, in the
    // order they were added. Three requests therefore see 404, the time-out and then "ok".
    client.respond("https://host/ping.txt", FakeResponse::ok("ok"));
    client.respondOnce("https://host/ping.txt", FakeResponse::httpError(404, "missing"));
    client.respondOnce("https://host/ping.txt", FakeResponse::timedOut());

    const struct {
        const char* url;
        HttpResult result;
        int status;
        const char* error;
    } expected[] = {
        {"https://host/ping.txt", HttpResult::HttpError, 404, "HTTP 404"},
        {"https://host/ping.txt", HttpResult::TimedOut, 0, "Operation timed out"},
        {"https://host/ping.txt", HttpResult::Success, 200, ""},
        {"https://elsewhere/x", HttpResult::NetworkError, 0, "Could not resolve host"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.url);
        auto request = client.get(e.url);
        client.poll();
        EXPECT_EQ(request->result(), e.result);
        EXPECT_EQ(request->httpStatus(), e.status);
        EXPECT_EQ(request->errorText(), e.error);
    }
    EXPECT_EQ(client.count("https://host/ping.txt"), 3);
    // Unknown addresses are recorded too: three pings and one elsewhere make 4.
    EXPECT_EQ(client.requested().size(), 4u);
}

TEST(FakeHttpClient, StalledRequestWaitsForAbort) {
    FakeHttpClient client;
    client.respond("https://host/2.zip", FakeResponse::stalled("half", 2));
    int handled = 0;
    platform::HttpOptions options;
    options.onDone = [&](platform::HttpRequest& r) {
        ++handled;
        EXPECT_EQ(r.result(), HttpResult::Aborted);
    };
    auto request = client.get("https://host/2.zip", options);
    // Fifty polls go by without an end, so only the abort can finish this request.
    for (int i = 0; i < 50; ++i) client.poll();
    EXPECT_FALSE(request->done());
    EXPECT_DOUBLE_EQ(request->progress(), 0.5);

    request->abort();
    EXPECT_EQ(request->result(), HttpResult::Aborted);
    // The part received before the abort is dropped.
    EXPECT_TRUE(request->body().empty());
    client.poll();
    client.poll();
    // Counted after two more polls, so a handler run by the abort and again by a poll would show
    // up as 2.
    EXPECT_EQ(handled, 1);
}

}  // namespace
