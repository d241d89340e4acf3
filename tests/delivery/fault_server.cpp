/*
 * Answers GET requests out of the server tree and bends the reply when the path is the one the
 * test has chosen. The test thread sets path, fault and status under the mutex; handle() runs on
 * the HTTP library's threads, copies them under the same lock and then builds the reply without
 * it. Replies that take time run as content providers after handle() has returned, and they sleep
 * in nap(), which lift() and the destructor cut short. start() must succeed before url() is of
 * use.
 */
#include "tests/delivery/fault_server.h"

#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/settings/Settings.h"
#include "platform/zip/Zip.h"
#include "tests/delivery/delivery_world.h"

namespace deliverytest {
namespace {

// A path containing ".." and a file that cannot be opened both give an empty string, which
// handle() turns into a 404.
std::string readTreeFile(const std::string& path) {
    if (path.find("..") != std::string::npos) return {};
    std::ifstream in(serverTree() + path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string hashList(Fault fault) {
    const std::vector<std::string>& lines = treeHashLines();
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // The index counts from 0, so 4 is the line of level 5. The replacement keeps the line's
        // length, so only its content differs.
        if (fault == Fault::WrongHashLine && i == 4) line = std::string(line.size(), '0');
        out += line;
        // Endings go between lines only. The last line has none, so CrLf leaves it unchanged.
        if (i + 1 < lines.size()) out += fault == Fault::CrLf ? "\r\n" : "\n";
    }
    return out;
}

// "/app-glimpa/115.zip" -> 115; 0 for other paths.
int levelOf(const std::string& path) {
    const std::string prefix = "/app-glimpa/";
    if (!path.starts_with(prefix) || !path.ends_with(".zip")) return 0;
    try {
        // stoi stops at the first non-digit, so "115.zip" gives 115. A name that starts with no
        // number, such as "fullHashes.zip", throws and ends as 0.
        return std::stoi(path.substr(prefix.size()));
    } catch (...) {
        return 0;
    }
}

// A small archive of `level` whose description is 20 MiB of spaces, deflated
// to a few kilobytes.
std::string bombArchive(int level) {
    // The process id keeps test processes running in parallel from overwriting each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ho-bomb-" + std::to_string(::getpid()) + ".zip"))
                                 .string();
    const std::vector<std::uint8_t> spaces(20u << 20, ' ');
    platform::writeZip(path,
                       {{std::to_string(level) + "/data.json", spaces},
                        {"hash.txt", std::vector<std::uint8_t>{'x'}}},
                       platform::archivePassword(platform::Settings{}.archivePassphrase));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    std::remove(path.c_str());
    return out.str();
}

}  // namespace

FaultServer::FaultServer(bool tls, std::string certFile, std::string keyFile) : tls_(tls) {
    if (tls) {
        if (certFile.empty()) certFile = serverCertFile();
        if (keyFile.empty()) keyFile = serverKeyFile();
        server_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    server_->set_keep_alive_timeout(2);
    server_->Get(R"(/(.*))",
                 [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
}

FaultServer::~FaultServer() {
    // Set before stop() and join(), so that a handler inside nap() returns within milliseconds
    // rather than holding up the shutdown for as long as 600 s.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool FaultServer::start() {
    if (!server_->is_valid()) return false;
    // Binding here rather than on the thread means the port is known to url() once start() returns
    // true.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

std::string FaultServer::url() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
}

void FaultServer::inject(const std::string& path, Fault fault, int status) {
    std::lock_guard lock(mutex_);
    faultPath_ = path;
    fault_ = fault;
    status_ = status;
}

void FaultServer::lift() {
    {
        std::lock_guard lock(mutex_);
        fault_ = Fault::None;
    }
    // Raised after the fault is cleared, so a client cut off by a waking handler finds the path
    // healthy when it asks again.
    ++generation_;
}

int FaultServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

// True when the full time has passed, false when a lift or the shutdown ended it early. Comparing
// generations rather than looking at the fault means a lift is noticed even if another fault is
// injected right after it.
bool FaultServer::nap(double seconds) const {
    const int generation = generation_;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_ || generation_ != generation) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void FaultServer::handle(const httplib::Request& req, httplib::Response& res) {
    Fault fault = Fault::None;
    int status = 0;
    {
        std::lock_guard lock(mutex_);
        // Counted before any fault applies, so requests that are made to fail count too.
        ++hits_[req.path];
        if (req.path == faultPath_) {
            fault = fault_;
            status = status_;
        }
    }
    if (fault == Fault::Status) {
        res.status = status;
        res.set_content("fault", "text/plain");
        return;
    }
    // Shared ownership, because the providers below read the body after this function has
    // returned.
    auto body = std::make_shared<std::string>(
        req.path == "/app-glimpa/fullHashes.zip" ? hashList(fault) : readTreeFile(req.path));
    if (fault == Fault::Garbage) *body = "\x50\x4b\x9f\x03 garbage \x11\xfe";
    // A request for 115.zip gets the content of 116.zip.
    if (fault == Fault::OtherLevel)
        *body = readTreeFile("/app-glimpa/" + std::to_string(levelOf(req.path) + 1) + ".zip");
    if (fault == Fault::Bomb) *body = bombArchive(levelOf(req.path));
    if (body->empty()) {
        res.status = 404;
        return;
    }
    const std::size_t size = body->size();
    switch (fault) {
        case Fault::Stall:
            res.set_content_provider(
                size, "application/zip",
                [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // For 1000 bytes the first call sends 300. The next call starts at offset 300,
                    // waits, and returns false, so even a lifted stall ends in a broken transfer
                    // and the client has to download again.
                    const std::size_t part = body->size() * 3 / 10;
                    if (offset < part) return sink.write(body->data() + offset, part - offset);
                    nap(600);
                    return false;
                });
            return;
        case Fault::Slow:
            res.set_content_provider(
                size, "application/zip",
                [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Adding 1 keeps the parts to ten at most and never empty: 1005 bytes go out
                    // as nine parts of 101 and one of 96. The first leaves at once, so ten parts
                    // take about 22.5 s. A lift in between breaks the transfer off.
                    const std::size_t tenth = body->size() / 10 + 1;
                    if (offset > 0 && !nap(2.5)) return false;
                    const std::size_t n = std::min(tenth, body->size() - offset);
                    return sink.write(body->data() + offset, n);
                });
            return;
        case Fault::SlowUnsized:
            res.set_chunked_content_provider(
                "application/zip", [this, body](std::size_t offset, httplib::DataSink& sink) {
                    const std::size_t tenth = body->size() / 10 + 1;
                    if (offset >= body->size()) {
                        // With no announced size, the provider itself has to say where the body
                        // ends.
                        sink.done();
                        return true;
                    }
                    if (offset > 0 && !nap(2.5)) return false;
                    const std::size_t n = std::min(tenth, body->size() - offset);
                    return sink.write(body->data() + offset, n);
                });
            return;
        case Fault::Cut:
            res.set_content_provider(
                size, "application/zip",
                [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    const std::size_t half = body->size() / 2;
                    // The full size was announced, so returning false here leaves the client with
                    // half a body, without the wait that Stall has.
                    if (offset >= half) return false;
                    return sink.write(body->data() + offset, half - offset);
                });
            return;
        default:
            res.set_content(*body, req.path.ends_with(".txt") ? "text/plain" : "application/zip");
            return;
    }
}

}  // namespace deliverytest
