// Render-side components on the headless backend: what the render pass asks
// the renderer to draw, particles, triggers and audio sources.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// A white square of px / 100 world units, pivoted at its centre: one unit by default.
std::shared_ptr<Sprite> squareSprite(int px = 100) {
    platform::Image img;
    img.width = img.height = px;
    img.rgba.assign(std::size_t(px) * px * 4, 255);
    return Sprite::create(Texture::create(std::move(img)), {}, {0.5f, 0.5f}, 100);
}

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() : engine(backend) { installRenderSystems(engine); }

    Camera* addCamera(float size = 3.6f) {
        Object* o = engine.createObject("Main Camera");
        auto* cam = o->addComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    SpriteRenderer* addSprite(const char* name, Vec3 pos, int order = 0, Color color = {}) {
        Object* o = engine.createObject(name);
        o->transform().setLocalPosition(pos);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        r->color = color;
        return r;
    }
    // What the last finished frame drew, in draw order. Run a frame first; the next one replaces
    // the contents, so do not keep references into it.
    const std::vector<DrawQuad>& quads() { return backend.headlessRenderer().lastFrameQuads(); }

    // Declared before engine, which is built on it and so is destroyed first; swapping the two
    // would hand the engine a backend not yet constructed.
    HeadlessBackend backend;
    Engine engine;
    std::shared_ptr<Sprite> sprite = squareSprite();
};

TEST_F(SceneTest, CameraMapsWorldUnitsToPixels) {
    Camera* cam = addCamera(3.6f);  // 720 px high: 100 px per unit
    cam->transform().setLocalPosition({1, 0, -10});
    Vec2 centre = cam->worldToScreenPoint({1, 0, 0}, 1280, 720);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    Vec2 upRight = cam->worldToScreenPoint({2, 1, 0}, 1280, 720);
    EXPECT_FLOAT_EQ(upRight.x, 740);
    EXPECT_FLOAT_EQ(upRight.y, 260);  // world y up is screen y down
    Vec2 back = cam->screenToWorldPoint({740, 260}, 1280, 720);
    EXPECT_FLOAT_EQ(back.x, 2);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST_F(SceneTest, SpritesSitAtTheirPivotScaledAndInSortOrder) {
    addCamera(3.6f);
    addSprite("back", {0, 0, 5}, 0, {1, 0, 0, 1});
    addSprite("front", {0, 0, -5}, 0, {0, 1, 0, 1});
    addSprite("overlay", {0, 0, 10}, 1, {0, 0, 1, 1});  // higher order beats nearer z
    // Created last but drawn first, because order -1 counts before z or creation order is looked
    // at.
    SpriteRenderer* moved = addSprite("moved", {2, 1, 0}, -1);
    moved->transform().setLocalScale({2, 2, 1});
    engine.loop().runFrame();
    ASSERT_EQ(quads().size(), 4u);
    // A 100 px sprite at 100 px per unit, scaled 2: 200 px, centred on (840, 260).
    const DrawQuad& m = quads()[0];
    // (2, 1) maps to 640 + 200 and 360 - 100. Corner 0 is the top left and corner 2 the bottom
    // right, each 100 px from that centre on both axes.
    EXPECT_FLOAT_EQ(m.corners[0].x, 740);
    EXPECT_FLOAT_EQ(m.corners[0].y, 160);
    EXPECT_FLOAT_EQ(m.corners[2].x, 940);
    EXPECT_FLOAT_EQ(m.corners[2].y, 360);
    EXPECT_EQ(quads()[1].color, (Color{1, 0, 0, 1}));  // far z first
    EXPECT_EQ(quads()[2].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(quads()[3].color, (Color{0, 0, 1, 1}));
}

TEST_F(SceneTest, InactiveRenderersAndMissingCamerasDrawNothing) {
    SpriteRenderer* r = addSprite("s", {0, 0, 0});
    engine.loop().runFrame();
    EXPECT_TRUE(quads().empty()) << "no camera";
    addCamera();
    r->object()->setActive(false);
    engine.loop().runFrame();
    EXPECT_TRUE(quads().empty());
    r->object()->setActive(true);
    r->setEnabled(false);
    engine.loop().runFrame();
    EXPECT_TRUE(quads().empty());
}

TEST_F(SceneTest, OwnMaterialCopiesLeaveTheSharedOneAlone) {
    addCamera();
    auto shared = std::make_shared<Material>("item", Effect::CircleErase,
                                             std::vector<std::string>{"_CircleFade_Size_1"});
    SpriteRenderer* a = addSprite("a", {0, 0, 0});
    SpriteRenderer* b = addSprite("b", {1, 0, 0});
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // The first material() call swaps the shared material for a private copy; the value goes into
    // that copy, so shared still has no such float and b still draws with shared itself.
    a->material()->setFloat("_CircleFade_Size_1", -0.2f);
    EXPECT_EQ(a->material(), a->material()) << "one copy, made once";
    EXPECT_FALSE(shared->hasFloat("_CircleFade_Size_1"));
    engine.loop().runFrame();
    ASSERT_EQ(quads().size(), 2u);
    EXPECT_NE(quads()[0].material, quads()[1].material);
    // Sort order and z are equal, so the quads keep creation order and the second is b's.
    EXPECT_EQ(quads()[1].material, shared.get());
}

TEST_F(SceneTest, DrawRootsFollowTheWorldInKeyOrderAndGuiComesLast) {
    struct Root : DrawRoot {
        int key;
        Color color;
        int drawSortKey() const override { return key; }
        void drawRoot(DrawContext& ctx) override { ctx.rect(0, 0, 0, 10, 10, color); }
    };
    struct Fader : Component {
        std::shared_ptr<Texture> black = Texture::solid({0, 0, 0, 1});
        void onGUI(Gui& gui) override {
            gui::drawTexture(engine(), gui, *black, {0, 0, 0, 0.5f}, -2);
        }
    };
    addCamera();
    addSprite("world", {0, 0, 0}, 0, {1, 1, 1, 1});
    Root late, early;
    late.key = 10;
    late.color = {0, 0, 1, 1};
    early.key = -5;
    early.color = {0, 1, 0, 1};
    // Registered late first, so the order seen below comes from the keys, -5 before 10, and not
    // from registration. Even the negative key draws after the world sprite.
    late.registerDrawRoot();
    early.registerDrawRoot();
    engine.createObject("fader")->addComponent<Fader>();
    engine.loop().runFrames(2);
    ASSERT_EQ(quads().size(), 4u);
    EXPECT_EQ(quads()[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(quads()[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(quads()[2].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(quads()[3].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(quads()[3].corners[2].x, 1280);
    EXPECT_NE(quads()[3].texture, 0u);
    early.unregisterDrawRoot();
    engine.loop().runFrame();
    EXPECT_EQ(quads().size(), 3u);
}

TEST_F(SceneTest, DrawContextNestsClipsAndMapsYUpRectangles) {
    HeadlessRenderer r;
    r.beginFrame(100, 100, {});
    DrawContext ctx(r, nullptr, 100, 100);
    ctx.setView(yUpPixels(100));
    ctx.pushClip({10, 10, 50, 50});
    // Nested clips intersect: x 10 to 60 with 40 to 90 leaves 40 to 60, y 10 to 60 with 0 to 30
    // leaves 10 to 30, hence {40, 10, 20, 20}. Clips stay in top-down pixels although the view is
    // y-up.
    ctx.pushClip({40, 0, 50, 30});
    ctx.rect(0, 0, 0, 20, 10, {});  // bottom-left corner of the screen
    ctx.popClip();
    // An empty intersection drops the quad in the context. The first rectangle, at y 90 to 100,
    // also misses its clip but is still passed on: only the clip itself is tested.
    ctx.pushClip({90, 90, 5, 5});  // outside the outer clip: nothing shows
    ctx.rect(0, 0, 0, 20, 10, {});
    ctx.popClip();
    ctx.popClip();
    ctx.rect(0, 0, 0, 20, 10, {});
    r.endFrame();
    const auto& q = r.lastFrameQuads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(q[0].clipped);
    EXPECT_EQ(q[0].clip.x, 40);
    EXPECT_EQ(q[0].clip.y, 10);
    EXPECT_EQ(q[0].clip.w, 20);
    EXPECT_EQ(q[0].clip.h, 20);
    EXPECT_FLOAT_EQ(q[0].corners[0].y, 90);  // top edge of a y-up rect at the bottom
    EXPECT_FLOAT_EQ(q[0].corners[2].y, 100);
    EXPECT_FALSE(q[1].clipped);
}

TEST_F(SceneTest, ParticlesEmitFallFadeAndRestartWithChildren) {
    Object* o = engine.createObject("hint");
    auto* ps = o->addComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 0.5f;
    ps->gravity = {0, -10};
    ps->spreadDegrees = 0;
    ps->directionDegrees = 0;  // to the right
    auto* child = o->addChild("sparks")->addComponent<ParticleSystem>();
    child->emissionRate = 30;

    engine.loop().runSeconds(1.0);
    int alive = ps->particleCount();
    EXPECT_NEAR(alive, 30, 3) << "60/s living 0.5 s";
    for (const auto& p : ps->particles()) {
        EXPECT_GT(p.position.x, -0.01f);
        EXPECT_LE(p.velocity.y, 0.0f);
    }

    // Affects only particles emitted from now on; those in flight keep their colour, so the run
    // has to outlast the 0.5 s lifetime.
    ps->setStartColor({1, 1, 1, 0});
    EXPECT_EQ(ps->startColor().a, 0);
    engine.loop().runSeconds(0.6);  // every older particle has died
    for (const auto& p : ps->particles()) EXPECT_EQ(p.color.a, 0);

    ps->restart();
    // restart() empties the system and its child and sets their clocks to 0, yet leaves the child
    // playing.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_FLOAT_EQ(child->time(), 0);
    EXPECT_TRUE(child->isPlaying());

    ps->stop();
    // 0.6 s is longer than a particle lives, so nothing emitted before stop() can remain.
    engine.loop().runSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(SceneTest, NonLoopingSystemEmitsForItsDurationOnly) {
    auto* ps = engine.createObject("burst")->addComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->emissionRate = 100;
    ps->burst = 10;
    ps->startLifetime = 10;
    engine.loop().runSeconds(2.0);
    // 100 per second for 0.5 s plus the burst of 10. The 10 s lifetime outlasts the run, so the
    // count is all that was ever emitted.
    EXPECT_NEAR(ps->particleCount(), 60, 3);
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(SceneTest, APrewarmedSystemOpensWithOneCycleOfParticlesInFlight) {
    Object* o = engine.createObject("sparks");
    // The settings are made between beginBuild() and endBuild(), so the warm-up, done without a
    // frame, sees the final values: 10 per second over one 2 s cycle is 20, and none dies as each
    // lives 3 s.
    engine.tree().beginBuild();
    auto* ps = o->addComponent<ParticleSystem>();
    ps->prewarm = true;
    ps->duration = 2;
    ps->emissionRate = 10;
    ps->startLifetime = 3;
    engine.tree().endBuild();
    EXPECT_NEAR(ps->particleCount(), 20, 1);  // before its first frame
    float oldest = 0;
    for (const auto& p : ps->particles()) oldest = std::max(oldest, p.age);
    // Shows that the particles are spread over the cycle; a burst at the end of it would leave
    // young ones only.
    EXPECT_GT(oldest, 1.8f);
}

TEST_F(SceneTest, TriggersHearOfEachEntryOnce) {
    struct Listener : Component, TriggerListener {
        int entries = 0;
        void onTriggerEnter2D(Collider2D&) override { ++entries; }
    };
    Object* zone = engine.createObject("zone");
    auto* box = zone->addComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {2, 2};
    auto* listener = zone->addComponent<Listener>();
    int callbacks = 0;
    box->onTriggerEnter = [&](Collider2D&) { ++callbacks; };

    Object* marker = engine.createObject("marker");
    auto* ball = marker->addComponent<CircleCollider2D>();
    ball->radius = 0.5f;
    Object* other = engine.createObject("solid");  // two plain colliders never report
    other->addComponent<BoxCollider2D>();
    other->transform().setLocalPosition({10, 10, 0});
    // Set far from the zone, so that the marker's circle alone can enter it.
    marker->addComponent<BoxCollider2D>()->offset = {10, 10};

    marker->transform().setLocalPosition({5, 0, 0});
    engine.loop().runFrames(2);
    EXPECT_EQ(listener->entries, 0);
    marker->transform().setLocalPosition({1.4f, 0, 0});  // circle reaches the box edge at 1
    // The circle reaches to 1.4 - 0.5 = 0.9, inside the edge at 1. Three frames of overlap still
    // count as one entry.
    engine.loop().runFrames(3);
    EXPECT_EQ(listener->entries, 1);
    EXPECT_EQ(callbacks, 1);
    // One frame apart ends the contact, so that the next touch counts as a new entry.
    marker->transform().setLocalPosition({5, 0, 0});
    engine.loop().runFrame();
    // The half width grows from 1 to 8, past the circle's left side at 5 - 0.5 = 4.5, without the
    // marker moving.
    zone->transform().setLocalScale({8, 1, 1});  // growing reaches it again
    engine.loop().runFrame();
    EXPECT_EQ(listener->entries, 2);
}

TEST_F(SceneTest, AudioSourcesPlayPauseAndStopTheirVoices) {
    HeadlessAudio& audio = backend.headlessAudio();
    auto clipBytes = [](double seconds) {
        // A minimal PCM WAV header: 8 kHz mono 8-bit, with that many seconds of data.
        std::uint32_t n = std::uint32_t(seconds * 8000);
        std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0,    0,    0,   0,   'W',  'A',
                                       'V', 'E', 'f', 'm', 't',  ' ',  16,  0,   0,    0,
                                       1,   0,   1,   0,   0x40, 0x1f, 0,   0,   0x40, 0x1f,
                                       0,   0,   1,   0,   8,    0,    'd', 'a', 't',  'a'};
        // Length of the data, lowest byte first: 0.5 s is 4000 samples, written as a0 0f 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(n >> (8 * i)));
        // 128 is the middle of unsigned 8-bit samples, so the clip is silence.
        b.resize(b.size() + n, 128);
        return b;
    };
    // Stands in for the sound files: two names give bytes, any other gives nullopt, which load()
    // turns into an empty result.
    ClipLibrary clips([&](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        if (name == "music") return clipBytes(3.0);
        if (name == "find_sound") return clipBytes(0.5);
        return std::nullopt;
    });
    auto music = clips.load(audio, "music");
    ASSERT_TRUE(music);
    EXPECT_EQ(clips.load(audio, "music"), music) << "cached";
    EXPECT_FALSE(clips.load(audio, "missing"));

    Object* o = engine.createObject("AudioIntroController");
    auto* src = o->addComponent<AudioSource>();
    src->clip = music;
    src->loop = true;
    src->play();
    EXPECT_TRUE(src->isPlaying());
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());

    src->setVolume(0.8f);
    src->playOneShot(clips.load(audio, "find_sound"), 0.5f);
    ASSERT_EQ(audio.voices().size(), 1u);
    // Source volume times one-shot volume: 0.8 * 0.5. The stopped music has left no voice, so this
    // is the only one.
    EXPECT_FLOAT_EQ(audio.voices().begin()->second.volume, 0.4f);
    EXPECT_TRUE(src->isPlaying());
    engine.loop().runSeconds(0.7);
    EXPECT_FALSE(src->isPlaying()) << "the one-shot is over";

    // The music loops, so one frame could not end it; only destroying the object can silence it.
    src->play();
    engine.destroy(o);
    engine.loop().runFrame();
    EXPECT_TRUE(audio.voices().empty()) << "destroying the source stops its voices";
}

}  // namespace
