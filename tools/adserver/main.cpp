// ho_adserver: the development ad server (tools/adserver/AdServer.h says what
// it answers), serving on 127.0.0.1 until it is told to stop (SIGTERM, SIGINT).
//
//   ho_adserver [--port N] [--port-file FILE] [--creatives DIR] [--eea true|false]
//               [--fill-rate R] [--fail-rate R] [--latency-ms N] [--seed N]
//               [--network NAME:fill=R,fail=R,latency=N,init-fail=0|1]...
//
// Port 0 picks a free port; the port file gets it once the server listens
// (written whole, then renamed into place), so a script can wait for it.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/adserver/AdServer.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: ho_adserver [--port N] [--port-file FILE] [--creatives DIR] "
                 "[--eea true|false] [--fill-rate R] [--fail-rate R] [--latency-ms N] "
                 "[--seed N] [--network NAME:key=value,...]\n");
    return 2;
}

// "NAME:key=value,..." onto the settings of network NAME; false when malformed.
bool applyNetworkArg(adserver::AdServerOptions& options, const std::string& arg) {
    const auto colon = arg.find(':');
    if (colon == std::string::npos) return false;
    const std::string name = arg.substr(0, colon);
    auto it = options.networks.find(name);
    if (it == options.networks.end()) it = options.networks.emplace(name, options.defaults).first;
    const std::string rest = arg.substr(colon + 1);
    for (std::size_t pos = 0; pos <= rest.size();) {
        std::size_t comma = rest.find(',', pos);
        if (comma == std::string::npos) comma = rest.size();
        const std::string kv = rest.substr(pos, comma - pos);
        const auto eq = kv.find('=');
        if (eq == std::string::npos ||
            !adserver::applySetting(it->second, kv.substr(0, eq), kv.substr(eq + 1)))
            return false;
        pos = comma + 1;
    }
    return true;
}

// One option and its value onto `options`; false for an unknown option or a bad value.
bool applyOption(adserver::AdServerOptions& options, std::string& portFile,
                 std::vector<std::string>& networkArgs, const std::string& a,
                 const std::string& v) {
    try {
        if (a == "--port") {
            options.port = std::stoi(v);
        } else if (a == "--port-file") {
            portFile = v;
        } else if (a == "--creatives") {
            options.creatives = v;
        } else if (a == "--eea") {
            auto b = adserver::parseBool(v);
            if (!b) return false;
            options.eea = *b;
        } else if (a == "--fill-rate") {
            options.defaults.fillRate = std::stod(v);
        } else if (a == "--fail-rate") {
            options.defaults.failRate = std::stod(v);
        } else if (a == "--latency-ms") {
            options.defaults.latencyMs = std::max(0, std::stoi(v));
        } else if (a == "--seed") {
            options.seed = static_cast<unsigned>(std::stoul(v));
        } else if (a == "--network") {
            networkArgs.push_back(v);
        } else {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void writePort(const std::string& file, int port) {
    const std::string tmp = file + ".tmp";
    std::ofstream(tmp) << port << "\n";
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
}

}  // namespace

int main(int argc, char** argv) {
    adserver::AdServerOptions options;
    const std::filesystem::path exe = std::filesystem::weakly_canonical(argv[0]).parent_path();
    options.creatives = exe.parent_path() / "resources" / "ui";
    std::string portFile;
    std::vector<std::string> networkArgs;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc || !applyOption(options, portFile, networkArgs, argv[i], argv[i + 1]))
            return usage();
    }
    // Per-network settings start from the defaults given before or after them.
    for (const std::string& arg : networkArgs) {
        if (!applyNetworkArg(options, arg)) return usage();
    }
    // Stop signals are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    adserver::AdServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "ho_adserver: %s\n", server.error().c_str());
        return 1;
    }
    if (!portFile.empty()) writePort(portFile, server.port());
    std::cout << "ho_adserver listening on http://127.0.0.1:" << server.port() << "/ with "
              << server.creativeCount() << " creatives" << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
