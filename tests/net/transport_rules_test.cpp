// Transport rules of the HTTP client: https is checked against the system's
// authorities or a CA file, plain http only reaches loopback peers, and
// bodies have a size limit.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"
#include "tests/support/log_recorder.h"
#include "tools/levelserver/Certificates.h"

namespace {

using platform::HttpResult;

// Ends in a slash so that file names can be appended directly, as in kTls + "ca.pem". The folder
// has to hold ca.pem, ca-key.pem, server.pem and server-key.pem before the tests run.
const std::string kTls = std::string(HO_TEST_BINARY_DIR) + "/levelserver-tls/";

// Drives the request from the calling thread, one poll about every millisecond. After 20 seconds
// it returns without failing anything, so a caller learns of a timeout only from its own checks on
// the request.
void pollUntilDone(platform::HttpClient& client, platform::HttpRequest& request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.done() && std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// An HTTPS server answering "/ping.txt" with the given certificate.
struct TlsServer {
    httplib::SSLServer server;
    std::thread thread;
    // Stays -1 when the certificate or key is not accepted. The tests assert a positive port
    // before they build any address from it.
    int port = -1;
    TlsServer(const std::string& cert, const std::string& key) : server(cert.c_str(), key.c_str()) {
        server.Get("/ping.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("pong", "text/plain");
        });
        // Binding happens here and not in the thread, so the port is known as soon as the
        // constructor returns.
        if (server.is_valid()) port = server.bind_to_any_port("127.0.0.1");
        // The thread keeps a pointer to this object, which must therefore stay in place until the
        // destructor has joined it.
        if (port > 0) thread = std::thread([this] { server.listen_after_bind(); });
    }
    // stop() makes listen_after_bind() return, so it has to come before join(). When no port was
    // bound no thread was started, and joinable() skips the join.
    ~TlsServer() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string url(const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port) + "/ping.txt";
    }
};

TEST(TransportRules, HttpsIsCheckedAgainstTheCaFileAndTheHostName) {
    // The process id keeps test runs that overlap on one machine out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("net_rules_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    levelserver::Authority ca{kTls + "ca.pem", kTls + "ca-key.pem"};
    // The same authority issues this certificate, so the host name is the only reason to reject it
    // when ca.pem is given.
    ASSERT_TRUE(levelserver::issueServerCertificate(ca, {"levels.wrong.example"}, 1,
                                                    (dir / "wrong.pem").string(),
                                                    (dir / "wrong-key.pem").string()));
    TlsServer good(kTls + "server.pem", kTls + "server-key.pem");
    TlsServer wrongName((dir / "wrong.pem").string(), (dir / "wrong-key.pem").string());
    ASSERT_GT(good.port, 0);
    ASSERT_GT(wrongName.port, 0);

    // Each failing case changes one thing from the first, successful one: no CA file, another name
    // in the certificate, or a CA file that does not exist. The last one shows that an unreadable
    // file must not fall back to a connection without checks.
    const struct {
        const char* what;
        std::string url;
        std::string caFile;
        HttpResult result;
    } cases[] = {
        {"trusted CA file, right address", good.url(), kTls + "ca.pem", HttpResult::Success},
        {"trusted CA file, localhost", good.url("localhost"), kTls + "ca.pem", HttpResult::Success},
        {"system authorities only", good.url(), "", HttpResult::NetworkError},
        {"certificate for another name", wrongName.url(), kTls + "ca.pem",
         HttpResult::NetworkError},
        {"missing CA file", good.url(), (dir / "none.pem").string(), HttpResult::NetworkError},
    };
    auto client = platform::makeCurlHttpClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HttpOptions options;
        options.caFile = c.caFile;
        auto request = client->get(c.url, options);
        pollUntilDone(*client, *request);
        EXPECT_EQ(request->result(), c.result) << request->errorText();
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(request->text(), "pong");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(TransportRules, PlainHttpReachesOnlyLoopbackAddresses) {
    const struct {
        const char* url;
        // True means the request is already finished when get() returns, before any poll. False
        // means the address passes the loopback rule; whatever happens on port 1 afterwards does
        // not matter, so only the refusal text is ruled out.
        bool refusedAtOnce;
    } cases[] = {
        {"http://example.com/ping.txt", true},   {"http://10.0.0.1/ping.txt", true},
        {"http://[2001:db8::1]/ping.txt", true}, {"http://127.0.0.2:1/ping.txt", false},
        {"http://localhost:1/ping.txt", false},  {"http://[::1]:1/ping.txt", false},
    };
    auto client = platform::makeCurlHttpClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        testsupport::LogRecorder log;
        auto request = client->get(c.url);
        if (c.refusedAtOnce) {
            EXPECT_TRUE(request->done());
            EXPECT_EQ(request->result(), HttpResult::NetworkError);
            EXPECT_EQ(request->errorText(), "plain http is allowed only for loopback addresses");
        } else {
            pollUntilDone(*client, *request);
            EXPECT_NE(request->errorText(), "plain http is allowed only for loopback addresses");
        }
    }
}

TEST(TransportRules, LoopbackHostNames) {
    for (const char* host :
         {"127.0.0.1", "127.8.9.1", "::1", "[::1]", "localhost", "LOCALHOST", "::ffff:127.0.0.1"})
        EXPECT_TRUE(platform::isLoopbackHost(host)) << host;
    for (const char* host : {"128.0.0.1", "10.0.0.1", "example.com", "localhost.example.com", "::2",
                             "", "127.0.0.1.example.com"})
        EXPECT_FALSE(platform::isLoopbackHost(host)) << host;
}

TEST(TransportRules, BodiesAreLimitedTo32MiBUnlessToldOtherwise) {
    // 32 << 20 is 33,554,432 bytes.
    EXPECT_EQ(platform::HttpOptions{}.maxBodyBytes, std::int64_t{32} << 20);
}

}  // namespace
