// Particle systems on UI elements: drawn by their canvas in hierarchy order,
// under its alpha groups, in the canvas's units; the cameras leave them alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/ui/ui_test_util.h"

namespace {

using namespace engine;

// Two images with a burst of particles on an element between them.
struct UiParticles : uitest::UiTest {
    UiParticles() : uitest::UiTest(2560, 1440) {  // two pixels per canvas unit
        installRenderSystems(e);
        e.createObject("Main Camera")->addComponent<Camera>();
        below = box(canvas, "below", {0, 0}, {100, 100}, false)->getComponent<Image>();
        below->color = {1, 0, 0, 1};
        Object* holder = box(canvas, "sparks", {200, 100}, {10, 10}, false);
        holder->getComponent<Image>()->color = {0, 0, 0, 0};  // draws nothing
        group = holder->addComponent<AlphaGroup>();
        ps = holder->addComponent<ParticleSystem>();
        ps->burst = 4;
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        ps->startSize = 10;  // canvas units
        ps->fadeOut = false;
        ps->setStartColor({0, 1, 0, 1});
        above = box(canvas, "above", {0, 0}, {50, 50}, false)->getComponent<Image>();
        above->color = {0, 0, 1, 1};
    }
    std::vector<DrawQuad> frame() {
        e.loop().runFrame();
        return h.backend.headlessRenderer().lastFrameQuads();
    }
    static bool isParticle(const DrawQuad& q) { return q.color.g > 0 && q.color.r == 0; }

    Image* below = nullptr;
    Image* above = nullptr;
    AlphaGroup* group = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(UiParticles, DrawnBetweenTheGraphicsAroundThemInTheCanvasUnits) {
    e.loop().runFrame();  // emits the burst
    std::vector<DrawQuad> quads = frame();
    auto red = std::find_if(quads.begin(), quads.end(), [](auto& q) { return q.color.r == 1; });
    auto blue = std::find_if(quads.begin(), quads.end(), [](auto& q) { return q.color.b == 1; });
    ASSERT_NE(red, quads.end());
    ASSERT_NE(blue, quads.end());
    const auto particles = std::count_if(red, blue, isParticle);
    EXPECT_EQ(particles, 4);  // all of them, and between the two images
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), isParticle), 4);  // not by the camera too
    // Born at the element's centre (screen 1280 + 400, 720 - 200, y down),
    // 10 canvas units = 20 pixels wide.
    const DrawQuad& q = *std::find_if(red, blue, isParticle);
    EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 20);
    EXPECT_FLOAT_EQ((q.corners[0].x + q.corners[1].x) / 2, 1680);
    EXPECT_FLOAT_EQ((q.corners[0].y + q.corners[3].y) / 2, 520);
}

TEST_F(UiParticles, TakeTheAlphaOfTheGroupsAboveAndCatchNoTaps) {
    e.loop().runFrame();
    group->alpha = 0.5f;
    std::vector<DrawQuad> quads = frame();
    auto p = std::find_if(quads.begin(), quads.end(), isParticle);
    ASSERT_NE(p, quads.end());
    EXPECT_FLOAT_EQ(p->color.a, 0.5f);
    group->alpha = 0;
    quads = frame();
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), isParticle), 0);

    // A tap on the particles reaches what lies beneath them.
    auto* ui = e.system<UiSystem>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->raycast({1680, 920}), nullptr);
}

TEST_F(UiParticles, AWorldObjectKeepsWorldUnitsAndTheCameraDrawsIt) {
    Object* o = e.createObject("world_sparks");
    auto* world = o->addComponent<ParticleSystem>();
    world->burst = 1;
    world->emissionRate = 0;
    world->startSpeed = 0;
    world->startSize = 0.5f;
    world->setStartColor({0, 0.5f, 0, 1});
    EXPECT_FALSE(world->inUiSpace());
    EXPECT_TRUE(ps->inUiSpace());
    e.loop().runFrame();
    std::vector<DrawQuad> quads = frame();
    // The camera's quads come before the canvas's.
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads.front().color.g, 0.5f);
    EXPECT_FLOAT_EQ(world->particles().front().size, 0.5f);
}

}  // namespace
