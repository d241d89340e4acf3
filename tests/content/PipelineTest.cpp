// The level content pipeline after rendering: small synthetic level folders in the
// layout the scene renderer writes (pictures, masks, scene.json, the catalogue) are
// packed, read back the way the game does, and checked by the validator, which must
// name every broken archive and every broken scene.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/DataLevel.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/settings/Settings.h"
#include "platform/zip/Zip.h"
#include "tools/content/Assemble.h"
#include "tools/content/Bare.h"
#include "tools/content/Levels.h"
#include "tools/content/Packer.h"
#include "tools/content/Pictures.h"
#include "tools/content/Validator.h"

namespace {

namespace fs = std::filesystem;

// Three levels give the damaged one a neighbour that must stay clean, and they take in a word
// level, as level 3 is the one read back with isTextItems set.
constexpr int kLevels = 3;
constexpr int W = content::kPictureWidth, H = content::kPictureHeight;

// mkdtemp replaces the six X's in the string's own buffer, so tmpl holds the real path once the
// call succeeds. On failure the result is an empty string, which SetUpTestSuite checks before it
// writes anything.
std::string makeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "ho-content-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The tests pack and open archives with the passphrase from the settings file in the source tree,
// so a change to it there reaches both sides at once.
std::string passphrase() {
    return platform::Settings::load(
               std::string(HO_TEST_SOURCE_DIR) + "/content/resources/settings.json", "")
        .archivePassphrase;
}

platform::Image blank(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a = 255) {
    platform::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(std::size_t(w) * h * 4);
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
        image.rgba[p] = r;
        image.rgba[p + 1] = g;
        image.rgba[p + 2] = b;
        image.rgba[p + 3] = a;
    }
    return image;
}

// Points outside the image are dropped, so shapes may run over the edge. Only the three colour
// bytes are written; the alpha that blank() set stays as it was.
void paint(platform::Image& image, int x, int y, const std::uint8_t rgb[3]) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    std::copy_n(rgb, 3, p);
}

// One synthetic level as the renderer leaves it: twelve round items on a plain
// picture, the lowest fifth of each hidden behind a grey bar, each in its own
// block-aligned rectangle. Cases change a field before the files are written.
struct Fixture {
    int level = 1;
    // In a 176 pixel crop centred on 88, the disc spans pixels 32 to 144. The margin of plain
    // background around it is what a seam case paints on.
    int radius = 56;
    double coveredRows = 0.2;  // share of each disc's height behind its bar
    int bareItem = -1;         // an item without a bar, in full view
    std::uint8_t background[3] = {110, 120, 100};
    std::uint8_t item[3] = {170, 90, 60};
    // write() finds the bar's pixels again by this exact colour, so it must differ from the
    // background; otherwise the whole background of each crop would be marked as changed.
    std::uint8_t bar[3] = {112, 118, 104};
    // Rows of the bare map, from the top, where the set shows with nothing on it; the
    // rest of the frame is loaded.
    int bareFrom = 0, bareTo = 0;
    // The cases edit these three documents directly, and write() saves them as data.json,
    // scene.json and the shared catalog.json. Items are matched by index: entry k of the data and
    // entry k of scene["items"] are the same thing.
    game::DataLevel data;
    nlohmann::json scene, catalog;
    // Called with the zero-based item and its finished crop, after the mask is drawn. What it
    // paints is therefore not recorded in the mask.
    std::function<void(int k, platform::Image& crop)> touchCrop;

    // Builds a level that passes all the validator's checks, so that a case has to break only one
    // thing. Name and layout both contain the level number, which keeps the levels distinct from
    // one another.
    Fixture(int number, const std::string& name) : level(number) {
        data.index = level;
        data.isTextItems = content::isWordLevel(level);
        data.levelName = name;
        // Gaps and sizes are in metres: a gap of 0.05 is reported as 50.0 mm, so the crate here
        // rests 1 mm above its support. It is bodies[0], the clutter that several cases damage.
        scene = {{"level", level},
                 {"place", "test_room"},
                 {"light", "day"},
                 {"layout", "test_room/" + std::to_string(level)},
                 {"layout_version", content::kLayoutVersion},
                 {"items", nlohmann::json::array()},
                 {"bodies",
                  nlohmann::json::array(
                      {{{"kind", "crate"}, {"role", "clutter"}, {"speed", 0.0}, {"gap", 0.001}}})}};
        // The crate has no "askable" entry, unlike the twelve item kinds added below. No pair
        // looks alike until a case adds one.
        catalog = {{"kinds", {{"crate", {{"size", {0.3, 0.3, 0.3}}, {"places", {"test_room"}}}}}},
                   {"look_alikes", nlohmann::json::array()}};
        for (int k = 0; k < 12; ++k) {
            const std::string kind = "thing_" + std::to_string(k);
            // Four columns and three rows: k = 8 lands at x = 96 + 0 * 480 = 96 and y = 96 + 2 *
            // 336 = 768. Positions and sizes are multiples of 16, so a crop's JPEG blocks fall on
            // the same grid as those of the full picture.
            data.imgPos.push_back({float(96 + (k % 4) * 480), float(96 + (k / 4) * 336), 0});
            data.imgSize.push_back({176, 176, 0});
            // The tap area is relative to the crop: 24 to 152 in both directions, which is centred
            // on the disc and leaves 8 pixels around it.
            data.btnPos.push_back({24, 24, 0});
            data.btnSize.push_back({128, 128, 0});
            data.item_text.push_back("item_" + kind);
            // The dims equal the size given for the kind in the catalogue, the item is at rest and
            // its gap is half a millimetre, so it passes the size, motion and floating checks.
            scene["items"].push_back(
                {{"kind", kind}, {"dims", {0.1, 0.1, 0.1}}, {"speed", 0.0}, {"gap", 0.0005}});
            catalog["kinds"][kind] = {
                {"size", {0.1, 0.1, 0.1}}, {"places", {"test_room"}}, {"askable", true}};
        }
    }

    // Writes one level folder under root, in the layout that pack() reads. The fixture itself is
    // not changed, so damage has to be applied before this call.
    void write(const std::string& root) const {
        const std::string dir = root + "/" + std::to_string(level);
        fs::create_directories(dir);
        const platform::Image picture = blank(W, H, background[0], background[1], background[2]);
        // A failed ASSERT leaves only this lambda. write() goes on with the next file, and the
        // failure still counts against the running test.
        auto put = [&](const std::string& name, const content::Bytes& bytes) {
            ASSERT_FALSE(bytes.empty()) << name;
            ASSERT_TRUE(platform::writeFile(dir + "/" + name, bytes)) << name;
        };
        // The full picture holds neither items nor bars. Whatever a crop shows beyond the plain
        // background must therefore be marked in that item's mask.
        put("bg2.jpg", content::encodeJpeg(picture, 0, 0, W, H, 90));
        for (std::size_t k = 0; k < data.imgPos.size(); ++k) {
            const int w = int(data.imgSize[k].x), h = int(data.imgSize[k].y);
            platform::Image crop = blank(w, h, background[0], background[1], background[2]);
            platform::Image mask = blank(w, h, 0, 0, 0);
            const int cx = w / 2, cy = h / 2;
            const bool hasBar = int(k) != bareItem;
            // The bar rises from the foot of the disc. With 0.2 it hides int(22.4) = 22 rows, so
            // it starts at 88 + 56 - 22 = 122; with 0.7 it starts at 66; with 0.0 it starts at 144
            // and touches just the disc's last row.
            const int barTop = cy + radius - int(coveredRows * 2 * radius);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inDisc =
                        (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
                    // The bar runs 4 pixels past the disc at both sides and below: columns 28 to
                    // 148 and rows down to 148.
                    const bool behindBar = hasBar && y >= barTop && y <= cy + radius + 4 &&
                                           std::abs(x - cx) <= radius + 4;
                    if (behindBar)
                        paint(crop, x, y, bar);
                    else if (inDisc)
                        paint(crop, x, y, item);
                    // Without a bar the disc's rim is all in view: the few pixels
                    // around it that the encoder blurs are its changes too.
                    const bool rim = !hasBar && (x - cx) * (x - cx) + (y - cy) * (y - cy) <=
                                                    (radius + 3) * (radius + 3);
                    // The order decides the class: a disc pixel behind the bar is hidden, any
                    // other disc pixel is body, and the rim value is reached only outside the
                    // disc.
                    const std::uint8_t v =
                        inDisc ? (behindBar ? content::kMaskHidden : content::kMaskBody)
                        : rim  ? content::kMaskChanged
                               : 0;
                    const std::uint8_t grey[3] = {v, v, v};
                    paint(mask, x, y, grey);
                }
            // The bar is part of the picture without items too: paint it there as
            // changed pixels would not hold it.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* p = crop.pixel(x, y);
                    // Bar pixels inside the disc already carry the hidden value, so testing for a
                    // mask of 0 picks out just the parts of the bar that stick out past the disc.
                    if (std::equal(p, p + 3, bar) && mask.pixel(x, y)[0] == 0) {
                        const std::uint8_t changed[3] = {
                            content::kMaskChanged, content::kMaskChanged, content::kMaskChanged};
                        paint(mask, x, y, changed);
                    }
                }
            // This has to come after both mask passes and before the crop is encoded. The painted
            // pixels then reach the JPEG while the mask still calls them unchanged, which is how
            // the seam case works.
            if (touchCrop) touchCrop(int(k), crop);
            // File names count items from 1, as the validator's messages do, while the code counts
            // from 0: bareItem 3 is f-4.jpg and "item 4".
            const std::string n = std::to_string(k + 1);
            put("f-" + n + ".jpg", content::encodeJpeg(crop, 0, 0, w, h, 90));
            // The mask is a PNG because its exact grey values are the classes; JPEG would shift
            // them near the edges.
            put("m-" + n + ".png", content::encodePng(mask));
            put("p-" + n + ".png",
                content::encodePng(
                    blank(content::kPanelPictureSize, content::kPanelPictureSize, 0, 0, 0, 0)));
        }
        put("preview.png",
            content::encodePng(blank(content::kPreviewWidth, content::kPreviewHeight, 90, 90, 90)));
        {
            // The map is made from a full-size class picture, as a real frame's would be. One map
            // row stands for kBareBlock picture rows, hence the multiplication; with the default 0
            // to 0 the loop does nothing and the frame counts as loaded.
            std::vector<content::Shows> shows(std::size_t(W) * H, content::Shows::Thing);
            for (int y = bareFrom * content::kBareBlock; y < bareTo * content::kBareBlock; ++y)
                std::fill_n(shows.begin() + std::ptrdiff_t(y) * W, W, content::Shows::Set);
            const content::BareMap map = content::bareMap(shows, W, H);
            platform::Image mapPicture;
            mapPicture.width = map.width;
            mapPicture.height = map.height;
            mapPicture.rgba = map.rgba;
            put("bare.png", content::encodePng(mapPicture));
        }
        const std::string json = game::dataLevelToJson(data, 1);
        put("data.json", content::Bytes(json.begin(), json.end()));
        const std::string sceneText = scene.dump();
        put("scene.json", content::Bytes(sceneText.begin(), sceneText.end()));
        const std::string catalogText = catalog.dump();
        // The catalogue goes one folder up, beside the numbered level folders. All levels share
        // it, so the level written last decides what it contains.
        put("../catalog.json", content::Bytes(catalogText.begin(), catalogText.end()));
    }
};

// Each call builds new fixtures, so a case may damage its copy without touching the levels of
// another test.
std::vector<Fixture> goodLevels() {
    std::vector<Fixture> levels;
    for (int level = 1; level <= kLevels; ++level)
        levels.emplace_back(level, "level_test_room_" + std::to_string(level));
    return levels;
}

// Looks for the text anywhere in a fault, so a prefix such as "level 2:" asks whether that level
// was named at all.
bool mentions(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

// Levels 1..3 written and packed once for the whole suite.
class Pipeline : public ::testing::Test {
  protected:
    // Runs once, before any fixture object exists, so everything it uses is static. The tests
    // share these folders and must treat them as read-only; those that damage something work in a
    // copy or a folder of their own.
    static void SetUpTestSuite() {
        root_ = makeTempDir();
        ASSERT_FALSE(root_.empty());
        for (const Fixture& f : goodLevels()) f.write(levels());
        const content::PackResult r =
            content::pack(levels(), server(), resources(), passphrase(), 1, kLevels);
        ASSERT_EQ(r.packed, kLevels);
        ASSERT_EQ(r.failed, 0);
    }
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // break the end of the run.
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static std::string levels() { return root_ + "/levels"; }
    static std::string server() { return root_ + "/levelserver"; }
    static std::string resources() { return root_ + "/resources"; }
    static std::string archive(int level) {
        return server() + "/app-glimpa/" + std::to_string(level) + ".zip";
    }
    static std::string password() { return content::archivePassword(passphrase()); }

    // Fills in what checking the server folder needs. The scene checks also need levelsDir and
    // catalogFile, which the callers that want them add.
    static content::ValidateOptions options(const std::string& serverDir) {
        content::ValidateOptions o;
        o.serverDir = serverDir;
        o.passphrase = passphrase();
        o.expectedLevels = kLevels;
        return o;
    }

    // A copy of the packed server folder that a test may damage.
    std::string copyOfServer() {
        // The running test's name is part of the path, so the tests cannot disturb each other's
        // copies.
        const std::string copy =
            root_ + "/copy-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(copy);
        fs::copy(server(), copy, fs::copy_options::recursive);
        return copy;
    }

    // Takes a plain function pointer, so a damage function must be a lambda without captures.
    static std::vector<std::string> validateDamaged(void (*damage)(Fixture&));

    static std::string root_;
};

std::string Pipeline::root_;

// An MD5 digest is 16 raw bytes, which Base64 writes as 24 characters ending in "==". Encoding the
// 32 hex digits instead would give a longer password that opens none of the archives.
TEST(ArchivePassword, IsBase64OfMd5OfThePassphrase) {
    EXPECT_EQ(content::archivePassword("70896"), "UzDBAadytwhD1OEhGs2wxk==");
    EXPECT_EQ(content::archivePassword(""), "1B0C2L2PlpHlcYnY0EgItt==");
}

// Follows the game's path: open an entry with the derived password, then parse the level data or
// decode the picture. Each result is asserted before it is dereferenced.
TEST_F(Pipeline, GameReaderOpensTextAndPictureEntries) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        const std::string dir = std::to_string(level) + "/";
        const auto json = platform::readZipEntry(archive(level), dir + "data.json", password());
        ASSERT_TRUE(json);
        const auto data = game::parseDataLevel(asText(*json));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->index, level);
        EXPECT_EQ(data->imgPos.size(), 12u);
        EXPECT_EQ(data->isTextItems, level == 3);

        const auto bg = platform::readZipEntry(archive(level), dir + "bg2.jpg", password());
        ASSERT_TRUE(bg);
        const auto picture = platform::decodeImage(*bg);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, W);
        EXPECT_EQ(picture->height, H);
        // The validator's files stay beside the archive.
        EXPECT_FALSE(platform::readZipEntry(archive(level), dir + "m-1.png", password()));
        EXPECT_FALSE(platform::readZipEntry(archive(level), dir + "scene.json", password()));
        // The entry exists, so only the password can make this fail: a wrong one must give no
        // result, not garbled bytes.
        EXPECT_FALSE(platform::readZipEntry(archive(level), dir + "data.json", "wrong password"));
    }
}

TEST_F(Pipeline, HashListLinesMatchEachArchivesHash) {
    // Despite its ending, the hash list is plain text, so it is read as a file and not through the
    // zip reader.
    const auto list = platform::readFile(server() + "/app-glimpa/fullHashes.zip");
    ASSERT_TRUE(list);
    const std::string text = asText(*list);
    // One line per level, no carriage returns, no trailing line feed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kLevels - 1);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::size_t start = 0;
    for (int level = 1; level <= kLevels; ++level) {
        // The last line has no line feed, so find gives npos and min cuts it to the end of the
        // text. With three hashes of 64 characters the lines end at 64, 129 and 194.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const auto hash = platform::readZipEntry(archive(level), "hash.txt", password());
        ASSERT_TRUE(hash);
        EXPECT_EQ(asText(*hash), text.substr(start, end - start)) << "level " << level;
        EXPECT_EQ(asText(*hash).size(), 64u);
        start = end + 1;
    }
    EXPECT_TRUE(platform::exists(server() + "/ping.txt"));
}

TEST_F(Pipeline, PackageResourcesAreTheServersArchives) {
    // The copies shipped with the package must equal the served ones byte for byte, since both are
    // meant to match the same line of the hash list.
    for (int level = 1; level <= kLevels; ++level) {
        const auto shipped =
            platform::readFile(resources() + "/levels/" + std::to_string(level) + ".zip");
        const auto served = platform::readFile(archive(level));
        ASSERT_TRUE(shipped && served);
        EXPECT_EQ(*shipped, *served);
    }
}

// A level that cannot be packed is reported and keeps its line, empty, so that the
// lines after it still belong to their levels.
TEST_F(Pipeline, PackKeepsTheLineOfALevelItCannotPack) {
    const std::string out = root_ + "/partial";
    // The parent has to exist first: a recursive copy creates its target folder but not the
    // folders above it. Working on a copy keeps the shared levels whole.
    fs::create_directories(out);
    fs::copy(levels(), out + "/levels", fs::copy_options::recursive);
    fs::remove(out + "/levels/2/f-5.jpg");
    const content::PackResult r = content::pack(out + "/levels", out + "/levelserver",
                                                out + "/resources", passphrase(), 1, kLevels);
    EXPECT_EQ(r.packed, kLevels - 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(platform::exists(out + "/levelserver/app-glimpa/2.zip"));
    const std::string list =
        asText(*platform::readFile(out + "/levelserver/app-glimpa/fullHashes.zip"));
    const std::size_t first = list.find('\n'), second = list.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(second, first + 1);  // line 2 is empty
    const auto hash3 =
        platform::readZipEntry(out + "/levelserver/app-glimpa/3.zip", "hash.txt", password());
    ASSERT_TRUE(hash3);
    EXPECT_EQ(list.substr(second + 1), asText(*hash3));
}

TEST_F(Pipeline, ValidatorPassesGoodOutput) {
    content::ValidateOptions o = options(server());
    o.resourcesDir = resources();
    o.levelsDir = levels();
    o.catalogFile = levels() + "/catalog.json";
    std::vector<std::string> figures;
    // The validator writes through this pointer, so the vector must outlive the call. Every
    // fixture has the light "day", so there is a single brightness line, between the band's line
    // and that of the darkest level.
    o.figures = &figures;
    const auto faults = content::validate(o);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    // The band, then the brightness per light preset and the darkest level.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_NE(figures[0].find("levels 1-3:"), std::string::npos) << figures[0];
    EXPECT_NE(figures[0].find("bare set"), std::string::npos) << figures[0];
    EXPECT_NE(figures[1].find("light day: 3 levels"), std::string::npos) << figures[1];
    EXPECT_NE(figures[2].find("darkest level"), std::string::npos) << figures[2];
}

// Rewrites level 1's archive with a changed entry list, hash.txt recomputed.
void repack(const std::string& serverDir, const std::string& levelsDir,
            void (*change)(std::vector<platform::ZipEntry>&)) {
    auto entries = content::levelEntries(levelsDir, 1);
    // Relies on levelEntries putting hash.txt last. The digest must be taken without it and after
    // the change, so that the archive agrees with its own hash and the fault found is the one the
    // test made.
    entries.pop_back();  // hash.txt
    change(entries);
    const std::string digest = content::contentDigest(entries);
    entries.push_back({"hash.txt", std::vector<std::uint8_t>(digest.begin(), digest.end())});
    // The hash list is left as it was, so level 1 may also be reported for differing from its
    // line. The callers therefore search for their own fault and do not expect it to be the only
    // one.
    ASSERT_TRUE(platform::writeZip(serverDir + "/app-glimpa/1.zip", entries,
                                   content::archivePassword(passphrase())));
}

TEST_F(Pipeline, ValidatorNamesOverlappingTapAreas) {
    const std::string copy = copyOfServer();
    // The data file is the first entry. Item 9 moves from (96, 768) to item 3's place at (1056,
    // 96); the tap offsets are equal, so the two areas coincide.
    repack(copy, levels(), [](std::vector<platform::ZipEntry>& entries) {
        auto data = game::parseDataLevel(asText(entries[0].bytes));
        // Item 9 moved onto item 3.
        data->imgPos[8] = data->imgPos[2];
        const std::string json = game::dataLevelToJson(*data);
        entries[0].bytes.assign(json.begin(), json.end());
    });
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 1: tap areas of items 3 and 9 overlap")) << joined(faults);
}

TEST_F(Pipeline, ValidatorNamesAMissingEntry) {
    const std::string copy = copyOfServer();
    repack(copy, levels(), [](std::vector<platform::ZipEntry>& entries) {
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
    const std::size_t second = list.find('\n') + 1;
    list[second] = list[second] == '0' ? '1' : '0';
    ASSERT_TRUE(platform::writeFile(listPath, list));
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 2: hash.txt differs from its line in the hash list"))
        << joined(faults);
    EXPECT_FALSE(mentions(faults, "level 1:"));
}

TEST_F(Pipeline, ValidatorNamesAFlippedByte) {
    const std::string copy = copyOfServer();
    const std::string path = copy + "/app-glimpa/3.zip";
    auto bytes = *platform::readFile(path);
    // One flipped bit leaves the archive's length as it was. Which entry lies in the middle
    // depends on how the files compress, so the test expects only the "entry 3/" part of the name.
    bytes[bytes.size() / 2] ^= 0x01;  // inside the picture entries
    ASSERT_TRUE(platform::writeFile(path, bytes));
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 3: entry 3/")) << joined(faults);
    EXPECT_FALSE(mentions(faults, "level 2:"));
}

TEST_F(Pipeline, ValidatorNamesAMissingArchive) {
    const std::string copy = copyOfServer();
    // The hash list still has its three lines and expectedLevels is still 3, so the validator has
    // to look for level 2 and report it.
    fs::remove(copy + "/app-glimpa/2.zip");
    const auto faults = content::validate(options(copy));
    EXPECT_TRUE(mentions(faults, "level 2: archive")) << joined(faults);
}

// Levels 1..3 written, level 1 damaged first, packed and validated with the scene checks.
std::vector<std::string> Pipeline::validateDamaged(void (*damage)(Fixture&)) {
    // All cases reuse this folder one after another, so it is emptied first; otherwise files of
    // the previous case could remain and be checked again.
    const std::string dir = root_ + "/broken";
    fs::remove_all(dir);
    std::vector<Fixture> fixtures = goodLevels();
    damage(fixtures[0]);
    // Every level writes the shared catalogue; level 1, the damaged one, writes last.
    for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) f->write(dir + "/levels");
    const content::PackResult r = content::pack(dir + "/levels", dir + "/levelserver",
                                                dir + "/resources", passphrase(), 1, kLevels);
    // The damage lies in what the files say, not in whether they exist, so packing must still
    // succeed. The hashes are made after the damage and agree with it, which leaves the fault to
    // the scene checks.
    EXPECT_EQ(r.failed, 0);
    content::ValidateOptions o = options(dir + "/levelserver");
    o.levelsDir = dir + "/levels";
    o.catalogFile = dir + "/levels/catalog.json";
    return content::validate(o);
}

struct SceneFault {
    const char* name;
    void (*damage)(Fixture&);
    const char* expected;
};

// Each broken scene of level 1 is named by the validator; the other levels stay clean.
TEST_F(Pipeline, ValidatorNamesBrokenScenes) {
    const SceneFault cases[] = {
        {"an item hidden beyond its band", [](Fixture& f) { f.coveredRows = 0.7; },
         "is out of its cover band"},
        {"an item hidden less than its band asks", [](Fixture& f) { f.bareItem = 3; },
         "item 4 (thing_3) is out of its cover band"},
        {"items hidden too little on average", [](Fixture& f) { f.coveredRows = 0.0; },
         "covered too little on average"},
        {"an item in the colour of its surroundings",
         [](Fixture& f) { std::copy_n(f.background, 3, f.item); }, "is out of its contrast band"},
        {"an item far off its kind's size",
         [](Fixture& f) {
             // Three times the 0.1 that the catalogue gives for thing_0 in each direction.
             f.scene["items"][0]["dims"] = {0.3, 0.3, 0.3};
         },
         "is off the size table"},
        {"two item rectangles overlap",
         [](Fixture& f) {
             // Item 2 now starts at x = 192 while item 1 reaches to 272, so they share 80 columns.
             // Their tap areas overlap as well, but the case asks for the fault about the
             // rectangles.
             f.data.imgPos[1] = {f.data.imgPos[0].x + 96, f.data.imgPos[0].y, 0};
         },
         "the rectangles of items 1 and 2 overlap"},
        {"a crop that differs from the picture around its item",
         [](Fixture& f) {
             f.touchCrop = [](int k, platform::Image& crop) {
                 if (k != 0) return;
                 const std::uint8_t dark[3] = {20, 20, 20};
                 // The disc begins at row 32, so these 24 rows lie wholly in the background, where
                 // the mask says nothing changed. The crop would show a dark strip against the
                 // full picture.
                 for (int y = 0; y < 24; ++y)
                     for (int x = 0; x < crop.width; ++x) paint(crop, x, y, dark);
             };
         },
         "item 1 (thing_0) leaves a seam"},
        {"clutter still rolling", [](Fixture& f) { f.scene["bodies"][0]["speed"] = 0.4; },
         "clutter crate is still moving"},
        {"an item floating above its surface",
         [](Fixture& f) { f.scene["items"][2]["gap"] = 0.05; },
         "item 3 (thing_2) floats 50.0 mm above what is under it"},
        {"clutter with nothing under it", [](Fixture& f) { f.scene["bodies"][0]["gap"] = nullptr; },
         "clutter crate floats: nothing is under it"},
        {"two asked items that look alike",
         [](Fixture& f) {
             // Kinds of their own, so that the shared catalogue leaves the other levels be.
             for (int k = 0; k < 2; ++k) {
                 const std::string kind = k ? "twin_b" : "twin_a";
                 f.scene["items"][std::size_t(k)]["kind"] = kind;
                 f.data.item_text[std::size_t(k)] = "item_" + kind;
                 // The copied entry brings the size, places and askable flag of thing_0, so the
                 // new kinds pass the other checks and only the pair below is at fault.
                 f.catalog["kinds"][kind] = f.catalog["kinds"]["thing_0"];
             }
             // On a JSON array this adds the two names as one nested array, which is one
             // look-alike pair.
             f.catalog["look_alikes"].push_back({"twin_a", "twin_b"});
         },
         "items 1 and 2 (twin_a, twin_b) look alike"},
        {"clutter that looks like an asked item",
         [](Fixture& f) {
             f.catalog["kinds"]["crate_twin"] = f.catalog["kinds"]["crate"];
             // The other levels ask for thing_4 too, but crate_twin lies only in level 1's scene,
             // so the shared catalogue gives them no fault.
             f.catalog["look_alikes"].push_back({"crate_twin", "thing_4"});
             f.scene["bodies"].push_back(
                 {{"kind", "crate_twin"}, {"role", "clutter"}, {"speed", 0.0}, {"gap", 0.0}});
         },
         "item 5 (thing_4) has a look-alike in the scene (crate_twin)"},
        {"an asked kind also lying about as clutter",
         [](Fixture& f) {
             // The body rests with speed and gap 0, so it adds no fault about motion or floating
             // to the one wanted.
             f.scene["bodies"].push_back(
                 {{"kind", "thing_6"}, {"role", "clutter"}, {"speed", 0.0}, {"gap", 0.0}});
         },
         "item 7 (thing_6) appears more than once"},
        {"a tap area smaller than a fingertip",
         [](Fixture& f) {
             f.data.btnSize[5] = {60, 60, 0};
         },
         "item 6 (thing_5) has a tap area under 88 pixels"},
        {"a bare wall and table top over most of the frame",
         [](Fixture& f) {
             f.bareFrom = 0;
             // Evaluated from left to right: the number of map rows, times 9, then divided by 10.
             // Writing 9 / 10 first would give 0 in integers and leave no bare rows.
             f.bareTo = content::kPictureHeight / content::kBareBlock * 9 / 10;
         },
         "level 1: too much of the set shows bare"},
        {"two levels share their layout and name",
         [](Fixture& f) {
             // Level 1 takes over both values that level 2 was built with. The fault is expected
             // under level 2, the later of the pair, although level 1 is the one that was changed.
             f.data.levelName = "level_test_room_2";
             f.scene["layout"] = "test_room/2";
         },
         "level 2: same layout and name as level 1"},
    };
    for (const SceneFault& c : cases) {
        SCOPED_TRACE(c.name);
        const auto faults = validateDamaged(c.damage);
        EXPECT_TRUE(mentions(faults, c.expected)) << joined(faults);
        // Level 3 is the neighbour that must stay clean in every case. Level 2 cannot serve for
        // this, because the last case expects a fault there.
        EXPECT_FALSE(mentions(faults, "level 3:")) << joined(faults);
    }
}

// A level laid out before every item had to be partly hidden keeps the bands it was
// made for: an item in full view is no fault there.
TEST_F(Pipeline, ValidatorHoldsAnOlderLayoutToItsOwnBands) {
    // The same uncovered item is a fault in ValidatorNamesBrokenScenes, where the scene carries
    // the current layout version. Here only that field is gone, so the empty fault list shows that
    // the version picks the bands.
    const auto faults = validateDamaged([](Fixture& f) {
        f.scene.erase("layout_version");
        f.bareItem = 3;
    });
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

}  // namespace
