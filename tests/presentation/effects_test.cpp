// Visual effects: the tint that keeps each material's alpha, circling clouds,
// the UI enlargement, and the self-restarting particle effect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/EventSystem.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/presentation/Effects.h"
#include "tests/support/engine_harness.h"

using engine::Color;

namespace {

// Runs four presentation components in a test engine and reads their effect where it lands: in
// shared materials and a light, in transforms, in UI sizes and in the state of particle systems. A
// tint set on the component reaches the materials when the next frame runs, and a material's
// version counter shows whether anything was written to it at all. The movement and restart tests
// advance the loop by spans chosen so that the expected angle or phase can be worked out by hand.
// The enlargement is tied to enabling its component, so there the order of creation, frames and
// switching matters.
std::shared_ptr<engine::Material> tintMaterial(const char* name, float alpha) {
    auto m =
        std::make_shared<engine::Material>(name, engine::Effect::Tint, std::vector<std::string>{},
                                           std::vector<std::string>{"_TintColor"});
    m->setColor("_TintColor", {0.5f, 0.5f, 0.5f, alpha});
    return m;
}

// One object tree with each kind of holder the tint has to reach: a sprite and a particle system
// through their shared materials, a UI image through its material field, and a light through its
// colour. The colorizer sits on the root, so the rest is found below it.
struct TintedEffect {
    TintedEffect() {
        engine::Object* root = h.engine.createObject("found_effect");
        sprite = root->addComponent<engine::SpriteRenderer>();
        sprite->setSharedMaterial(spriteMat);
        engine::Object* sparks = root->addChild("sparks");
        sparks->addComponent<engine::ParticleSystem>()->setSharedMaterial(sparkMat);
        light = sparks->addComponent<engine::Light>();
        // An alpha other than 1 shows whether the light keeps its own when it is tinted.
        light->color = {1, 1, 1, 0.7f};
        engine::Object* ui = root->addChild("ring");
        ui->transform().rect();
        ui->addComponent<engine::Image>()->material = uiMat;
        engine::Object* plain = root->addChild("plain");
        plain->addComponent<engine::SpriteRenderer>()->setSharedMaterial(plainMat);
        colorizer = root->addComponent<game::Colorizer>();
    }
    enginetest::EngineHarness h;
    // The fixture keeps its own pointers to the materials, so the tests see changes made to the
    // shared objects themselves. The three alphas differ, so one value written to all of them
    // would be noticed.
    std::shared_ptr<engine::Material> spriteMat = tintMaterial("a", 0.3f);
    std::shared_ptr<engine::Material> sparkMat = tintMaterial("b", 1.0f);
    std::shared_ptr<engine::Material> uiMat = tintMaterial("c", 0.6f);
    // No "_TintColor": left alone.
    std::shared_ptr<engine::Material> plainMat =
        std::make_shared<engine::Material>("d", engine::Effect::Sprite);
    engine::SpriteRenderer* sprite = nullptr;
    engine::Light* light = nullptr;
    game::Colorizer* colorizer = nullptr;
};

// The alpha of the expected colour is ignored; the material's own is passed separately.
void expectTint(const engine::Material& m, Color rgb, float alpha) {
    const Color c = m.getColor("_TintColor");
    EXPECT_FLOAT_EQ(c.r, rgb.r);
    EXPECT_FLOAT_EQ(c.g, rgb.g);
    EXPECT_FLOAT_EQ(c.b, rgb.b);
    EXPECT_FLOAT_EQ(c.a, alpha);
}

TEST(Colorizer, TintsEveryMaterialBelowKeepingItsAlphaAndTheLight) {
    TintedEffect fx;
    // Its alpha of 0.1 matches none of the materials nor the light, so a tint that overwrote alpha
    // would fail the checks below.
    const Color gold{0.9f, 0.7f, 0.2f, 0.1f};
    fx.colorizer->TintColor = gold;
    fx.h.engine.loop().runFrame();
    expectTint(*fx.spriteMat, gold, 0.3f);
    expectTint(*fx.sparkMat, gold, 1.0f);
    expectTint(*fx.uiMat, gold, 0.6f);
    EXPECT_FALSE(fx.plainMat->hasColor("_TintColor"));
    EXPECT_EQ(fx.light->color, (Color{0.9f, 0.7f, 0.2f, 0.7f}));

    // A tint that never changes is applied once.
    const unsigned version = fx.spriteMat->version();
    // An unchanged version after five more frames means no write took place, not merely that the
    // same colour was written again.
    fx.h.engine.loop().runFrames(5);
    EXPECT_EQ(fx.spriteMat->version(), version);

    // A new tint is applied on the next frame, alpha still kept.
    const Color teal{0.1f, 0.6f, 0.6f, 1};
    fx.colorizer->TintColor = teal;
    fx.h.engine.loop().runFrame();
    expectTint(*fx.spriteMat, teal, 0.3f);
    expectTint(*fx.uiMat, teal, 0.6f);
}

TEST(Colorizer, TransparentBlackIsNeverApplied) {
    TintedEffect fx;
    fx.colorizer->TintColor = {0, 0, 0, 0};
    // Taken before the first frame, so a write in any of the three frames would show.
    const unsigned version = fx.spriteMat->version();
    fx.h.engine.loop().runFrames(3);
    EXPECT_EQ(fx.spriteMat->version(), version);
    expectTint(*fx.spriteMat, {0.5f, 0.5f, 0.5f, 1}, 0.3f);
}

TEST(CloudMove, CirclesItsParentOnceIn72SecondsAtTheDefaultSpeed) {
    enginetest::EngineHarness h;
    engine::Object* centre = h.engine.createObject("clouds");
    centre->transform().setLocalPosition({2, 1, 0});
    engine::Object* cloud = centre->addChild("cloud");
    cloud->transform().setLocalPosition({3, 0, 0.5f});
    cloud->addComponent<game::CloudMove>();
    auto at = [&] { return cloud->transform().worldPosition(); };

    // 18 seconds at 5 degrees a second is 90 degrees: the offset (3, 0) becomes (0, 3), which with
    // the centre at (2, 1) gives (2, 4). The depth is left as it was.
    h.engine.loop().runSeconds(18);  // a quarter turn, counter-clockwise
    EXPECT_NEAR(at().x, 2, 1e-2);
    EXPECT_NEAR(at().y, 4, 1e-2);
    EXPECT_FLOAT_EQ(at().z, 0.5f);
    // One frame turns the cloud by 5 / 60, about 0.08 degrees, which the tolerance of 0.1 just
    // covers.
    EXPECT_NEAR(cloud->transform().localRotation(), 90, 0.1);  // within a frame's turn
    // 18 + 54 = 72 seconds make 360 degrees, so the cloud is back at (2 + 3, 1).
    h.engine.loop().runSeconds(54);
    EXPECT_NEAR(at().x, 5, 1e-2);
    EXPECT_NEAR(at().y, 1, 1e-2);

    // Following the parent: the centre is wherever the parent is now.
    centre->transform().setLocalPosition({-4, 0, 0});
    h.engine.loop().runFrame();
    // Adding 4 measures from the parent's new place at (-4, 0); the radius of 3 has to survive the
    // move.
    EXPECT_NEAR(std::hypot(at().x + 4, at().y), 3, 1e-3);
}

TEST(CloudMove, InStepsItMovesByTheGatheredTimeAndKeepsItsSpeed) {
    enginetest::EngineHarness h;
    engine::Object* centre = h.engine.createObject("clouds");
    engine::Object* cloud = centre->addChild("cloud");
    cloud->transform().setLocalPosition({3, 0, 0});
    // Three frames at 60 a second fill one step, so the first two leave the cloud where it is and
    // the third moves it by the whole 0.05 seconds.
    cloud->addComponent<game::CloudMove>()->stepSeconds = 3.0f / 60;
    auto at = [&] { return cloud->transform().worldPosition(); };

    h.engine.loop().runFrames(2);
    EXPECT_FLOAT_EQ(at().x, 3) << "less than a step gathered: not moved";
    EXPECT_FLOAT_EQ(cloud->transform().localRotation(), 0);
    h.engine.loop().runFrame();
    EXPECT_NEAR(cloud->transform().localRotation(), 0.25f, 1e-4)
        << "three frames at 5 degrees a second";
    EXPECT_GT(at().y, 0);

    // The three frames already run are taken off, so the total is 18 seconds and the offset (3, 0)
    // ends at (0, 3).
    h.engine.loop().runSeconds(18 - 3.0 / 60);  // a quarter turn in all, as without steps
    EXPECT_NEAR(at().x, 0, 1e-2);
    EXPECT_NEAR(at().y, 3, 1e-2);
    // A step turns the cloud by 0.25 degrees, so the tolerance is wider than in the test without
    // steps.
    EXPECT_NEAR(cloud->transform().localRotation(), 90, 0.3);  // within a step's turn
}

TEST(SetMaterial, EachEnableDoublesTheSizesAndPositionsOfActiveUiElements) {
    enginetest::EngineHarness h;
    engine::installUi(h.engine);
    engine::Object* canvas = h.engine.createObject("Canvas");
    canvas->transform().rect();
    canvas->addComponent<engine::Canvas>();
    engine::Object* panel = canvas->addChild("panel");
    panel->transform().rect().sizeDelta = {200, 100};
    engine::setAnchoredPosition(*panel, {30, -20});
    engine::Object* label = panel->addChild("label");
    label->transform().rect().sizeDelta = {50, 10};
    engine::Object* hidden = canvas->addChild("hidden");
    hidden->transform().rect().sizeDelta = {40, 40};
    hidden->setActive(false);
    // Lays the canvas out once at its original sizes before the enlarging component exists.
    h.engine.loop().runFrame();

    engine::Object* tool = h.engine.createObject("tool");
    // The component sits on an object outside the canvas, so it has to find the UI elements by
    // itself rather than among its children.
    auto* setter = tool->addComponent<game::SetMaterial>();
    h.engine.loop().runFrame();
    EXPECT_EQ(panel->transform().rect().sizeDelta, (engine::Vec2{400, 200}));
    // The label is doubled once in its own right, from 50 x 10 to 100 x 20; being inside the
    // doubled panel adds no second doubling to its stored size.
    EXPECT_EQ(label->transform().rect().sizeDelta, (engine::Vec2{100, 20}));
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 60);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, -40);
    EXPECT_EQ(hidden->transform().rect().sizeDelta, (engine::Vec2{40, 40}));
    EXPECT_TRUE(h.logged("set to: panel"));
    EXPECT_TRUE(h.logged("set to: label"));
    EXPECT_FALSE(h.logged("set to: hidden"));

    // No frame runs between the switch and the checks, so the doubling happens inside
    // setEnabled(true). It builds on the current values: the width goes 200, 400, 800 and the x
    // position 30, 60, 120.
    setter->setEnabled(false);
    setter->setEnabled(true);
    EXPECT_EQ(panel->transform().rect().sizeDelta, (engine::Vec2{800, 400}));
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 120);
}

TEST(ResimulateParticleSystem, RestartsTheSystemAndItsChildrenEveryInterval) {
    enginetest::EngineHarness h;
    engine::Object* o = h.engine.createObject("title_sparkle");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    // Without looping the cycle ends after 0.5 seconds, so any emission seen later can only come
    // from a restart.
    ps->looping = false;
    ps->duration = 0.5f;
    ps->emissionRate = 0;
    ps->burst = 5;
    auto* child = o->addChild("glints")->addComponent<engine::ParticleSystem>();
    child->looping = false;
    child->duration = 0.5f;
    child->emissionRate = 0;
    child->burst = 3;
    // Only the parent carries the component; the child has to be restarted through it.
    o->addComponent<game::ResimulateParticleSystem>()->restartTime = 2;

    // The checks fall at 1.9, 2.1 and 4.1 seconds, around the restarts due at 2 and 4.
    h.engine.loop().runSeconds(1.9);
    EXPECT_FALSE(ps->isEmitting());  // its one cycle is over
    EXPECT_FALSE(child->isEmitting());
    h.engine.loop().runSeconds(0.2);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_TRUE(child->isEmitting());
    // About 0.1 seconds into the new cycle; a clock that had not been reset would stand far above
    // this bound.
    EXPECT_LT(ps->time(), 0.25f);
    h.engine.loop().runSeconds(2.0);  // and again two seconds later
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_LT(ps->time(), 0.25f);
}

}  // namespace
