#pragma once
// A small world for advert tests: a scripted ad server on loopback, the
// headless engine with the UI, a memory store, a fake clock, a fake HTTP
// client for the consent query, and the development ad network pointed at the
// server and at the engine's main-thread queue.
#include <httplib.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/RunContext.h"
#include "game/ads/ADS.h"
#include "game/ads/ReserveADS.h"
#include "game/ads/YandexADS.h"
#include "platform/clock/Clock.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/net_FakeHttpClient.h"

namespace adstest {

enum class Answer { Fill, NoFill, Fail };

// Answers advert requests from a script: per network and kind a queue of
// answers, then a standing answer (Fill unless set). Records every request.
class ScriptedAdServer {
  public:
    ScriptedAdServer();
    ~ScriptedAdServer();

    void standing(const std::string& network, const std::string& kind, Answer answer);
    void queue(const std::string& network, const std::string& kind, std::deque<Answer> answers);
    void initFails(const std::string& network, bool fails);
    // Every fill from now on answers this body (status 200) instead of a fill
    // description; empty goes back to the good answer.
    void fillBody(std::string body);
    std::string url() const;

    struct Request {
        std::string network, kind;  // kind "init" for initialisation
        std::map<std::string, std::string> params;
    };
    std::vector<Request> requests() const;
    std::vector<Request> requests(const std::string& network, const std::string& kind) const;

  private:
    Answer next(const std::string& network, const std::string& kind);

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::string png_;
    std::string fillBody_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> standing_;
    std::map<std::string, std::deque<Answer>> queued_;
    std::map<std::string, bool> initFails_;
    std::vector<Request> requests_;
};

class AdWorld {
  public:
    // The consent query answers `consentBody` (empty: it fails).
    explicit AdWorld(const std::string& consentBody = R"({"is_request_in_eea_or_unknown":false})");
    ~AdWorld();

    // Adds the advert objects and runs the first frame (the coordinator starts).
    game::ADS& start();
    // start(), then waits until every network has answered its first requests.
    game::ADS& startAndLoad();
    // Runs frames (1/60 s of game time each, with short real pauses so that
    // the ad server's answers can arrive) until `done` holds; false after
    // about `wallSeconds` of real time.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 10);
    // Runs frames for `seconds` of game time, letting answers arrive.
    void runFor(double seconds);
    // Every network has its interstitial and rewarded video loaded (those that fill).
    bool idle() const;
    game::ADS* ads() const { return game::ADS::instance.get(); }
    game::YandexADS* yandex() const;
    game::ReserveADS* reserve() const;
    // Taps the centre of a named object through the real input path.
    bool tap(const std::string& name);
    int logCount(const std::string& fragment) const;

    ScriptedAdServer server;
    enginetest::EngineHarness h;
    platform::MemoryStore store;
    platform::FakeClock clock{1'800'000'000'000};
    nettest::FakeHttpClient http;
    platform::Settings settings = consentSettings();
    // Ends first: the services above outlive every lookup.
    platform::ServiceScope scope{
        {.store = &store, .http = &http, .settings = &settings, .clock = &clock}};
    // The game context the coordinator attaches itself to, and the ad
    // network connected to the engine and the scripted server.
    app::RunContext run{h.engine, app::withAdServer(server.url())};

  private:
    static platform::Settings consentSettings();
};

}  // namespace adstest
