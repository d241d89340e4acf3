// The level content pipeline: generate a few levels, pack them, read them back the
// way the game does, and check that the validator catches broken archives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/core/DataLevel.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/settings/Settings.h"
#include "platform/zip/Zip.h"
#include "tools/content/Encode.h"
#include "tools/content/Generator.h"
#include "tools/content/Items.h"
#include "tools/content/Packer.h"
#include "tools/content/Scenery.h"
#include "tools/content/Validator.h"

namespace {

namespace fs = std::filesystem;

// Fixed so that each run draws the same bytes, and the tests that damage a certain item or file
// meet the same picture every time.
constexpr std::uint64_t kSeed = 7;
// Three is the least that works here: level 3 is the first whose items are given as words, and
// several tests damage level 2 or 3 by number.
constexpr int kLevels = 3;

// mkdtemp fills in the X's in place, so it needs a writable buffer. An empty string stands for
// failure.
std::string makeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "ho-content-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string passphrase() {
    return platform::Settings::load(
               std::string(HO_TEST_SOURCE_DIR) + "/content/resources/settings.json", "")
        .archivePassphrase;
}

// Levels 1..3 drawn and packed once for the whole suite.
class Pipeline : public ::testing::Test {
  protected:
    // Draws the levels into work, then packs them into levelserver and resources, all under one
    // root. The tests share the result, so they must not change it; one that needs a damaged
    // folder makes its own copy first.
    static void SetUpTestSuite() {
        root_ = makeTempDir();
        // An empty root would turn the paths below into ones at the top of the file system.
        ASSERT_FALSE(root_.empty());
        ASSERT_EQ(content::generateLevels(kSeed, root_ + "/work", 1, kLevels, kLevels), 0);
        const content::PackResult r =
            content::pack(root_ + "/work", server(), resources(), passphrase(), 1, kLevels);
        ASSERT_EQ(r.packed, kLevels);
        ASSERT_EQ(r.failed, 0);
    }
    static void TearDownTestSuite() {
        // With an error code, a failed cleanup doesn't throw after the tests are done.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static std::string server() { return root_ + "/levelserver"; }
    static std::string resources() { return root_ + "/resources"; }
    static std::string archive(int level) {
        return server() + "/app-glimpa/" + std::to_string(level) + ".zip";
    }
    // Archives are locked with a password derived from the passphrase, not with the passphrase
    // itself.
    static std::string password() { return content::archivePassword(passphrase()); }

    // Sets only what each validation needs. The resources, work and terms locations stay unset,
    // and a test that wants the checks that depend on them fills them in.
    static content::ValidateOptions options(const std::string& serverDir) {
        content::ValidateOptions o;
        o.serverDir = serverDir;
        o.passphrase = passphrase();
        o.expectedLevels = kLevels;
        return o;
    }

    // A copy of the packed server folder that a test may damage.
    std::string copyOfServer() {
        // The name is the same for each call within one test, so a second call throws away the
        // earlier copy and starts from the intact one.
        const std::string copy =
            root_ + "/copy-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(copy);
        fs::copy(server(), copy, fs::copy_options::recursive);
        return copy;
    }

    static std::string root_;
};

std::string Pipeline::root_;

// Looks for part of a text in any of the faults, so further faults beside the expected one don't
// matter.
bool mentions(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

// It is the raw 16-byte digest that is encoded, which gives 24 characters with the padding; its
// hex text would give 44.
TEST(ArchivePassword, IsBase64OfMd5OfThePassphrase) {
    EXPECT_EQ(content::archivePassword("70896"), "UzDBAadytwhD1OEhGs2wxk==");
    EXPECT_EQ(content::archivePassword(""), "1B0C2L2PlpHlcYnY0EgItt==");
}

TEST_F(Pipeline, GameReaderOpensTextAndPictureEntries) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        // Inside an archive the entries sit in a folder named after the level, except for
        // hash.txt, which stands at the top.
        const std::string dir = std::to_string(level) + "/";
        const auto json = platform::readZipEntry(archive(level), dir + "data.json", password());
        ASSERT_TRUE(json);
        const auto data = game::parseDataLevel(asText(*json));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->index, level);
        EXPECT_GE(data->imgPos.size(), 12u);
        // Of the three levels only the last asks for its items by word.
        EXPECT_EQ(data->isTextItems, level == 3);
        EXPECT_EQ(data->levelName, content::levelNameTerm(level));

        const auto bg = platform::readZipEntry(archive(level), dir + "bg2.jpg", password());
        ASSERT_TRUE(bg);
        const auto picture = platform::decodeImage(*bg);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 2048);
        EXPECT_EQ(picture->height, 1152);

        const auto panel = platform::readZipEntry(archive(level), dir + "p-1.png", password());
        ASSERT_TRUE(panel);
        const auto icon = platform::decodeImage(*panel);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, content::kPanelPictureSize);
        // The panel picture is the item alone: its corner is transparent.
        EXPECT_EQ(icon->pixel(0, 0)[3], 0);

        // A wrong password must give no value at all, not scrambled bytes.
        EXPECT_FALSE(platform::readZipEntry(archive(level), dir + "data.json", "wrong password"));
        // 3 shifted by 20 is 3 MiB, the upper limit for one archive.
        EXPECT_LT(fs::file_size(archive(level)), 3u << 20);
    }
}

// A line carries no level number: line n belongs to level n by its position alone, so the loop
// walks the text line by line in step with the levels.
TEST_F(Pipeline, HashListLinesMatchEachArchivesHash) {
    const auto list = platform::readFile(server() + "/app-glimpa/fullHashes.zip");
    ASSERT_TRUE(list);
    const std::string text = asText(*list);
    // One line per level, no carriage returns, no trailing line feed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kLevels - 1);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::size_t start = 0;
    for (int level = 1; level <= kLevels; ++level) {
        // The last line has no line feed after it, so find gives npos, the largest possible value,
        // and min turns that into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const auto hash = platform::readZipEntry(archive(level), "hash.txt", password());
        ASSERT_TRUE(hash);
        EXPECT_EQ(asText(*hash), text.substr(start, end - start)) << "level " << level;
        EXPECT_EQ(asText(*hash).size(), 64u);
        start = end + 1;
    }
    EXPECT_TRUE(platform::exists(server() + "/ping.txt"));
}

// The levels shipped with the game and those on the server must be the same bytes, or their hashes
// would part.
TEST_F(Pipeline, PackageResourcesAreTheServersArchives) {
    for (int level = 1; level <= kLevels; ++level) {
        const auto shipped =
            platform::readFile(resources() + "/levels/" + std::to_string(level) + ".zip");
        const auto served = platform::readFile(archive(level));
        ASSERT_TRUE(shipped && served);
        EXPECT_EQ(*shipped, *served);
    }
}

TEST_F(Pipeline, SameSeedDrawsTheSameBytes) {
    const content::LevelFiles again = content::generateLevel(kSeed, 2);
    // Compares files drawn afresh in memory with those the suite setup wrote, so it also shows
    // that writing changes nothing.
    for (const auto& [name, bytes] : again.files) {
        const auto written = platform::readFile(root_ + "/work/2/" + name);
        ASSERT_TRUE(written) << name;
        EXPECT_EQ(*written, bytes) << name;
    }
    const content::LevelFiles other = content::generateLevel(kSeed + 1, 2);
    // Guards against a generator that ignores its seed, which would pass the loop above.
    EXPECT_NE(other.files[1].second, again.files[1].second);  // bg2.jpg
}

// A level that cannot be packed is reported and keeps its line, empty, so that the
// lines after it still belong to their levels.
TEST_F(Pipeline, PackKeepsTheLineOfALevelItCannotPack) {
    const std::string out = root_ + "/partial";
    fs::create_directories(out);
    // Works on its own copy, because taking a file from the shared work folder would break the
    // tests that run later.
    fs::copy(root_ + "/work", out + "/work", fs::copy_options::recursive);
    // One missing item file is enough to make level 2 impossible to pack.
    fs::remove(out + "/work/2/f-5.jpg");
    const content::PackResult r = content::pack(out + "/work", out + "/levelserver",
                                                out + "/resources", passphrase(), 1, kLevels);
    EXPECT_EQ(r.packed, kLevels - 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(platform::exists(out + "/levelserver/app-glimpa/2.zip"));
    const std::string list =
        asText(*platform::readFile(out + "/levelserver/app-glimpa/fullHashes.zip"));
    const std::size_t first = list.find('\n'), second = list.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos);
    // With 64-character hashes the first line feed is at 64 and the second at 65, so the third
    // line starts at 66.
    EXPECT_EQ(second, first + 1);  // line 2 is empty
    const auto hash3 =
        platform::readZipEntry(out + "/levelserver/app-glimpa/3.zip", "hash.txt", password());
    ASSERT_TRUE(hash3);
    EXPECT_EQ(list.substr(second + 1), asText(*hash3));
}

// The beach is strewn with shells and has dune grass and crates: a seashell there
// would have doubles, so it is never one of the items.
TEST_F(Pipeline, ItemsHaveNoDoublesInTheirScenery) {
    const auto json = platform::readFile(root_ + "/work/3/data.json");
    ASSERT_TRUE(json);
    const auto data = game::parseDataLevel(asText(*json));
    ASSERT_TRUE(data);
    // rfind with position 0 tests for a prefix. If level 3 ever gets another setting, the check
    // for seashells below loses its meaning, so the test stops here.
    ASSERT_EQ(data->levelName.rfind("level_beach_", 0), 0u);
    for (const std::string& word : data->item_text) EXPECT_NE(word, "seashell");
    // And every item is a different kind of thing.
    std::vector<std::string> words = data->item_text;
    // Sorting brings equal words together, which adjacent_find relies on.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
}

TEST_F(Pipeline, ValidatorPassesGoodOutput) {
    // The resources, work and terms locations are all given, so this one run covers the checks
    // that need them as well. The figures go into a vector of the caller's, here a single line for
    // levels 1-3.
    content::ValidateOptions o = options(server());
    o.resourcesDir = resources();
    o.workDir = root_ + "/work";
    std::vector<std::string> figures;
    o.figures = &figures;
    o.termsFile = std::string(HO_TEST_SOURCE_DIR) + "/content/resources/localization/levels.json";
    const auto faults = content::validate(o);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_NE(figures[0].find("levels 1-3:"), std::string::npos) << figures[0];
}

// Rewrites level 1's archive with a changed entry list, hash.txt recomputed.
void repack(const std::string& serverDir, const std::string& workDir,
            void (*change)(std::vector<platform::ZipEntry>&)) {
    // The entries are built anew from the work folder, with data.json first and hash.txt last;
    // both pop_back here and entries[0] in the callers depend on that order. The hash list is left
    // as it was, so the validator may report more than the fault a test looks for.
    auto entries = content::levelEntries(workDir, 1);
    entries.pop_back();  // hash.txt
    change(entries);
    // Taken after the change and before hash.txt is added, so the archive agrees with its own hash
    // and the changed content itself has to be noticed.
    const std::string digest = content::contentDigest(entries);
    entries.push_back({"hash.txt", std::vector<std::uint8_t>(digest.begin(), digest.end())});
    ASSERT_TRUE(platform::writeZip(serverDir + "/app-glimpa/1.zip", entries,
                                   content::archivePassword(passphrase())));
}

TEST_F(Pipeline, ValidatorNamesOverlappingTapAreas) {
    const std::string copy = copyOfServer();
    // repack takes a plain function pointer, so this lambda can't capture anything and gets what
    // it needs from the entries.
    repack(copy, root_ + "/work", [](std::vector<platform::ZipEntry>& entries) {
        auto data = game::parseDataLevel(asText(entries[0].bytes));
        // Item 9 moved onto item 3.
        data->imgPos[8] = data->imgPos[2];
        // Picture and tap area move together, position and size alike, so the two items coincide
        // exactly. Indexes 8 and 2 are items 9 and 3, as the validator counts from 1.
        data->imgSize[8] = data->imgSize[2];
        data->btnPos[8] = data->btnPos[2];
        data->btnSize[8] = data->btnSize[2];
        const std::string json = game::dataLevelToJson(*data);
        entries[0].bytes.assign(json.begin(), json.end());
    });
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 1: tap areas of items 3 and 9 overlap")) << joined(faults);
}

TEST_F(Pipeline, ValidatorNamesAMissingEntry) {
    const std::string copy = copyOfServer();
    repack(copy, root_ + "/work", [](std::vector<platform::ZipEntry>& entries) {
        // The recomputed digest no longer covers this picture, so the gap has to show from what
        // the level should contain.
        entries.erase(std::find_if(entries.begin(), entries.end(),
                                   [](const auto& e) { return e.name == "1/f-4.jpg"; }));
    });
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 1: entry 1/f-4.jpg is missing")) << joined(faults);
}

TEST_F(Pipeline, ValidatorNamesAHashMismatch) {
    const std::string copy = copyOfServer();
    const std::string listPath = copy + "/app-glimpa/fullHashes.zip";
    std::string list = asText(*platform::readFile(listPath));
    // Just past the first line feed, which is the first character of level 2's hash.
    const std::size_t second = list.find('\n') + 1;
    // Picks a digit that is sure to differ: 0 becomes 1, and anything else becomes 0.
    list[second] = list[second] == '0' ? '1' : '0';
    ASSERT_TRUE(platform::writeFile(listPath, list));
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 2: hash.txt differs from its line in the hash list"))
        << joined(faults);
    // The fault must be laid on the level it belongs to, not on its neighbour.
    EXPECT_FALSE(mentions(faults, "level 1:"));
}

TEST_F(Pipeline, ValidatorNamesAFlippedByte) {
    const std::string copy = copyOfServer();
    const std::string path = copy + "/app-glimpa/3.zip";
    auto bytes = *platform::readFile(path);
    bytes[bytes.size() / 2] ^= 0x01;  // inside the picture entries
    ASSERT_TRUE(platform::writeFile(path, bytes));
    const auto faults = content::validate(options(copy));
    // Only the start of the entry's name is expected, because which picture lies in the middle of
    // the archive depends on the sizes of them all.
    EXPECT_TRUE(mentions(faults, "level 3: entry 3/")) << joined(faults);
    EXPECT_FALSE(mentions(faults, "level 2:"));
}

// A flat grey picture of the whole scene or of one item's rectangle.
content::Bytes flatPicture(int w, int h, bool jpeg) {
    // The surface has to live until its pixels are encoded, while the drawing context can go as
    // soon as the paint is done.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    content::Bytes bytes =
        jpeg ? content::encodeJpeg(surface, 0, 0, w, h, 90) : content::encodePng(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

nlohmann::json readScene(const std::string& work) {
    return nlohmann::json::parse(asText(*platform::readFile(work + "/1/scene.json")));
}
void writeScene(const std::string& work, const nlohmann::json& scene) {
    // A failed ASSERT leaves only this helper, not the test that called it, and it is allowed here
    // because the function returns nothing.
    ASSERT_TRUE(platform::writeFile(work + "/1/scene.json", scene.dump()));
}
std::string firstItem(const std::string& work) {
    return game::parseDataLevel(asText(*platform::readFile(work + "/1/data.json")))->item_text[0];
}

// One way to break level 1 and part of the fault it must cause. The damage function gets copies of
// the server and work folders, and may change either or both.
struct SceneFault {
    const char* name;
    void (*damage)(const std::string& server, const std::string& work);
    const char* expected;
};

// Each broken scene is named by the validator, once the work folder is given.
TEST_F(Pipeline, ValidatorNamesBrokenScenes) {
    const SceneFault cases[] = {
        {"nothing holds the items",
         [](const std::string&, const std::string& work) {
             auto scene = readScene(work);
             // Each item is declared to rest on something, and the support picture then becomes
             // one flat grey; it takes both to leave the items with nothing to touch.
             for (auto& hold : scene["holds"]) hold = "rests";
             writeScene(work, scene);
             ASSERT_TRUE(
                 platform::writeFile(work + "/1/support.png", flatPicture(2048, 1152, false)));
         },
         "floats: its lowest visible part touches nothing"},
        {"an item is hidden entirely",
         [](const std::string&, const std::string& work) {
             const auto data =
                 game::parseDataLevel(asText(*platform::readFile(work + "/1/data.json")));
             // File m-1.png belongs to item 1, whose size is at index 0, so the replacement has
             // the item's own dimensions.
             ASSERT_TRUE(platform::writeFile(
                 work + "/1/m-1.png",
                 flatPicture(int(data->imgSize[0].x), int(data->imgSize[0].y), false)));
         },
         "is covered too much"},
        {"a distractor looks like an item",
         [](const std::string&, const std::string& work) {
             const std::string item = firstItem(work);
             // Keeps the last term that looks like the item. If there is none, the item's own term
             // goes in below, so the case holds whichever item comes first.
             std::string twin;
             for (const std::string& t : content::allItemTerms())
                 if (content::lookAlike(item, t)) twin = t;
             auto scene = readScene(work);
             scene["distractors"].push_back(twin.empty() ? item : twin);
             writeScene(work, scene);
         },
         "has a look-alike distractor"},
        {"the clutter looks like an item",
         [](const std::string&, const std::string& work) {
             auto scene = readScene(work);
             scene["clutter_looks_like"].push_back(firstItem(work));
             writeScene(work, scene);
         },
         "is asked for among clutter that looks like it"},
        {"items vanish into a flat picture",
         [](const std::string& server, const std::string& work) {
             repack(server, work, [](std::vector<platform::ZipEntry>& entries) {
                 const auto data = game::parseDataLevel(asText(entries[0].bytes));
                 // The background and the patches for the items all turn the same grey, so no item
                 // differs from its surroundings any more.
                 for (auto& e : entries) {
                     if (e.name == "1/bg2.jpg") e.bytes = flatPicture(2048, 1152, true);
                     if (e.name.rfind("1/f-", 0) == 0) {
                         // For "1/f-12.jpg" the text from position 4 is "12.jpg"; stoul stops at
                         // the dot and gives 12, and the item's index is 11.
                         const std::size_t k = std::stoul(e.name.substr(4)) - 1;
                         e.bytes =
                             flatPicture(int(data->imgSize[k].x), int(data->imgSize[k].y), true);
                     }
                 }
             });
         },
         "is out of its contrast band"},
        {"a tap area smaller than a fingertip",
         [](const std::string& server, const std::string& work) {
             repack(server, work, [](std::vector<platform::ZipEntry>& entries) {
                 auto data = game::parseDataLevel(asText(entries[0].bytes));
                 // 40 pixels a side is well below the 88 the validator asks for.
                 data->btnSize[0] = {40, 40, 0};
                 const std::string json = game::dataLevelToJson(*data);
                 entries[0].bytes.assign(json.begin(), json.end());
             });
         },
         "has a tap area under 88 pixels"},
        {"two levels share their scene and name",
         [](const std::string& server, const std::string& work) {
             // Level 1 takes over level 2's name in its archive and level 2's layout in its scene
             // file; the fault needs both to agree. It is reported for the later of the two
             // levels, although the earlier one was changed.
             repack(server, work, [](std::vector<platform::ZipEntry>& entries) {
                 auto data = game::parseDataLevel(asText(entries[0].bytes));
                 data->levelName = content::levelNameTerm(2);
                 const std::string json = game::dataLevelToJson(*data);
                 entries[0].bytes.assign(json.begin(), json.end());
             });
             auto scene = readScene(work);
             scene["layout"] = nlohmann::json::parse(
                 asText(*platform::readFile(work + "/2/scene.json")))["layout"];
             writeScene(work, scene);
         },
         "level 2: same layout and name as level 1"},
    };
    for (const SceneFault& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = copyOfServer();
        const std::string work = copy + "-work";
        // Each case starts from fresh copies of both folders, so the damage of one never adds to
        // that of the next.
        fs::remove_all(work);
        fs::copy(root_ + "/work", work, fs::copy_options::recursive);
        c.damage(copy, work);
        content::ValidateOptions o = options(copy);
        o.workDir = work;
        const auto faults = content::validate(o);
        EXPECT_TRUE(mentions(faults, c.expected)) << joined(faults);
        // No case touches level 3, so a fault there would mean that the validator blames the wrong
        // level.
        EXPECT_FALSE(mentions(faults, "level 3:")) << joined(faults);
    }
}

TEST_F(Pipeline, ValidatorNamesAMissingArchive) {
    const std::string copy = copyOfServer();
    fs::remove(copy + "/app-glimpa/2.zip");
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 2: archive")) << joined(faults);
}

// The hardest level: the most items, smallest and best hidden, still fair.
TEST(Generator, HardestLevelKeepsItemsApartAndInside) {
    const content::LevelFiles level = content::generateLevel(kSeed, 120);
    const game::DataLevel& d = level.data;
    ASSERT_EQ(d.imgPos.size(), 20u);
    // Three files for the level and two for each of the 20 items make 43.
    ASSERT_EQ(level.files.size(), 3u + 2 * 20u);
    for (std::size_t i = 0; i < d.imgPos.size(); ++i) {
        EXPECT_GE(d.imgPos[i].x, 0);
        EXPECT_GE(d.imgPos[i].y, 0);
        EXPECT_LE(d.imgPos[i].x + d.imgSize[i].x, 2048);
        EXPECT_LE(d.imgPos[i].y + d.imgSize[i].y, 1152);
        // Starting after i compares each pair once and no item with itself: 190 pairs for 20
        // items.
        for (std::size_t j = i + 1; j < d.imgPos.size(); ++j) {
            // Item pictures never overlap, so erasing one never reveals part of another.
            const bool apart = d.imgPos[i].x + d.imgSize[i].x <= d.imgPos[j].x ||
                               d.imgPos[j].x + d.imgSize[j].x <= d.imgPos[i].x ||
                               d.imgPos[i].y + d.imgSize[i].y <= d.imgPos[j].y ||
                               d.imgPos[j].y + d.imgSize[j].y <= d.imgPos[i].y;
            // Touching edges count as apart: a picture at x 100 that is 50 wide may have a
            // neighbour starting at x 150.
            EXPECT_TRUE(apart) << "items " << i + 1 << " and " << j + 1;
        }
    }
}

TEST(Generator, DifficultyAndWordLevels) {
    EXPECT_EQ(content::itemCount(1), 12);
    EXPECT_EQ(content::itemCount(120), 20);
    // The count may stay the same from one level to the next but never falls; with only eight
    // steps between 12 and 20 it has to stay the same most of the time.
    for (int level = 2; level <= content::kLevelCount; ++level)
        EXPECT_GE(content::itemCount(level), content::itemCount(level - 1));
    int words = 0;
    for (int level = 1; level <= content::kLevelCount; ++level)
        words += content::isWordLevel(level);
    EXPECT_EQ(words, 40);
    EXPECT_FALSE(content::isWordLevel(1));
}

// Every name and word the generator can put in a level is in the term table, in
// all ten languages.
TEST(Terms, EveryGeneratedTermIsTranslated) {
    std::ifstream in(std::string(HO_TEST_SOURCE_DIR) +
                     "/content/resources/localization/levels.json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    // Exceptions are switched off for the parse, so a missing or malformed file shows up as a
    // discarded value here.
    ASSERT_FALSE(table.is_discarded());
    const std::vector<std::string> languages = {"de", "en", "es", "fr", "it",
                                                "ja", "ko", "pt", "ru", "zh"};
    // Compares the whole list, so the order of the languages counts too.
    EXPECT_EQ(table["languages"].get<std::vector<std::string>>(), languages);
    auto terms = content::allLevelNameTerms();
    const auto words = content::allItemTerms();
    terms.insert(terms.end(), words.begin(), words.end());
    for (const std::string& term : terms) {
        // The table is const, and reading an absent key from a const object is not allowed, so
        // presence is checked first.
        ASSERT_TRUE(table["terms"].contains(term)) << term;
        const auto& entry = table["terms"][term];
        // An empty translation counts as a missing one.
        for (const std::string& lang : languages)
            EXPECT_TRUE(entry.contains(lang) && !entry[lang].get<std::string>().empty())
                << term << " in " << lang;
    }
    for (const std::string& word : words) {
        // German nouns are written with a capital.
        const std::string de = table["terms"][word]["de"].get<std::string>();
        // isupper needs the cast: a UTF-8 byte above 127 can be negative as a plain char, which
        // the function does not accept.
        EXPECT_TRUE(!de.empty() && std::isupper(static_cast<unsigned char>(de[0]))) << de;
        // The scene lower-cases a word's term before looking it up.
        std::string lower = word;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_EQ(lower, word);
    }
}

// Every level its own name; twenty settings, each seen in six different lights,
// weathers or arrangements.
TEST(Generator, TwentySettingsInSixVariantsAndAnOwnNameForEachLevel) {
    std::set<std::string> names;
    for (int level = 1; level <= content::kLevelCount; ++level)
        names.insert(content::levelNameTerm(level));
    // The set drops repeated names, so it reaches the full count only if no two levels share one.
    EXPECT_EQ(names.size(), std::size_t(content::kLevelCount));
    ASSERT_GE(content::themes().size(), 20u);
    for (const content::Theme& theme : content::themes()) {
        SCOPED_TRACE(theme.id);
        ASSERT_EQ(theme.variants.size(), 6u);
        std::set<std::tuple<int, int, bool, bool>> looks;
        for (const content::Variant& v : theme.variants)
            looks.insert({int(v.light), int(v.weather), v.autumn, v.mirror});
        // Two variants alike in light, weather, season and mirroring would fall together in the
        // set and leave five.
        EXPECT_EQ(looks.size(), 6u);
    }
}

TEST(Catalogue, EnoughKindsAndTheKnownLookAlikesApart) {
    const auto terms = content::allItemTerms();
    EXPECT_GE(terms.size(), 80u);
    // A term listed twice would make the set smaller than the list.
    EXPECT_EQ(std::set<std::string>(terms.begin(), terms.end()).size(), terms.size());
    // Kite and diamond stand here in both orders, because the comparison must not depend on which
    // comes first.
    const std::pair<const char*, const char*> pairs[] = {
        {"kite", "diamond"}, {"watering_can", "padlock"}, {"diamond", "kite"}, {"boot", "sock"}};
    for (const auto& [a, b] : pairs) EXPECT_TRUE(content::lookAlike(a, b)) << a << " " << b;
    // A comparison that called everything alike would pass the pairs above, so an unlike pair is
    // needed as well.
    EXPECT_FALSE(content::lookAlike("key", "pumpkin"));
}

}  // namespace
