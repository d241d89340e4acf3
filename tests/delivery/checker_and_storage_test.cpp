// The connectivity verdict and the storage indicator, on the game clock with a
// scripted HTTP client and a device whose facts the test sets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "game/core/Keys.h"
#include "game/delivery/AvailableMemoryController.h"
#include "game/delivery/DeliveryObjects.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "tests/delivery/delivery_world.h"
#include "tests/support/net_FakeHttpClient.h"

namespace {

using deliverytest::DeliveryWorld;
using game::InternetChecker;
using nettest::FakeResponse;

// Request addresses are made by plain concatenation, so the trailing slash is needed; kPing must
// stay below kServer because it is built from it.
const std::string kServer = "https://levels.test/";
const std::string kPing = kServer + "ping.txt";
// Device sizes are in bytes while the cases count in MiB: 50 MiB is 52428800 bytes.
constexpr std::uint64_t kMiB = 1048576;

// A scene with only the checker; the test sets the downloader's flag itself.
struct CheckerEnv {
    // Declared before world, which keeps a reference to it: members are destroyed in reverse
    // order, so the client outlives the world.
    nettest::FakeHttpClient http;
    DeliveryWorld world{http};
    CheckerEnv() {
        world.paced = false;
        world.setServer(kServer);
        // Registering creates nothing yet; the checker appears when a test loads the scene, after
        // it has set the flag, the device and the stored keys.
        world.h.engine.scenes().registerScene("checker", [](engine::Engine& e) {
            e.createObject("InternetChecker")->addComponent<InternetChecker>();
        });
    }
    // A destructor body runs before the members are destroyed, so the flag is cleared while the
    // world still exists and does not leak into the next case.
    ~CheckerEnv() { game::Downloader::isRunned = false; }
    InternetChecker* checker() { return world.h.engine.findByType<InternetChecker>(); }
};

// A minute spans about six poll intervals. The ping is scripted to succeed, so a false verdict
// also shows that nothing was asked, while running() tells an idle checker from one that has
// ended.
TEST(InternetChecker, NoRequestWhileTheDownloaderIsIdle) {
    CheckerEnv env;
    env.http.respond(kPing, FakeResponse::ok("ok"));
    env.world.h.engine.scenes().loadScene("checker");
    env.world.h.engine.loop().runSeconds(60);
    EXPECT_EQ(env.http.count(kPing), 0);
    EXPECT_FALSE(InternetChecker::internetIsOk);
    EXPECT_TRUE(InternetChecker::running());
}

// A true verdict needs a successful ping and, besides it, either Wi-Fi or the mobile setting at 1.
// The failing pings run with both allowed, so only the answer can turn those verdicts false.
TEST(InternetChecker, VerdictFromTheServerTheWifiAndTheMobileDataSetting) {
    const struct {
        const char* what;
        FakeResponse ping;
        bool wifi;
        std::optional<int> mobile;  // allowUseMobileInternet; empty: no key
        bool verdict;
    } cases[] = {
        {"Wi-Fi on, server answers", FakeResponse::ok("ok"), true, 0, true},
        {"Wi-Fi on, mobile allowed", FakeResponse::ok("ok"), true, 1, true},
        {"Wi-Fi off, no setting", FakeResponse::ok("ok"), false, std::nullopt, false},
        {"Wi-Fi off, mobile not allowed", FakeResponse::ok("ok"), false, 0, false},
        {"Wi-Fi off, mobile allowed", FakeResponse::ok("ok"), false, 1, true},
        {"Wi-Fi on, no connection", FakeResponse::networkError(), true, 1, false},
        {"Wi-Fi on, time-out", FakeResponse::timedOut(), true, 1, false},
        {"endpoint answers 404", FakeResponse::httpError(404), true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new environment for each case starts the request count, the stored keys and the flag
        // afresh.
        CheckerEnv env;
        env.http.respond(kPing, c.ping);
        env.world.device.wifi = c.wifi;
        // An empty value leaves the key out of the store, which tests the default apart from a
        // stored 0; both refuse mobile data.
        if (c.mobile) env.world.store.setInt(game::keys::allowUseMobileInternet, *c.mobile);
        game::Downloader::isRunned = true;
        env.world.h.engine.scenes().loadScene("checker");
        env.world.h.engine.loop().runFrames(5);
        EXPECT_EQ(env.http.count(kPing), 1);
        EXPECT_EQ(InternetChecker::internetIsOk, c.verdict);
        EXPECT_TRUE(
            env.world.logged(std::string("internetIsOk: ") + (c.verdict ? "True" : "False")));
        // The next poll follows 10 seconds later.
        env.world.h.engine.loop().runSeconds(9.5);
        EXPECT_EQ(env.http.count(kPing), 1);
        // Together with the 9.5 s above this makes 10.5 s, so the second ping must fall between
        // the two checks.
        env.world.h.engine.loop().runSeconds(1);
        EXPECT_EQ(env.http.count(kPing), 2);
    }
}

TEST(InternetChecker, ARestartClearsTheVerdictUntilItsFirstPoll) {
    CheckerEnv env;
    // The answer takes three polls and the client is polled once a frame, so six frames are enough
    // for each request to finish.
    env.http.respond(kPing, FakeResponse::ok("ok", 3));
    game::Downloader::isRunned = true;
    env.world.h.engine.scenes().loadScene("checker");
    env.world.h.engine.loop().runFrames(6);
    ASSERT_TRUE(InternetChecker::internetIsOk);

    // The connection is swapped from Wi-Fi to permitted mobile data, so the second true verdict
    // has to come from reading both facts again.
    env.world.device.wifi = false;
    env.world.store.setInt(game::keys::allowUseMobileInternet, 1);
    // No frame runs between the restart and the two checks below, so both the cleared verdict and
    // the new request are the work of this call itself.
    env.checker()->restartChecker();
    EXPECT_FALSE(InternetChecker::internetIsOk);
    EXPECT_EQ(env.http.count(kPing), 2) << "sent at once while the downloader runs";
    env.world.h.engine.loop().runFrames(6);
    EXPECT_TRUE(InternetChecker::internetIsOk) << "the stored mobile-data choice is used";

    // Restarted while the downloader is idle: no poll until it runs.
    game::Downloader::isRunned = false;
    env.checker()->restartChecker();
    // Three poll intervals pass without a third request, so the verdict cleared by the restart
    // stays false.
    env.world.h.engine.loop().runSeconds(30);
    EXPECT_FALSE(InternetChecker::internetIsOk);
    EXPECT_EQ(env.http.count(kPing), 2);
}

// The storage indicator alone on a canvas.
struct StorageEnv {
    nettest::FakeHttpClient http;
    DeliveryWorld world{http};
    game::AvailableMemoryController* controller = nullptr;
    // The device figures are set before the scene loads, so the indicator's first reading already
    // sees them and two frames suffice to show it.
    StorageEnv(std::uint64_t freeMb, std::uint64_t totalMb) {
        world.device.free = freeMb * kMiB;
        world.device.total = totalMb * kMiB;
        world.h.engine.scenes().registerScene("storage", [this](engine::Engine& e) {
            engine::Object* canvas = e.createObject("Canvas");
            canvas->transform().rect();
            canvas->addComponent<engine::Canvas>();
            // The builder captures this and fills controller, which is null until the scene is
            // built; txt() and warningShown() dereference it unchecked.
            controller = game::addStorageIndicator(*canvas, 0, 0);
        });
        world.h.engine.scenes().loadScene("storage");
        world.h.engine.loop().runFrames(2);
    }
    engine::Text& txt() { return *controller->txt; }
    bool warningShown() {
        return controller->txt_impossible && controller->txt_impossible->object()->activeSelf();
    }
};

// 1500 of 4000 is 37.5 percent and must show as 37%, where rounding would give 38%. No free space
// still shows a number, 0%.
TEST(StorageIndicator, ShowsTheTruncatedPercentageOfWholeMiB) {
    const struct {
        std::uint64_t freeMb, totalMb;
        const char* shown;
    } cases[] = {{1500, 4000, "37%"}, {400, 4000, "10%"}, {4000, 4000, "100%"}, {0, 4000, "0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        StorageEnv env(c.freeMb, c.totalMb);
        EXPECT_EQ(env.txt().text(), c.shown);
    }
}

TEST(StorageIndicator, FlashesRedBelowTheLimitAndStopsOnceSpaceIsFree) {
    // One MiB under the 50 MiB limit; 49 of 4000 is 1.2 percent, shown as 1%.
    StorageEnv env(49, 4000);
    ASSERT_TRUE(env.controller->warning());
    EXPECT_TRUE(env.warningShown());
    EXPECT_EQ(env.txt().text(), "1%");
    EXPECT_EQ(env.txt().color.r, 1.0f);
    EXPECT_EQ(env.txt().color.g, 0.0f);
    // The alpha follows the clock: a triangle wave of period 2 s.
    float low = 1, high = 0;
    // At 60 frames a second 120 frames cover one whole period, so both ends of the wave are met
    // wherever it starts. The figure and the warning text must share one alpha on each frame.
    for (int i = 0; i < 120; ++i) {
        env.world.h.engine.loop().runFrame();
        low = std::min(low, env.txt().color.a);
        high = std::max(high, env.txt().color.a);
        EXPECT_EQ(env.txt().color.a, env.controller->txt_impossible->color.a);
    }
    EXPECT_LT(low, 0.05f);
    EXPECT_GT(high, 0.95f);

    env.world.device.free = std::uint64_t{500} * kMiB;
    // Free space is read again only about every 10 s, so the run goes just past that. 500 of 4000
    // is 12.5 percent, shown as 12%.
    env.world.h.engine.loop().runSeconds(10.1);
    EXPECT_FALSE(env.controller->warning());
    EXPECT_FALSE(env.warningShown());
    // The warning can end at any point of the wave, so alpha has to be put back to full.
    EXPECT_EQ(env.txt().color.a, 1.0f);
    EXPECT_EQ(env.txt().color.g, 1.0f);
    EXPECT_EQ(env.txt().text(), "12%");
}

TEST(StorageIndicator, ExactlyTheLimitOrAnUnreadableStorage) {
    StorageEnv atLimit(50, 4000);
    EXPECT_FALSE(atLimit.controller->warning())
        << "50 MiB holds downloads back but shows no warning";

    // 100 MiB is above the limit, so the warning seen later can come only from the failed reading,
    // which counts as no free space.
    StorageEnv unreadable(100, 4000);
    unreadable.world.device.free.reset();
    unreadable.world.device.total.reset();
    unreadable.world.h.engine.loop().runSeconds(10.1);
    EXPECT_EQ(unreadable.txt().text(), "0%");
    EXPECT_TRUE(unreadable.controller->warning());
}

TEST(StorageIndicator, HidingAndShowingAgainRestartsOrEndsTheWarning) {
    StorageEnv env(10, 4000);
    engine::Object* element = env.controller->object();
    ASSERT_TRUE(env.controller->warning());
    // Deactivating the element ends the warning although space is still low.
    element->setActive(false);
    env.world.h.engine.loop().runFrames(2);
    EXPECT_FALSE(env.controller->warning());

    element->setActive(true);
    env.world.h.engine.loop().runFrames(2);
    EXPECT_TRUE(env.controller->warning()) << "still low: flashing again";
    EXPECT_TRUE(env.warningShown());

    element->setActive(false);
    env.world.device.free = std::uint64_t{2000} * kMiB;
    // No frame runs while the element is hidden here. Showing it must take a new reading within
    // two frames, not after 10 s, and must undo the red colour and the faded alpha.
    element->setActive(true);
    env.world.h.engine.loop().runFrames(2);
    EXPECT_FALSE(env.controller->warning());
    EXPECT_FALSE(env.warningShown());
    EXPECT_EQ(env.txt().color.a, 1.0f);
    EXPECT_EQ(env.txt().color.r, 1.0f);
    EXPECT_EQ(env.txt().color.g, 1.0f);
    EXPECT_EQ(env.txt().text(), "50%");
}

}  // namespace
