/*
 * Serves scripted HTTP answers from a background thread on a loopback port. The route methods
 * register handlers on server_, start() binds the port and launches the accept loop, and the
 * destructor raises stopping_, stops the server and joins the thread. Handlers run on the server's
 * threads while the test reads results on its own, so the hit counts sit behind a mutex and the
 * flag is atomic. Handlers that wait do so through nap(), which watches that flag.
 */
#include "tests/support/net_TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace nettest {

using namespace std::chrono_literals;

TestServer::TestServer() {
    // These limits are in seconds. They are short because an idle connection can occupy a worker
    // thread, which the shutdown has to wait for.
    server_.set_keep_alive_timeout(1);
    server_.set_read_timeout(2);
    server_.set_write_timeout(2);
}

TestServer::~TestServer() {
    // Raised before stop(), so that handlers waiting in nap() give up; the join below would
    // otherwise last as long as they do.
    stopping_ = true;
    server_.stop();
    // There is no thread to join when start() was not called or could not bind.
    if (thread_.joinable()) thread_.join();
}

bool TestServer::start() {
    // The port is known before the thread starts, so url() is usable as soon as start() returns
    // true.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    // The socket already listens: connections queue until the loop accepts them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return true;
}

std::string TestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int TestServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void TestServer::count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++hits_[path];
}

bool TestServer::nap(std::chrono::milliseconds duration) const {
    // Sleeps in slices of at most 5 ms, so even a pause of 2 s notices the stop after roughly 5
    // ms. A zero duration does not sleep and just reports the flag.
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(5ms, duration));
    }
    return !stopping_;
}

void TestServer::text(const std::string& path, const std::string& body, int status) {
    // The handler runs long after this call has returned, so it holds copies of the arguments.
    server_.Get(path, [this, path, body, status](const httplib::Request&, httplib::Response& res) {
        count(path);
        res.status = status;
        res.set_content(body, "text/plain");
    });
}

void TestServer::slowBody(const std::string& path, std::size_t size, std::size_t chunk,
                          std::chrono::milliseconds pause, bool announceLength) {
    server_.Get(path, [=, this](const httplib::Request&, httplib::Response& res) {
        count(path);
        // Sends one piece per call; the library calls again with the new offset. Size 10 and chunk
        // 4 give pieces of 4, 4 and 2 bytes at offsets 0, 4 and 8.
        auto piece = [=, this](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= size) return false;
            // The first piece goes out at once, as the pause belongs between pieces. Returning
            // false during a stop breaks the transfer off.
            if (offset > 0 && !nap(pause)) return false;
            const std::size_t n = std::min(chunk, size - offset);
            std::vector<char> bytes(n);
            // Bytes follow their position in the whole body, so the content is the same for every
            // chunk size.
            for (std::size_t i = 0; i < n; ++i)
                bytes[i] = static_cast<char>(patternByte(offset + i));
            return sink.write(bytes.data(), n);
        };
        if (announceLength) {
            res.set_content_provider(
                size, "application/octet-stream",
                [piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return piece(offset, sink);
                });
        } else {
            res.set_chunked_content_provider(
                "application/octet-stream",
                [piece, size](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= size) {
                        // No length tells the client where a chunked body ends; done() sends the
                        // closing chunk, and returning false instead would count as a failed
                        // transfer.
                        sink.done();
                        return true;
                    }
                    return piece(offset, sink);
                });
        }
    });
}

void TestServer::delayed(const std::string& path, std::chrono::milliseconds delay,
                         const std::string& body) {
    server_.Get(path, [=, this](const httplib::Request&, httplib::Response& res) {
        count(path);
        // A stop cuts the wait short, and the body is then set without the full delay.
        nap(delay);
        res.set_content(body, "text/plain");
    });
}

void TestServer::stall(const std::string& path, std::size_t size, std::size_t sent) {
    server_.Get(path, [=, this](const httplib::Request&, httplib::Response& res) {
        count(path);
        res.set_content_provider(
            size, "application/octet-stream",
            [=, this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The opening bytes go out first; once offset has reached sent, later calls fall
                // through to the wait.
                if (offset < sent) {
                    std::vector<char> bytes(sent - offset);
                    for (std::size_t i = 0; i < bytes.size(); ++i) {
                        bytes[i] = static_cast<char>(patternByte(offset + i));
                    }
                    return sink.write(bytes.data(), bytes.size());
                }
                // Keeps the connection open without sending, and a worker thread busy, until the
                // stop; false then ends the body incomplete.
                while (nap(50ms)) {
                }
                return false;
            });
    });
}

void TestServer::truncated(const std::string& path, std::size_t size, std::size_t sent) {
    server_.Get(path, [=, this](const httplib::Request&, httplib::Response& res) {
        count(path);
        res.set_content_provider(size, "application/octet-stream",
                                 [=](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // With sent below size the client sees the transfer break
                                     // off, since fewer bytes arrive than were announced.
                                     if (offset >= sent) return false;  // drops the connection
                                     std::vector<char> bytes(sent - offset);
                                     for (std::size_t i = 0; i < bytes.size(); ++i) {
                                         bytes[i] = static_cast<char>(patternByte(offset + i));
                                     }
                                     return sink.write(bytes.data(), bytes.size());
                                 });
    });
}

void TestServer::redirect(const std::string& path, const std::string& to, int status) {
    server_.Get(path, [=, this](const httplib::Request&, httplib::Response& res) {
        count(path);
        res.set_redirect(to, status);
    });
}

void TestServer::folder(const std::string& mount, const std::string& dir) {
    // Files served from here do not pass through count(), so hits() stays 0 for them.
    server_.set_mount_point(mount, dir);
}

int TestServer::closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, and getsockname() reads the choice back into addr.
    // The socket never listens; -1 is returned if a call fails.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace nettest
