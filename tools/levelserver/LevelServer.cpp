/*
 * Serves one folder over HTTP, HTTPS or both, each with its own httplib server and background
 * thread. start() creates and binds the servers asked for, and launches threads only once that has
 * worked, so a failed start leaves none running. The ports it bound go into the URLs. stop() ends
 * the listeners and joins the threads; the destructor calls it too.
 */
#include "tools/levelserver/LevelServer.h"

#include <httplib.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace levelserver {

// A null server pointer means that protocol is off or not started yet. The threads run inside
// these servers, so they must be joined before the servers are destroyed.
struct LevelServer::Impl {
    std::unique_ptr<httplib::Server> http;
    std::unique_ptr<httplib::SSLServer> https;
    std::vector<std::thread> threads;
};

namespace {

std::string hostForUrl(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

void setUp(httplib::Server& server, const ServerOptions& options) {
    server.set_mount_point("/", options.root);
    server.set_keep_alive_max_count(1000);
    if (!options.quiet) {
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "level server: %s %s %d\n", req.method.c_str(), req.path.c_str(),
                         res.status);
        });
    }
}

}  // namespace

LevelServer::LevelServer(ServerOptions options)
    : impl_(std::make_unique<Impl>()), options_(std::move(options)) {}

LevelServer::~LevelServer() {
    stop();
}

bool LevelServer::start() {
    // Gives the port bound, or -1 on failure; for 0 the system's choice comes back.
    auto bindTo = [this](httplib::Server& server, int wanted) {
        if (wanted == 0) return server.bind_to_any_port(options_.host.c_str());
        return server.bind_to_port(options_.host.c_str(), wanted) ? wanted : -1;
    };
    if (options_.httpPort >= 0) {
        impl_->http = std::make_unique<httplib::Server>();
        setUp(*impl_->http, options_);
        httpPort_ = bindTo(*impl_->http, options_.httpPort);
        if (httpPort_ <= 0) {
            error_ = "cannot listen on " + options_.host + " for HTTP";
            return false;
        }
    }
    if (options_.httpsPort >= 0) {
        impl_->https = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(),
                                                            options_.keyFile.c_str());
        if (!impl_->https->is_valid()) {
            error_ = "cannot load the certificate " + options_.certFile;
            return false;
        }
        setUp(*impl_->https, options_);
        httpsPort_ = bindTo(*impl_->https, options_.httpsPort);
        if (httpsPort_ <= 0) {
            error_ = "cannot listen on " + options_.host + " for HTTPS";
            return false;
        }
    }
    // listen_after_bind() blocks until the server stops, hence a thread for each.
    if (impl_->http) impl_->threads.emplace_back([this] { impl_->http->listen_after_bind(); });
    if (impl_->https) impl_->threads.emplace_back([this] { impl_->https->listen_after_bind(); });
    return true;
}

void LevelServer::stop() {
    if (impl_->http) impl_->http->stop();
    if (impl_->https) impl_->https->stop();
    for (std::thread& t : impl_->threads) t.join();
    // Without this, a second stop(), such as the destructor's, would join finished threads again
    // and throw.
    impl_->threads.clear();
}

std::string LevelServer::httpUrl() const {
    if (httpPort_ <= 0) return {};
    return "http://" + hostForUrl(options_.host) + ":" + std::to_string(httpPort_) + "/";
}

std::string LevelServer::httpsUrl() const {
    if (httpsPort_ <= 0) return {};
    return "https://" + hostForUrl(options_.host) + ":" + std::to_string(httpsPort_) + "/";
}

}  // namespace levelserver
