/*
 * Checks the backend that runs the engine without a window, a sound device or a GPU: estimated
 * text sizes, clip lengths and voices, draw call counts and injected input. Sound tests feed it
 * WAV files built in memory and the menu music read from disk. The later tests concern textures
 * and clips that live longer than the backend they were loaded on; they destroy a backend and
 * build another in the same std::optional, then check that old handles are renewed or refused and
 * that pixels come back from their source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "platform/files/Files.h"
#include "tests/support/engine_harness.h"

using namespace enginetest;
using engine::HeadlessAudio;
using engine::HeadlessBackend;

namespace {

// A PCM WAV of the given length (silence), with an extra chunk before "data".
std::vector<std::uint8_t> wav(double seconds, int rate = 44100, int channels = 2, int bits = 16) {
    // Bytes for one second: 44100 * 2 * 16 / 8 = 176400, so 1.5 s of the default format needs
    // 264600 bytes of data.
    const std::uint32_t byteRate = rate * channels * bits / 8;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * byteRate);
    std::vector<std::uint8_t> out;
    auto put = [&](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out.push_back(std::uint8_t(p[i]));
    };
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the machine's own
    // order is.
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
    // The plain PCM format chunk is 16 bytes long, and format tag 1 marks PCM.
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(rate);
    u32(byteRate);
    // Bytes in one sample of all channels together: 4 for 16-bit stereo, 1 for 8-bit mono.
    u16(std::uint16_t(channels * bits / 8));
    u16(std::uint16_t(bits));
    put("LIST", 4);
    // The size says 3 but four bytes follow, since RIFF chunks start at even offsets. A reader
    // that skips just 3 would miss "data" by one byte.
    u32(3);
    put("abc\0", 4);  // odd size, padded
    put("data", 4);
    u32(dataSize);
    // The samples are all zero; the length tests only need their number.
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
        // Four bytes a pixel, and the image has the measured size, so empty text gives an empty
        // image.
        EXPECT_EQ(img.rgba.size(), std::size_t(c.width) * c.height * 4);
    }
}

// The encoded menu music the build makes (Ogg Vorbis, 16 bars at 66 beats a
// minute: 58.2 s).
std::vector<std::uint8_t> menuMusic() {
    // The directory comes from the HO_RESOURCES environment variable, which must be set when the
    // tests run.
    auto bytes =
        platform::readFile(std::string(std::getenv("HO_RESOURCES")) + "/sounds/menu_music.ogg");
    // An unreadable file becomes an empty vector, which the first test to use the music asserts
    // against.
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}
// A beat lasts 60 / 66 s, and there are 4 beats in each of 16 bars: 58.18 s.
constexpr double kMenuMusicSeconds = 60.0 / 66 * 4 * 16;

TEST(HeadlessAudio, ClipLengthsFromTheirHeaders) {
    const auto music = menuMusic();
    ASSERT_FALSE(music.empty());
    auto cutMusic = music;
    cutMusic.resize(music.size() / 2);
    auto cutWav = wav(1.5);
    // Thirty bytes end in the middle of the byte rate field, which fills bytes 28 to 31, so the
    // format is incomplete and no data chunk is reached.
    cutWav.resize(30);
    // Just the start of a page header: the capture pattern, the version and the flags, with no
    // Vorbis header to give a sample rate.
    const std::vector<std::uint8_t> oggStub = {'O', 'g', 'g', 'S', 0, 2};
    const std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        double seconds;  // < 0: refused
    };
    const Case cases[] = {
        {"a WAV", wav(1.5), 1.5},
        {"an 8-bit mono WAV", wav(0.25, 22050, 1, 8), 0.25},
        {"Ogg Vorbis", music, kMenuMusicSeconds},
        {"Ogg Vorbis cut short: up to its last whole page", cutMusic, -2},
        {"a bare Ogg page header", oggStub, -1},
        {"a RIFF header with nothing after it", junk, -1},
        {"a WAV cut inside its header", cutWav, -1},
        {"nothing", {}, -1},
    };
    HeadlessAudio audio;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ClipId clip = audio.loadClip(c.bytes);
        // -1 and -2 are marks, not lengths. -1 expects the clip id 0, while -2 is the cut music,
        // which does load.
        if (c.seconds == -1) {
            EXPECT_EQ(clip, 0u);
        } else if (c.seconds == -2) {
            // Half the bytes need not hold exactly half the playing time, so anything between
            // about 23.3 and 34.9 s is accepted.
            EXPECT_GT(audio.clipSeconds(clip), kMenuMusicSeconds * 0.4);
            EXPECT_LT(audio.clipSeconds(clip), kMenuMusicSeconds * 0.6);
        } else {
            EXPECT_NEAR(audio.clipSeconds(clip), c.seconds, 0.01);
        }
    }
    // A clip id that was not handed out gives voice 0.
    EXPECT_EQ(audio.play(999, 1, false), 0u);
}

TEST(HeadlessAudio, AStreamedClipHasTheOneMusicChannel) {
    HeadlessAudio audio;
    const engine::ClipId a = audio.loadStreamed(menuMusic());
    const engine::ClipId b = audio.loadStreamed(menuMusic());
    const engine::ClipId effect = audio.loadClip(wav(1.0));
    ASSERT_TRUE(a && b && effect);
    EXPECT_TRUE(audio.streamed(a));
    EXPECT_FALSE(audio.streamed(effect));
    EXPECT_NEAR(audio.clipSeconds(a), kMenuMusicSeconds, 0.01);
    const engine::VoiceId first = audio.play(a, 1, true);
    // Started between the two tracks, so the second track has a playing effect that it must leave
    // alone.
    const engine::VoiceId sound = audio.play(effect, 1, false);
    // Starting b takes the channel from a, although a loops and would not end by itself.
    const engine::VoiceId second = audio.play(b, 1, true);
    EXPECT_FALSE(audio.isPlaying(first)) << "two tracks on the music channel";
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_TRUE(audio.isPlaying(sound)) << "an effect is not on the music channel";
}

TEST(AudioClip, LongClipsAreStreamedAndShortOnesDecoded) {
    engine::ClipLibrary clips([](const std::string& name) {
        // "long" gives 12 s and any other name but "music" 2 s. As both are WAV files, it is the
        // length and not the format that separates the streamed one from the decoded one.
        return std::optional(name == "music" ? menuMusic() : wav(name == "long" ? 12 : 2));
    });
    HeadlessBackend backend;
    auto music = clips.load(backend.audio(), "music");
    auto longWav = clips.load(backend.audio(), "long");
    auto effect = clips.load(backend.audio(), "effect");
    ASSERT_TRUE(music && longWav && effect);
    EXPECT_TRUE(music->streamed());
    EXPECT_TRUE(longWav->streamed());
    EXPECT_FALSE(effect->streamed());
    // What the streamed clips hold is their files, not decoded samples.
    EXPECT_EQ(backend.headlessAudio().streamedBytes(), menuMusic().size() + wav(12).size());
}

TEST(HeadlessAudio, VoicesPlayForTheClipLengthInGameTime) {
    EngineHarness h;
    HeadlessAudio& audio = h.backend.headlessAudio();
    const auto bytes = wav(0.5);
    const engine::ClipId clip = audio.loadClip(bytes);
    const engine::VoiceId once = audio.play(clip, 0.5f, false);
    const engine::VoiceId looped = audio.play(clip, 1, true);
    const engine::VoiceId paused = audio.play(clip, 1, false);
    // Paused before the first frame, so none of its half second has been used when it is resumed
    // below.
    audio.pause(paused);

    h.engine.loop().runFrames(29);  // 29/60 s played
    EXPECT_TRUE(audio.isPlaying(once));
    EXPECT_FALSE(audio.isPlaying(paused));
    // The 30th frame of 1/60 s completes the clip's 0.5 s: the single voice ends here, while the
    // looped one starts over.
    h.engine.loop().runFrames(1);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looped));

    // The voice still has its whole length to play, so it again takes 29 frames and one more; the
    // frames spent paused did not count.
    audio.resume(paused);
    h.engine.loop().runFrames(29);
    EXPECT_TRUE(audio.isPlaying(paused));
    h.engine.loop().runFrames(1);
    EXPECT_FALSE(audio.isPlaying(paused));
    audio.stop(looped);
    EXPECT_FALSE(audio.isPlaying(looped));
    // Voices that ended or were stopped stay in the list, which holds each play that was started.
    EXPECT_EQ(audio.played().size(), 3u);
}

TEST(HeadlessRenderer, CountsDrawCallsLikeABatchingRenderer) {
    engine::HeadlessRenderer r;
    platform::Image img;
    img.width = 4;
    img.height = 2;
    // 4 * 2 pixels of four bytes each.
    img.rgba.assign(32, 255);
    const engine::TextureId t1 = r.createTexture(img);
    const engine::TextureId t2 = r.createTexture(img);
    // An image without pixels is refused with id 0 and does not add to the texture count below.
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
    // Neighbours with the same texture, material and clip share a draw call. A later return to
    // plain t1 costs a new one, since quads must keep their order: the ten quads fall into runs of
    // 2, 2, 2, 1, 2 and 1.
    for (const auto* q : {&q1, &q1, &q2, &q2, &q1burn, &q1burn, &q1, &q1clip, &q1clip, &q1}) {
        r.drawQuad(*q);
    }
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 6);  // t1 | t2 | burn | t1 | clipped | t1
    EXPECT_EQ(r.quadsLastFrame(), 10);
    // The renderer counts and records quads but paints none, so there are no pixels to read.
    EXPECT_TRUE(r.readPixels().empty());

    // The counts belong to one frame: an empty one sets them back to 0.
    r.beginFrame(100, 100, {});
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 0);
    r.destroyTexture(t1);
    EXPECT_FALSE(r.hasTexture(t1));
}

TEST(HeadlessBackend, InjectedInputArrivesFrameByFrame) {
    HeadlessBackend b(800, 600);
    std::vector<engine::InputEvent> got;
    b.input().tap(10, 20);
    // A plain tap delivers its press and its release in the same poll.
    b.pollEvents(got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, engine::InputEventType::PointerDown);
    EXPECT_EQ(got[1].type, engine::InputEventType::PointerUp);
    EXPECT_EQ(got[1].x, 10);

    got.clear();
    // With the third argument set, the release is held back until the next poll, so the pointer
    // stays down for a frame.
    b.input().tap(5, 5, true);
    b.pollEvents(got);
    ASSERT_EQ(got.size(), 1u);
    got.clear();
    b.pollEvents(got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, engine::InputEventType::PointerUp);
    got.clear();
    b.pollEvents(got);
    EXPECT_TRUE(got.empty());

    // The change of size also arrives as an event, as it would from a real window.
    b.setScreenSize(320, 480);
    b.pollEvents(got);
    EXPECT_EQ(b.screenWidth(), 320);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, engine::InputEventType::WindowResized);
    // Returns the length of a frame at the given rate without a real clock, so tests can count
    // time in frames.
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
    // Without the same address the test would prove nothing, since a texture could tell the two
    // renderers apart by pointer alone.
    ASSERT_EQ(&backend->renderer(), first) << "the new backend reuses the storage";

    auto fresh = engine::Texture::solid({0, 1, 0, 1}, 4, 4);
    // Uploaded before outliving is asked again, so if ids start over in a new renderer, an id kept
    // from the old one would now name this texture.
    engine::TextureId freshId = fresh->id(backend->renderer());
    engine::TextureId again = outliving->id(backend->renderer());
    EXPECT_NE(again, freshId) << "two textures share one backend texture";
    EXPECT_TRUE(backend->headlessRenderer().hasTexture(again));
    // The 2x2 size tells this texture from the fresh 4x4 one, so the id leads to the right
    // picture.
    EXPECT_EQ(backend->headlessRenderer().textureSize(again), std::make_pair(2, 2));
    EXPECT_EQ(backend->headlessRenderer().textureCount(), 2);

    // A texture last uploaded to a dead renderer is dropped without a delete
    // reaching the new one.
    backend.reset();
    backend.emplace();
    // Only fresh is uploaded to this third backend; outliving still holds an id from the second.
    fresh->id(backend->renderer());
    outliving.reset();
    // Carries out the deletes that are waiting. The count stays at 1 because the one for outliving
    // belongs to a dead renderer and must not hit fresh.
    engine::flushTextureDeletes(backend->renderer());
    EXPECT_EQ(backend->headlessRenderer().textureCount(), 1);
}

// Every byte gets the same value, colour as well as alpha: 255 gives an opaque picture, 10 a
// see-through one.
platform::Image picture(int width, int height, std::uint8_t alpha) {
    platform::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(std::size_t(width) * height * 4, alpha);
    return image;
}

TEST(TexturePixels, GoOnceUploadedAndComeBackFromTheSourceForANewRenderer) {
    // The source below captures both variables by reference; they are declared before the texture
    // and so outlive it.
    int reads = 0;
    bool readable = true;
    auto texture = engine::Texture::create(picture(4, 2, 255), "bg2.jpg");
    texture->setSource([&]() -> std::optional<platform::Image> {
        ++reads;
        if (!readable) return std::nullopt;
        return picture(4, 2, 255);
    });
    EXPECT_TRUE(texture->hasPixels()) << "nothing uploaded yet";

    std::optional<HeadlessBackend> backend;
    backend.emplace();
    EXPECT_NE(texture->id(backend->renderer()), 0u);
    // The pixels can be let go after the upload because the source is able to give them back.
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->width(), 4);
    EXPECT_TRUE(texture->opaque()) << "decided before the pixels went";
    EXPECT_NE(texture->id(backend->renderer()), 0u);
    EXPECT_EQ(reads, 0) << "the uploaded texture needs no pixels";

    // A new renderer (a window made again): the pixels are read again for it.
    backend.reset();
    backend.emplace();
    const engine::TextureId again = texture->id(backend->renderer());
    EXPECT_NE(again, 0u);
    // Exactly one read: the lost upload made it necessary, and the pixels are dropped again
    // afterwards.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(backend->headlessRenderer().textureSize(again), std::make_pair(4, 2));
    EXPECT_FALSE(texture->hasPixels());

    // The source gone (the archive deleted): nothing drawn, one log line.
    EngineHarness h;
    // The harness has a renderer of its own, so the texture needs its pixels once more, and this
    // time the source returns nothing.
    readable = false;
    EXPECT_EQ(texture->id(h.backend.renderer()), 0u);
    EXPECT_TRUE(h.logged("render: the pixels of bg2.jpg cannot be read again"));

    // New pixels replace what the source described: they stay.
    texture->setImage(picture(2, 2, 10));
    EXPECT_NE(texture->id(h.backend.renderer()), 0u);
    // Dropping them would be wrong now: the source would bring back the old 4x4 picture in place
    // of this one.
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_FALSE(texture->opaque());
}

TEST(TexturePixels, StayWithoutASource) {
    HeadlessBackend backend;
    auto texture = engine::Texture::create(picture(3, 3, 255), "text");
    EXPECT_NE(texture->id(backend.renderer()), 0u);
    // Nothing could bring the pixels back for another renderer, so they are kept after the upload.
    EXPECT_TRUE(texture->hasPixels());
}

TEST(StaleHandles, ClipFromADeadAudioBackendIsDecodedAgain) {
    engine::ClipLibrary clips(
        [](const std::string& name) { return std::optional(wav(name == "long" ? 2.0 : 0.5)); });
    std::optional<HeadlessBackend> backend;
    backend.emplace();
    const engine::AudioBackend* first = &backend->audio();
    // Kept past the end of its backend, while the library also knows a clip by the name "long".
    auto held = clips.load(backend->audio(), "long");
    ASSERT_TRUE(held);
    backend.reset();
    backend.emplace();
    ASSERT_EQ(&backend->audio(), first) << "the new backend reuses the storage";

    // Loaded first, so if clip ids start over, this clip gets the id that held had on the old
    // backend.
    auto shortClip = clips.load(backend->audio(), "short");
    auto longClip = clips.load(backend->audio(), "long");
    ASSERT_TRUE(shortClip && longClip);
    // The library must decode the file again under the same name. As held is still alive, the new
    // clip cannot share its address, and comparing pointers is enough.
    EXPECT_NE(longClip, held) << "a clip of the dead backend was handed out";
    EXPECT_NEAR(longClip->length(), 2.0, 0.01);
    EXPECT_NEAR(shortClip->length(), 0.5, 0.01);
    // A clip whose backend is gone can still be asked, but it reports itself dead and of length 0.
    EXPECT_FALSE(held->live());
    EXPECT_EQ(held->length(), 0.0);
    held.reset();  // frees nothing on the new backend
    EXPECT_EQ(backend->headlessAudio().clipCount(), 2);
    // The library is declared before the backend and is destroyed after it, so it is emptied here
    // while the backend still exists.
    clips.clear();
}

}  // namespace
