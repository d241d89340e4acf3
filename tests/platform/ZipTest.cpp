/*
 * Checks writeZip and readZipEntry against each other, against libzip and against archives from
 * 7-Zip, and checks that a damaged archive or a wrong request gives nullopt with one log line.
 * Tests write an archive into their own TempDir; the damage cases then change bytes in place,
 * either in the file or in a copy in memory that is written back before reading. The byte offsets
 * in the aes helpers hold only for an archive with one entry and no comment. Two lists of Broken
 * cases feed the same ZipBroken test, and their archives are built when a case runs, not when the
 * list is made.
 */
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"
#include "platform/settings/Settings.h"
#include "platform/zip/Zip.h"
#include "tests/platform/PlatformTestSupport.h"

using platform::readZipEntry;
using platform::writeZip;
using platform::ZipEntry;
using platform_test::LogRecorder;
using platform_test::TempDir;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Derived from the default settings. The writing helpers, the reads and the 7z command line all
// use this one value, so an archive made by one can be opened by another.
const std::string kPassword = platform::archivePassword(platform::Settings{}.archivePassphrase);

// The same size and seed give the same bytes on every platform, since the standard fixes the
// output of mt19937. Random bytes hardly shrink under deflate, so they suit tests where an entry
// must keep its bulk.
Bytes noise(std::size_t n, unsigned seed = 1) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// XOR with 0x10 changes exactly one bit, for example 0x41 becomes 0x51, and the file keeps its
// length. The stream is opened for reading and writing so that the old content stays.
void flipBit(const std::string& path, std::uintmax_t offset) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(offset));
    char c = 0;
    f.read(&c, 1);
    c = static_cast<char>(c ^ 0x10);
    // The read moved the position on by one, and a stream needs a seek between reading and
    // writing, so this goes back to the same byte.
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(&c, 1);
}

// Where the central directory starts, read from the end record of an archive
// without comment.
std::uintmax_t centralDirectoryOffset(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // The end record is 22 bytes long and holds the directory offset at byte 16, so the four bytes
    // wanted start 6 before the end of the file. A comment would push the record forward and make
    // this read the wrong bytes.
    f.seekg(-22 + 16, std::ios::end);
    unsigned char b[4] = {};
    f.read(reinterpret_cast<char*>(b), 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uintmax_t>(b[3]) << 24);
}

// One write-and-read case. The name becomes the end of the test's name, so it must be unique in
// its list and made of letters and digits.
struct RoundTrip {
    // googletest finds this function and prints the case by name; without it a failure would show
    // the raw bytes of the struct.
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool aes;
    bool store;
    std::size_t size;
};

// Ties the test body below to the RoundTrip list; each case gets a fresh temporary folder, so the
// fixed archive name cannot clash.
class ZipRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ZipRoundTrip, AnEntryReadsBackWithTheRightPassword) {
    const RoundTrip& c = GetParam();
    TempDir dir;
    const std::string path = dir / "7.zip";
    const Bytes payload = noise(c.size);
    // A small entry goes in front of the payload, so the read has to find its entry by name and
    // not just take the first one.
    ASSERT_TRUE(writeZip(path,
                         {{"hash.txt", text("abc123"), false}, {"7/bg2.jpg", payload, c.store}},
                         kPassword, c.aes));
    // Comparing the optional with plain bytes also fails on nullopt, so the AesEmpty case demands
    // an empty result and not a missing one.
    EXPECT_EQ(readZipEntry(path, "7/bg2.jpg", kPassword), payload);
    EXPECT_EQ(readZipEntry(path, "hash.txt", kPassword), text("abc123"));
    // Nothing of the temporary file is left beside the archive.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"7.zip"});
}

// Covers both encryption kinds, deflated and stored, with a payload of 100000 bytes, plus an AES
// entry with no data at all.
INSTANTIATE_TEST_SUITE_P(Entries, ZipRoundTrip,
                         ::testing::Values(RoundTrip{"AesDeflated", true, false, 100000},
                                           RoundTrip{"AesStored", true, true, 100000},
                                           RoundTrip{"AesEmpty", true, false, 0},
                                           RoundTrip{"TraditionalDeflated", false, false, 100000},
                                           RoundTrip{"TraditionalStored", false, true, 100000}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(ZipWriter, WithoutPasswordWritesPlainEntriesAndReplacesAnOldArchive) {
    TempDir dir;
    const std::string path = dir / "a.zip";
    ASSERT_TRUE(writeZip(path, {{"x", text("old")}}, ""));
    // The second write goes to the path of an existing archive; reading "new" afterwards shows
    // that the old entry was neither kept nor found first.
    ASSERT_TRUE(writeZip(path, {{"x", text("new")}}, ""));
    EXPECT_EQ(readZipEntry(path, "x", ""), text("new"));
}

TEST(ZipWriter, FailuresGiveFalseAndLeaveNoFile) {
    TempDir dir;
    LogRecorder logs;
    // The parent folder does not exist here, and the next call has no entries. Both must return
    // false, and the two log lines expected below cover both calls.
    EXPECT_FALSE(writeZip(dir / "missing/folder/a.zip", {{"x", text("1")}}, kPassword));
    EXPECT_FALSE(writeZip(dir / "empty.zip", {}, kPassword));
    EXPECT_TRUE(dir.list().empty());
    EXPECT_EQ(logs.lines().size(), 2u);
}

// Every way an archive can fail to give its entry: nothing comes back, one log
// line says so, and the password never shows in the log.
struct Broken {
    friend void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Gets the case's folder and the path of an intact archive, and returns the path to read. It
    // may ignore the intact archive and write its own.
    std::function<std::string(const TempDir&, const std::string& good)> make;  // archive path
    // The defaults ask for an entry that the intact archive holds, with the right password, so a
    // case that sets neither can fail only because of its archive.
    std::string entry = "7/bg2.jpg";
    std::string password = kPassword;
};

class ZipBroken : public ::testing::TestWithParam<Broken> {};

// Damage is done to a copy under another name, and the copy's path is returned for the case to
// edit.
std::string copyOf(const TempDir& dir, const std::string& good, const std::string& name) {
    std::filesystem::copy_file(good, dir / name);
    return dir / name;
}

TEST_P(ZipBroken, GivesNothingAndLogsOneLine) {
    const Broken& c = GetParam();
    TempDir dir;
    const std::string good = dir / "good.zip";
    // The picture is stored noise, so about 200000 bytes of the file are its data. The cases that
    // cut the file or flip its middle byte rely on that.
    ASSERT_TRUE(writeZip(good, {{"7/data.json", text("{}")}, {"7/bg2.jpg", noise(200000), true}},
                         kPassword));
    const std::string path = c.make(dir, good);
    // Recording starts only after the archives are made, so the single line expected below has to
    // come from the read.
    LogRecorder logs;
    EXPECT_EQ(readZipEntry(path, c.entry, c.password), std::nullopt);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("zip:"), std::string::npos);
    // Searching for an empty string would succeed at position 0, so the case without a password
    // looks for a control character that no log line should hold.
    EXPECT_EQ(logs.lines()[0].find(c.password.empty() ? "\x01" : c.password), std::string::npos);
}

// For cases where the archive stays intact and only the requested entry or the password is wrong.
const auto asIs = [](const TempDir&, const std::string& good) { return good; };

INSTANTIATE_TEST_SUITE_P(
    Cases, ZipBroken,
    ::testing::Values(
        Broken{"WrongPassword", asIs, "7/bg2.jpg", "UzJDJupqfkiQ9HCgFp3swI=="},
        Broken{"NoPassword", asIs, "7/bg2.jpg", ""}, Broken{"MissingEntry", asIs, "7/f-1.jpg"},
        Broken{"MissingArchive", [](const TempDir& d, const std::string&) { return d / "9.zip"; }},
        Broken{"NotAnArchive",
               [](const TempDir& d, const std::string&) {
                   // One repeated letter contains no zip signature anywhere, so no end record can
                   // be found.
                   platform_test::writeText(d / "junk.zip", std::string(5000, 'j'));
                   return d / "junk.zip";
               }},
        Broken{"TruncatedArchive",
               [](const TempDir& d, const std::string& good) {
                   const std::string p = copyOf(d, good, "cut.zip");
                   // Keeps the first six tenths, which cuts off the central directory and the end
                   // record at the tail while the local headers at the front stay.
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
                   // 5000 bytes are 312 AES blocks of 16 and 8 bytes more, so the byte flipped
                   // next lies in an incomplete last block.
                   writeZip(p, {{"7/bg2.jpg", noise(5000), true}}, kPassword);
                   flipBit(p, centralDirectoryOffset(p) - 10 - 1);
                   return p;
               }},
        Broken{"FlippedBitInADeflatedEntry",
               [](const TempDir& d, const std::string&) {
                   const std::string p = d / "deflated.zip";
                   writeZip(p, {{"7/bg2.jpg", Bytes(300000, 7)}, {"pad", noise(1000)}}, kPassword);
                   // Deflate shrinks data by about 1032 to 1 at best, so the 300000 equal bytes
                   // still take at least 290. Offset 200 is past the local header, the salt and
                   // the verifier, and therefore within the compressed data.
                   flipBit(p, 200);
                   return p;
               }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(ZipReader, AnEntryOverTheLimitGivesNothing) {
    TempDir dir;
    const std::string path = dir / "big.zip";
    // One byte over the limit, written without a password so that only the size can be the reason
    // to refuse it. The zeros deflate to very little, so the size of the archive file gives no
    // hint.
    ASSERT_TRUE(writeZip(
        path, {{"big", Bytes(platform::kMaxZipEntryBytes + 1, 0)}, {"fits", Bytes(1000, 1)}}, ""));
    LogRecorder logs;
    EXPECT_EQ(readZipEntry(path, "big", ""), std::nullopt);
    EXPECT_TRUE(logs.contains("larger than 16 MiB"));
    // The entry beside the oversized one still reads, so the limit applies to the entry asked for
    // and not to the archive.
    EXPECT_EQ(readZipEntry(path, "fits", ""), Bytes(1000, 1));
}

// Stored AES entries are decrypted by our own code rather than libzip's; these
// pin it to libzip's output and to the format's checks.
namespace aes {

// Lowest byte first: 78 56 34 12 gives 0x12345678. Only the top byte needs the cast, because
// shifting a value of 0x80 or more by 24 would not fit a signed int.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The reverse of le32; it overwrites four bytes in place, so at + 4 must not pass the end of the
// buffer.
void putLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The conversion goes through iterators and not a C string, so zero bytes inside an archive
// survive; writeFile does the same the other way.
Bytes readFile(const std::string& path) {
    const std::string s = platform_test::readText(path);
    return Bytes(s.begin(), s.end());
}

void writeFile(const std::string& path, const Bytes& b) {
    platform_test::writeText(path, std::string(b.begin(), b.end()));
}

// Where the parts of the only entry of an archive lie.
struct Layout {
    std::size_t data;     // salt, verifier, ciphertext, authentication code
    std::size_t central;  // its central directory record
};

// Expects the only entry's local header at offset 0: 30 fixed bytes, then the name and the extra
// field, whose lengths stand at 26 and 28. With a 9-byte name and an 11-byte AES field the data
// starts at 50. The end record must be the last 22 bytes.
Layout layoutOf(const Bytes& b) {
    const std::size_t nameBytes = b[26] | (b[27] << 8), extraBytes = b[28] | (b[29] << 8);
    return {30 + nameBytes + extraBytes, le32(b, b.size() - 22 + 16)};
}

// Rewrites the recorded CRC and sizes of the only entry, in the local header and
// the central directory alike.
void setRecorded(Bytes& b, std::uint32_t crc, std::uint32_t packed, std::uint32_t size) {
    const Layout l = layoutOf(b);
    // CRC, compressed size and size stand in a row in both records, from byte 14 in the local
    // header and from byte 16 in the central one. Both are changed so that the two still agree and
    // only the recorded value itself is wrong.
    for (const std::size_t at : {std::size_t{14}, l.central + 16}) {
        putLe32(b, at, crc);
        putLe32(b, at + 4, packed);
        putLe32(b, at + 8, size);
    }
}

// libzip writes AE-2 (recording the CRC anyway, except for entries under 20
// bytes); AE-1 differs in the version number of the AES extra field and always
// records the CRC.
void makeAe1(Bytes& b, const Bytes& payload) {
    // The AES extra field as stored: its id, a length of 7, version 2 and the vendor letters. The
    // byte at index 4 is the version that gets changed.
    const Bytes tag = {0x01, 0x99, 0x07, 0x00, 0x02, 0x00, 'A', 'E'};
    int found = 0;
    // The search restarts at the match just edited. Since the version there is now 1, the pattern
    // no longer fits at that place and the search moves on, so the loop ends.
    for (auto it = b.begin(); (it = std::search(it, b.end(), tag.begin(), tag.end())) != b.end();
         ++found)
        *(it + 4) = 0x01;
    EXPECT_EQ(found, 2);  // local header and central directory
    const Layout l = layoutOf(b);
    // An AE-1 reader checks the CRC, so the real one is put in; the sizes are written back as they
    // were. The authentication code covers only the ciphertext and stays valid.
    setRecorded(b, static_cast<std::uint32_t>(crc32_z(0, payload.data(), payload.size())),
                le32(b, l.central + 20), le32(b, l.central + 24));
}

// An archive of one entry, stored or deflated, written by libzip directly (for
// every AES strength).
std::string writeOne(const TempDir& dir, const Bytes& payload, zip_uint16_t method = ZIP_EM_AES_256,
                     const std::string& name = "one.zip", bool deflate = false) {
    const std::string path = dir / name;
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close, so the payload must live until then.
    zip_source_t* src = zip_source_buffer(za, payload.data(), payload.size(), 0);
    const zip_int64_t i = zip_file_add(za, "7/bg2.jpg", src, 0);
    EXPECT_EQ(zip_set_file_compression(za, i, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0), 0);
    EXPECT_EQ(zip_file_set_encryption(za, i, method, kPassword.c_str()), 0);
    EXPECT_EQ(zip_close(za), 0);
    return path;
}

// The entry as libzip itself reads it, to its end.
std::optional<Bytes> libzipRead(const std::string& path) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!za) return std::nullopt;
    std::optional<Bytes> out = Bytes();
    zip_file_t* f = zip_fopen_encrypted(za, "7/bg2.jpg", 0, kPassword.c_str());
    std::uint8_t buf[65536];
    // Starts at 0 so that an entry that failed to open is not taken for a read error; that case is
    // caught by the -1 below.
    zip_int64_t n = 0;
    while (f && (n = zip_fread(f, buf, sizeof buf)) > 0) out->insert(out->end(), buf, buf + n);
    // A negative read count or a failed close discards everything collected, so partial data is
    // never returned as a result.
    const int closed = f ? zip_fclose(f) : -1;
    if (n < 0 || closed != 0) out.reset();
    zip_discard(za);
    return out;
}

// One payload size to compare with libzip. Cases that give only a size test AE-2 with a 256-bit
// key.
struct Same {
    friend void PrintTo(const Same& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::size_t size;
    bool ae1 = false;
    zip_uint16_t method = ZIP_EM_AES_256;
};

class ZipAesStored : public ::testing::TestWithParam<Same> {};

TEST_P(ZipAesStored, ReadsWhatLibzipReads) {
    const Same& c = GetParam();
    TempDir dir;
    // The size doubles as the seed, so the payloads of different sizes are not just prefixes of
    // one another.
    const Bytes payload = noise(c.size, static_cast<unsigned>(c.size));
    const std::string path = writeOne(dir, payload, c.method);
    if (c.ae1) {
        Bytes b = readFile(path);
        makeAe1(b, payload);
        writeFile(path, b);
    }
    const auto ours = readZipEntry(path, "7/bg2.jpg", kPassword);
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(*ours, payload);
    // Compared as optionals, so the case fails as well if libzip itself refuses the archive, for
    // instance after a bad AE-1 rewrite.
    EXPECT_EQ(ours, libzipRead(path));
}

// Sizes lie on both sides of the 16-byte AES block, and a last group ends 3 bytes past a MiB. The
// shorter keys also come with shorter salts, which moves the start of the ciphertext.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ZipAesStored,
    ::testing::Values(Same{"Empty", 0}, Same{"OneByte", 1}, Same{"UnderABlock", 15},
                      Same{"OneBlock", 16}, Same{"OverABlock", 17}, Same{"Odd4095", 4095},
                      Same{"OverAMiB", (1 << 20) + 3}, Same{"Ae1Empty", 0, true},
                      Same{"Ae1OverABlock", 17, true}, Same{"Ae1OverAMiB", (1 << 20) + 3, true},
                      Same{"Aes128", 4095, false, ZIP_EM_AES_128},
                      Same{"Aes192", 4095, false, ZIP_EM_AES_192}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(ZipAesStoredCrc, AnAe2EntryWithoutCrcReads) {
    // Other packers record CRC 0 for AE-2 entries, as the format asks; the
    // authentication code alone vouches for the data.
    TempDir dir;
    const Bytes payload = noise(5000);
    const std::string path = writeOne(dir, payload);
    Bytes b = readFile(path);
    const Layout l = layoutOf(b);
    // The sizes are read back and written unchanged; only the CRC becomes 0.
    setRecorded(b, 0, le32(b, l.central + 20), le32(b, l.central + 24));
    writeFile(path, b);
    EXPECT_EQ(readZipEntry(path, "7/bg2.jpg", kPassword), payload);
}

// Text that deflate shrinks to a fraction, as a level's description.
Bytes compressible(std::size_t n) {
    // Whole lines are added until n is reached, then the text is cut to exactly n. For n = 25 the
    // first two lines have 18 and 19 characters, and the 37 are cut to 25.
    std::string s;
    for (int i = 0; s.size() < n; ++i)
        s += "{\"x\": " + std::to_string(i * 37 % 1000) + ", \"y\": " + std::to_string(i % 91) +
             "},\n";
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// The archive 7-Zip writes of one entry "7/bg2.jpg" (AES-256; stored or
// deflated), or empty when 7z is not installed.
std::string write7z(const TempDir& dir, const Bytes& payload, bool deflate) {
    const std::string src = dir / "src";
    std::filesystem::create_directories(src + "/7");
    writeFile(src + "/7/bg2.jpg", payload);
    const std::string path = dir / "7z.zip";
    // The command changes into the source folder first, so that 7z records the relative name
    // 7/bg2.jpg, the one the tests ask for.
    const std::string command = "cd '" + src + "' && 7z a -tzip -mem=AES256 -p" + kPassword +
                                (deflate ? " -mx=5" : " -mx=0") + " '" + path +
                                "' 7/bg2.jpg >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path)) return {};
    return path;
}

// Archives as other packers write them: 7-Zip records CRC 0 in its AE-2
// entries, stored and deflated alike, and the authentication code alone
// vouches for the data; AE-1 entries also carry the CRC.
enum class Packer { Libzip, SevenZip };
// One entry from a given packer. Set at most one of ae1 and crc0: the CRC is cleared after the
// rewrite, which would leave an AE-1 entry without its CRC.
struct Packed {
    friend void PrintTo(const Packed& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Packer packer;
    bool deflate;
    bool ae1;   // rewritten as AE-1, with the CRC
    bool crc0;  // libzip's AE-2 entry with its CRC cleared, as 7-Zip writes it
    std::size_t size;
};

class ZipPackers : public ::testing::TestWithParam<Packed> {};

TEST_P(ZipPackers, EveryPackersAesEntryReads) {
    const Packed& c = GetParam();
    TempDir dir;
    const Bytes payload = c.deflate ? compressible(c.size) : noise(c.size, 3);
    std::string path;
    if (c.packer == Packer::SevenZip) {
        path = write7z(dir, payload, c.deflate);
        // A missing 7z skips the case instead of failing it, so on such a machine the SevenZip
        // cases prove nothing.
        if (path.empty()) GTEST_SKIP() << "7z is not installed";
    } else {
        path = writeOne(dir, payload, ZIP_EM_AES_256, "one.zip", c.deflate);
    }
    Bytes b = readFile(path);
    if (c.ae1) makeAe1(b, payload);
    if (c.crc0) {
        const Layout l = layoutOf(b);
        setRecorded(b, 0, le32(b, l.central + 20), le32(b, l.central + 24));
    }
    writeFile(path, b);
    LogRecorder logs;
    const auto ours = readZipEntry(path, "7/bg2.jpg", kPassword);
    // On failure the message shows the reader's first log line, which tells why the entry was
    // refused.
    ASSERT_TRUE(ours.has_value()) << (logs.lines().empty() ? "" : logs.lines()[0]);
    EXPECT_EQ(*ours, payload);
    EXPECT_TRUE(logs.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Packers, ZipPackers,
    ::testing::Values(
        Packed{"SevenZipStoredAe2", Packer::SevenZip, false, false, false, 5000},
        Packed{"SevenZipDeflatedAe2", Packer::SevenZip, true, false, false, 50000},
        Packed{"SevenZipDeflatedAe2Short", Packer::SevenZip, true, false, false, 25},
        Packed{"SevenZipDeflatedAe2OverAMiB", Packer::SevenZip, true, false, false, (1 << 20) + 3},
        Packed{"SevenZipStoredAe1", Packer::SevenZip, false, true, false, 5000},
        Packed{"SevenZipDeflatedAe1", Packer::SevenZip, true, true, false, 50000},
        Packed{"LibzipStoredAe2", Packer::Libzip, false, false, false, 5000},
        Packed{"LibzipDeflatedAe2", Packer::Libzip, true, false, false, 50000},
        Packed{"LibzipDeflatedAe2WithoutCrc", Packer::Libzip, true, false, true, 50000},
        Packed{"LibzipStoredAe1", Packer::Libzip, false, true, false, 5000},
        Packed{"LibzipDeflatedAe1", Packer::Libzip, true, true, false, 50000}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A damaged single-entry archive: the byte edits are applied to a fresh one.
std::function<std::string(const TempDir&, const std::string&)> damaged(
    std::function<void(Bytes&)> edit, bool ae1 = false, bool deflate = false) {
    // Everything is captured by value, because the returned function runs long after the arguments
    // of damaged are gone. The intact archive passed in is ignored.
    return [=](const TempDir& d, const std::string&) {
        const Bytes payload = deflate ? compressible(50000) : noise(5000);
        const std::string p = writeOne(d, payload, ZIP_EM_AES_256, "damaged.zip", deflate);
        Bytes b = readFile(p);
        // Must come before the edit: makeAe1 records the correct CRC and would undo the change
        // made by wrongCrc.
        if (ae1) makeAe1(b, payload);
        edit(b);
        writeFile(p, b);
        return p;
    };
}

// The layout is worked out from the bytes at the time of the edit, so the position follows the
// actual name and extra field lengths.
std::function<void(Bytes&)> flipAt(std::function<std::size_t(const Bytes&, const Layout&)> where) {
    return [=](Bytes& b) { b[where(b, layoutOf(b))] ^= 0x10; };
}

// Adds to the recorded compressed and uncompressed sizes.
std::function<void(Bytes&)> lieAboutSizes(std::int64_t packed, std::int64_t size) {
    // The sum is taken in 64 bits and cut back to 32, so negative amounts work: a size of 5000
    // with -1 is recorded as 4999.
    return [=](Bytes& b) {
        const Layout l = layoutOf(b);
        setRecorded(b, le32(b, l.central + 16),
                    static_cast<std::uint32_t>(le32(b, l.central + 20) + packed),
                    static_cast<std::uint32_t>(le32(b, l.central + 24) + size));
    };
}

std::function<void(Bytes&)> wrongCrc() {
    return [](Bytes& b) {
        const Layout l = layoutOf(b);
        // Flipping the lowest bit makes the CRC differ from the recorded one whatever that was,
        // while the sizes stay right.
        setRecorded(b, le32(b, l.central + 16) ^ 1, le32(b, l.central + 20),
                    le32(b, l.central + 24));
    };
}

}  // namespace aes

// A stored AES-256 entry takes 28 bytes more than its data: 16 salt, 2 verifier, 10 authentication
// code. For 5000 bytes, 5028 packed is right. Changing one size breaks this sum; changing both by
// one, as 5029 and 5001, keeps it, so the damage shows only in where the authentication code is
// looked for.
INSTANTIATE_TEST_SUITE_P(
    AesStored, ZipBroken,
    ::testing::Values(
        Broken{
            "FlippedBitInTheSalt",
            aes::damaged(aes::flipAt([](const Bytes&, const aes::Layout& l) { return l.data; }))},
        Broken{"FlippedBitInTheVerifier",
               aes::damaged(aes::flipAt([](const Bytes&, const aes::Layout& l) {
                   // The 16-byte salt of AES-256 comes first, so this is the first of the two
                   // verifier bytes.
                   return l.data + 16;
               }))},
        Broken{"FlippedBitInTheFirstCiphertextByte",
               aes::damaged(aes::flipAt([](const Bytes&, const aes::Layout& l) {
                   // Past salt and verifier. The password still looks right here, so the damage
                   // must be noticed from the data or its authentication code.
                   return l.data + 18;
               }))},
        Broken{"FlippedBitInTheAuthenticationCode",
               aes::damaged(aes::flipAt([](const Bytes&, const aes::Layout& l) {
                   // With a single entry, the authentication code ends right where the central
                   // directory begins, so this is its last byte.
                   return l.central - 1;
               }))},
        Broken{"SizeLargerThanRecordedData", aes::damaged(aes::lieAboutSizes(0, 1))},
        Broken{"SizeSmallerThanRecordedData", aes::damaged(aes::lieAboutSizes(0, -1))},
        Broken{"BothSizesLarger", aes::damaged(aes::lieAboutSizes(1, 1))},
        Broken{"BothSizesSmaller", aes::damaged(aes::lieAboutSizes(-1, -1))},
        Broken{"PackedSizeBeyondTheFile", aes::damaged(aes::lieAboutSizes(1 << 30, 0))},
        Broken{"WrongCrcInAnAe2Entry", aes::damaged(aes::wrongCrc())},
        Broken{"WrongCrcInAnAe1Entry", aes::damaged(aes::wrongCrc(), true)},
        Broken{"FlippedBitInDeflatedCiphertext",
               aes::damaged(aes::flipAt([](const Bytes&, const aes::Layout& l) {
                                // 40 bytes into the ciphertext, well inside the deflated data and
                                // away from both of its ends.
                                return l.data + 18 + 40;
                            }),
                            false, true)},
        Broken{"FlippedBitInTheDeflatedAuthenticationCode",
               aes::damaged(aes::flipAt([](const Bytes&, const aes::Layout& l) {
                                return l.central - 1;
                            }),
                            false, true)},
        // A small recorded size for data that inflates to more: a deflate bomb.
        Broken{"DeflatedDataLongerThanRecorded",
               aes::damaged(aes::lieAboutSizes(0, -1), false, true)},
        Broken{"DeflatedDataShorterThanRecorded",
               aes::damaged(aes::lieAboutSizes(0, 1), false, true)},
        Broken{"WrongCrcInADeflatedAe1Entry", aes::damaged(aes::wrongCrc(), true, true)},
        Broken{"WrongCrcInADeflatedAe2Entry", aes::damaged(aes::wrongCrc(), false, true)}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
