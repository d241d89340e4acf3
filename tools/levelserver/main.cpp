// level_server: serves the level server tree on a loopback address until it is
// told to stop (SIGTERM, SIGINT), and makes the certificates it uses.
//
//   level_server serve --root DIR [--host 127.0.0.1] [--http-port N|-1]
//                [--https-port N --cert FILE --key FILE] [--ports-file FILE] [--verbose]
//   level_server certs --out DIR
//
// Port 0 picks a free port. The ports file gets "http <port>" and "https <port>"
// lines once the server listens (written whole, then renamed into place), so a
// script can wait for it.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/levelserver/Certificates.h"
#include "tools/levelserver/LevelServer.h"

namespace {

int usage() {
    std::fputs(
        "usage: level_server serve --root DIR [--host H] [--http-port N|-1]\n"
        "                    [--https-port N --cert FILE --key FILE] [--ports-file FILE] "
        "[--verbose]\n"
        "       level_server certs --out DIR\n",
        stderr);
    return 2;
}

bool parsePort(const std::string& text, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end || n < -1 || n > 65535) return false;
    out = static_cast<int>(n);
    return true;
}

bool writePorts(const std::string& file, const levelserver::LevelServer& server) {
    const std::string temp = file + ".part";
    {
        std::ofstream out(temp);
        if (server.httpPort() > 0) out << "http " << server.httpPort() << "\n";
        if (server.httpsPort() > 0) out << "https " << server.httpsPort() << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

int serve(const std::vector<std::string>& args) {
    levelserver::ServerOptions options;
    std::string portsFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--verbose") {
            options.quiet = false;
            continue;
        }
        // Every other option takes a value.
        if (!hasValue) return usage();
        if (a == "--root") {
            options.root = args[++i];
        } else if (a == "--host") {
            options.host = args[++i];
        } else if (a == "--http-port") {
            if (!parsePort(args[++i], options.httpPort)) return usage();
        } else if (a == "--https-port") {
            if (!parsePort(args[++i], options.httpsPort)) return usage();
        } else if (a == "--cert") {
            options.certFile = args[++i];
        } else if (a == "--key") {
            options.keyFile = args[++i];
        } else if (a == "--ports-file") {
            portsFile = args[++i];
        } else {
            return usage();
        }
    }
    if (options.root.empty() || !std::filesystem::is_directory(options.root)) {
        std::fprintf(stderr, "level_server: no folder to serve: %s\n", options.root.c_str());
        return 2;
    }
    // Stop signals are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    levelserver::LevelServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "level_server: %s\n", server.error().c_str());
        return 1;
    }
    if (!server.httpUrl().empty())
        std::fprintf(stderr, "level server: %s\n", server.httpUrl().c_str());
    if (!server.httpsUrl().empty())
        std::fprintf(stderr, "level server: %s\n", server.httpsUrl().c_str());
    if (!portsFile.empty() && !writePorts(portsFile, server)) {
        std::fprintf(stderr, "level_server: cannot write %s\n", portsFile.c_str());
        return 1;
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "serve") return serve(rest);
    if (args[0] == "certs" && rest.size() == 2 && rest[0] == "--out") {
        std::string error;
        if (!levelserver::makeLoopbackCertificates(rest[1], &error)) {
            std::fprintf(stderr, "level_server: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return usage();
}
