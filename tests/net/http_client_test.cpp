// The libcurl client against a local server: results told apart, progress over
// many polls, abort, time-outs, and polls that stay short while the server is slow.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "tests/support/log_recorder.h"
#include "tests/support/net_TestServer.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpOptions;
using platform::HttpRequest;
using platform::HttpResult;
using Clock = std::chrono::steady_clock;

// The longest poll shows a single long block, while a percentile shows small waits that recur. One
// late wake-up of the test thread spoils the first but hardly moves the second.
struct PollStats {
    int polls = 0;
    Clock::duration longestPoll{};
    Clock::duration elapsed{};
    std::vector<Clock::duration> pollTimes;
    // The poll time that `fraction` of the polls stayed within.
    Clock::duration percentile(double fraction) const {
        // Without this, size() - 1 would wrap around for an empty list.
        if (pollTimes.empty()) return {};
        std::vector<Clock::duration> sorted = pollTimes;
        std::sort(sorted.begin(), sorted.end());
        // The index is rounded down: for 30 polls and 0.95, 0.95 * 29 = 27.55 gives index 27, the
        // third longest.
        return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
    }
};

// Polls like a frame loop (1 ms apart) until the request is done or `limit`
// has passed; `eachFrame` sees the request after every poll.
template <typename F>
PollStats pollUntilDone(HttpClient& client, const HttpRequest& request, F eachFrame,
                        Clock::duration limit = 10s) {
    PollStats stats;
    const auto start = Clock::now();
    // The limit turns a hang into an ordinary return, so callers must check the result of the
    // request themselves.
    while (!request.done() && Clock::now() - start < limit) {
        const auto before = Clock::now();
        client.poll();
        // Only the poll is timed. The callback and the sleep count towards elapsed alone.
        const auto took = Clock::now() - before;
        stats.longestPoll = std::max(stats.longestPoll, took);
        stats.pollTimes.push_back(took);
        ++stats.polls;
        // This also runs after the poll that finished the request, so callbacks interested in
        // partial states have to test done() first.
        eachFrame(request);
        std::this_thread::sleep_for(1ms);
    }
    stats.elapsed = Clock::now() - start;
    return stats;
}

PollStats pollUntilDone(HttpClient& client, const HttpRequest& request,
                        Clock::duration limit = 10s) {
    return pollUntilDone(
        client, request, [](const HttpRequest&) {}, limit);
}

std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // Uses the byte function of the test server, so that a slow body can be compared byte for byte
    // once it has arrived.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = nettest::patternByte(i);
    return bytes;
}

// Collects log lines while it lives.
using LogCapture = testsupport::LogRecorder;

class HttpClientTest : public ::testing::Test {
  protected:
    // Declared first so that it stops after the client has closed its connections.
    nettest::TestServer server;
    std::unique_ptr<HttpClient> client = platform::makeCurlHttpClient();
};

TEST_F(HttpClientTest, TextAndBytesOfASuccessfulGet) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("net_http_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> archive = {0x50, 0x4b, 0x03, 0x04, 0x00, 0xff, 0x00, 0x7f};
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server reads it.
    std::ofstream(dir / "7.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), archive.size());

    server.text("/ping.txt", "pong\nline two\n");
    server.folder("/app", dir.string());
    ASSERT_TRUE(server.start());

    auto text = client->get(server.url("/ping.txt"));
    auto bytes = client->get(server.url("/app/7.zip"));
    // Both requests are already started and each poll drives the whole client, so the second loop
    // may find its request finished and poll no more.
    pollUntilDone(*client, *text);
    pollUntilDone(*client, *bytes);

    EXPECT_EQ(text->result(), HttpResult::Success) << text->errorText();
    EXPECT_EQ(text->httpStatus(), 200);
    EXPECT_EQ(text->text(), "pong\nline two\n");
    EXPECT_TRUE(text->errorText().empty());
    EXPECT_FALSE(text->failed());
    EXPECT_DOUBLE_EQ(text->progress(), 1.0);

    EXPECT_EQ(bytes->result(), HttpResult::Success) << bytes->errorText();
    EXPECT_EQ(bytes->body(), archive);  // NUL and high bytes arrive unchanged
    EXPECT_EQ(bytes->bytesReceived(), static_cast<std::int64_t>(archive.size()));
    EXPECT_EQ(client->activeCount(), 0u);
    std::filesystem::remove_all(dir);
}

TEST_F(HttpClientTest, ProgressRisesAcrossManyPollsOfASlowBody) {
    constexpr std::size_t size = 1 << 20;
    // 1 MiB in pieces of 32 KiB is 32 pieces, and at 15 ms each the transfer takes about half a
    // second.
    server.slowBody("/level.zip", size, 32 * 1024, 15ms);
    ASSERT_TRUE(server.start());

    auto request = client->get(server.url("/level.zip"));
    std::vector<double> seen;
    pollUntilDone(*client, *request, [&](const HttpRequest& r) {
        if (!r.done()) seen.push_back(r.progress());
    });

    ASSERT_EQ(request->result(), HttpResult::Success) << request->errorText();
    EXPECT_EQ(request->body(), pattern(size));
    EXPECT_EQ(request->contentLength(), static_cast<std::int64_t>(size));
    EXPECT_DOUBLE_EQ(request->progress(), 1.0);

    ASSERT_FALSE(seen.empty());
    // Equal neighbours pass, as many polls see no new bytes.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress went backwards";
    int between = 0;
    // Only true partial values count: samples taken before the first byte are 0 and say nothing
    // about progress.
    for (double p : seen) between += (p > 0.0 && p < 1.0) ? 1 : 0;
    // 32 pieces 15 ms apart: a frame loop sees most of them.
    EXPECT_GE(between, 10);
    std::vector<int> percents;
    for (double p : seen) percents.push_back(static_cast<int>(p * 100));
    // std::unique removes adjacent repeats only, which is enough because rising progress keeps
    // equal percents together. Each of the 32 pieces adds about 3 percent, so 10 distinct values
    // leave plenty of slack.
    percents.erase(std::unique(percents.begin(), percents.end()), percents.end());
    EXPECT_GE(percents.size(), 10u) << "whole-percent steps are what stall detection watches";
}

TEST_F(HttpClientTest, UnknownLengthKeepsProgressAtZeroWhileBytesArrive) {
    constexpr std::size_t size = 200 * 1024;
    server.slowBody("/chunked", size, 20 * 1024, 10ms, /*announceLength=*/false);
    ASSERT_TRUE(server.start());

    auto request = client->get(server.url("/chunked"));
    std::int64_t lastBytes = 0;
    bool sawPartial = false;
    pollUntilDone(*client, *request, [&](const HttpRequest& r) {
        // The finished request reports a progress of 1.0, which would break the check for zero
        // below.
        if (r.done()) return;
        EXPECT_EQ(r.progress(), 0.0);
        EXPECT_GE(r.bytesReceived(), lastBytes);
        lastBytes = r.bytesReceived();
        // Guards the test itself: if all the bytes came in one poll, the checks above would never
        // have seen a running transfer.
        sawPartial = sawPartial || (lastBytes > 0 && lastBytes < static_cast<std::int64_t>(size));
    });

    ASSERT_EQ(request->result(), HttpResult::Success) << request->errorText();
    EXPECT_TRUE(sawPartial);
    // The length stays unknown even after success. It is not filled in from the bytes received.
    EXPECT_EQ(request->contentLength(), -1);
    EXPECT_EQ(request->body(), pattern(size));
    EXPECT_DOUBLE_EQ(request->progress(), 1.0);
}

TEST_F(HttpClientTest, ErrorStatusesAreHttpErrorsWithTheirStatusAndBody) {
    const struct {
        int status;
        const char* error;
    } cases[] = {{404, "HTTP 404"}, {500, "HTTP 500"}, {403, "HTTP 403"}, {503, "HTTP 503"}};
    for (const auto& c : cases) {
        server.text("/status/" + std::to_string(c.status), "page of " + std::to_string(c.status),
                    c.status);
    }
    ASSERT_TRUE(server.start());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto request = client->get(server.url("/status/" + std::to_string(c.status)));
        pollUntilDone(*client, *request);
        EXPECT_EQ(request->result(), HttpResult::HttpError);
        EXPECT_EQ(request->httpStatus(), c.status);
        EXPECT_EQ(request->errorText(), c.error);
        // The page sent with an error status is kept, unlike the body of a broken or aborted
        // transfer.
        EXPECT_EQ(request->text(), "page of " + std::to_string(c.status));
        EXPECT_TRUE(request->failed());
        // This tells a server that answered with an error apart from one that could not be
        // reached: both have failed, but only the latter is a network error.
        EXPECT_FALSE(request->isNetworkError());
    }
}

TEST_F(HttpClientTest, RefusedAndBrokenTransfersAreNetworkErrorsWithoutABody) {
    server.truncated("/cut.zip", 50000, 20000);
    ASSERT_TRUE(server.start());
    // A port without a listener, so the connection is refused and no status ever arrives: hence
    // the 0 below.
    const int port = nettest::TestServer::closedPort();
    ASSERT_GT(port, 0);

    const struct {
        std::string url;
        int status;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(port) + "/ping.txt", 0},
        {server.url("/cut.zip"), 200},  // the connection drops after 20000 of 50000 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = client->get(c.url);
        pollUntilDone(*client, *request);
        EXPECT_EQ(request->result(), HttpResult::NetworkError);
        EXPECT_TRUE(request->isNetworkError());
        // The cut transfer keeps its 200, because the headers came before the connection dropped.
        // A good status alone therefore does not mean success.
        EXPECT_EQ(request->httpStatus(), c.status);
        EXPECT_FALSE(request->errorText().empty());
        EXPECT_TRUE(request->body().empty()) << "a partial archive must never look complete";
    }
}

TEST_F(HttpClientTest, TimeOutIsToldApartFromOtherNetworkErrors) {
    // The delay is ten times the time-out of 0.3 s. The bound of 2 s on elapsed lies between the
    // two, so the test fails if the request ends only with the late reply.
    server.delayed("/slow", 3s, "late");
    ASSERT_TRUE(server.start());

    HttpOptions options;
    options.timeoutSeconds = 0.3;
    auto request = client->get(server.url("/slow"), options);
    const PollStats stats = pollUntilDone(*client, *request);

    EXPECT_EQ(request->result(), HttpResult::TimedOut);
    // A time-out has its own result but still counts as a network error, so callers testing only
    // for that catch it too.
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->errorText().empty());
    EXPECT_TRUE(request->body().empty());
    EXPECT_LT(stats.elapsed, 2s);
}

TEST_F(HttpClientTest, AbortMidTransferEndsAtOnceAndRunsTheHandlerOnce) {
    // Announces 100000 bytes and stops after 10000, which holds the transfer at a known point
    // until the abort.
    server.stall("/big.zip", 100000, 10000);
    ASSERT_TRUE(server.start());

    int handlerCalls = 0;
    HttpResult handlerSaw = HttpResult::InProgress;
    HttpOptions options;
    options.onDone = [&](HttpRequest& r) {
        ++handlerCalls;
        handlerSaw = r.result();
    };
    auto request = client->get(server.url("/big.zip"), options);
    const auto start = Clock::now();
    // Waits for bytes and not for the end, which never comes on its own. The time limit keeps a
    // broken transfer from looping forever.
    while (request->bytesReceived() < 10000 && Clock::now() - start < 10s) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(request->bytesReceived(), 10000);
    // 10000 of 100000 bytes is 0.1, compared with a small tolerance for rounding.
    EXPECT_NEAR(request->progress(), 0.1, 1e-9);
    EXPECT_FALSE(request->done());

    request->abort();
    // Checked before the next poll: the abort itself ends the request and takes it off the active
    // list.
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->result(), HttpResult::Aborted);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->errorText(), "aborted");
    EXPECT_TRUE(request->body().empty()) << "a partial body must not look like a download";
    EXPECT_EQ(client->activeCount(), 0u);

    request->abort();  // a second abort changes nothing
    for (int i = 0; i < 5; ++i) client->poll();
    EXPECT_EQ(request->result(), HttpResult::Aborted);
    // The extra polls and the second abort each had a chance to run the handler again.
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(handlerSaw, HttpResult::Aborted);
}

TEST_F(HttpClientTest, PollsStayShortWhileTheServerIsSlow) {
    server.delayed("/slow", 500ms, "done");
    ASSERT_TRUE(server.start());

    auto request = client->get(server.url("/slow"));
    const PollStats stats = pollUntilDone(*client, *request);

    ASSERT_EQ(request->result(), HttpResult::Success) << request->errorText();
    // A little under the 500 ms delay, to allow for timer differences while still proving that the
    // reply was waited for.
    EXPECT_GE(stats.elapsed, 450ms);
    // With 1 ms between polls there is room for hundreds, so more than 20 is a mild demand that a
    // blocking poll would still miss.
    EXPECT_GT(stats.polls, 20);
    // A poll that waits on the server would take about its whole delay; the
    // bounds leave room for the test thread being descheduled on a busy machine.
    EXPECT_LT(stats.longestPoll, 200ms) << "a poll waited on the server";
    // Catches what the longest poll misses: waiting 30 ms in every poll stays under 200 ms but
    // fails here.
    EXPECT_LT(stats.percentile(0.95), 20ms) << "polls wait a little every frame";
}

TEST_F(HttpClientTest, HandlersRunOnceFromPollAndMayStartTheNextRequest) {
    server.text("/hashes", "a\nb\n");
    server.text("/1.zip", "level one");
    ASSERT_TRUE(server.start());

    // Declared outside the handler, which fills it in by reference, so the second request can
    // still be examined after the first handler has returned.
    std::shared_ptr<HttpRequest> second;
    std::vector<std::string> order;
    HttpOptions first;
    first.onDone = [&](HttpRequest& r) {
        order.push_back("hashes:" + r.text());
        HttpOptions next;
        next.onDone = [&](HttpRequest& r2) { order.push_back("level:" + r2.text()); };
        // This runs inside poll(), so the client has to accept a new request while it is still
        // working through finished ones.
        second = client->get(server.url("/1.zip"), next);
    };
    // Nobody holds the first request: the client keeps it running.
    client->get(server.url("/hashes"), first);
    const auto start = Clock::now();
    // second is null until the first handler has run. The size of order is tested too, since a
    // request may be done before its handler has added its line.
    while ((!second || !second->done() || order.size() < 2) && Clock::now() - start < 10s) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    // More polls after the end give a handler that runs twice the chance to show itself in order.
    for (int i = 0; i < 3; ++i) client->poll();
    EXPECT_EQ(order, (std::vector<std::string>{"hashes:a\nb\n", "level:level one"}));
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinALimit) {
    server.text("/new", "moved here");
    server.redirect("/old", "/new");
    // Points at itself, so only a limit in the client can end it.
    server.redirect("/loop", "/loop");
    // The redirect leaves HTTP for a local file. The scheme has to be checked on each hop and not
    // just on the first address.
    server.redirect("/to-file", "file:///etc/passwd");
    ASSERT_TRUE(server.start());

    auto moved = client->get(server.url("/old"));
    auto loop = client->get(server.url("/loop"));
    auto toFile = client->get(server.url("/to-file"));
    // Each r points to a request handle, hence the double dereference. The first loop drives all
    // three transfers, and the later ones finish what remains.
    for (auto* r : {&moved, &loop, &toFile}) pollUntilDone(*client, **r);

    EXPECT_EQ(moved->result(), HttpResult::Success) << moved->errorText();
    EXPECT_EQ(moved->text(), "moved here");
    EXPECT_EQ(loop->result(), HttpResult::NetworkError);
    // Six hits are the first request plus five redirects.
    EXPECT_LE(server.hits("/loop"), 6);
    EXPECT_EQ(toFile->result(), HttpResult::NetworkError);
    EXPECT_TRUE(toFile->body().empty());
}

TEST_F(HttpClientTest, AddressesOtherThanHttpFailAtOnceWithALogLine) {
    const char* urls[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "not an address", ""};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        LogCapture log;
        bool handled = false;
        HttpOptions options;
        options.onDone = [&](HttpRequest&) { handled = true; };
        auto request = client->get(url, options);
        // A refused address still yields a request object, so callers can read the error from it
        // without a null check.
        ASSERT_NE(request, nullptr);
        EXPECT_TRUE(request->done());
        EXPECT_EQ(request->result(), HttpResult::NetworkError);
        EXPECT_FALSE(request->errorText().empty());
        EXPECT_TRUE(log.contains("HTTP: cannot fetch"));
        // The handler is only looked at after a poll, so code that starts a request cannot count
        // on it having run when get() returns.
        client->poll();
        EXPECT_TRUE(handled) << "the handler runs for requests that never started too";
    }
}

TEST_F(HttpClientTest, BodiesOverTheLimitFailInsteadOfFillingMemory) {
    server.text("/known", std::string(5000, 'x'));
    // No length is announced here, so the limit can only be enforced by counting bytes as they
    // arrive. The second piece of 1000 takes the body past it.
    server.slowBody("/chunked", 5000, 1000, 1ms, /*announceLength=*/false);
    ASSERT_TRUE(server.start());

    for (const char* path : {"/known", "/chunked"}) {
        SCOPED_TRACE(path);
        HttpOptions options;
        options.maxBodyBytes = 1000;
        auto request = client->get(server.url(path), options);
        pollUntilDone(*client, *request);
        EXPECT_EQ(request->result(), HttpResult::NetworkError);
        EXPECT_NE(request->errorText().find("larger than 1000"), std::string::npos)
            << request->errorText();
        EXPECT_TRUE(request->body().empty());
    }
}

TEST_F(HttpClientTest, ClosingTheClientAbortsWhatIsRunning) {
    server.stall("/big.zip", 100000, 1000);
    ASSERT_TRUE(server.start());

    bool handled = false;
    HttpOptions options;
    options.onDone = [&](HttpRequest&) { handled = true; };
    auto request = client->get(server.url("/big.zip"), options);
    // A few polls get the transfer under way. The stalled server makes sure that it cannot finish
    // in the meantime.
    for (int i = 0; i < 20; ++i) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    // Destroys the client while the test still holds the request, which must stay readable and end
    // up aborted.
    client.reset();

    EXPECT_EQ(request->result(), HttpResult::Aborted);
    EXPECT_FALSE(request->errorText().empty());
    // Unlike an explicit abort, closing the client does not call the handler, so clean-up that has
    // to happen at shutdown cannot rely on it.
    EXPECT_FALSE(handled);
    request->abort();  // safe after the client is gone
}

// A throw-away certificate for 127.0.0.1, signed by its own key.
bool writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    // Either allocation may fail. The steps below are skipped then, and both frees at the end
    // accept null.
    bool ok = pkey && x509;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // Valid from a minute ago until an hour ahead, so the dates give no reason for a refusal.
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
        X509_set_pubkey(x509, pkey);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name and the key signs itself, which is what makes the
        // certificate self-signed.
        X509_set_issuer_name(x509, name);
        // X509_sign returns the size of the signature, or 0 on failure.
        ok = X509_sign(x509, pkey, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* k = std::fopen(keyPath.c_str(), "wb");
        FILE* c = std::fopen(certPath.c_str(), "wb");
        // The chain stops at the first failure, so nothing is written through a null file pointer.
        ok = k && c && PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr) &&
             PEM_write_X509(c, x509);
        // Closing also flushes the data, so the files are complete when the server loads them.
        // Each is closed only if it was opened, because fclose does not accept null.
        if (k) std::fclose(k);
        if (c) std::fclose(c);
    }
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return ok;
}

// TLS checks stay on: a server with a self-signed certificate is refused.
TEST(HttpClientTls, SelfSignedCertificateIsRefused) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("net_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string();
    const std::string key = (dir / "key.pem").string();
    ASSERT_TRUE(writeSelfSignedCertificate(cert, key));

    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/ping.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Bound before the thread starts, so the port is known and an early connection waits in the
    // queue instead of being refused.
    const int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { tls.listen_after_bind(); });

    {
        // The inner block destroys the client first, so none of its connections is open when the
        // server is stopped.
        auto client = platform::makeCurlHttpClient();
        auto request = client->get("https://127.0.0.1:" + std::to_string(port) + "/ping.txt");
        pollUntilDone(*client, *request);
        EXPECT_EQ(request->result(), HttpResult::NetworkError);
        // The text must name the certificate. A refused connection would give the same result and
        // let the test pass for the wrong reason.
        EXPECT_NE(request->errorText().find("certificate"), std::string::npos)
            << request->errorText();
        EXPECT_TRUE(request->body().empty());
    }
    // Stopping makes the listening call return so that the thread can be joined. Destroying a
    // std::thread that was not joined would end the program.
    tls.stop();
    serving.join();
    std::filesystem::remove_all(dir);
}

}  // namespace
