#pragma once
// A level server for fault tests: serves the build's server tree over HTTPS
// (the build's loopback certificate, or one given) or plain HTTP on a free
// loopback port, and injects one fault at a time on one path until the test
// lifts it. Handlers that hold a connection wake up when the fault is lifted
// or the server stops.
#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace deliverytest {

enum class Fault {
    None,
    Status,         // answers with the status given
    Stall,          // announces the body, sends 30 % of it, then nothing until lifted
    Slow,           // sends the body in ten parts, 2.5 s apart
    Cut,            // announces the body, sends half of it and closes the connection
    WrongHashLine,  // the hash list with the line of level 5 changed
    CrLf,           // the hash list with lines ending in CR LF
    Garbage,        // a few random bytes in place of the archive
    OtherLevel,     // the archive of the next level in place of this one's
    Bomb,           // an archive of this level whose description inflates to 20 MiB
    SlowUnsized,    // the body in ten parts, 2.5 s apart, with no Content-Length
};

class FaultServer {
  public:
    // tls: HTTPS with certFile/keyFile (empty: the build's loopback certificate).
    explicit FaultServer(bool tls = true, std::string certFile = {}, std::string keyFile = {});
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    bool start();
    // "https://127.0.0.1:<port>/" (or http).
    std::string url() const;

    // The fault on one path ("/app-glimpa/115.zip"); replaces the one before.
    void inject(const std::string& path, Fault fault, int status = 0);
    void lift();
    // Requests that reached a path.
    int hits(const std::string& path) const;

  private:
    void handle(const httplib::Request& req, httplib::Response& res);
    bool nap(double seconds) const;

    std::unique_ptr<httplib::Server> server_;
    bool tls_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> generation_{0};  // changes at every lift
    mutable std::mutex mutex_;
    std::string faultPath_;
    Fault fault_ = Fault::None;
    int status_ = 0;
    std::map<std::string, int> hits_;
};

}  // namespace deliverytest
