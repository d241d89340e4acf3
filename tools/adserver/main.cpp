// ho_adserver: the development ad server.
//
//   ho_adserver [--port N] [--port-file FILE] [--creatives DIR] [--eea true|false]
//               [--fill-rate R] [--fail-rate R] [--latency-ms N] [--seed N]
//               [--network NAME:fill=R,fail=R,latency=N,init-fail=0|1]...
//
// Answers, on 127.0.0.1:
//   GET /getconfig/pubvendors      {"is_request_in_eea_or_unknown": <eea>}
//   GET /init/<network>?...        200, or 500 when the network's init fails
//   GET /ad/<network>/<kind>?unit=...&...
//                                  200 {"fill":true,"creative":"ad_x.png","title":"..."},
//                                  204 (no fill) or 500 (failure), after the latency
//   GET /creative/<name>           the creative picture (ad_*.png of the creatives folder)
//   GET /control?network=N&fill=R&fail=R&latency=N&init-fail=0|1&eea=true|false
//                                  changes the settings while running (all networks
//                                  when network is absent)
//   GET /requests                  the request log so far, one line per request
// Each advert request is logged to stdout with whether it was personalised: "npa=1"
// (primary), "consent=0" (fallback) or "gdpr.consent=False" (reserve) mean no.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct NetworkSettings {
    double fillRate = 1;
    double failRate = 0;
    int latencyMs = 200;
    bool initFails = false;
};

struct ServerState {
    std::mutex mutex;
    bool eea = true;
    NetworkSettings defaults;
    std::map<std::string, NetworkSettings> networks;
    std::vector<std::string> creatives;  // file names, sorted
    std::filesystem::path folder;
    std::vector<std::string> log;
    std::mt19937 random{20261223};
    std::size_t next = 0;

    NetworkSettings& of(const std::string& network) {
        auto it = networks.find(network);
        if (it == networks.end()) it = networks.emplace(network, defaults).first;
        return it->second;
    }
    bool roll(double rate) {
        if (rate >= 1) return true;
        if (rate <= 0) return false;
        return std::uniform_real_distribution<double>(0, 1)(random) < rate;
    }
};

httplib::Server* g_server = nullptr;

void onSignal(int) {
    if (g_server) g_server->stop();
}

std::optional<bool> parseBool(const std::string& text) {
    if (text == "true" || text == "1" || text == "True") return true;
    if (text == "false" || text == "0" || text == "False") return false;
    return std::nullopt;
}

bool applySetting(NetworkSettings& s, const std::string& key, const std::string& value) {
    try {
        if (key == "fill") {
            s.fillRate = std::stod(value);
        } else if (key == "fail") {
            s.failRate = std::stod(value);
        } else if (key == "latency") {
            s.latencyMs = std::max(0, std::stoi(value));
        } else if (key == "init-fail") {
            auto b = parseBool(value);
            if (!b) return false;
            s.initFails = *b;
        } else {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// "Garden Sprout" from "ad_garden_sprout.png".
std::string titleOf(const std::string& file) {
    std::string stem = file.substr(3, file.size() - 3 - 4);
    std::string title;
    bool start = true;
    for (char c : stem) {
        if (c == '_') {
            title += ' ';
            start = true;
        } else {
            title += start ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            start = false;
        }
    }
    return title;
}

// Whether the request asked for personalised adverts, from the consent
// parameter its network sends.
std::string personalised(const std::string& network, const httplib::Request& req) {
    if (network == "primary") return req.get_param_value("npa") == "1" ? "no" : "yes";
    if (network == "fallback") return req.get_param_value("consent") == "1" ? "yes" : "no";
    if (network == "reserve") {
        return req.get_param_value("gdpr.consent") == "True" ? "yes" : "no";
    }
    return "unknown";
}

std::string params(const httplib::Request& req) {
    std::string out;
    for (const auto& [k, v] : req.params) out.append(" ").append(k).append("=").append(v);
    return out;
}

void record(ServerState& state, const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.log.push_back(line);
    }
    std::cout << line << std::endl;
}

int usage() {
    std::fprintf(stderr,
                 "usage: ho_adserver [--port N] [--port-file FILE] [--creatives DIR] "
                 "[--eea true|false] [--fill-rate R] [--fail-rate R] [--latency-ms N] "
                 "[--seed N] [--network NAME:key=value,...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ServerState state;
    int port = 0;
    std::string portFile;
    std::filesystem::path exe = std::filesystem::weakly_canonical(argv[0]).parent_path();
    state.folder = exe.parent_path() / "resources" / "ui";
    std::vector<std::string> networkArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        try {
            if (a == "--port") {
                port = std::stoi(v);
            } else if (a == "--port-file") {
                portFile = v;
            } else if (a == "--creatives") {
                state.folder = v;
            } else if (a == "--eea") {
                auto b = parseBool(v);
                if (!b) return usage();
                state.eea = *b;
            } else if (a == "--fill-rate") {
                state.defaults.fillRate = std::stod(v);
            } else if (a == "--fail-rate") {
                state.defaults.failRate = std::stod(v);
            } else if (a == "--latency-ms") {
                state.defaults.latencyMs = std::max(0, std::stoi(v));
            } else if (a == "--seed") {
                state.random.seed(static_cast<unsigned>(std::stoul(v)));
            } else if (a == "--network") {
                networkArgs.push_back(v);
            } else {
                return usage();
            }
        } catch (const std::exception&) {
            return usage();
        }
    }
    // Per-network settings start from the defaults given before or after them.
    for (const std::string& spec : networkArgs) {
        const auto colon = spec.find(':');
        if (colon == std::string::npos) return usage();
        NetworkSettings& s = state.of(spec.substr(0, colon));
        std::string rest = spec.substr(colon + 1);
        std::size_t pos = 0;
        while (pos <= rest.size()) {
            std::size_t comma = rest.find(',', pos);
            if (comma == std::string::npos) comma = rest.size();
            const std::string kv = rest.substr(pos, comma - pos);
            const auto eq = kv.find('=');
            if (eq == std::string::npos || !applySetting(s, kv.substr(0, eq), kv.substr(eq + 1))) {
                return usage();
            }
            pos = comma + 1;
        }
    }

    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ad_", 0) == 0 && entry.path().extension() == ".png") {
            state.creatives.push_back(name);
        }
    }
    std::sort(state.creatives.begin(), state.creatives.end());
    if (state.creatives.empty()) {
        std::fprintf(stderr, "ho_adserver: no ad_*.png creatives in %s\n", state.folder.c_str());
        return 1;
    }

    httplib::Server server;
    server.Get("/getconfig/pubvendors", [&](const httplib::Request&, httplib::Response& res) {
        bool eea;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            eea = state.eea;
        }
        record(state, std::string("consent query: is_request_in_eea_or_unknown=") +
                          (eea ? "true" : "false"));
        res.set_content(nlohmann::json{{"is_request_in_eea_or_unknown", eea}}.dump(),
                        "application/json");
    });
    server.Get(R"(/init/([a-z]+))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string network = req.matches[1];
        NetworkSettings s;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            s = state.of(network);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(s.latencyMs));
        record(state,
               "init network=" + network + params(req) + " -> " + (s.initFails ? "failure" : "ok"));
        if (s.initFails) {
            res.status = 500;
            res.set_content("initialisation refused", "text/plain");
        } else {
            res.set_content("{}", "application/json");
        }
    });
    server.Get(R"(/ad/([a-z]+)/([a-z_]+))", [&](const httplib::Request& req,
                                                httplib::Response& res) {
        const std::string network = req.matches[1];
        const std::string kind = req.matches[2];
        NetworkSettings s;
        bool fail, fill;
        std::string creative;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            s = state.of(network);
            fail = state.roll(s.failRate);
            fill = !fail && state.roll(s.fillRate);
            creative = state.creatives[state.next++ % state.creatives.size()];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(s.latencyMs));
        const std::string outcome = fail ? "failure" : fill ? "fill " + creative : "no fill";
        record(state, "ad request network=" + network + " kind=" + kind + params(req) +
                          " personalised=" + personalised(network, req) + " -> " + outcome);
        if (fail) {
            res.status = 500;
            res.set_content("ad server failure", "text/plain");
        } else if (!fill) {
            res.status = 204;
        } else {
            res.set_content(
                nlohmann::json{{"fill", true}, {"creative", creative}, {"title", titleOf(creative)}}
                    .dump(),
                "application/json");
        }
    });
    server.Get(R"(/creative/(ad_[a-z0-9_]+\.png))", [&](const httplib::Request& req,
                                                        httplib::Response& res) {
        const std::string name = req.matches[1];
        std::ifstream in(state.folder / name, std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.set_content(bytes, "image/png");
    });
    server.Get("/control", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(state.mutex);
        std::vector<NetworkSettings*> targets;
        if (req.has_param("network")) {
            targets.push_back(&state.of(req.get_param_value("network")));
        } else {
            targets.push_back(&state.defaults);
            for (auto& [name, s] : state.networks) targets.push_back(&s);
        }
        for (const auto& [key, value] : req.params) {
            if (key == "network") continue;
            if (key == "eea") {
                auto b = parseBool(value);
                if (!b) {
                    res.status = 400;
                    return;
                }
                state.eea = *b;
                continue;
            }
            for (NetworkSettings* s : targets) {
                if (!applySetting(*s, key, value)) {
                    res.status = 400;
                    return;
                }
            }
        }
        res.set_content("ok\n", "text/plain");
    });
    server.Get("/requests", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(state.mutex);
        std::string out;
        for (const auto& l : state.log) out += l + "\n";
        res.set_content(out, "text/plain");
    });

    if (port > 0) {
        if (!server.bind_to_port("127.0.0.1", port)) {
            std::fprintf(stderr, "ho_adserver: cannot listen on port %d\n", port);
            return 1;
        }
    } else {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::fprintf(stderr, "ho_adserver: cannot listen\n");
            return 1;
        }
    }
    if (!portFile.empty()) {
        // Written whole under another name first, so a reader never sees half of it.
        const std::string tmp = portFile + ".tmp";
        std::ofstream(tmp) << port << "\n";
        std::filesystem::rename(tmp, portFile, ec);
    }
    std::cout << "ho_adserver listening on http://127.0.0.1:" << port << "/ with "
              << state.creatives.size() << " creatives" << std::endl;
    g_server = &server;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    server.listen_after_bind();
    return 0;
}
