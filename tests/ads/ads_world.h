#pragma once
// A small world for advert tests: the headless engine with the UI, a memory
// store, a fake clock, a fake HTTP client that answers the consent query and,
// through a scripted ad server, the development ad network, which is pointed
// at that server and at the engine's main-thread queue.
#include <functional>
#include <string>

#include "app/RunContext.h"
#include "game/ads/ADS.h"
#include "game/ads/ReserveADS.h"
#include "game/ads/YandexADS.h"
#include "platform/clock/Clock.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tests/ads/scripted_ad_server.h"
#include "tests/support/engine_harness.h"
#include "tests/support/net_FakeHttpClient.h"

namespace adstest {

class AdWorld {
  public:
    // The consent query answers `consentBody` (empty: it fails).
    explicit AdWorld(const std::string& consentBody = R"({"is_request_in_eea_or_unknown":false})");
    ~AdWorld();

    // Adds the advert objects and runs the first frame (the coordinator starts).
    game::ADS& start();
    // start(), then waits until every network has answered its first requests.
    game::ADS& startAndLoad();
    // Runs frames (1/60 s of game time each, the HTTP client polled before
    // each) until `done` holds; false after about `wallSeconds` of real time.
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

    nettest::FakeHttpClient http;
    ScriptedAdServer server{http};
    enginetest::EngineHarness h;
    platform::MemoryStore store;
    platform::FakeClock clock{1'800'000'000'000};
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
