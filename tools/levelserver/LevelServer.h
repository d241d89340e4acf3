#pragma once
// A static file host for the level server tree (app-glimpa/N.zip,
// app-glimpa/fullHashes.zip, ping.txt): serves one folder over plain HTTP, over
// HTTPS, or both, on a loopback address. Ports of 0 pick free ones.
#include <memory>
#include <string>

namespace levelserver {

struct ServerOptions {
    std::string root;                // the folder served at "/"
    std::string host = "127.0.0.1";  // the address listened on
    int httpPort = 0;                // -1: no plain HTTP
    int httpsPort = -1;              // -1: no HTTPS
    std::string certFile;            // for HTTPS: the server's certificate (PEM)
    std::string keyFile;             // and its key
    bool quiet = true;               // false: one line per request on stderr
};

class LevelServer {
  public:
    explicit LevelServer(ServerOptions options);
    ~LevelServer();  // stops serving
    LevelServer(const LevelServer&) = delete;
    LevelServer& operator=(const LevelServer&) = delete;

    // Binds and starts serving in background threads; false (with the reason
    // in error()) when a port cannot be bound or the certificate not loaded.
    bool start();
    void stop();

    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }
    // "http://127.0.0.1:<port>/" and "https://127.0.0.1:<port>/"; empty when not served.
    std::string httpUrl() const;
    std::string httpsUrl() const;
    const std::string& error() const { return error_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ServerOptions options_;
    int httpPort_ = -1;
    int httpsPort_ = -1;
    std::string error_;
};

}  // namespace levelserver
