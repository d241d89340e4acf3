/*
 * Checks that the headless backend gives predictable results without a display or sound device:
 * text sizes from a fixed glyph estimate, clip lengths from WAV headers, draw calls counted from
 * state changes, and input from injected events. The wav helper builds the sound files for the
 * audio tests. The last two tests rebuild a backend in the same std::optional storage, to show
 * that textures and clips notice the change even though the address stays the same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::HeadlessAudio;
using engine::HeadlessBackend;

namespace {

// A PCM WAV of the given length (silence), with an extra chunk before "data".
std::vector<std::uint8_t> wav(double seconds, int rate = 44100, int channels = 2, int bits = 16) {
    // For 1.5 s of the default format this gives 176400 bytes a second and 264600 bytes of data. A
    // fraction is cut off: 0.25 s at 22050 bytes a second is 5512 bytes instead of 5512.5, hence
    // the wider tolerance for that clip below.
    const std::uint32_t byteRate = rate * channels * bits / 8;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * byteRate);
    std::vector<std::uint8_t> out;
    auto put = [&](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out.push_back(std::uint8_t(p[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    put("RIFF", 4);
    u32(0);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(rate);
    u32(byteRate);
    u16(std::uint16_t(channels * bits / 8));
    u16(std::uint16_t(bits));
    put("LIST", 4);
    // Chunks are padded to an even length, so a reader must step over four bytes here; stepping
    // over three would miss "data".
    u32(3);
    put("abc\0", 4);  // odd size, padded
    put("data", 4);
    u32(dataSize);
    out.resize(out.size() + dataSize, 0);
    return out;
}

TEST(HeadlessText, EstimatesSizes) {
    struct Case {
        std::string text;
        float size;
        int maxWidth;
        int width, height;
    };
    const Case cases[] = {
        {"", 20, 0, 0, 0},
        {"abcd", 20, 0, 44, 24},
        {"ab\ncdef", 20, 0, 44, 48},
        {"h\xc3\xa9llo", 20, 0, 55, 24},           // code points, not bytes
        {"aaaa bbbb cccc", 20, 100, 99, 48},       // "aaaa bbbb" | "cccc" at 11 px a glyph
        {"abcdefghijklmnopqrst", 10, 55, 55, 24},  // a long word is broken in two
    };
    engine::HeadlessText text;
    for (const Case& c : cases) {
        engine::TextStyle style;
        style.pixelSize = c.size;
        style.maxWidth = c.maxWidth;
        const engine::TextSize s = text.measure(c.text, style);
        EXPECT_EQ(s.width, c.width) << c.text;
        EXPECT_EQ(s.height, c.height) << c.text;
        const platform::Image img = text.render(c.text, style);
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.rgba.size(), std::size_t(c.width) * c.height * 4);
    }
}

TEST(HeadlessAudio, ClipLengthsFromWavHeaders) {
    HeadlessAudio audio;
    const auto a = wav(1.5);
    const auto b = wav(0.25, 22050, 1, 8);
    const std::uint8_t ogg[] = {'O', 'g', 'g', 'S', 0, 2};
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 1, 2, 3};
    auto truncated = a;
    // Thirty bytes end inside the "fmt " chunk, whose 16-byte body starts at offset 20, so the
    // format is incomplete.
    truncated.resize(30);

    EXPECT_NEAR(audio.clipSeconds(audio.loadClip(a)), 1.5, 1e-6);
    EXPECT_NEAR(audio.clipSeconds(audio.loadClip(b)), 0.25, 1e-3);
    // These six bytes carry no playing time, and the headless audio is expected to report a flat
    // second.
    EXPECT_EQ(audio.clipSeconds(audio.loadClip(ogg)), 1.0);
    EXPECT_EQ(audio.loadClip(junk), 0u);
    EXPECT_EQ(audio.loadClip(truncated), 0u);
    EXPECT_EQ(audio.loadClip({}), 0u);
    EXPECT_EQ(audio.play(999, 1, false), 0u);
}

TEST(HeadlessAudio, VoicesPlayForTheClipLengthInGameTime) {
    EngineHarness h;
    HeadlessAudio& audio = h.backend.headlessAudio();
    // A clip of 0.5 s lasts 30 frames of 1/60 s, so a voice must still play after 29 frames and be
    // done after one more.
    const auto bytes = wav(0.5);
    const engine::ClipId clip = audio.loadClip(bytes);
    const engine::VoiceId once = audio.play(clip, 0.5f, false);
    const engine::VoiceId looped = audio.play(clip, 1, true);
    const engine::VoiceId paused = audio.play(clip, 1, false);
    audio.pause(paused);

    h.engine.runFrames(29);  // 29/60 s played
    EXPECT_TRUE(audio.isPlaying(once));
    EXPECT_FALSE(audio.isPlaying(paused));
    h.engine.runFrames(1);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looped));

    // The paused voice lost no time while the other one ended, so it now needs the full 30 frames
    // itself.
    audio.resume(paused);
    h.engine.runFrames(29);
    EXPECT_TRUE(audio.isPlaying(paused));
    h.engine.runFrames(1);
    EXPECT_FALSE(audio.isPlaying(paused));
    audio.stop(looped);
    EXPECT_FALSE(audio.isPlaying(looped));
    EXPECT_EQ(audio.played().size(), 3u);
}

TEST(HeadlessRenderer, CountsDrawCallsLikeABatchingRenderer) {
    engine::HeadlessRenderer r;
    platform::Image img;
    img.width = 4;
    img.height = 2;
    img.rgba.assign(32, 255);
    const engine::TextureId t1 = r.createTexture(img);
    const engine::TextureId t2 = r.createTexture(img);
    EXPECT_EQ(r.createTexture({}), 0u);
    EXPECT_EQ(r.textureCount(), 2);
    EXPECT_EQ(r.textureSize(t2), (std::pair<int, int>{4, 2}));

    engine::Material burn("burn", engine::Effect::Burn, {"_Value"});
    engine::DrawQuad q1, q2, q1burn, q1clip;
    q1.texture = q1burn.texture = q1clip.texture = t1;
    q2.texture = t2;
    q1burn.material = &burn;
    q1clip.clipped = true;
    q1clip.clip = {0, 0, 10, 10};

    r.beginFrame(100, 100, {});
    // A change of texture, material or clip starts a new draw call, and going back to an earlier
    // state does not rejoin the earlier call.
    for (const auto* q : {&q1, &q1, &q2, &q2, &q1burn, &q1burn, &q1, &q1clip, &q1clip, &q1}) {
        r.drawQuad(*q);
    }
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 6);  // t1 | t2 | burn | t1 | clipped | t1
    EXPECT_EQ(r.quadsLastFrame(), 10);
    EXPECT_TRUE(r.readPixels().empty());

    r.beginFrame(100, 100, {});
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 0);
    r.destroyTexture(t1);
    EXPECT_FALSE(r.hasTexture(t1));
}

TEST(HeadlessBackend, InjectedInputArrivesFrameByFrame) {
    HeadlessBackend b(800, 600);
    std::vector<engine::InputEvent> got;
    b.tap(10, 20);
    b.pollEvents(got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, engine::InputEventType::PointerDown);
    EXPECT_EQ(got[1].type, engine::InputEventType::PointerUp);
    EXPECT_EQ(got[1].x, 10);

    got.clear();
    // With the third argument the release is held back until the next poll, whereas the tap above
    // gave press and release together.
    b.tap(5, 5, true);
    b.pollEvents(got);
    ASSERT_EQ(got.size(), 1u);
    got.clear();
    b.pollEvents(got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, engine::InputEventType::PointerUp);
    got.clear();
    b.pollEvents(got);
    EXPECT_TRUE(got.empty());

    b.setScreenSize(320, 480);
    b.pollEvents(got);
    EXPECT_EQ(b.screenWidth(), 320);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, engine::InputEventType::WindowResized);
    EXPECT_EQ(b.present(60), 1.0 / 60);
}

// Textures and clips that outlive their backend: a new backend built in the
// same storage (so at the same address) must not take the old handles for its
// own, and nothing is freed on a backend that is gone.
TEST(StaleHandles, TextureFromADeadRendererIsUploadedAgain) {
    auto outliving = engine::Texture::solid({1, 0, 0, 1}, 2, 2);
    std::optional<HeadlessBackend> backend;
    backend.emplace();
    const engine::RenderBackend* first = &backend->renderer();
    EXPECT_NE(outliving->id(backend->renderer()), 0u);
    backend.reset();
    backend.emplace();
    // At a different address the rest would prove little, because the address alone could tell the
    // two renderers apart.
    ASSERT_EQ(&backend->renderer(), first) << "the new backend reuses the storage";

    // Different sizes make a mix-up visible, and uploading fresh first lets it take the id that
    // outliving may still remember.
    auto fresh = engine::Texture::solid({0, 1, 0, 1}, 4, 4);
    engine::TextureId freshId = fresh->id(backend->renderer());
    engine::TextureId again = outliving->id(backend->renderer());
    EXPECT_NE(again, freshId) << "two textures share one backend texture";
    EXPECT_TRUE(backend->headlessRenderer().hasTexture(again));
    EXPECT_EQ(backend->headlessRenderer().textureSize(again), std::make_pair(2, 2));
    EXPECT_EQ(backend->headlessRenderer().textureCount(), 2);

    // A texture last uploaded to a dead renderer is dropped without a delete
    // reaching the new one.
    backend.reset();
    backend.emplace();
    // Just fresh goes to the third backend. outliving was last uploaded to the second, so dropping
    // it must leave the count at 1 even after the flush.
    fresh->id(backend->renderer());
    outliving.reset();
    engine::flushTextureDeletes(backend->renderer());
    EXPECT_EQ(backend->headlessRenderer().textureCount(), 1);
}

TEST(StaleHandles, ClipFromADeadAudioBackendIsDecodedAgain) {
    engine::AudioClip::setLoader(
        [](const std::string& name) { return std::optional(wav(name == "long" ? 2.0 : 0.5)); });
    std::optional<HeadlessBackend> backend;
    backend.emplace();
    const engine::AudioBackend* first = &backend->audio();
    auto held = engine::AudioClip::load(backend->audio(), "long");
    ASSERT_TRUE(held);
    backend.reset();
    backend.emplace();
    ASSERT_EQ(&backend->audio(), first) << "the new backend reuses the storage";

    // The short clip is loaded first so that it may get the id the old clip had; a mix-up would
    // then show in the lengths.
    auto shortClip = engine::AudioClip::load(backend->audio(), "short");
    auto longClip = engine::AudioClip::load(backend->audio(), "long");
    ASSERT_TRUE(shortClip && longClip);
    EXPECT_NE(longClip, held) << "a clip of the dead backend was handed out";
    EXPECT_NEAR(longClip->length(), 2.0, 0.01);
    EXPECT_NEAR(shortClip->length(), 0.5, 0.01);
    EXPECT_FALSE(held->live());
    EXPECT_EQ(held->length(), 0.0);
    held.reset();  // frees nothing on the new backend
    EXPECT_EQ(backend->headlessAudio().clipCount(), 2);

    // The cache and the loader are shared by the whole process, so they are emptied here to keep
    // this test's clips out of others.
    engine::AudioClip::clearCache();
    engine::AudioClip::setLoader({});
}

}  // namespace
