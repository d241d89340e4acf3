/*
 * Checks a packed server folder and collects what is wrong as readable text instead of stopping at
 * the first fault. validate loads the shared tables, then runs checkLevel for the levels in
 * parallel, followed by checkScene when a levels folder is given and the archive's files could be
 * read. Each level writes into its own fault list and SceneFigures slot, so the threads share only
 * data they read; the lists are joined in level order afterwards. The figures then serve the
 * comparison of names and layouts between levels and the summary lines of bandFigures.
 */
#include "tools/content/Validator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/DataLevel.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/zip/Zip.h"
#include "tools/content/Bare.h"
#include "tools/content/Levels.h"
#include "tools/content/Measure.h"
#include "tools/content/Packer.h"
#include "tools/content/Parallel.h"

namespace content {
namespace {

// 3 MiB, 3,145,728 bytes. The comparison in checkLevel is >=, so an archive of exactly this size
// is already a fault.
constexpr std::uintmax_t kMaxArchiveBytes = 3u << 20;
// A crop pixel differs from the picture beyond JPEG noise by more than this (0..255).
constexpr int kSeamNoise = 24;
// The share of a crop's unchanged pixels that may differ beyond the noise.
constexpr double kSeamShare = 0.003;

// A tap area in picture pixels, with x1 and y1 just past its far edges.
struct Box {
    float x0, y0, x1, y1;
};

// The comparisons are strict, so areas that merely touch do not overlap: one ending at x = 100 and
// one starting at x = 100 are fine.
bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::vector<std::string> splitLines(const std::string& text) {
    // As the downloader reads the list: split at every line feed, nothing trimmed.
    std::vector<std::string> lines;
    // The text after the last line feed is a line too, even when empty: "a\nb" gives two lines,
    // "a\n" gives "a" and "", and an empty text gives one empty line. A carriage return stays in
    // its line and makes the later comparison with hash.txt fail.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// While loaded is false checkLevel skips its translation checks, so a table that was not given or
// could not be read does not produce a fault for each term.
struct Terms {
    std::set<std::string> complete;  // terms with a text in every language
    bool loaded = false;
};

Terms loadTerms(const std::string& path, std::vector<std::string>& faults) {
    Terms terms;
    const auto bytes = platform::readFile(path);
    const auto json = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                            : nlohmann::json();
    // Parsing with exceptions off yields a discarded value for broken JSON. The contains tests
    // must come before the [] lookups, because [] on a const object requires the key to exist.
    if (!bytes || json.is_discarded() || !json.is_object() || !json.contains("languages") ||
        !json.contains("terms") || !json["languages"].is_array() || !json["terms"].is_object()) {
        faults.push_back("terms: cannot read the table " + path);
        return terms;
    }
    terms.loaded = true;
    for (auto it = json["terms"].begin(); it != json["terms"].end(); ++it) {
        // A term is complete when it has a non-empty string for each listed language. With
        // languages en and de, a term with "Cup" in en and "" in de is left out of the set and
        // later reported as untranslated.
        bool all = it->is_object();
        for (const auto& lang : json["languages"]) {
            if (!all || !lang.is_string()) break;
            const auto found = it->find(lang.get<std::string>());
            all = found != it->end() && found->is_string() && !found->get<std::string>().empty();
        }
        if (all) terms.complete.insert(it.key());
    }
    return terms;
}

// The kinds the scenes are made of (tools/scenes writes it): sizes, where each
// belongs, which may be asked, and the pairs that look alike.
struct Catalog {
    struct Kind {
        // In metres. The order of the three sides carries no meaning, since checkScene sorts them
        // before comparing.
        std::array<double, 3> size{};
        std::set<std::string> places;
        bool askable = false;
    };
    std::map<std::string, Kind> kinds;
    // Each pair is stored with the alphabetically smaller name first. Both the loader and
    // lookAlike order their names this way, so a lookup of (mug, cup) finds the entry (cup, mug).
    std::set<std::pair<std::string, std::string>> pairs;
    bool lookAlike(const std::string& a, const std::string& b) const {
        return pairs.count({std::min(a, b), std::max(a, b)}) > 0;
    }
};

// On an unreadable file the catalogue comes back empty after one fault. checkScene then finds no
// kind for the asked items and reports each of them as well, so that first fault is the one to
// look at.
Catalog loadCatalog(const std::string& path, std::vector<std::string>& faults) {
    Catalog catalog;
    const auto bytes = platform::readFile(path);
    const auto json = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                            : nlohmann::json();
    if (!bytes || json.is_discarded() || !json.is_object() || !json.contains("kinds") ||
        !json["kinds"].is_object() || !json.contains("look_alikes") ||
        !json["look_alikes"].is_array()) {
        faults.push_back("catalogue: cannot read " + path);
        return catalog;
    }
    for (auto it = json["kinds"].begin(); it != json["kinds"].end(); ++it) {
        Catalog::Kind kind;
        // value returns a new object, and binding it to a const reference keeps it alive to the
        // end of the loop body. Sides that are absent or not numbers stay 0.
        const auto& size = it->value("size", nlohmann::json::array());
        for (std::size_t c = 0; c < 3 && c < size.size(); ++c)
            if (size[c].is_number()) kind.size[c] = size[c].get<double>();
        for (const auto& p : it->value("places", nlohmann::json::array()))
            if (p.is_string()) kind.places.insert(p.get<std::string>());
        kind.askable = it->value("askable", false);
        catalog.kinds[it.key()] = kind;
    }
    for (const auto& pair : json["look_alikes"])
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            const std::string a = pair[0], b = pair[1];
            catalog.pairs.insert({std::min(a, b), std::max(a, b)});
        }
    return catalog;
}

// Appends to faults and goes on as far as it can. It returns early where the rest depends on what
// failed: without the archive, a parsed data.json or hash.txt there is nothing further to compare.
// It serves the server archives and the package copies alike.
void checkLevel(const std::string& archive, int level, const std::string& password,
                const std::optional<std::string>& listLine, const Terms& terms,
                std::vector<std::string>& faults) {
    const std::string tag = "level " + std::to_string(level) + ": ";
    if (!platform::exists(archive)) {
        faults.push_back(tag + "archive " + archive + " is missing");
        return;
    }
    std::error_code sizeError;
    // The error_code overload does not throw. On failure it returns the largest possible value, so
    // without the sizeError test an unreadable size would be reported as a huge archive.
    const auto bytes = std::filesystem::file_size(archive, sizeError);
    if (!sizeError && bytes >= kMaxArchiveBytes)
        faults.push_back(tag + "archive is " + std::to_string(bytes) + " bytes (3 MB at most)");
    const std::string dir = std::to_string(level) + "/";
    std::vector<platform::ZipEntry> entries;  // as read back, for the digest
    // The order of the calls to read is the order in which contentDigest sees the entries:
    // data.json, bg2.jpg, f-1..f-n, p-1..p-n, preview.png. Swapping two of them makes the digest
    // differ for an unchanged archive. An entry that cannot be read is left out, so a hash fault
    // is to be expected along with its own.
    auto read = [&](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        auto entry = platform::readZipEntry(archive, name, password);
        if (!entry) {
            faults.push_back(tag + "entry " + name + " is missing or unreadable");
            return std::nullopt;
        }
        entries.push_back({name, *entry, false});
        return entry;
    };
    // The bytes join the digest list before they are decoded, so a picture that does not decode is
    // reported for that alone and leaves the hash comparison intact.
    auto picture = [&](const std::string& name) -> std::optional<platform::Image> {
        const auto entry = read(dir + name);
        if (!entry) return std::nullopt;
        auto image = platform::decodeImage(*entry);
        if (!image) faults.push_back(tag + "entry " + dir + name + " does not decode");
        return image;
    };

    const auto json = read(dir + "data.json");
    if (!json) return;
    const auto data = game::parseDataLevel(
        std::string_view(reinterpret_cast<const char*>(json->data()), json->size()));
    if (!data) {
        faults.push_back(tag + "data.json is not a valid description");
        return;
    }
    // The number of positions decides how many items the level has. The other lists may be longer
    // without a fault, but not shorter.
    const std::size_t n = data->imgPos.size();
    if (n < 12) faults.push_back(tag + "only " + std::to_string(n) + " items (at least 12)");
    if (data->imgSize.size() < n || data->btnPos.size() < n || data->btnSize.size() < n)
        faults.push_back(tag + "imgSize, btnPos or btnSize has fewer elements than imgPos");
    if (data->isTextItems && data->item_text.size() < n)
        faults.push_back(tag + "item_text has fewer elements than imgPos");
    if (data->levelName.empty()) faults.push_back(tag + "the level has no name term");
    if (terms.loaded) {
        if (!data->levelName.empty() && !terms.complete.count(data->levelName))
            faults.push_back(tag + "name term \"" + data->levelName +
                             "\" is not translated into every language");
        // The words are looked up as far as both lists reach; a list that is too short has already
        // been reported above.
        if (data->isTextItems)
            for (std::size_t i = 0; i < std::min(n, data->item_text.size()); ++i)
                if (!terms.complete.count(data->item_text[i]))
                    faults.push_back(tag + "word term \"" + data->item_text[i] + "\" of item " +
                                     std::to_string(i + 1) +
                                     " is not translated into every language");
    }

    const auto bg = picture("bg2.jpg");
    if (bg && (bg->width != kPictureWidth || bg->height != kPictureHeight))
        faults.push_back(tag + "bg2.jpg is " + std::to_string(bg->width) + "x" +
                         std::to_string(bg->height));

    // The shortest of the four lists bounds the loop, so an incomplete description is still
    // checked for the items it fully describes and no index runs past an end.
    const std::size_t sized =
        std::min({n, data->imgSize.size(), data->btnPos.size(), data->btnSize.size()});
    std::vector<Box> taps;
    for (std::size_t i = 0; i < sized; ++i) {
        const std::string item = "item " + std::to_string(i + 1);
        const auto& p = data->imgPos[i];
        const auto& s = data->imgSize[i];
        const auto& bp = data->btnPos[i];
        const auto& bs = data->btnSize[i];
        if (s.x <= 0 || s.y <= 0 || bs.x <= 0 || bs.y <= 0)
            faults.push_back(tag + item + " has an empty picture or tap area");
        if (p.x < 0 || p.y < 0 || p.x + s.x > kPictureWidth || p.y + s.y > kPictureHeight)
            faults.push_back(tag + item + " lies outside the play area");
        if (bp.x < 0 || bp.y < 0 || bp.x + bs.x > s.x || bp.y + bs.y > s.y)
            faults.push_back(tag + "tap area of " + item + " is not inside the item");
        // The tap position counts from the item's own corner, so the item's position is added. An
        // item at (100, 200) with a tap area at (10, 5) of 50 x 60 gives the box (110, 205) to
        // (160, 265).
        taps.push_back({p.x + bp.x, p.y + bp.y, p.x + bp.x + bs.x, p.y + bp.y + bs.y});
    }
    // j starts after i, so a pair is compared once and an area is not compared with itself.
    for (std::size_t i = 0; i < taps.size(); ++i)
        for (std::size_t j = i + 1; j < taps.size(); ++j)
            if (overlap(taps[i], taps[j]))
                faults.push_back(tag + "tap areas of items " + std::to_string(i + 1) + " and " +
                                 std::to_string(j + 1) + " overlap");

    // The loop runs over all n items so that each picture is read and enters the digest; the k <=
    // sized test keeps the size comparison off items without a full description.
    for (std::size_t k = 1; k <= n; ++k) {
        const auto f = picture("f-" + std::to_string(k) + ".jpg");
        if (f && k <= sized &&
            (f->width != int(data->imgSize[k - 1].x) || f->height != int(data->imgSize[k - 1].y)))
            faults.push_back(tag + "f-" + std::to_string(k) + ".jpg is not the size of item " +
                             std::to_string(k));
    }
    // The decoded images are not needed here. The calls prove that the files exist and decode, and
    // add their bytes to the digest in the right place.
    for (std::size_t k = 1; k <= n; ++k) picture("p-" + std::to_string(k) + ".png");
    picture("preview.png");

    // Read without the read helper, because the digest covers everything but hash.txt and must not
    // see it. The text is compared byte for byte, so a line feed at its end would count as a
    // difference.
    const auto hash = platform::readZipEntry(archive, "hash.txt", password);
    if (!hash) {
        faults.push_back(tag + "entry hash.txt is missing or unreadable");
        return;
    }
    const std::string text(hash->begin(), hash->end());
    if (text != contentDigest(entries))
        faults.push_back(tag + "hash.txt does not match the archive's contents");
    // Archive contents, hash.txt and the list line must all agree. Comparing the line with
    // hash.txt is enough here, as hash.txt has just been compared with the contents.
    if (!listLine)
        faults.push_back(tag + "the hash list has no line for it");
    else if (*listLine != text)
        faults.push_back(tag + "hash.txt differs from its line in the hash list");
}

// What one level's scene checks found, for the figures.
struct SceneFigures {
    std::string layout, name;
    std::vector<double> contrast, covered;
    // The minima start at 1048576, far above any side inside the 2048 x 1152 picture, so the first
    // measured item replaces them.
    int minVisibleLong = 1 << 20, minVisibleShort = 1 << 20, minTap = 1 << 20;
    // Speed in metres per second, gap in metres, seam as a share from 0 to 1.
    double maxSpeed = 0, maxGap = 0, maxSeam = 0;
    int borrowed = 0;  // asked items of a kind from another place
    // Set at the very end of checkScene. A level whose check stopped early keeps false and is left
    // out of the summary and of the comparison between levels.
    bool measured = false;
    bool older = false;   // laid out before every item had to be partly hidden
    bool mapped = false;  // has the map of where the set shows bare
    std::string light;    // the light preset of the scene
    BareFigures bare;
    double luminance = 0, itemLuminance = 0;  // mean relative luminance, 0..1
};

// Undoes the sRGB curve before weighting the channels, so the results can be averaged as light. A
// grey of 128 gives c = 0.502 and a luminance of about 0.216, not 0.5; white gives 1.
double luminanceOf(const std::uint8_t* p) {
    auto linear = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

std::optional<platform::Image> readPicture(const std::string& path) {
    const auto bytes = platform::readFile(path);
    if (!bytes) return std::nullopt;
    return platform::decodeImage(*bytes);
}

// How a body lies after settling: {"speed": m/s, "gap": m or null}.
void checkRest(const nlohmann::json& body, const std::string& what, SceneFigures& out,
               std::vector<std::string>& faults) {
    // A body without a speed gets 1e9 and so counts as moving; it must not pass as settled because
    // its value is absent.
    const double speed = body.value("speed", 1e9);
    const auto gap = body.find("gap");
    if (speed > kSettledSpeed) {
        char text[64];
        std::snprintf(text, sizeof text, " is still moving (%.3f m/s)", speed);
        faults.push_back(what + text);
    }
    // A null or absent gap means that nothing was found below the body. A gap of 0.0125 would be
    // printed as 12.5 mm if it is over the limit. Gaps within the limit alone enter maxGap, so
    // that figure describes the bodies that passed.
    if (gap == body.end() || !gap->is_number()) {
        faults.push_back(what + " floats: nothing is under it");
    } else if (gap->get<double>() > kRestingGap) {
        char text[64];
        std::snprintf(text, sizeof text, " floats %.1f mm above what is under it",
                      gap->get<double>() * 1000);
        faults.push_back(what + text);
    } else {
        out.maxGap = std::max(out.maxGap, gap->get<double>());
    }
    // Unlike maxGap this takes in the bodies that failed, so one that still moves shows up in the
    // summary too.
    out.maxSpeed = std::max(out.maxSpeed, speed);
}

// The scene checks of one level, on the pictures as the player gets them (from the
// archive) and the level folder's scene.json and item masks m-k.png.
void checkScene(const std::string& archive, const std::string& levelsDir, const Catalog& catalog,
                int level, const std::string& password, SceneFigures& out,
                std::vector<std::string>& faults) {
    const std::string tag = "level " + std::to_string(level) + ": ";
    const std::string dir = std::to_string(level) + "/";
    const std::string folder = levelsDir + "/" + std::to_string(level) + "/";
    auto entry = [&](const std::string& name) {
        return platform::readZipEntry(archive, dir + name, password);
    };
    const auto json = entry("data.json");
    const auto sceneBytes = platform::readFile(folder + "scene.json");
    if (!json || !sceneBytes) {
        faults.push_back(tag + "no description or scene.json to check the scene against");
        return;
    }
    const auto data = game::parseDataLevel(
        std::string_view(reinterpret_cast<const char*>(json->data()), json->size()));
    const auto scene =
        nlohmann::json::parse(sceneBytes->begin(), sceneBytes->end(), nullptr, false);
    // The types are tested before the fields are used, since converting a JSON value of the wrong
    // type throws, and this runs on a worker thread where an escaping exception would end the
    // program.
    if (!data || scene.is_discarded() || !scene.is_object() || !scene.contains("layout") ||
        !scene["layout"].is_string() || !scene.contains("items") || !scene["items"].is_array() ||
        !scene.contains("bodies") || !scene["bodies"].is_array()) {
        faults.push_back(tag + "scene.json or data.json cannot be read");
        return;
    }
    out.layout = scene["layout"].get<std::string>();
    out.light = scene.value("light", "");
    out.name = data->levelName;
    // A scene without a version number counts as version 1. The result decides which cover and
    // contrast bands the items are held to below.
    const int layoutVersion =
        scene.contains("layout_version") && scene["layout_version"].is_number_integer()
            ? scene["layout_version"].get<int>()
            : 1;
    out.older = layoutVersion < kLayoutVersion;
    const auto& sceneItems = scene["items"];
    const std::size_t n = std::min(
        {data->imgPos.size(), data->imgSize.size(), data->btnSize.size(), data->item_text.size()});
    // Scene items, description and the numbered picture files are matched by position alone, so
    // with different counts item i would be compared with something else.
    if (sceneItems.size() != n) {
        faults.push_back(tag + "scene.json lists " + std::to_string(sceneItems.size()) +
                         " items, the description " + std::to_string(n));
        return;
    }
    std::vector<std::string> asked;
    for (const auto& it : sceneItems) asked.push_back(it.value("kind", ""));
    const std::string place = scene.value("place", "");

    // Kinds: from the place, each asked once, no two that look alike, the size in the table.
    std::multiset<std::string> others;
    // The kinds of the bodies that are not asked for. An asked kind found here would give the
    // player a second object that fits the same word.
    for (const auto& body : scene["bodies"]) others.insert(body.value("kind", ""));
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& a = asked[i];
        const std::string item = "item " + std::to_string(i + 1) + " (" + a + ")";
        // The word shown for an item is the term of its kind: a kind "mug" must carry "item_mug".
        if (data->item_text[i] != "item_" + a)
            faults.push_back(tag + item + " is named \"" + data->item_text[i] + "\"");
        const auto kind = catalog.kinds.find(a);
        if (kind == catalog.kinds.end()) {
            faults.push_back(tag + item + " is no kind of the catalogue");
            // Without a table entry there is no size or place to compare with, so the remaining
            // checks of this item are skipped, its rest check included.
            continue;
        }
        // Items from another place are counted for the summary and are no fault. A scene that
        // names no place counts none.
        if (!place.empty() && !kind->second.places.count(place)) ++out.borrowed;
        // asked contains the item itself, so a count of 1 is normal and 2 means a duplicate.
        if (others.count(a) || std::count(asked.begin(), asked.end(), a) > 1)
            faults.push_back(tag + item + " appears more than once");
        for (std::size_t j = i + 1; j < n; ++j)
            if (catalog.lookAlike(a, asked[j]))
                faults.push_back(tag + "items " + std::to_string(i + 1) + " and " +
                                 std::to_string(j + 1) + " (" + a + ", " + asked[j] +
                                 ") look alike");
        // Going through a set names each kind once, even if the scene holds five bodies of it.
        for (const std::string& o : std::set<std::string>(others.begin(), others.end()))
            if (catalog.lookAlike(a, o))
                faults.push_back(tag + item + " has a look-alike in the scene (" + o + ")");
        const auto& dimsJson = sceneItems[i].value("dims", nlohmann::json::array());
        if (dimsJson.size() == 3 && dimsJson[0].is_number()) {
            std::vector<double> dims, size(kind->second.size.begin(), kind->second.size.end());
            for (const auto& v : dimsJson) dims.push_back(v.get<double>());
            // The item may lie or stand in any direction, so shortest is compared with shortest.
            // Measured sides of 0.30, 0.02 and 0.05 become 0.02, 0.05 and 0.30 before they meet
            // the sorted table size.
            std::sort(dims.begin(), dims.end());
            std::sort(size.begin(), size.end());
            // The allowance is a share of the side plus 5 mm. The fixed part matters for thin
            // things: for a side of 2 mm the share alone would allow next to nothing. The first
            // side that is off ends the loop, so an item gets one size fault at most.
            for (int c = 0; c < 3; ++c)
                if (std::abs(dims[c] - size[c]) > kSizeTolerance * size[c] + 0.005) {
                    char text[160];
                    std::snprintf(text, sizeof text,
                                  " is off the size table (%.3f x %.3f x %.3f m for %.3f x %.3f "
                                  "x %.3f m)",
                                  dims[0], dims[1], dims[2], size[0], size[1], size[2]);
                    faults.push_back(tag + item + text);
                    break;
                }
        } else {
            faults.push_back(tag + item + " has no measured size");
        }
        checkRest(sceneItems[i], tag + item, out, faults);
    }
    for (std::size_t i = 0; i < scene["bodies"].size(); ++i) {
        const auto& body = scene["bodies"][i];
        checkRest(body, tag + body.value("role", "body") + " " + body.value("kind", "?"), out,
                  faults);
    }

    const auto bgBytes = entry("bg2.jpg");
    const auto bg = bgBytes ? platform::decodeImage(*bgBytes) : std::nullopt;
    // The seam check and the copying below index this picture by item rectangles that are tested
    // against the constants, so a picture of another size must stop here.
    if (!bg || bg->width != kPictureWidth || bg->height != kPictureHeight) {
        faults.push_back(tag + "bg2.jpg cannot be read");
        return;
    }
    // The finished picture as the player sees it: bg2 with every f-k laid over it.
    platform::Image picture = *bg;
    std::vector<std::vector<std::uint8_t>> masks(n);
    std::vector<int> rx(n), ry(n), rw(n), rh(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string item = "item " + std::to_string(i + 1) + " (" + asked[i] + ")";
        rw[i] = int(data->imgSize[i].x);
        rh[i] = int(data->imgSize[i].y);
        rx[i] = int(data->imgPos[i].x);
        // Positions in the description count upwards from the bottom edge, picture rows downwards
        // from the top. An item at y = 100 that is 200 high starts at row 1152 - 100 - 200 = 852.
        ry[i] = kPictureHeight - int(data->imgPos[i].y) - rh[i];
        const auto fb = entry("f-" + std::to_string(i + 1) + ".jpg");
        const auto f = fb ? platform::decodeImage(*fb) : std::nullopt;
        const auto m = readPicture(folder + "m-" + std::to_string(i + 1) + ".png");
        // Everything below indexes the crop, the mask and the background without further tests, so
        // sizes and bounds are settled here. One bad item ends the scene check of the whole level.
        if (!f || !m || f->width != rw[i] || f->height != rh[i] || m->width != rw[i] ||
            m->height != rh[i] || rx[i] < 0 || ry[i] < 0 || rx[i] + rw[i] > kPictureWidth ||
            ry[i] + rh[i] > kPictureHeight) {
            faults.push_back(tag + item + ": its picture or mask is missing or of the wrong size");
            return;
        }
        // A seam: the crop differs from the picture without items where the item
        // changes nothing. JPEG noise stays a few levels; a cut shadow or a piece of
        // another item is far more.
        std::size_t outside = 0, differing = 0;
        masks[i].resize(std::size_t(rw[i]) * rh[i]);
        for (int y = 0; y < rh[i]; ++y)
            for (int x = 0; x < rw[i]; ++x) {
                const std::uint8_t v = m->pixel(x, y)[0];
                // The mask's first channel has three levels: above 192 the item is visible, from
                // 97 to 192 it is there but covered, and the rest is not item.
                masks[i][std::size_t(y) * rw[i] + x] =
                    v > 192 ? kMaskVisible : (v > 96 ? kMaskCovered : 0);
                // Pixels from 32 up belong to the item or to what it changes around it, and may
                // differ from the background. The values 32 to 96 therefore count neither as item
                // nor towards the seam.
                if (v >= 32) continue;
                ++outside;
                const std::uint8_t* a = f->pixel(x, y);
                // Compared with the untouched bg rather than with picture, so that crops already
                // laid down cannot influence the result for this item.
                const std::uint8_t* b = bg->pixel(rx[i] + x, ry[i] + y);
                const int d =
                    std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d > kSeamNoise) ++differing;
            }
        // With 10000 unchanged pixels, 50 differing ones give 0.005, which is over the limit of
        // 0.003 and is printed as 0.5 %. A crop without unchanged pixels has a seam of 0.
        const double seam = outside ? double(differing) / double(outside) : 0.0;
        out.maxSeam = std::max(out.maxSeam, seam);
        if (seam > kSeamShare) {
            char text[96];
            std::snprintf(text, sizeof text,
                          " leaves a seam: %.1f %% of its unchanged pixels differ", seam * 100);
            faults.push_back(tag + item + text);
        }
        // Copies the crop row by row at 4 bytes a pixel. picture ends up as the composed view that
        // the contrast and luminance figures below are taken from.
        for (int y = 0; y < rh[i]; ++y)
            std::copy(f->pixel(0, y), f->pixel(0, y) + std::size_t(rw[i]) * 4,
                      picture.rgba.begin() + (std::size_t(ry[i] + y) * kPictureWidth + rx[i]) * 4);
    }
    // Of two overlapping crops the later one replaces pixels of the earlier, so the finished
    // picture would depend on the order. Rectangles that only touch are accepted.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (rx[i] < rx[j] + rw[j] && rx[j] < rx[i] + rw[i] && ry[i] < ry[j] + rh[j] &&
                ry[j] < ry[i] + rh[i])
                faults.push_back(tag + "the rectangles of items " + std::to_string(i + 1) +
                                 " and " + std::to_string(j + 1) + " overlap");
    // Scenes of an older layout are held to the bands and smallest visible sizes that belong to
    // it; the other limits are the same for both.
    const Bands bands = out.older ? olderBandsFor(level) : bandsFor(level);
    const int leastLong = out.older ? kOlderMinVisibleLong : kMinVisibleLong;
    const int leastShort = out.older ? kOlderMinVisibleShort : kMinVisibleShort;
    auto pixel = [&](int x, int y, double rgb[3]) {
        const std::uint8_t* p = picture.pixel(x, y);
        for (int c = 0; c < 3; ++c) rgb[c] = p[c] / 255.0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::string item = "item " + std::to_string(i + 1) + " (" + asked[i] + ")";
        // Measures the item on the composed picture, within its rectangle and by its mask. The
        // colours are passed as 0..1 through the pixel callback.
        const ItemFigures f = measureItem(rx[i], ry[i], rw[i], rh[i], masks[i], kPictureWidth,
                                          kPictureHeight, pixel, [](int, int) { return true; });
        char figures[160];
        std::snprintf(figures, sizeof figures, "contrast %.1f, covered %.0f %%, visible %dx%d",
                      f.contrast, f.covered * 100, f.visibleWidth, f.visibleHeight);
        if (f.contrast < bands.contrastLow || f.contrast > bands.contrastHigh)
            faults.push_back(tag + item + " is out of its contrast band (" + figures + ")");
        if (f.covered < bands.coveredLow || f.covered > bands.coveredHigh)
            faults.push_back(tag + item + " is out of its cover band (" + figures + ")");
        // Sorting the two sides makes the limits independent of direction: a visible part of 30 x
        // 80 is judged like one of 80 x 30.
        const int longSide = std::max(f.visibleWidth, f.visibleHeight);
        const int shortSide = std::min(f.visibleWidth, f.visibleHeight);
        if (longSide < leastLong || shortSide < leastShort)
            faults.push_back(tag + item + " shows too little of itself (" + figures + ")");
        // The narrower side decides, as a wide but flat area is still hard to hit.
        const int tap = int(std::min(data->btnSize[i].x, data->btnSize[i].y));
        if (tap < kMinTapSize)
            faults.push_back(tag + item + " has a tap area under " + std::to_string(kMinTapSize) +
                             " pixels");
        out.contrast.push_back(f.contrast);
        out.covered.push_back(f.covered);
        out.minVisibleLong = std::min(out.minVisibleLong, longSide);
        out.minVisibleShort = std::min(out.minVisibleShort, shortSide);
        out.minTap = std::min(out.minTap, tap);
    }
    double sum = 0;
    for (const double c : out.covered) sum += c;
    // A second condition besides the band of each item: items that all lie within their band can
    // still be covered too little taken together. The n test avoids a division by zero.
    if (n && sum / double(n) < bands.coveredMeanLow)
        faults.push_back(tag + "its items are covered too little on average (" +
                         std::to_string(int(sum / double(n) * 100)) + " %)");
    // How bright the picture is to search, and its items.
    double lum = 0, itemLum = 0;
    std::size_t itemPixels = 0;
    // Every fourth pixel of every fourth row is enough for a mean: 512 x 288 = 147456 samples,
    // which is the divisor below. The step and the divisor have to change together.
    for (int y = 0; y < kPictureHeight; y += 4)
        for (int x = 0; x < kPictureWidth; x += 4) lum += luminanceOf(picture.pixel(x, y));
    out.luminance = lum / double((kPictureHeight / 4) * (kPictureWidth / 4));
    for (std::size_t i = 0; i < n; ++i)
        for (int y = 0; y < rh[i]; ++y)
            for (int x = 0; x < rw[i]; ++x)
                if (masks[i][std::size_t(y) * rw[i] + x] == kMaskVisible) {
                    itemLum += luminanceOf(picture.pixel(rx[i] + x, ry[i] + y));
                    ++itemPixels;
                }
    out.itemLuminance = itemPixels ? itemLum / double(itemPixels) : 0.0;
    // No large part of the frame bare: a level rendered with its map is held to the
    // limits of Bare.h.
    const auto map =
        platform::exists(folder + "bare.png") ? readPicture(folder + "bare.png") : std::nullopt;
    // A level without a map is not a fault; it keeps mapped = false and is left out of the bare
    // figures.
    if (map) {
        BareMap m;
        m.width = map->width;
        m.height = map->height;
        m.rgba = map->rgba;
        // The map holds one pixel for each block of kBareBlock x kBareBlock picture pixels, so its
        // size follows from the picture's.
        if (m.width != kPictureWidth / kBareBlock || m.height != kPictureHeight / kBareBlock) {
            faults.push_back(tag + "bare.png is of the wrong size");
        } else {
            out.bare = bareFigures(m);
            out.mapped = true;
            char text[160];
            std::snprintf(text, sizeof text,
                          " (bare %.0f %%, upper half %.0f %%, largest patch %.0f %%)",
                          out.bare.whole * 100, out.bare.upper * 100, out.bare.largest * 100);
            if (out.bare.whole > kBareMost || out.bare.upper > kBareUpperMost ||
                out.bare.largest > kBareLargestMost)
                faults.push_back(tag + "too much of the set shows bare" + text);
        }
    }
    // Reached despite faults in bands, covers or seams: those levels have complete figures and
    // belong in the summary.
    out.measured = true;
}

std::vector<std::string> bandFigures(const std::vector<SceneFigures>& levels) {
    std::vector<std::string> lines;
    // Blocks of 20 levels, with first counting from 0. For 45 levels the blocks are printed as
    // 1-20, 21-40 and 41-45.
    for (std::size_t first = 0; first < levels.size(); first += 20) {
        const std::size_t last = std::min(levels.size(), first + 20);
        std::vector<double> contrast, covered;
        int visLong = 1 << 20, visShort = 1 << 20, tap = 1 << 20;
        double speed = 0, gap = 0, seam = 0;
        int borrowed = 0, older = 0, mapped = 0;
        std::vector<double> bare, upper, largest, lum, itemLum;
        for (std::size_t i = first; i < last; ++i) {
            const SceneFigures& f = levels[i];
            if (!f.measured) continue;
            older += f.older ? 1 : 0;
            lum.push_back(f.luminance);
            itemLum.push_back(f.itemLuminance);
            if (f.mapped) {
                ++mapped;
                bare.push_back(f.bare.whole);
                upper.push_back(f.bare.upper);
                largest.push_back(f.bare.largest);
            }
            contrast.insert(contrast.end(), f.contrast.begin(), f.contrast.end());
            covered.insert(covered.end(), f.covered.begin(), f.covered.end());
            visLong = std::min(visLong, f.minVisibleLong);
            visShort = std::min(visShort, f.minVisibleShort);
            tap = std::min(tap, f.minTap);
            speed = std::max(speed, f.maxSpeed);
            gap = std::max(gap, f.maxGap);
            seam = std::max(seam, f.maxSeam);
            borrowed += f.borrowed;
        }
        // A block without measured items gets no line. The test also protects stats, which takes
        // the first and last element and needs a list that is not empty.
        if (contrast.empty()) continue;
        // Takes the list by value, so sorting does not touch the caller's. After sorting, front
        // and back are the minimum and maximum.
        auto stats = [](std::vector<double> v, double scale) {
            std::sort(v.begin(), v.end());
            double sum = 0;
            for (double x : v) sum += x;
            char text[96];
            std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f", v.front() * scale,
                          sum / double(v.size()) * scale, v.back() * scale);
            return std::string(text);
        };
        // The limits change with the level, so those of the first and last level of the block are
        // printed. Levels counted as older were judged by olderBandsFor and may lie outside of the
        // printed limits without a fault.
        const Bands lo = bandsFor(int(first) + 1), hi = bandsFor(int(last));
        char line[640];
        std::snprintf(
            line, sizeof line,
            "levels %zu-%zu: %zu items; contrast min/mean/max %s (band %.0f-%.0f at "
            "level %zu, %.0f-%.0f at %zu); covered %% %s (%.0f-%.0f to %.0f-%.0f, "
            "level mean at least %.0f to %.0f); smallest visible part %dx%d px; smallest tap "
            "%d px; fastest "
            "body %.4f m/s; highest gap %.1f mm; largest seam %.2f %%; items of other "
            "places %d; levels of the older layout %d",
            first + 1, last, contrast.size(), stats(contrast, 1).c_str(), lo.contrastLow,
            lo.contrastHigh, first + 1, hi.contrastLow, hi.contrastHigh, last,
            stats(covered, 100).c_str(), lo.coveredLow * 100, lo.coveredHigh * 100,
            hi.coveredLow * 100, hi.coveredHigh * 100, lo.coveredMeanLow * 100,
            hi.coveredMeanLow * 100, visLong, visShort, tap, speed, gap * 1000, seam * 100,
            borrowed, older);
        std::string text = line;
        text += "; luminance of the picture min/mean/max " + stats(lum, 100) + " %, of its items " +
                stats(itemLum, 100) + " %";
        // The bare lists are filled by mapped levels alone, so without one they are empty and must
        // not reach stats.
        if (mapped)
            text += "; bare set % (whole / upper half / largest patch, min/mean/max) " +
                    stats(bare, 100) + "; " + stats(upper, 100) + "; " + stats(largest, 100) +
                    " (" + std::to_string(mapped) + " levels mapped)";
        lines.push_back(text);
    }
    // How bright each light preset leaves the pictures, and the darkest level.
    std::map<std::string, std::vector<std::size_t>> byLight;
    // levels.size() stands for none found yet. It is tested before it could be used as an index,
    // and the strict comparison keeps the earliest of equally dark levels.
    std::size_t darkest = levels.size();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].measured) continue;
        byLight[levels[i].light.empty() ? "?" : levels[i].light].push_back(i);
        if (darkest == levels.size() || levels[i].luminance < levels[darkest].luminance)
            darkest = i;
    }
    for (const auto& [light, members] : byLight) {
        // lowest starts at 1, the top of the luminance scale, so any member can replace it.
        double pic = 0, item = 0, lowest = 1;
        for (const std::size_t i : members) {
            pic += levels[i].luminance;
            item += levels[i].itemLuminance;
            lowest = std::min(lowest, levels[i].luminance);
        }
        char line[200];
        std::snprintf(line, sizeof line,
                      "light %s: %zu levels; luminance of the picture mean %.1f %% (lowest %.1f "
                      "%%), of its items mean %.1f %%",
                      light.c_str(), members.size(), pic / double(members.size()) * 100,
                      lowest * 100, item / double(members.size()) * 100);
        lines.push_back(line);
    }
    if (darkest < levels.size()) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "darkest level %zu (%s): luminance of the picture %.1f %%, of its items "
                      "%.1f %%",
                      darkest + 1, levels[darkest].light.c_str(), levels[darkest].luminance * 100,
                      levels[darkest].itemLuminance * 100);
        lines.push_back(line);
    }
    return lines;
}
}  // namespace

// The scene checks, the term checks and the package checks each run when their path is set. An
// empty result means that none of the checks that ran found a fault.
std::vector<std::string> validate(const ValidateOptions& options) {
    std::vector<std::string> faults;
    const std::string password = archivePassword(options.passphrase);
    const std::string levelsDir = options.serverDir + "/app-glimpa";
    const auto listBytes = platform::readFile(levelsDir + "/fullHashes.zip");
    std::vector<std::string> lines;
    // A missing list does not end the run: lines stays empty, and each level then reports that it
    // has no line. Of a list that is there, too few lines are a fault and extra ones are not.
    if (!listBytes) {
        faults.push_back("hash list " + levelsDir + "/fullHashes.zip is missing");
    } else {
        lines = splitLines(std::string(listBytes->begin(), listBytes->end()));
        if (int(lines.size()) < options.expectedLevels)
            faults.push_back("hash list has " + std::to_string(lines.size()) + " lines, not " +
                             std::to_string(options.expectedLevels));
    }
    if (!platform::exists(options.serverDir + "/ping.txt"))
        faults.push_back("ping.txt is missing from " + options.serverDir);
    Terms terms;
    if (!options.termsFile.empty()) terms = loadTerms(options.termsFile, faults);
    Catalog catalog;
    if (!options.levelsDir.empty()) catalog = loadCatalog(options.catalogFile, faults);

    // Levels count from 1 and lines from 0, so level 3 has lines[2]. Past the end there is no
    // value, which checkLevel tells apart from a line that is present but empty.
    auto lineOf = [&](int level) -> std::optional<std::string> {
        if (level - 1 < int(lines.size())) return lines[level - 1];
        return std::nullopt;
    };
    // Both lists get their full size before the threads start. A job then writes just to the slot
    // of its own level, and nothing is resized meanwhile, so no lock is needed. The max turns a
    // negative count into an empty list instead of a huge size.
    std::vector<std::vector<std::string>> perLevel(
        std::size_t(std::max(0, options.expectedLevels)));
    std::vector<SceneFigures> scenes(perLevel.size());
    parallelFor(1, options.expectedLevels, options.jobs, [&](int level) {
        const std::string archive = levelsDir + "/" + std::to_string(level) + ".zip";
        auto& own = perLevel[std::size_t(level - 1)];
        checkLevel(archive, level, password, lineOf(level), terms, own);
        // The scene is checked whenever its pictures could be read.
        const bool readable = std::none_of(own.begin(), own.end(), [](const std::string& f) {
            return f.find("missing") != std::string::npos ||
                   f.find("unreadable") != std::string::npos ||
                   f.find("decode") != std::string::npos;
        });
        if (!options.levelsDir.empty() && readable)
            checkScene(archive, options.levelsDir, catalog, level, password,
                       scenes[std::size_t(level - 1)], own);
    });
    // parallelFor has joined its threads by now. Joining the lists in level order gives the same
    // output whichever thread finished first.
    for (auto& own : perLevel) faults.insert(faults.end(), own.begin(), own.end());
    if (!options.levelsDir.empty()) {
        // No two levels the same scene under the same name, and every name its own.
        std::map<std::string, int> seenPair, seenName;
        // emplace keeps the first level under a key, so later ones are reported against it: if
        // levels 4, 9 and 12 share a name, 9 and 12 both point to 4. Two levels with the same
        // layout and name get both faults.
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const SceneFigures& s = scenes[i];
            if (!s.measured) continue;
            const int level = int(i) + 1;
            auto [pair, newPair] = seenPair.emplace(s.layout + " " + s.name, level);
            if (!newPair)
                faults.push_back("level " + std::to_string(level) +
                                 ": same layout and name as level " + std::to_string(pair->second));
            auto [name, newName] = seenName.emplace(s.name, level);
            if (!newName)
                faults.push_back("level " + std::to_string(level) + ": same name as level " +
                                 std::to_string(name->second));
        }
        if (options.figures) *options.figures = bandFigures(scenes);
    }
    if (!options.resourcesDir.empty()) {
        // The package copies of the first levels are held to the same lines of the hash list as
        // the server archives, so a copy with other contents shows up here. The prefix "package "
        // tells their faults apart.
        for (int level = 1; level <= std::min(3, options.expectedLevels); ++level) {
            std::vector<std::string> own;
            checkLevel(options.resourcesDir + "/levels/" + std::to_string(level) + ".zip", level,
                       password, lineOf(level), terms, own);
            for (std::string& f : own) faults.push_back("package " + f);
        }
    }
    return faults;
}

}  // namespace content
