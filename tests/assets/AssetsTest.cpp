// The generated sounds and UI pictures are in the resources folder after the
// build, in the formats the game loads.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace {

namespace fs = std::filesystem;

// Needs HO_RESOURCES in the environment: getenv gives a null pointer for an unset variable, and a
// path cannot be made from that.
fs::path resources() {
    return std::getenv("HO_RESOURCES");
}

// A missing file and a failed read both give an empty vector, so callers need only check for
// emptiness.
std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec) return {};
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(p, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    return in ? bytes : std::vector<std::uint8_t>{};
}

struct Entry {
    std::string file;
    int width, height;
};

// Reads the rows of the catalogue's table that have the form | name.png | 64x32 | text |; the
// heading, the rule below it and all other text fail the match and are passed over. A missing file
// gives an empty list.
std::vector<Entry> catalogue() {
    std::ifstream in(fs::path(std::getenv("HO_SOURCE_DIR")) / "tools/assets/art/CATALOGUE.md");
    const std::regex row(R"(^\| (\S+\.png) \| (\d+)x(\d+) \| .+ \|$)");
    std::vector<Entry> out;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, row)) out.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
    return out;
}

TEST(UiArt, EveryCataloguedPictureDecodesAtItsSizeAndIsNotBlank) {
    const std::vector<Entry> all = catalogue();
    // Without this bound an empty catalogue would let the loop below pass with nothing checked.
    ASSERT_GT(all.size(), 50u) << "catalogue missing or unreadable";
    for (const Entry& e : all) {
        SCOPED_TRACE(e.file);
        const std::vector<std::uint8_t> bytes = readAll(resources() / "ui" / e.file);
        ASSERT_FALSE(bytes.empty());
        const std::optional<platform::Image> img = platform::decodeImage(bytes);
        ASSERT_TRUE(img.has_value());
        EXPECT_EQ(img->width, e.width);
        EXPECT_EQ(img->height, e.height);
        int opaque = 0, clear = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits the
        // alpha values alone.
        for (std::size_t i = 3; i < img->rgba.size(); i += 4) {
            // In the sum checked below, a pixel with alpha over 200 counts twice and any other
            // that is not fully clear counts once. It must exceed a twentieth of the pixel count:
            // for 100 x 100 pixels that is 500, which 251 strongly opaque pixels reach with 502.
            opaque += img->rgba[i] > 200;
            clear += img->rgba[i] == 0;
        }
        // Something is drawn, and the shapes sit inside their margins.
        EXPECT_GT(opaque + (img->rgba.size() / 4 - clear), img->rgba.size() / 4 / 20);
        // Backdrops fill their whole picture; every other shape keeps a margin.
        if (e.file.find("backdrop") == std::string::npos) {
            EXPECT_EQ(img->pixel(0, 0)[3] < 40, true) << "corner should be (nearly) clear";
        }
    }
}

TEST(UiArt, TheFolderHoldsOnlyCataloguedPictures) {
    // The reverse of the test above: that one finds a file for each row, this one a row for each
    // file. The names listed here are looked up in the catalogue only, since the other test
    // already opens what it lists.
    std::set<std::string> listed;
    for (const Entry& e : catalogue()) listed.insert(e.file);
    for (const char* needed : {"btnPause1.png", "btnPause2.png", "btnPlay1.png", "btnPlay2.png",
                               "btnHint1.png", "btnHint2.png", "btnHintAdd1.png", "btnHintAdd2.png",
                               "flag_en.png", "flag_zh.png", "lock.png"})
        EXPECT_TRUE(listed.count(needed)) << needed;
    for (const auto& f : fs::directory_iterator(resources() / "ui"))
        EXPECT_TRUE(listed.count(f.path().filename().string())) << f.path();
}

struct Sound {
    const char* name;
    int rate;
    double minSeconds, maxSeconds;
    // Also picks the file extension and the decoder, and turns on the loop-point check.
    bool loops;  // music: Ogg Vorbis, played looping; else a short WAV
};

void PrintTo(const Sound& s, std::ostream* os) {
    *os << s.name;
}

// Samples of several channels would be interleaved here, so dividing their count by the rate gives
// seconds for mono sound only.
struct Pcm {
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;
};

// A WAV file's samples, as SDL reads them; nothing unless it is 16-bit.
std::optional<Pcm> readWav(const fs::path& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &len)) return std::nullopt;
    // SDL gives the length in bytes, and a 16-bit sample takes two of them.
    Pcm pcm{spec.freq, spec.channels, std::vector<std::int16_t>(len / 2)};
    std::copy_n(data, len, reinterpret_cast<Uint8*>(pcm.samples.data()));
    SDL_FreeWAV(data);
    // Checked only after SDL_FreeWAV, so the buffer is given back on the refusing path as well.
    if (spec.format != AUDIO_S16LSB) return std::nullopt;
    return pcm;
}

// An Ogg Vorbis file decoded to 16-bit samples.
std::optional<Pcm> readOgg(const fs::path& path) {
    OggVorbis_File vf;
    // After a failed open there is nothing to clear; once it has succeeded, each way out must call
    // ov_clear, which also closes the file.
    if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&vf, -1);
    // The info belongs to the open file, so rate and channels are copied out before ov_clear.
    Pcm pcm{int(info->rate), info->channels, {}};
    char buffer[8192];
    int section = 0;
    // ov_read returns the bytes decoded, 0 at the end and a negative number for damaged data, and
    // may fill only part of the buffer. The arguments 0, 2, 1 ask for little-endian, two-byte,
    // signed samples, hence n / 2 samples a call.
    for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        const auto* p = reinterpret_cast<const std::int16_t*>(buffer);
        pcm.samples.insert(pcm.samples.end(), p, p + n / 2);
    }
    ov_clear(&vf);
    return pcm;
}

fs::path soundFile(const Sound& s) {
    return resources() / "sounds" / (std::string(s.name) + (s.loops ? ".ogg" : ".wav"));
}

class Sounds : public testing::TestWithParam<Sound> {};

TEST_P(Sounds, AreOfTheirFormatLengthAndLevel) {
    const Sound s = GetParam();
    const std::optional<Pcm> pcm = s.loops ? readOgg(soundFile(s)) : readWav(soundFile(s));
    ASSERT_TRUE(pcm) << soundFile(s);
    EXPECT_EQ(pcm->rate, s.rate);
    EXPECT_EQ(pcm->channels, 1);
    // A PCM copy beside the music would be the one the game finds first.
    if (s.loops) {
        EXPECT_FALSE(fs::exists(resources() / "sounds" / (std::string(s.name) + ".wav")));
    }
    const std::vector<std::int16_t>& samples = pcm->samples;
    const std::size_t n = samples.size();
    const double seconds = double(n) / pcm->rate;
    EXPECT_GE(seconds, s.minSeconds);
    EXPECT_LE(seconds, s.maxSeconds);
    int peak = 0;
    // Widened to int first, because the lowest sample, -32768, has no positive counterpart in 16
    // bits.
    for (std::int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
    // Audible and not clipped.
    EXPECT_GT(peak, 32768 * 0.25);
    // With the line above, the peak must lie between 8192 and about 31130 of the 32768 possible.
    EXPECT_LT(peak, 32768 * 0.95);
    // The size is checked first because front() and back() need a sample to look at.
    if (s.loops && n > 2) {
        // Looping joins the last sample to the first: no step (click) there
        // larger than the signal's own sample-to-sample movement.
        const int seam = std::abs(int(samples.front()) - int(samples.back()));
        // The limit comes to about 983 steps of the 16-bit range.
        EXPECT_LT(seam, 32768 * 0.03) << "click at the loop point";
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, Sounds,
    testing::Values(Sound{"music1", 22050, 30, 60, true}, Sound{"music2", 22050, 30, 60, true},
                    Sound{"music3", 22050, 30, 60, true}, Sound{"music4", 22050, 30, 60, true},
                    Sound{"menu_music", 22050, 30, 60, true},
                    Sound{"find_sound", 44100, 0.3, 2, false},
                    Sound{"miss_click", 44100, 0.1, 1, false}, Sound{"lose", 44100, 1, 3.5, false},
                    Sound{"win", 44100, 1, 3.5, false}, Sound{"use_hint", 44100, 0.5, 2, false},
                    Sound{"button", 44100, 0.03, 0.3, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(SoundSet, MusicTracksDifferFromEachOther) {
    // Holds whole file contents, so insert reports false for a track that is a byte-for-byte copy
    // of an earlier one, whatever its name.
    std::set<std::vector<std::uint8_t>> seen;
    for (const char* name : {"music1", "music2", "music3", "music4", "menu_music"})
        EXPECT_TRUE(
            seen.insert(readAll(resources() / "sounds" / (std::string(name) + ".ogg"))).second)
            << name;
}

}  // namespace
