#pragma once
// A local HTTP server for tests: listens on 127.0.0.1 on a free port, serves
// what the test sets up (texts, slow bodies, delays, stalls, error statuses,
// a folder) and stops when it goes out of scope. Slow handlers wake up as
// soon as the server stops, so a test never waits on them.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

class TestServer {
  public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Routes: set them up before start().
    void text(const std::string& path, const std::string& body, int status = 200);
    // A body of `size` bytes (byte i is i % 251) sent in `chunk`-byte pieces
    // with `pause` between them; `announceLength` false sends it chunked
    // without a Content-Length.
    void slowBody(const std::string& path, std::size_t size, std::size_t chunk,
                  std::chrono::milliseconds pause, bool announceLength = true);
    // Answers `body` after waiting `delay`.
    void delayed(const std::string& path, std::chrono::milliseconds delay, const std::string& body);
    // Announces `size` bytes, sends `sent` of them and then sends nothing more
    // until the server stops.
    void stall(const std::string& path, std::size_t size, std::size_t sent);
    // Announces `size` bytes, sends `sent` of them and closes the connection.
    void truncated(const std::string& path, std::size_t size, std::size_t sent);
    void redirect(const std::string& path, const std::string& to, int status = 302);
    void folder(const std::string& mount, const std::string& dir);

    // Starts answering; returns false when the server could not bind.
    bool start();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;
    // How many requests reached `path` so far.
    int hits(const std::string& path) const;

    httplib::Server& raw() { return server_; }

    // A port on 127.0.0.1 where nothing listens (bound once, then closed).
    static int closedPort();

  private:
    void count(const std::string& path);
    // Sleeps up to `duration`; false when the server is stopping.
    bool nap(std::chrono::milliseconds duration) const;

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, int> hits_;
};

// Byte i of the bodies that slowBody() and stall() send.
inline unsigned char patternByte(std::size_t i) {
    return static_cast<unsigned char>(i % 251);
}

}  // namespace nettest
