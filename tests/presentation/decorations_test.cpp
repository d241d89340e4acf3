// The menu decorations: clouds that circle behind a title, and a sparkle that
// starts again by itself.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/ui/Layout.h"
#include "game/presentation/Decorations.h"
#include "game/presentation/Effects.h"
#include "tests/support/engine_harness.h"

namespace {

// Puts the decorations on a 1280 x 720 canvas in a test engine and lets the loop run for set spans
// of time. The clouds are judged by their world positions around their parent, the sparkle by how
// many particles are alive. Both tests sample at moments worked out from the speed or the
// interval, so a change to either moves the expected values.
struct Menu {
    Menu() {
        engine::installUi(h.engine);
        canvas = h.engine.createObject("Canvas");
        canvas->transform().rect();
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
    }
    enginetest::EngineHarness h;
    engine::Object* canvas = nullptr;
};

TEST(Decorations, CloudsCircleTheirCentreAndNeverCatchTaps) {
    Menu m;
    engine::Object* clouds = game::addCirclingClouds(*m.canvas, {0, 196}, 200, 4, nullptr);
    ASSERT_EQ(clouds->childCount(), 4);
    m.h.engine.loop().runFrame();
    const engine::Vec3 centre = clouds->transform().worldPosition();
    auto distance = [&](int i) {
        const engine::Vec3 p = clouds->child(i)->transform().worldPosition();
        return std::hypot(p.x - centre.x, p.y - centre.y);
    };
    const float before = distance(0);
    const engine::Vec3 start = clouds->child(0)->transform().worldPosition();
    m.h.engine.loop().runSeconds(9);  // an eighth of a round at 5 degrees a second
    const engine::Vec3 now = clouds->child(0)->transform().worldPosition();
    EXPECT_NEAR(distance(0), before, 0.5f);
    // Positive means turning from +x towards +y. The plain difference holds only while the 45
    // degree sweep does not cross the seam of atan2 at 180 degrees.
    const float turned = std::atan2(now.y - centre.y, now.x - centre.x) -
                         std::atan2(start.y - centre.y, start.x - centre.x);
    EXPECT_NEAR(turned * 180 / 3.14159265f, 45, 0.5f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(clouds->child(i)->getComponent<game::CloudMove>());
        // An image that is no raycast target lets a tap through to what lies behind it.
        EXPECT_FALSE(clouds->child(i)->getComponent<engine::Image>()->raycastTarget);
    }
}

TEST(Decorations, TheSparkleBurstsAgainAfterEachInterval) {
    Menu m;
    engine::ParticleSystem* ps = game::addRestartingSparkle(*m.canvas, {0, 196}, 200, nullptr, 3);
    ASSERT_TRUE(ps->inUiSpace());
    // With an interval of 3 seconds the three checks fall at 0.2, 2.7 and 3.2 seconds: in the
    // first burst, after it, and just past the restart.
    m.h.engine.loop().runSeconds(0.2);
    EXPECT_GT(ps->particleCount(), 0);
    m.h.engine.loop().runSeconds(2.5);  // its burst has died away
    EXPECT_EQ(ps->particleCount(), 0);
    m.h.engine.loop().runSeconds(0.5);
    EXPECT_GT(ps->particleCount(), 0);
}

}  // namespace
