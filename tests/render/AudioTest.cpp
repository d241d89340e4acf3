// Audio on the silent dummy driver (set for this whole executable).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/backend_sdl/MixerApi.h"
#include "engine/backend_sdl/SdlAudio.h"
#include "platform/files/Files.h"
#include "tests/support/log_recorder.h"

namespace {

// A 16-bit stereo 44.1 kHz WAV of a sine tone.
std::vector<std::uint8_t> wav(double seconds) {
    const int rate = 44100, channels = 2;
    const int frames = int(seconds * rate);
    // Each frame holds one 2-byte sample per channel, so 0.5 s makes 22050 frames and 88200 data
    // bytes.
    const std::uint32_t dataBytes = std::uint32_t(frames * channels * 2);
    std::vector<std::uint8_t> out;
    // The helpers shift the value out lowest byte first, the order WAV files use, so the result
    // doesn't depend on the machine's own byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    // Copies exactly four characters and leaves out the terminating zero, so a tag must be four
    // letters long; hence the space in "fmt ".
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the format chunk with
    // its header, 8 for the data header, then the samples.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // Size of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        // The peak of 8000 stays well inside the 16-bit range, so the cast can't overflow.
        auto s = std::int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        u16(std::uint16_t(s));
        u16(std::uint16_t(s));
    }
    return out;
}

// Polls the condition about every 10 ms and returns at the first success, so a long limit costs
// time only on failure. The condition may run many times and may have side effects.
template <class F>
bool within(double seconds, F condition) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last check, for a condition that came true during the final sleep.
    return condition();
}

// GoogleTest builds a new fixture for each test, so clips and voices from one test never reach
// another.
class AudioTest : public ::testing::Test {
  protected:
    engine::sdl::SdlAudio audio;
};

TEST_F(AudioTest, ClipsLoadFromMemoryAndKnowTheirLength) {
    ASSERT_TRUE(audio.device().ok());
    engine::ClipId clip = audio.loadClip(wav(0.5));
    ASSERT_NE(clip, 0u);
    EXPECT_NEAR(audio.clipSeconds(clip), 0.5, 0.01);
    audio.freeClip(clip);
    EXPECT_EQ(audio.clipSeconds(clip), 0);
}

TEST_F(AudioTest, NonAudioBytesAreRefused) {
    const std::vector<std::uint8_t> garbage(300, 0x5a);
    EXPECT_EQ(audio.loadClip(garbage), 0u);
    EXPECT_EQ(audio.loadClip({}), 0u);
    // No clip was loaded here, so 999 names none and play answers with the null voice 0.
    EXPECT_EQ(audio.play(999, 1, false), 0u);
}

TEST_F(AudioTest, PausedStoppedAndFinishedVoicesAreNotPlaying) {
    // Two seconds outlast the checks below, so a voice that isn't playing was paused or stopped
    // and didn't simply run out.
    engine::ClipId clip = audio.loadClip(wav(2.0));
    ASSERT_NE(clip, 0u);
    engine::VoiceId v = audio.play(clip, 0.5f, false);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.pause(v);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.resume(v);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.resume(v);  // a stopped voice stays stopped
    EXPECT_FALSE(audio.isPlaying(v));

    engine::ClipId blip = audio.loadClip(wav(0.05));
    engine::VoiceId once = audio.play(blip, 1, false);
    EXPECT_TRUE(within(3.0, [&] { return !audio.isPlaying(once); }));
    engine::VoiceId looped = audio.play(blip, 1, true);
    // 200 ms is four times the length of the 0.05 s clip, so only a voice that really loops is
    // still playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(audio.isPlaying(looped));
    audio.stop(looped);
}

TEST_F(AudioTest, ManyVoicesAtOnceAllPlay) {
    engine::ClipId clip = audio.loadClip(wav(1.0));
    std::vector<engine::VoiceId> voices;
    // Far more voices than the mixer library's 8 default channels, all of the same clip.
    for (int i = 0; i < 80; ++i) voices.push_back(audio.play(clip, 0.1f, false));
    for (engine::VoiceId v : voices) {
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(audio.isPlaying(v));
    }
    audio.freeClip(clip);  // stops what plays it
    for (engine::VoiceId v : voices) EXPECT_FALSE(audio.isPlaying(v));
}

// The menu music the build encodes (Ogg Vorbis, 58.2 s).
std::vector<std::uint8_t> menuMusic() {
    auto bytes =
        platform::readFile(std::string(std::getenv("HO_RESOURCES")) + "/sounds/menu_music.ogg");
    // A file that can't be read becomes an empty vector, which the loaders refuse with clip 0.
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST_F(AudioTest, AStreamedTrackPlaysFromTheBytesItKeeps) {
    engine::ClipId track = 0;
    {
        // The caller's copy goes at once, scribbled over first: the music
        // must read only the bytes the backend keeps.
        std::vector<std::uint8_t> file = menuMusic();
        ASSERT_FALSE(file.empty());
        std::vector<std::uint8_t> copy = file;
        track = audio.loadStreamed(std::move(copy));
        std::fill(file.begin(), file.end(), 0);
    }
    ASSERT_NE(track, 0u);
    // The product is about 58.18 s.
    EXPECT_NEAR(audio.clipSeconds(track), 60.0 / 66 * 4 * 16, 0.05);
    engine::VoiceId v = audio.play(track, 0.7f, true);
    ASSERT_NE(v, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the mixer decodes
    EXPECT_TRUE(audio.isPlaying(v));
    audio.pause(v);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.resume(v);
    EXPECT_TRUE(audio.isPlaying(v));
    // Unlike pause on a single voice, pauseAll leaves isPlaying true.
    audio.pauseAll(true);
    EXPECT_TRUE(audio.isPlaying(v)) << "a held voice still counts as playing";
    audio.pauseAll(false);
    // Freed while it plays: the music stops before its bytes go.
    audio.freeClip(track);
    EXPECT_FALSE(audio.isPlaying(v));
    // Gives the mixer time to run on after the free, so that a late use of the track's bytes would
    // show while this test is running.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST_F(AudioTest, StreamedTracksShareTheOneMusicChannel) {
    engine::ClipId a = audio.loadStreamed(menuMusic());
    engine::ClipId b = audio.loadStreamed(menuMusic());
    engine::ClipId effect = audio.loadClip(wav(1.0));
    // Looped, so this track can't end by itself: when it is found silent below, starting the
    // second one replaced it. The effect has to play on through that.
    engine::VoiceId first = audio.play(a, 1, true);
    engine::VoiceId sound = audio.play(effect, 1, false);
    engine::VoiceId second = audio.play(b, 1, true);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_TRUE(audio.isPlaying(sound));
    audio.stop(second);
    EXPECT_FALSE(audio.isPlaying(second));
    EXPECT_EQ(audio.loadStreamed({}), 0u);
    const std::vector<std::uint8_t> garbage(300, 0x5a);
    EXPECT_EQ(audio.loadStreamed(garbage), 0u);
}

TEST(AudioOpenedLater, VoicesAskedForBeforeTheDeviceOpensStartOnceItIs) {
    engine::sdl::SdlAudio audio(engine::sdl::SdlAudio::Open::Later);
    EXPECT_TRUE(audio.device().pending());
    const engine::ClipId effect = audio.loadClip(wav(2.0));
    const engine::ClipId track = audio.loadStreamed(menuMusic());
    ASSERT_TRUE(effect && track);
    // Bad bytes are refused at load time, even with no device open yet.
    EXPECT_EQ(audio.loadClip(std::vector<std::uint8_t>(300, 0x5a)), 0u);
    EXPECT_NEAR(audio.clipSeconds(effect), 2.0, 0.01);
    const engine::VoiceId music = audio.play(track, 0.7f, true);
    const engine::VoiceId sound = audio.play(effect, 1, false);
    const engine::VoiceId held = audio.play(effect, 1, false);
    const engine::VoiceId dropped = audio.play(effect, 1, false);
    audio.pause(held);
    audio.stop(dropped);
    EXPECT_TRUE(audio.isPlaying(music)) << "a waiting voice counts as playing";
    EXPECT_FALSE(audio.isPlaying(held));
    EXPECT_FALSE(audio.isPlaying(dropped));

    audio.device().openInBackground();
    // Each poll calls update before it looks at the state, as a running game would. Pending also
    // ends when opening fails, so ok is checked separately afterwards.
    ASSERT_TRUE(within(5.0, [&] {
        audio.update(0);
        return !audio.device().pending();
    }));
    ASSERT_TRUE(audio.device().ok());
    EXPECT_TRUE(audio.isPlaying(music));
    // Opening may take up to 5 s but the effect lasts 2, so after a slow opening this holds only
    // if the voice started with the device and not at the play call.
    EXPECT_TRUE(audio.isPlaying(sound));
    EXPECT_FALSE(audio.isPlaying(held)) << "paused before the device opened";
    audio.resume(held);
    EXPECT_TRUE(audio.isPlaying(held));
    EXPECT_FALSE(audio.isPlaying(dropped));
    EXPECT_NEAR(audio.clipSeconds(effect), 2.0, 0.01);
}

TEST(AudioOpenedLater, ADeviceNeverOpenedClosesCleanly) {
    // Destroyed with a voice still waiting for a device. There are no expectations here: the test
    // passes if both destructors return without crashing or hanging.
    engine::sdl::SdlAudio never(engine::sdl::SdlAudio::Open::Later);
    never.play(never.loadClip(wav(0.5)), 1, false);
    engine::sdl::SdlAudio opening(engine::sdl::SdlAudio::Open::Later);
    opening.loadStreamed(menuMusic());
    opening.device().openInBackground();  // destroyed while it may still be opening
}

}  // namespace

namespace {

// The mixer is loaded, not linked: a missing library is one log line and no
// functions, and the real one gives every function the backend calls.
TEST(MixerLibrary, AMissingLibraryGivesNoFunctionsAndOneLogLineTheRealOneGivesAll) {
    // Must exist before the failing load, or its log line would be missed.
    testsupport::LogRecorder log;
    engine::sdl::MixerApi missing;
    EXPECT_FALSE(engine::sdl::loadMixerApi(missing, "libno_such_mixer.so.0"));
    EXPECT_EQ(log.count("audio: cannot load the mixer library"), 1);

    engine::sdl::MixerApi api;
    ASSERT_TRUE(engine::sdl::loadMixerApi(api, "libSDL2_mixer-2.0.so.0"));
// HO_MIX_FUNCTIONS applies this macro to each function name in its list, so a function added there
// is checked here too, and a failure prints its name.
#define HO_EXPECT_LOADED(fn) EXPECT_NE(api.fn, nullptr) << #fn;
    HO_MIX_FUNCTIONS(HO_EXPECT_LOADED)
#undef HO_EXPECT_LOADED
    EXPECT_NE(engine::sdl::mixer(), nullptr);
}

}  // namespace
