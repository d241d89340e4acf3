#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "platform/zip/Zip.h"
#include "tests/platform/PlatformTestSupport.h"

using platform::readZipEntry;
using platform::writeZip;
using platform::ZipEntry;
using platform_test::LogRecorder;
using platform_test::TempDir;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kPassword = "UzUHCscgnecT2SWrBc6hng==";

Bytes noise(std::size_t n, unsigned seed = 1) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

void flipBit(const std::string& path, std::uintmax_t offset) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(offset));
    char c = 0;
    f.read(&c, 1);
    c = static_cast<char>(c ^ 0x10);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(&c, 1);
}

// Where the central directory starts, read from the end record of an archive
// without comment.
std::uintmax_t centralDirectoryOffset(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    f.seekg(-22 + 16, std::ios::end);
    unsigned char b[4] = {};
    f.read(reinterpret_cast<char*>(b), 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uintmax_t>(b[3]) << 24);
}

struct RoundTrip {
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool aes;
    bool store;
    std::size_t size;
};

class ZipRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ZipRoundTrip, AnEntryReadsBackWithTheRightPassword) {
    const RoundTrip& c = GetParam();
    TempDir dir;
    const std::string path = dir / "7.zip";
    const Bytes payload = noise(c.size);
    ASSERT_TRUE(writeZip(path,
                         {{"hash.txt", text("abc123"), false}, {"7/bg2.jpg", payload, c.store}},
                         kPassword, c.aes));
    EXPECT_EQ(readZipEntry(path, "7/bg2.jpg", kPassword), payload);
    EXPECT_EQ(readZipEntry(path, "hash.txt", kPassword), text("abc123"));
    // Nothing of the temporary file is left beside the archive.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"7.zip"});
}

INSTANTIATE_TEST_SUITE_P(Entries, ZipRoundTrip,
                         ::testing::Values(RoundTrip{"AesDeflated", true, false, 100000},
                                           RoundTrip{"AesStored", true, true, 100000},
                                           RoundTrip{"AesEmpty", true, false, 0},
                                           RoundTrip{"TraditionalDeflated", false, false, 100000},
                                           RoundTrip{"TraditionalStored", false, true, 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZipWriter, WithoutPasswordWritesPlainEntriesAndReplacesAnOldArchive) {
    TempDir dir;
    const std::string path = dir / "a.zip";
    ASSERT_TRUE(writeZip(path, {{"x", text("old")}}, ""));
    ASSERT_TRUE(writeZip(path, {{"x", text("new")}}, ""));
    EXPECT_EQ(readZipEntry(path, "x", ""), text("new"));
}

TEST(ZipWriter, FailuresGiveFalseAndLeaveNoFile) {
    TempDir dir;
    LogRecorder logs;
    EXPECT_FALSE(writeZip(dir / "missing/folder/a.zip", {{"x", text("1")}}, kPassword));
    EXPECT_FALSE(writeZip(dir / "empty.zip", {}, kPassword));
    EXPECT_TRUE(dir.list().empty());
    EXPECT_EQ(logs.lines.size(), 2u);
}

// Every way an archive can fail to give its entry: nothing comes back, one log
// line says so, and the password never shows in the log.
struct Broken {
    friend void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<std::string(const TempDir&, const std::string& good)> make;  // archive path
    std::string entry = "7/bg2.jpg";
    std::string password = kPassword;
};

class ZipBroken : public ::testing::TestWithParam<Broken> {};

std::string copyOf(const TempDir& dir, const std::string& good, const std::string& name) {
    std::filesystem::copy_file(good, dir / name);
    return dir / name;
}

TEST_P(ZipBroken, GivesNothingAndLogsOneLine) {
    const Broken& c = GetParam();
    TempDir dir;
    const std::string good = dir / "good.zip";
    ASSERT_TRUE(writeZip(good, {{"7/data.json", text("{}")}, {"7/bg2.jpg", noise(200000), true}},
                         kPassword));
    const std::string path = c.make(dir, good);
    LogRecorder logs;
    EXPECT_EQ(readZipEntry(path, c.entry, c.password), std::nullopt);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("zip:"), std::string::npos);
    EXPECT_EQ(logs.lines[0].find(c.password.empty() ? "\x01" : c.password), std::string::npos);
}

const auto asIs = [](const TempDir&, const std::string& good) { return good; };

INSTANTIATE_TEST_SUITE_P(
    Cases, ZipBroken,
    ::testing::Values(
        Broken{"WrongPassword", asIs, "7/bg2.jpg", "UzUHCscgnecT2SWrBc6hnG=="},
        Broken{"NoPassword", asIs, "7/bg2.jpg", ""}, Broken{"MissingEntry", asIs, "7/f-1.jpg"},
        Broken{"MissingArchive", [](const TempDir& d, const std::string&) { return d / "9.zip"; }},
        Broken{"NotAnArchive",
               [](const TempDir& d, const std::string&) {
                   platform_test::writeText(d / "junk.zip", std::string(5000, 'j'));
                   return d / "junk.zip";
               }},
        Broken{"TruncatedArchive",
               [](const TempDir& d, const std::string& good) {
                   const std::string p = copyOf(d, good, "cut.zip");
                   std::filesystem::resize_file(p, std::filesystem::file_size(p) * 6 / 10);
                   return p;
               }},
        Broken{"FlippedBitInAStoredEntry",
               [](const TempDir& d, const std::string& good) {
                   const std::string p = copyOf(d, good, "flip.zip");
                   // The picture fills most of the file; its middle is picture data.
                   flipBit(p, std::filesystem::file_size(p) / 2);
                   return p;
               }},
        Broken{"FlippedBitInTheLastByteOfAStoredEntry",
               [](const TempDir& d, const std::string&) {
                   // A single stored entry: its data ends where the central directory
                   // starts, less the 10-byte authentication code of AES entries.
                   const std::string p = d / "last.zip";
                   writeZip(p, {{"7/bg2.jpg", noise(5000), true}}, kPassword);
                   flipBit(p, centralDirectoryOffset(p) - 10 - 1);
                   return p;
               }},
        Broken{"FlippedBitInADeflatedEntry",
               [](const TempDir& d, const std::string&) {
                   const std::string p = d / "deflated.zip";
                   writeZip(p, {{"7/bg2.jpg", Bytes(300000, 7)}, {"pad", noise(1000)}}, kPassword);
                   flipBit(p, 200);
                   return p;
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZipReader, AnEntryOver64MiBGivesNothing) {
    TempDir dir;
    const std::string path = dir / "big.zip";
    ASSERT_TRUE(writeZip(
        path, {{"big", Bytes(platform::kMaxZipEntryBytes + 1, 0)}, {"fits", Bytes(1000, 1)}}, ""));
    LogRecorder logs;
    EXPECT_EQ(readZipEntry(path, "big", ""), std::nullopt);
    EXPECT_TRUE(logs.contains("larger than 64 MiB"));
    EXPECT_EQ(readZipEntry(path, "fits", ""), Bytes(1000, 1));
}

}  // namespace
