// Screen adaptation: the wide-screen canvas search with its markers, the
// stored factor, and the two camera sizings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Layout.h"
#include "game/core/Keys.h"
#include "game/presentation/ScreenRatio.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "tests/support/engine_harness.h"

using game::ScreenRatioCorrector;

namespace {

constexpr float kStartFactor = 0.5f;

// A scene with the search on its main canvas and a second canvas that only
// takes the factor; every test starts as a fresh process on a fresh device.
struct RatioWorld {
    RatioWorld(int width, int height, bool markers = true, float start = kStartFactor)
        : h(width, height), startFactor(start) {
        ScreenRatioCorrector::canvasScale = 0;
        engine::installUi(h.engine);
        engine::installRenderSystems(h.engine);
        h.engine.scenes().registerScene("menu", [this, markers](engine::Engine& e) {
            engine::Object* main = canvas(e, "Canvas");
            if (markers) {
                game::addScreenAdaptation(*main);
            } else {
                auto* c = main->addComponent<ScreenRatioCorrector>();
                c->parentCanvas =
                    engine::Ref<engine::CanvasScaler>(main->getComponent<engine::CanvasScaler>());
            }
            canvas(e, "Canvas (2)");
        });
        h.engine.scenes().loadScene("menu");
    }
    ~RatioWorld() { ScreenRatioCorrector::canvasScale = 0; }

    engine::Object* canvas(engine::Engine& e, const std::string& name) {
        engine::Object* o = e.createObject(name);
        o->transform().rect();
        o->addComponent<engine::Canvas>();
        auto* s = o->addComponent<engine::CanvasScaler>();
        s->referenceResolution = {1280, 720};
        s->matchWidthOrHeight = startFactor;
        return o;
    }
    float factor(const char* name) {
        return h.engine.find(name)->getComponent<engine::CanvasScaler>()->matchWidthOrHeight;
    }
    // Reference units the main canvas shows from top to bottom.
    float canvasHeight() {
        auto* c = h.engine.find("Canvas")->getComponent<engine::Canvas>();
        c->layoutNow();
        return float(h.engine.screenHeight()) / c->scaleFactor();
    }

    // Runs frames until the search stores its factor (at most `frames`).
    bool searchUntilStored(int frames = 400) {
        for (int i = 0; i < frames && !store.hasKey(game::keys::canvasScale); ++i)
            h.engine.loop().runFrame();
        return store.hasKey(game::keys::canvasScale);
    }

    enginetest::EngineHarness h;
    float startFactor;
    platform::MemoryStore store;
    platform::ServiceScope services{{.store = &store}};
};

struct AspectCase {
    int width, height;
    double thousandths;
    bool adapted;
};

TEST(ScreenRatio, AspectIsRoundedToThousandthsAndOnlyWiderThan16By9Adapts) {
    const AspectCase cases[] = {
        {1920, 1080, 1778, false},  // 1.7777... rounds to the 16:9 threshold itself
        {1280, 720, 1778, false},  {1024, 768, 1333, false}, {2160, 1080, 2000, true},
        {2560, 1080, 2370, true},  {1779, 1000, 1779, true},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(game::aspectThousandths(c.width, c.height), c.thousandths);
        EXPECT_EQ(game::aspectThousandths(c.width, c.height) > game::kWideAspectThousandths,
                  c.adapted);
    }
}

TEST(ScreenRatio, WideScreenSearchesUntilTheMarkersTouchThenStoresAndAppliesTheFactor) {
    RatioWorld w(2160, 1080);
    w.h.engine.loop().runFrames(2);
    EXPECT_GT(w.factor("Canvas"), kStartFactor);  // searching
    EXPECT_FALSE(w.store.hasKey(game::keys::canvasScale));
    for (int i = 0; i < 200 && !w.store.hasKey(game::keys::canvasScale); ++i)
        w.h.engine.loop().runFrame();

    ASSERT_TRUE(w.store.hasKey(game::keys::canvasScale));
    const float found = w.store.getFloat(game::keys::canvasScale, 0);
    EXPECT_EQ(ScreenRatioCorrector::canvasScale, found);
    EXPECT_TRUE(w.h.logged("trigger enter!"));
    // The search climbs in steps of 0.05 from the scene's factor.
    const float steps = (found - kStartFactor) / 0.05f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    // Stopped where a 720-unit layout is no longer cut off, and no later.
    EXPECT_GE(w.canvasHeight(), 720);
    EXPECT_LT(w.canvasHeight(), 740);
    EXPECT_EQ(w.factor("Canvas (2)"), found);

    w.h.engine.loop().runFrames(10);
    EXPECT_EQ(w.factor("Canvas"), found);
    EXPECT_EQ(w.h.engine.find("Canvas")->getComponent<ScreenRatioCorrector>()->searching(), false);
}

struct SearchCase {
    int width, height;
    float factor;  // where the markers first touch, from a scene factor of 0
};

// Near 16:9 each step changes the canvas very little, so the search climbs far
// past 1; the factor it stores is the first step at which the markers touch.
TEST(ScreenRatio, TheSearchStopsAtTheFirstStepWhereTheMarkersTouch) {
    const SearchCase cases[] = {
        {1366, 768, 6.70f},  {1281, 720, 4.60f},  {1440, 800, 1.25f},
        {2560, 1080, 1.05f}, {2160, 1080, 1.05f},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RatioWorld w(c.width, c.height, true, 0.0f);
        ASSERT_TRUE(w.searchUntilStored());
        const float found = w.store.getFloat(game::keys::canvasScale, 0);
        EXPECT_NEAR(found, c.factor, 1e-3);
        EXPECT_LE(found, game::kMaxCanvasScale);
        EXPECT_EQ(w.store.getInt(game::keys::canvasScaleAspect, 0),
                  int(game::aspectThousandths(c.width, c.height)));
        // The canvas now shows the 720 reference units the layout needs; a
        // step less did not.
        EXPECT_GE(w.canvasHeight(), 720);
        auto* scaler = w.h.engine.find("Canvas")->getComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = found - 0.05f;
        EXPECT_LT(w.canvasHeight(), 722);
    }
}

struct StoredCase {
    const char* name;
    float stored;
    int storedAspect;  // 0: none stored (a store from before aspects were kept)
    bool applied;      // else searched again
};

TEST(ScreenRatio, AStoredFactorIsUsedOnlyWhenASearchOnThisShapeOfScreenCouldHaveFoundIt) {
    constexpr int kAspect = 2370;  // 2560 x 1080
    const StoredCase cases[] = {
        {"found on this shape", 1.05f, kAspect, true},
        {"found at 1366 x 768", 6.7f, 1779, false},
        {"found at 1281 x 720", 4.6f, 1779, false},
        {"kept without its shape", 1.05f, 0, false},
        {"minus infinity", -std::numeric_limits<float>::infinity(), kAspect, false},
        {"plus infinity", std::numeric_limits<float>::infinity(), kAspect, false},
        {"1e30", 1e30f, kAspect, false},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), kAspect, false},
        {"negative", -0.5f, kAspect, false},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        RatioWorld w(2560, 1080, true, 0.0f);
        w.store.setFloat(game::keys::canvasScale, c.stored);
        if (c.storedAspect) w.store.setInt(game::keys::canvasScaleAspect, c.storedAspect);
        w.h.engine.loop().runFrames(3);
        if (c.applied) {
            EXPECT_EQ(w.factor("Canvas"), c.stored);
            EXPECT_EQ(w.factor("Canvas (2)"), c.stored);
            continue;
        }
        EXPECT_TRUE(w.h.logged("searching again for aspect 2370"));
        EXPECT_NEAR(w.factor("Canvas"), 3 * 0.05f, 1e-4);  // searching
        auto* corrector = w.h.engine.find("Canvas")->getComponent<ScreenRatioCorrector>();
        for (int i = 0; i < 400 && corrector->searching(); ++i) w.h.engine.loop().runFrame();
        EXPECT_NEAR(w.store.getFloat(game::keys::canvasScale, 0), 1.05f, 1e-3);
        EXPECT_EQ(w.store.getInt(game::keys::canvasScaleAspect, 0), kAspect);
        EXPECT_NEAR(w.factor("Canvas (2)"), 1.05f, 1e-3);
    }
}

TEST(ScreenRatio, AFactorFoundInThisProcessIsNotReusedOnAScreenOfAnotherShape) {
    RatioWorld w(1366, 768, true, 0.0f);
    ASSERT_TRUE(w.searchUntilStored());
    ASSERT_NEAR(ScreenRatioCorrector::canvasScale, 6.7f, 1e-3);
    w.store.deleteAll();  // nothing stored: only the factor in memory is left
    w.h.backend.setScreenSize(2560, 1080);
    w.h.engine.scenes().loadScene("menu");
    w.h.engine.loop().runFrames(3);
    EXPECT_NEAR(w.factor("Canvas"), 3 * 0.05f, 1e-4);  // searching, not 6.7
}

TEST(ScreenRatio, ScreensUpTo16By9KeepTheSceneFactorAndStoreNothing) {
    // On 4:3 the markers overlap from the start; the contact must not store a
    // factor that no search found.
    for (auto [width, height] : {std::pair{1920, 1080}, {1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        RatioWorld w(width, height);
        w.h.engine.loop().runFrames(30);
        EXPECT_EQ(w.factor("Canvas"), kStartFactor);
        EXPECT_EQ(w.factor("Canvas (2)"), kStartFactor);
        EXPECT_FALSE(w.store.hasKey(game::keys::canvasScale));
        EXPECT_EQ(ScreenRatioCorrector::canvasScale, 0);
    }
}

TEST(ScreenRatio, WithoutAContactTheSearchKeepsClimbingAndStoresNothing) {
    RatioWorld w(2560, 1080, /*markers=*/false);
    w.h.engine.loop().runFrames(40);
    // One step in each of the 40 frames: past 1, there is no upper bound.
    EXPECT_NEAR(w.factor("Canvas"), kStartFactor + 40 * 0.05f, 1e-4);
    EXPECT_EQ(w.factor("Canvas (2)"), kStartFactor);
    EXPECT_FALSE(w.store.hasKey(game::keys::canvasScale));
}

TEST(ScreenRatio, AStoredFactorIsAppliedAtOnceAndMinusOneCountsAsAbsent) {
    {
        RatioWorld w(2160, 1080);
        w.store.setFloat(game::keys::canvasScale, 0.8f);
        w.store.setInt(game::keys::canvasScaleAspect, 2000);
        w.h.engine.loop().runFrames(5);
        EXPECT_EQ(w.factor("Canvas"), 0.8f);
        EXPECT_EQ(w.factor("Canvas (2)"), 0.8f);
        EXPECT_EQ(ScreenRatioCorrector::canvasScale, 0.8f);
        EXPECT_TRUE(w.h.logged("canvasScale: 0.8"));
    }
    {
        RatioWorld w(2160, 1080);
        w.store.setFloat(game::keys::canvasScale, -1.0f);
        w.h.engine.loop().runFrames(3);
        EXPECT_NEAR(w.factor("Canvas"), kStartFactor + 3 * 0.05f, 1e-4);  // searching
    }
}

TEST(ScreenRatio, AfterAProgressResetTheFactorInMemoryStaysUntilTheNextLaunch) {
    RatioWorld w(2160, 1080);
    for (int i = 0; i < 200 && !w.store.hasKey(game::keys::canvasScale); ++i)
        w.h.engine.loop().runFrame();
    const float found = w.store.getFloat(game::keys::canvasScale, 0);
    ASSERT_GT(found, kStartFactor);

    w.store.deleteAll();  // the reset erases the key and reloads the scene
    w.h.engine.scenes().loadScene("menu");
    w.h.engine.loop().runFrames(5);
    EXPECT_EQ(w.factor("Canvas"), found);  // applied from memory, no search
    EXPECT_EQ(w.factor("Canvas (2)"), found);
    EXPECT_FALSE(w.store.hasKey(game::keys::canvasScale));

    ScreenRatioCorrector::canvasScale = 0;  // the next launch
    w.h.engine.scenes().loadScene("menu");
    w.h.engine.loop().runFrames(2);
    EXPECT_GT(w.factor("Canvas"), kStartFactor);
    EXPECT_LT(w.factor("Canvas"), found);  // searching again
}

struct CameraCase {
    int width, height;
    float scaleWidthSize, pixelDensitySize;
};

TEST(ScreenRatio, CamerasKeepTheirWorldWidthOrPixelDensity) {
    const CameraCase cases[] = {
        {1280, 720, 1.8f, 3.6f},   // 360 / 100 x 0.5 and 720 / 100 x 0.5
        {2160, 1080, 1.6f, 5.4f},  // 640 / 2160 x 1080 = 320
        {1024, 768, 2.4f, 3.84f},  // 480
        {1366, 768, 1.8f, 3.84f},  // 359.8 rounds to 360
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(game::ScaleWidthCamera::sizeFor(640, 100, c.width, c.height),
                        c.scaleWidthSize);
        EXPECT_FLOAT_EQ(game::PixelDensityCamera::sizeFor(100, c.height), c.pixelDensitySize);
    }

    // The components size their cameras every frame, so they follow a resize.
    enginetest::EngineHarness h(1280, 720);
    engine::Object* a = h.engine.createObject("camera_a");
    auto* camA = a->addComponent<engine::Camera>();
    a->addComponent<game::ScaleWidthCamera>();
    engine::Object* b = h.engine.createObject("camera_b");
    auto* camB = b->addComponent<engine::Camera>();
    b->addComponent<game::PixelDensityCamera>();
    h.engine.loop().runFrame();
    EXPECT_FLOAT_EQ(camA->orthographicSize, 1.8f);
    EXPECT_FLOAT_EQ(camB->orthographicSize, 3.6f);
    h.backend.setScreenSize(2160, 1080);
    h.engine.loop().runFrame();
    EXPECT_FLOAT_EQ(camA->orthographicSize, 1.6f);
    EXPECT_FLOAT_EQ(camB->orthographicSize, 5.4f);
}

}  // namespace
