/*
 * Drives the advert code frame by frame against scripted answers. The constructor scripts the
 * consent reply and resets static state left by an earlier test; start() adds the advert objects,
 * and the tests then wait through runUntil(), which polls the HTTP client and runs a frame until a
 * condition holds. runFor() and startAndLoad() are built on that loop, so answers arrive only
 * while one of them runs.
 */
#include "tests/ads/ads_world.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdObjects.h"
#include "game/ads/GDPRChecker.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "platform/ads/DevAdNetwork.h"
#include "platform/ads/ReserveNetwork.h"
#include "platform/ads/YandexNetwork.h"
#include "platform/http/DefaultHttp.h"
#include "platform/settings/Settings.h"

namespace adstest {

// ---------------------------------------------------------------- world

platform::Settings AdWorld::consentSettings() {
    platform::Settings s;
    // Has to match the host of the replies scripted in the constructor, or the query would miss
    // them.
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
    // -1 means undecided. The members are already built when these resets run, so a test that
    // wants another status sets it after constructing the world.
    game::GDPRChecker::m_isGDPRApplicable = -1;
    game::ADS::instance = {};
    platform::ads::reserve::reset();
    platform::ads::yandex::setUserConsent(false);
    game::Level_Manager::setIndex(1);
    engine::installUi(h.engine);
    engine::installRenderSystems(h.engine);
}

AdWorld::~AdWorld() {
    // Runs before the members are destroyed, so the network's static state is cleared while the
    // engine still exists.
    platform::ads::reserve::reset();
}

game::ADS& AdWorld::start() {
    game::addAdObjects(h.engine);
    h.engine.loop().runFrame();
    return *ads();
}

game::ADS& AdWorld::startAndLoad() {
    game::ADS& coordinator = start();
    // idle() alone also holds before anything was requested, hence the minimum of 8 requests and 3
    // log lines.
    EXPECT_TRUE(runUntil(
        [&] { return server.requests().size() >= 8 && idle() && logCount("ReserveAds") >= 3; }));
    runFor(0.2);
    return coordinator;
}

bool AdWorld::runUntil(const std::function<bool()>& done, double wallSeconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(wallSeconds * 1000));
    // The condition is tested first, so one that already holds returns true without running a
    // frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        http.poll();
        h.engine.loop().runFrame();
    }
    return true;
}

void AdWorld::runFor(double seconds) {
    // Unscaled time moves on even when the game's time scale is 0; the run ends on the first frame
    // at or past the mark.
    const double end = h.engine.clock().unscaledTime() + seconds;
    runUntil([&] { return h.engine.clock().unscaledTime() >= end; }, 30);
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
    // Adds one for each matching line, however often the fragment occurs in it.
    for (const auto& l : h.logLines()) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace adstest
