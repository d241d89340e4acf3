/*
 * Serves adverts, consent answers, control changes and a request log over HTTP on 127.0.0.1.
 * start() lists the pictures, registers the routes and binds the port before a thread of its own
 * begins to listen. Handlers can run at the same time, so they share the settings, random source,
 * picture counter and log under one mutex. The init and advert handlers copy what they need under
 * the lock and wait out the latency without it, so a slow network does not hold up the others.
 */
#include "tools/adserver/AdServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace adserver {

namespace {

// "Garden Sprout" from "ad_garden_sprout.png".
std::string titleOf(const std::string& file) {
    // Cuts the 3 characters of "ad_" and the 4 of ".png". The name must have both, as those from
    // findCreatives() do.
    std::string stem = file.substr(3, file.size() - 3 - 4);
    std::string title;
    bool start = true;
    for (char c : stem) {
        if (c == '_') {
            title += ' ';
            start = true;
        } else {
            // The cast matters because toupper is undefined for negative char values.
            title += start ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            start = false;
        }
    }
    return title;
}

// Whether the request asked for personalised adverts, from the consent
// parameter its network sends.
std::string personalised(const std::string& network, const httplib::Request& req) {
    // An absent parameter reads as empty text, so without one "primary" counts as personalised
    // while "fallback" and "reserve" do not.
    if (network == "primary") return req.get_param_value("npa") == "1" ? "no" : "yes";
    if (network == "fallback") return req.get_param_value("consent") == "1" ? "yes" : "no";
    if (network == "reserve") {
        return req.get_param_value("gdpr.consent") == "True" ? "yes" : "no";
    }
    return "unknown";
}

// Each pair begins with a space, so the result can be put straight after other text in a log line
// and is empty when there are no parameters.
std::string params(const httplib::Request& req) {
    std::string out;
    for (const auto& [k, v] : req.params) out.append(" ").append(k).append("=").append(v);
    return out;
}

// The ad_*.png files of `folder`, sorted.
std::vector<std::string> findCreatives(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and start() reports it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ad_", 0) == 0 && entry.path().extension() == ".png") found.push_back(name);
    }
    // Directory order is unspecified; sorting makes the rotation of pictures repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::optional<bool> parseBool(const std::string& text) {
    if (text == "true" || text == "1" || text == "True") return true;
    if (text == "false" || text == "0" || text == "False") return false;
    return std::nullopt;
}

bool applySetting(NetworkSettings& s, const std::string& key, const std::string& value) {
    try {
        if (key == "fill") {
            // Rates are stored as given, since roll() copes with values outside 0 to 1. A
            // conversion that throws leaves the setting unchanged and ends in false.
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

// Keeps the HTTP library and the threading out of the public header.
struct AdServer::Impl {
    // The seed is read from the member because `o` has been moved from by then. This relies on
    // `options` being declared before `random`.
    explicit Impl(AdServerOptions o) : options(std::move(o)), random(options.seed) {}

    void routes();
    void consentQuery(httplib::Response& res);
    void init(const httplib::Request& req, httplib::Response& res);
    void ad(const httplib::Request& req, httplib::Response& res);
    void creative(const httplib::Request& req, httplib::Response& res);
    void control(const httplib::Request& req, httplib::Response& res);
    void requests(httplib::Response& res);

    // The settings of `network` (the defaults until it is set). Under the lock.
    NetworkSettings& of(const std::string& network) {
        // The first use of a name copies the defaults of that moment. Later changes to the
        // defaults do not reach the copy by themselves, so control() writes to both.
        auto it = options.networks.find(network);
        if (it == options.networks.end())
            it = options.networks.emplace(network, options.defaults).first;
        return it->second;
    }
    // Whether a draw at `rate` hits. Under the lock.
    bool roll(double rate) {
        // The sure cases return without a draw, so they do not advance the random sequence.
        if (rate >= 1) return true;
        if (rate <= 0) return false;
        return std::uniform_real_distribution<double>(0, 1)(random) < rate;
    }
    // Takes the mutex itself, and the mutex is not recursive, so a caller must have released it
    // first.
    void record(const std::string& line) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(line);
        }
        std::cout << line << std::endl;
    }

    std::mutex mutex;  // guards everything below but the server
    AdServerOptions options;
    std::vector<std::string> creatives;  // file names, sorted
    std::vector<std::string> log;
    std::mt19937 random;
    // Counts advert requests; its remainder picks the next picture.
    std::size_t next = 0;
    httplib::Server server;
    std::thread thread;
};

// The handlers keep `this`, which stays valid because Impl lives on the heap and the serving
// thread is joined before it goes. Bracketed groups in a pattern reach the handlers as matches[1]
// and matches[2].
void AdServer::Impl::routes() {
    server.Get("/getconfig/pubvendors",
               [this](const httplib::Request&, httplib::Response& res) { consentQuery(res); });
    server.Get(R"(/init/([a-z]+))",
               [this](const httplib::Request& req, httplib::Response& res) { init(req, res); });
    server.Get(R"(/ad/([a-z]+)/([a-z_]+))",
               [this](const httplib::Request& req, httplib::Response& res) { ad(req, res); });
    // The pattern admits no slash, so the name is a single file name within the folder.
    server.Get(R"(/creative/(ad_[a-z0-9_]+\.png))",
               [this](const httplib::Request& req, httplib::Response& res) { creative(req, res); });
    server.Get("/control",
               [this](const httplib::Request& req, httplib::Response& res) { control(req, res); });
    server.Get("/requests",
               [this](const httplib::Request&, httplib::Response& res) { requests(res); });
}

void AdServer::Impl::consentQuery(httplib::Response& res) {
    bool eea;
    {
        std::lock_guard<std::mutex> lock(mutex);
        eea = options.eea;
    }
    record(std::string("consent query: is_request_in_eea_or_unknown=") + (eea ? "true" : "false"));
    res.set_content(nlohmann::json{{"is_request_in_eea_or_unknown", eea}}.dump(),
                    "application/json");
}

void AdServer::Impl::init(const httplib::Request& req, httplib::Response& res) {
    const std::string network = req.matches[1];
    NetworkSettings s;
    {
        // The block ends the lock before the wait and before record(), which locks again.
        std::lock_guard<std::mutex> lock(mutex);
        s = of(network);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(s.latencyMs));
    record("init network=" + network + params(req) + " -> " + (s.initFails ? "failure" : "ok"));
    if (s.initFails) {
        res.status = 500;
        res.set_content("initialisation refused", "text/plain");
    } else {
        res.set_content("{}", "application/json");
    }
}

void AdServer::Impl::ad(const httplib::Request& req, httplib::Response& res) {
    const std::string network = req.matches[1];
    const std::string kind = req.matches[2];
    NetworkSettings s;
    bool fail, fill;
    std::string picture;
    {
        std::lock_guard<std::mutex> lock(mutex);
        s = of(network);
        // Failure is drawn first and fill only among the rest: a fail rate of 0.2 with a fill rate
        // of 0.5 gives about 20% failures, 40% adverts and 40% without fill.
        fail = roll(s.failRate);
        fill = !fail && roll(s.fillRate);
        // The counter moves on even when the request fails or gets no advert. The divisor is not
        // zero, since start() refuses an empty list.
        picture = creatives[next++ % creatives.size()];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(s.latencyMs));
    const std::string outcome = fail ? "failure" : fill ? "fill " + picture : "no fill";
    record("ad request network=" + network + " kind=" + kind + params(req) +
           " personalised=" + personalised(network, req) + " -> " + outcome);
    if (fail) {
        res.status = 500;
        res.set_content("ad server failure", "text/plain");
    } else if (!fill) {
        res.status = 204;
    } else {
        res.set_content(
            nlohmann::json{{"fill", true}, {"creative", picture}, {"title", titleOf(picture)}}
                .dump(),
            "application/json");
    }
}

void AdServer::Impl::creative(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    // Read without the lock because no handler changes the folder.
    std::ifstream in(options.creatives / name, std::ios::binary);
    if (!in) {
        res.status = 404;
        return;
    }
    // The extra brackets keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    res.set_content(bytes, "image/png");
}

void AdServer::Impl::control(const httplib::Request& req, httplib::Response& res) {
    // Held for the whole call, as of() requires, so other requests do not see half of a change.
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<NetworkSettings*> targets;
    if (req.has_param("network")) {
        targets.push_back(&of(req.get_param_value("network")));
    } else {
        // Without a name the change goes to the defaults, for networks still to come, and to each
        // network that already has its own copy.
        targets.push_back(&options.defaults);
        for (auto& [name, s] : options.networks) targets.push_back(&s);
    }
    for (const auto& [key, value] : req.params) {
        if (key == "network") continue;
        // The consent answer belongs to the whole server, so `network` has no effect on it.
        if (key == "eea") {
            auto b = parseBool(value);
            if (!b) {
                res.status = 400;
                return;
            }
            options.eea = *b;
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
}

// Reading does not empty the log; a later call returns the same lines and the newer ones.
void AdServer::Impl::requests(httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex);
    std::string out;
    for (const auto& l : log) out += l + "\n";
    res.set_content(out, "text/plain");
}

AdServer::AdServer(AdServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

AdServer::~AdServer() {
    stop();
}

bool AdServer::start() {
    // Filled before the thread starts and not changed by handlers.
    impl_->creatives = findCreatives(impl_->options.creatives);
    if (impl_->creatives.empty()) {
        error_ = "no ad_*.png creatives in " + impl_->options.creatives.string();
        return false;
    }
    impl_->routes();
    httplib::Server& server = impl_->server;
    const int wanted = impl_->options.port;
    if (wanted > 0) {
        port_ = server.bind_to_port("127.0.0.1", wanted) ? wanted : -1;
        if (port_ < 0) error_ = "cannot listen on port " + std::to_string(wanted);
    } else {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) error_ = "cannot listen";
    }
    if (port_ <= 0) return false;
    // The reference stays valid because stop() joins the thread before Impl is destroyed.
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    // Serving before start() returns, so that stop() always ends it.
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void AdServer::stop() {
    impl_->server.stop();
    // The check allows a second call, such as the destructor's after an explicit stop(), and a
    // call when no thread was started. Destroying a thread that is still joinable would end the
    // program.
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::size_t AdServer::creativeCount() const {
    return impl_->creatives.size();
}

}  // namespace adserver
