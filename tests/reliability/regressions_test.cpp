// Inputs that once hung, crashed or exhausted the game, each with the smallest
// fixture that shows it. Every row must end quickly, with one clear log line
// and an empty result; the sanitizer build also fails on any leak they cause.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/ui/Graphic.h"
#include "game/core/DataLevel.h"
#include "platform/crypto/Crypto.h"
#include "platform/image/Image.h"
#include "platform/image/Pictures.h"
#include "platform/settings/Settings.h"
#include "platform/zip/Zip.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/app_run_game.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform_test::LogRecorder;
using platform_test::TempDir;

// Taken from default-constructed settings, so the tests write their archives and open the shipped
// level 1 archive with one password. If the default passphrase changes and that archive does not,
// jpegDeclaring can no longer read its picture.
const std::string kPassword = platform::archivePassword(platform::Settings{}.archivePassphrase);

// A file that cannot be opened gives an empty vector, not an error.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG keeps its numbers with the high byte first: 20000 is written as 00 00 4e 20. Nothing is
// checked here, so at + 4 must not pass the end of b.
void putBig32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
// ZIP keeps its numbers with the low byte first: 99 is written as 63 00 00 00. The same bound on
// at holds as for putBig32.
void putLittle32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An 8 x 8 PNG written by the game's own writer.
Bytes smallPng() {
    TempDir dir;
    platform::Image image;
    image.width = image.height = 8;
    // Four bytes per pixel, so 256 bytes in all; the buffer has to match the width and height set
    // above.
    image.rgba.assign(8 * 8 * 4, 200);
    EXPECT_TRUE(platform::savePng(image, dir / "p.png"));
    return readBytes(dir / "p.png");
}

// Width and height stand at 16 and 20, after the 8-byte signature, the 4-byte chunk length and the
// 4-byte chunk type. Only these fields change: the checksum and the pixel data remain those of the
// 8 x 8 picture, so a declared size that passes the limits still has no matching data behind it.
Bytes pngDeclaring(std::uint32_t w, std::uint32_t h) {
    Bytes png = smallPng();
    putBig32(png, 16, w);
    putBig32(png, 20, h);
    return png;
}

// A chunk right after the header whose length runs far past the end.
Bytes pngWithBrokenBackgroundChunk() {
    // The header chunk ends at byte 33: 8 of signature, 4 of length, 4 of type, 13 of data and 4
    // of checksum. The new chunk claims 0x7ffffff0 bytes, a length still legal in PNG, so a reader
    // must compare it with what is left of the file.
    Bytes png = smallPng();
    const Bytes chunk{0x7f, 0xff, 0xff, 0xf0, 'b', 'K', 'G', 'D', 0, 0, 0, 0, 0, 0};
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// A generated level's smallest kind of picture, with the frame header changed.
Bytes jpegDeclaring(std::uint16_t w, std::uint16_t h) {
    auto jpeg = platform::readZipEntry(std::string(HO_TEST_RESOURCES_DIR) + "/levels/1.zip",
                                       "1/f-1.jpg", kPassword);
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the empty result then stops the test at its own check.
    EXPECT_TRUE(jpeg);
    if (!jpeg) return {};
    // Starts after the two-byte start marker and looks for a baseline (ff c0) or progressive (ff
    // c2) frame header. Height stands at +5 and width at +7, high byte first, so 60000 becomes ea
    // 60. Writing the bound as i + 9 keeps i + 8 inside the data and cannot wrap around on a very
    // short file.
    for (std::size_t i = 2; i + 9 < jpeg->size(); ++i) {
        if ((*jpeg)[i] == 0xff && ((*jpeg)[i + 1] == 0xc0 || (*jpeg)[i + 1] == 0xc2)) {
            (*jpeg)[i + 5] = std::uint8_t(h >> 8);
            (*jpeg)[i + 6] = std::uint8_t(h);
            (*jpeg)[i + 7] = std::uint8_t(w >> 8);
            (*jpeg)[i + 8] = std::uint8_t(w);
            break;
        }
    }
    return *jpeg;
}

// The bytes are built by a function so that the work, and any failure in it, falls inside the
// running test and not in the registration of the rows.
struct PictureCase {
    const char* name;
    std::function<Bytes()> make;
    const char* line;
};
// GoogleTest finds this by argument type and prints the row's name instead of a dump of the
// object's bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureRegression : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureRegression, IsRefusedWithOneLine) {
    const PictureCase& c = GetParam();
    const Bytes bytes = c.make();
    ASSERT_FALSE(bytes.empty());
    // Made after the picture, so that only lines logged by the decoding are counted.
    LogRecorder logs;
    EXPECT_FALSE(platform::decodeImage(bytes));
    EXPECT_EQ(logs.lines().size(), 1u) << ::testing::PrintToString(logs.lines());
    EXPECT_EQ(logs.count(c.line), 1) << ::testing::PrintToString(logs.lines());
}

// The sizes pick which limit answers. 20000 and 60000 break the limit on a side, while 4096 x 4096
// just meets it and so reaches the pixel budget. The row names become part of the test names and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Found, PictureRegression,
    ::testing::Values(PictureCase{"PngWithABrokenChunkLength", pngWithBrokenBackgroundChunk,
                                  "image: cannot decode"},
                      PictureCase{"Jpeg60000Square", [] { return jpegDeclaring(60000, 60000); },
                                  "more than 4096 pixels on a side"},
                      PictureCase{"Png20000Square", [] { return pngDeclaring(20000, 20000); },
                                  "more than 4096 pixels on a side"},
                      PictureCase{"PngBeyondTheLevelBudget",
                                  [] { return pngDeclaring(4096, 4096); },
                                  "beyond the pixel budget"},
                      PictureCase{"TruncatedPng",
                                  [] {
                                      Bytes png = smallPng();
                                      png.resize(png.size() / 2);
                                      return png;
                                  },
                                  "image: cannot decode"}),
    [](const auto& row) { return std::string(row.param.name); });

// One picture is 8388608 pixels and passes. A second would bring the sum to 16777216, the size at
// which a single 4096 x 4096 picture is refused, hence seven refusals out of eight. The first
// one's share stays taken although its data turns out to be broken.
TEST(PictureRegression, SeveralLargeHeadersInOneLevelShareOneBudget) {
    // Each fits a level alone; together they are four times what one may hold.
    const std::vector<std::optional<Bytes>> pictures(8, pngDeclaring(4096, 2048));
    LogRecorder logs;
    const auto images = platform::decodeImages(pictures);
    EXPECT_EQ(logs.count("beyond the pixel budget"), 7) << ::testing::PrintToString(logs.lines());
    for (const auto& image : images) EXPECT_FALSE(image);  // their data is broken too
}

TEST(PictureRegression, ABrokenPictureInALevelLeavesTheOthers) {
    TempDir dir;
    const Bytes good = smallPng();
    // The broken picture stands between two good ones, so the last check shows that reading goes
    // on after a failure.
    ASSERT_TRUE(platform::writeZip(dir / "7.zip",
                                   {{"7/a.png", good, true},
                                    {"7/bad.png", pngWithBrokenBackgroundChunk(), true},
                                    {"7/b.png", good, true}},
                                   kPassword));
    LogRecorder logs;
    const auto images =
        platform::readZipPictures(dir / "7.zip", {"7/a.png", "7/bad.png", "7/b.png"}, kPassword);
    // Results come in the order of the names asked for, with an empty slot for a refused picture.
    // The size must be certain before the slots are indexed.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_TRUE(images[0] && images[0]->width == 8);
    EXPECT_FALSE(images[1]);
    EXPECT_TRUE(images[2] && images[2]->width == 8);
    EXPECT_EQ(logs.lines().size(), 1u);
}

// ---------------------------------------------------------------- text

TEST(TextRegression, AHugeTitleIsCutAndItsPictureBounded) {
    LogRecorder logs;
    engine::Text text;
    text.setText(std::string(10 << 20, 'W'));
    EXPECT_EQ(text.text().size(), engine::Text::kMaxLength);
    EXPECT_EQ(logs.count("text: cut a text of 10485760 bytes to 1024"), 1);
    // Cut at a character boundary: no half of a two-byte letter is left.
    std::string accented;
    while (accented.size() < 2000) accented += "\xc3\xa9";
    // The leading x puts each two-byte letter at an odd offset, so the 1024-byte limit falls in
    // the middle of one. That letter is dropped whole, leaving 1 + 511 * 2 = 1023 bytes.
    text.setText("x" + accented);
    EXPECT_EQ(text.text().size(), engine::Text::kMaxLength - 1);

    engine::HeadlessText raster;
    engine::TextStyle wide;
    wide.pixelSize = 24;
    // Drops the lines of the two cuts above, so that the count below covers the rasterizer alone.
    logs.clear();
    EXPECT_TRUE(raster.render(std::string(engine::Text::kMaxLength, 'W'), wide).rgba.empty());
    EXPECT_EQ(logs.count("too large"), 1);
}

// ---------------------------------------------------------------- level descriptions

std::string items(std::size_t n) {
    // For n = 2 this gives [{"x":1,"y":1},{"x":1,"y":1}], and for 0 an empty list.
    std::string list = "[";
    for (std::size_t i = 0; i < n; ++i) list += (i ? "," : "") + std::string(R"({"x":1,"y":1})");
    return list + "]";
}

TEST(LevelDescriptionRegression, RefusesWhatCouldHangOrNeverBeWon) {
    // Each text is meant to meet one limit only: 5000 items take about 70000 bytes, well below the
    // 262144 allowed, so the item count is what refuses them. 1e39 is a valid double but too large
    // for a float, and 3e9 is above 2147483647. The row with z shows that numbers under keys other
    // than x and y are checked as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"imgPos":)" + items(5000) + "}", "imgPos lists 5000 items, more than 200"},
        {R"({"btnSize":)" + items(1000) + "}", "btnSize lists 1000 items"},
        {R"({"levelName":")" + std::string(300 << 10, 'W') + R"("})", "more than 262144"},
        {R"({"imgSize":[{"x":1e39,"y":1}]})", "a number out of range"},
        {R"({"imgPos":[{"x":-5,"y":1}]})", "imgPos[0] is negative"},
        {R"({"btnSize":[{"x":1,"y":1e-40}]})", "btnSize[0] is negative, not finite or too small"},
        {R"({"index":1e300})", "a number out of range"},
        {R"({"index":3e9})", "a number out of range"},
        {R"({"index":2.5})", "not a whole number"},
        {R"({"imgPos":[{"x":1,"y":1,"z":-1e300}]})", "a number out of range"},
        {R"({"imgPos":[[[[[[[[[[1]]]]]]]]]]})", "nested too deeply"},
    };
    // A new recorder for each row keeps the count of one line per refusal exact. Messages show
    // only the first 80 characters, since one text is 300 KiB long.
    for (const auto& [text, line] : cases) {
        LogRecorder logs;
        EXPECT_FALSE(game::parseDataLevel(text)) << text.substr(0, 80);
        EXPECT_EQ(logs.lines().size(), 1u) << text.substr(0, 80);
        EXPECT_EQ(logs.count(line), 1)
            << text.substr(0, 80) << ": " << ::testing::PrintToString(logs.lines());
    }
    // The limits leave room for real levels: zero positions, 200 items.
    EXPECT_TRUE(
        game::parseDataLevel(R"({"imgPos":)" + items(200) + R"(,"btnPos":[{"x":0,"y":0}]})"));
}

// ---------------------------------------------------------------- archives

// One stored, unencrypted entry; the offsets of its size fields.
struct PlainArchive {
    Bytes bytes;
    // The local header of the single entry opens the file, so local stays 0; central is found by
    // plainArchive.
    std::size_t local = 0, central = 0;
};

PlainArchive plainArchive(const TempDir& dir, const Bytes& content) {
    EXPECT_TRUE(platform::writeZip(dir / "src.zip", {{"a.txt", content, true}}, ""));
    PlainArchive a{readBytes(dir / "src.zip")};
    // Looks for the signature of a central directory record. With one entry there is one such
    // record, and the contents used here, all z, cannot imitate it.
    for (std::size_t i = 0; i + 4 < a.bytes.size(); ++i)
        if (std::memcmp(&a.bytes[i], "PK\1\2", 4) == 0) a.central = i;
    return a;
}

TEST(ZipRegression, ReasonsSayWhatHappened) {
    TempDir dir;
    const Bytes content(100, 'z');
    struct Case {
        const char* name;
        std::function<void(PlainArchive&)> damage;
        const char* reason;
    };
    // Every field is changed in both the local header and the central record, so that the two
    // copies agree and the reader cannot answer with a mismatch between them. Flags stand at +6
    // and +8, the uncompressed size at +22 and +24.
    const std::vector<Case> cases = {
        {"longer than declared",
         [](PlainArchive& a) {
             // One less than the 100 bytes the entry really holds.
             putLittle32(a.bytes, a.local + 22, 99);
             putLittle32(a.bytes, a.central + 24, 99);
         },
         "entry is longer than its recorded size"},
        {"unsupported encryption",
         [](PlainArchive& a) {
             a.bytes[a.local + 6] |= 0x41;  // encrypted, with strong encryption
             a.bytes[a.central + 8] |= 0x41;
         },
         "unsupported encryption method"},
        {"4 GiB size field",
         [](PlainArchive& a) {
             // In ZIP this value says that the real size is given in a ZIP64 extra field.
             putLittle32(a.bytes, a.local + 22, 0xffffffffu);
             putLittle32(a.bytes, a.central + 24, 0xffffffffu);
         },
         "the archive's directory is damaged"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the damage is done in place.
        PlainArchive a = plainArchive(dir, content);
        c.damage(a);
        const std::string path = dir / "damaged.zip";
        platform_test::writeText(path, std::string(a.bytes.begin(), a.bytes.end()));
        LogRecorder logs;
        EXPECT_FALSE(platform::readZipEntry(path, "a.txt", "")) << c.name;
        EXPECT_FALSE(platform::readZipEntry(path, "a.txt", kPassword)) << c.name;
        // Two reads, without and with a password, must each give the same reason.
        EXPECT_EQ(logs.count(c.reason), 2)
            << c.name << ": " << ::testing::PrintToString(logs.lines());
        // These are general system texts, which would hide the real reason.
        EXPECT_EQ(logs.count("No error"), 0) << c.name;
        EXPECT_EQ(logs.count("No such file"), 0) << c.name;
    }
}

TEST(ZipRegression, ALevelOfHugeEntriesIsReadOnlyUpToTheBatchLimit) {
    TempDir dir;
    // One byte under the limit for a single entry, so that only the limit on the sum can refuse
    // one.
    const Bytes zeros(platform::kMaxZipEntryBytes - 1, 0);  // deflates to almost nothing
    ASSERT_TRUE(platform::writeZip(dir / "7.zip",
                                   {{"7/a", zeros, false},
                                    {"7/b", zeros, false},
                                    {"7/c", zeros, false},
                                    {"7/small", {'x'}, false}},
                                   kPassword));
    LogRecorder logs;
    const auto got = platform::readZipEntries(dir / "7.zip", {"7/a", "7/b", "7/c"}, kPassword);
    // Two entries fit and the third does not; which of them is left out is not checked.
    EXPECT_EQ(std::count(got.begin(), got.end(), std::nullopt), 1);
    EXPECT_EQ(logs.count("the entries read together are larger than 32 MiB"), 1);
    // The sum starts again with each call, so the same archive can still be read afterwards.
    EXPECT_EQ(platform::readZipEntries(dir / "7.zip", {"7/small"}, kPassword)[0], Bytes{'x'});
}

TEST(ZipRegression, AMissingDescriptionGivesOneLineNotAJsonError) {
    TempDir dir;
    ASSERT_TRUE(platform::writeZip(dir / "7.zip", {{"7/other.txt", {'x'}, false}}, kPassword));
    LogRecorder logs;
    const auto bytes = platform::readZipEntry(dir / "7.zip", "7/data.json", kPassword);
    // Missing bytes are handed on as an empty text. The parser has to refuse it without a line of
    // its own, as the archive reader has already logged the one allowed.
    EXPECT_FALSE(game::parseDataLevel(bytes ? std::string(bytes->begin(), bytes->end()) : ""));
    EXPECT_EQ(logs.lines().size(), 1u) << ::testing::PrintToString(logs.lines());
    EXPECT_EQ(logs.count("the archive has no such entry"), 1);
}

// ---------------------------------------------------------------- automation

class AutomationRegression : public ::testing::Test {
  protected:
    // Returns the full path, so that a row can write its input and name it on the command line in
    // one expression.
    std::string file(const std::string& name, const std::string& text) {
        platform_test::writeText(dir / name, text);
        return dir / name;
    }
    TempDir dir;
};

TEST_F(AutomationRegression, BadInputExitsWithStatusTwoAndAPrintableMessage) {
    std::filesystem::create_directories(dir / "folder");
    const std::string binary = "quit\n\x01\x02\x1b[31m\x7f\xff stuff\n";
    // Number parsers of the C library accept nan, inf and 0x10, so the script reader has to refuse
    // them itself. /dev/zero never ends, so its size limit must hold without reading to the end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--script " + file("nan.txt", "wait nan\n"), "line 1: wait needs seconds"},
        {"--script " + file("hex.txt", "wait 0x10\n"), "line 1: wait needs seconds"},
        {"--script " + file("inf.txt", "wait inf\n"), "line 1: wait needs seconds"},
        {"--script " + file("tap.txt", "tap-at 1e300 5\n"), "line 1: tap-at needs X Y"},
        {"--script " + file("bin.txt", binary), "line 2: unknown step: ??"},
        {"--seconds nan", "bad value for --seconds: nan"},
        {"--settings " + (dir / "folder"), "is a folder"},
        {"--settings " + file("s.json", R"({"archivePassphrase": ""})"),
         "archivePassphrase is empty"},
        // Endless or huge files named on the command line are refused unread.
        {"--script /dev/zero", "/dev/zero is larger than 1048576 bytes"},
        {"--settings /dev/zero", "settings file /dev/zero is larger than 1 MiB"},
        {"--settings " + file("deep.json", std::string(10 << 20, '[')), "is larger than 1 MiB"},
        {"--script " + file("long.txt", std::string(2 << 20, '\n') + "quit\n"),
         "is larger than 1048576 bytes"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = testsupport::runGameBinary("--headless --frames 1 --data-dir " +
                                                  (dir / "data") + " " + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
        // Read as unsigned, so that bytes from 0x80 up count as large values and not as negative
        // ones. Newline is the only control character let through.
        for (const unsigned char c : r.output)
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << args << ": byte " << int(c);
    }
}

// ---------------------------------------------------------------- planted store values

TEST(StoreRegression, PlantedValuesOutsideTheirRangeReadAsTheNearestValidOne) {
    TempDir dir;
    const std::string data = dir / "data";
    // This first run creates the store and its kv table, which the insert below needs.
    ASSERT_EQ(testsupport::runGameBinary("--headless --frames 1 --data-dir " + data).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/store.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO kv VALUES('countHints', 0, -5),"
                           "('level_1_score', 0, 1000000000000000000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the game starts, so that the test holds no connection to the store while the
    // game uses it.
    sqlite3_close(db);
    // The level reads the hint count when it starts and the best time on a win.
    const auto r = testsupport::runGameBinary(
        "--headless --level 1 --autoplay --seconds 60 "
        "--data-dir " +
        data);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("store: countHints holds -5, outside 0 to 999; read as 0"),
              std::string::npos)
        << r.output;
    // Not its low 32 bits (-1486618624), which would have read as a 3-star time.
    EXPECT_NE(r.output.find("store: level_1_score holds 1000000000000000000, beyond a 32-bit "
                            "integer; read as 2147483647"),
              std::string::npos)
        << r.output;
    // The score is limited twice: first to what a 32-bit integer holds, then, from that result, to
    // the range of the level's time. That is why this line names 2147483647 and not the planted
    // number.
    EXPECT_NE(r.output.find("store: level_1_score holds 2147483647, outside 0 to 135; read as 135"),
              std::string::npos)
        << r.output;
}

}  // namespace
