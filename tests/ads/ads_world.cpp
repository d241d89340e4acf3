#include "tests/ads/ads_world.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdObjects.h"
#include "game/ads/GDPRChecker.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "platform/ads/DevAdNetwork.h"
#include "platform/ads/FallbackNetwork.h"
#include "platform/ads/ReserveNetwork.h"
#include "platform/http/DefaultHttp.h"
#include "platform/image/Image.h"
#include "platform/settings/Settings.h"

namespace adstest {

namespace {

std::string key(const std::string& network, const std::string& kind) {
    return network + "/" + kind;
}

// A small opaque picture standing in for a creative.
std::string creativePng() {
    platform::Image img;
    img.width = 16;
    img.height = 9;
    img.rgba.assign(std::size_t(16 * 9 * 4), 200);
    const auto path = std::filesystem::temp_directory_path() /
                      ("ho_ads_creative_" + std::to_string(::getpid()) + ".png");
    platform::savePng(img, path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace

ScriptedAdServer::ScriptedAdServer() : png_(creativePng()) {
    server_.Get(
        R"(/ad/([a-z]+)/([a-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
            Request r{req.matches[1], req.matches[2], {}};
            for (const auto& [k, v] : req.params) r.params[k] = v;
            const Answer a = next(r.network, r.kind);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(r);
            }
            if (a == Answer::Fail) {
                res.status = 500;
            } else if (a == Answer::NoFill) {
                res.status = 204;
            } else {
                std::lock_guard<std::mutex> lock(mutex_);
                res.set_content(
                    fillBody_.empty()
                        ? std::string(R"({"fill":true,"creative":"ad_test.png","title":"Test"})")
                        : fillBody_,
                    "application/json");
            }
        });
    server_.Get(R"(/init/([a-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Request r{req.matches[1], "init", {}};
        for (const auto& [k, v] : req.params) r.params[k] = v;
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(r);
        if (initFails_[r.network]) res.status = 500;
    });
    server_.Get("/creative/ad_test.png", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(png_, "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedAdServer::~ScriptedAdServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void ScriptedAdServer::standing(const std::string& network, const std::string& kind, Answer a) {
    std::lock_guard<std::mutex> lock(mutex_);
    standing_[key(network, kind)] = a;
}

void ScriptedAdServer::queue(const std::string& network, const std::string& kind,
                             std::deque<Answer> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_[key(network, kind)] = std::move(answers);
}

void ScriptedAdServer::initFails(const std::string& network, bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    initFails_[network] = fails;
}

void ScriptedAdServer::fillBody(std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    fillBody_ = std::move(body);
}

std::string ScriptedAdServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

Answer ScriptedAdServer::next(const std::string& network, const std::string& kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& q = queued_[key(network, kind)];
    if (!q.empty()) {
        Answer a = q.front();
        q.pop_front();
        return a;
    }
    auto it = standing_.find(key(network, kind));
    return it == standing_.end() ? Answer::Fill : it->second;
}

std::vector<ScriptedAdServer::Request> ScriptedAdServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<ScriptedAdServer::Request> ScriptedAdServer::requests(const std::string& network,
                                                                  const std::string& kind) const {
    std::vector<Request> out;
    for (const Request& r : requests()) {
        if (r.network == network && r.kind == kind) out.push_back(r);
    }
    return out;
}

// ---------------------------------------------------------------- world

platform::Settings AdWorld::consentSettings() {
    platform::Settings s;
    s.consentServerUrl = "http://consent.test/";
    return s;
}

AdWorld::AdWorld(const std::string& consentBody) {
    if (consentBody.empty()) {
        http.respond("http://consent.test/getconfig/pubvendors",
                     nettest::FakeResponse::networkError());
    } else {
        http.respond("http://consent.test/getconfig/pubvendors",
                     nettest::FakeResponse::ok(consentBody));
    }
    game::GDPRChecker::m_isGDPRApplicable = -1;
    game::ADS::instance = {};
    platform::ads::reserve::reset();
    platform::ads::fallback::setUserConsent(false);
    game::Level_Manager::setIndex(1);
    engine::installUi(h.engine);
    engine::installRenderSystems(h.engine);
}

AdWorld::~AdWorld() {
    platform::ads::reserve::reset();
}

game::ADS& AdWorld::start() {
    game::addAdObjects(h.engine);
    h.engine.runFrame();
    return *ads();
}

game::ADS& AdWorld::startAndLoad() {
    game::ADS& coordinator = start();
    EXPECT_TRUE(runUntil(
        [&] { return server.requests().size() >= 8 && idle() && logCount("ReserveAds") >= 3; }));
    runFor(0.2);
    return coordinator;
}

bool AdWorld::runUntil(const std::function<bool()>& done, double wallSeconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(wallSeconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        http.poll();
        h.engine.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void AdWorld::runFor(double seconds) {
    const double end = h.engine.unscaledTime() + seconds;
    runUntil([&] { return h.engine.unscaledTime() >= end; }, 30);
}

game::YandexADS* AdWorld::yandex() const {
    return h.engine.findByType<game::YandexADS>();
}

game::ReserveADS* AdWorld::reserve() const {
    return h.engine.findByType<game::ReserveADS>();
}

bool AdWorld::idle() const {
    return platform::ads::devAdNetwork().pending() == 0;
}

bool AdWorld::tap(const std::string& name) {
    engine::Object* o = h.engine.find(name);
    return o && engine::tapObject(h.engine, *o);
}

int AdWorld::logCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : h.logLines()) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace adstest
