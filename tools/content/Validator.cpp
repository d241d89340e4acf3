#include "tools/content/Validator.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/DataLevel.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/zip/Zip.h"
#include "tools/content/Generator.h"
#include "tools/content/Packer.h"
#include "tools/content/Parallel.h"
#include "tools/content/Scenery.h"

namespace content {
namespace {

constexpr std::uintmax_t kMaxArchiveBytes = 3u << 20;

struct Box {
    float x0, y0, x1, y1;
};

bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::vector<std::string> splitLines(const std::string& text) {
    // As the downloader reads the list: split at every line feed, nothing trimmed.
    std::vector<std::string> lines;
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

struct Terms {
    std::set<std::string> complete;  // terms with a text in every language
    bool loaded = false;
};

Terms loadTerms(const std::string& path, std::vector<std::string>& faults) {
    Terms terms;
    const auto bytes = platform::readFile(path);
    const auto json = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                            : nlohmann::json();
    if (!bytes || json.is_discarded() || !json.is_object() || !json.contains("languages") ||
        !json.contains("terms") || !json["languages"].is_array() || !json["terms"].is_object()) {
        faults.push_back("terms: cannot read the table " + path);
        return terms;
    }
    terms.loaded = true;
    for (auto it = json["terms"].begin(); it != json["terms"].end(); ++it) {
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

void checkLevel(const std::string& archive, int level, const std::string& password,
                const std::optional<std::string>& listLine, const Terms& terms,
                std::vector<std::string>& faults) {
    const std::string tag = "level " + std::to_string(level) + ": ";
    if (!platform::exists(archive)) {
        faults.push_back(tag + "archive " + archive + " is missing");
        return;
    }
    std::error_code sizeError;
    const auto bytes = std::filesystem::file_size(archive, sizeError);
    if (!sizeError && bytes >= kMaxArchiveBytes)
        faults.push_back(tag + "archive is " + std::to_string(bytes) + " bytes (3 MB at most)");
    const std::string dir = std::to_string(level) + "/";
    std::vector<platform::ZipEntry> entries;  // as read back, for the digest
    auto read = [&](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        auto entry = platform::readZipEntry(archive, name, password);
        if (!entry) {
            faults.push_back(tag + "entry " + name + " is missing or unreadable");
            return std::nullopt;
        }
        entries.push_back({name, *entry, false});
        return entry;
    };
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
        taps.push_back({p.x + bp.x, p.y + bp.y, p.x + bp.x + bs.x, p.y + bp.y + bs.y});
    }
    for (std::size_t i = 0; i < taps.size(); ++i)
        for (std::size_t j = i + 1; j < taps.size(); ++j)
            if (overlap(taps[i], taps[j]))
                faults.push_back(tag + "tap areas of items " + std::to_string(i + 1) + " and " +
                                 std::to_string(j + 1) + " overlap");

    for (std::size_t k = 1; k <= n; ++k) {
        const auto f = picture("f-" + std::to_string(k) + ".jpg");
        if (f && k <= sized &&
            (f->width != int(data->imgSize[k - 1].x) || f->height != int(data->imgSize[k - 1].y)))
            faults.push_back(tag + "f-" + std::to_string(k) + ".jpg is not the size of item " +
                             std::to_string(k));
    }
    for (std::size_t k = 1; k <= n; ++k) picture("p-" + std::to_string(k) + ".png");
    picture("preview.png");

    const auto hash = platform::readZipEntry(archive, "hash.txt", password);
    if (!hash) {
        faults.push_back(tag + "entry hash.txt is missing or unreadable");
        return;
    }
    const std::string text(hash->begin(), hash->end());
    if (text != contentDigest(entries))
        faults.push_back(tag + "hash.txt does not match the archive's contents");
    if (!listLine)
        faults.push_back(tag + "the hash list has no line for it");
    else if (*listLine != text)
        faults.push_back(tag + "hash.txt differs from its line in the hash list");
}

}  // namespace

std::vector<std::string> validate(const ValidateOptions& options) {
    std::vector<std::string> faults;
    const std::string password = archivePassword(options.passphrase);
    const std::string levelsDir = options.serverDir + "/app-glimpa";
    const auto listBytes = platform::readFile(levelsDir + "/fullHashes.zip");
    std::vector<std::string> lines;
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

    auto lineOf = [&](int level) -> std::optional<std::string> {
        if (level - 1 < int(lines.size())) return lines[level - 1];
        return std::nullopt;
    };
    std::vector<std::vector<std::string>> perLevel(
        std::size_t(std::max(0, options.expectedLevels)));
    parallelFor(1, options.expectedLevels, options.jobs, [&](int level) {
        checkLevel(levelsDir + "/" + std::to_string(level) + ".zip", level, password, lineOf(level),
                   terms, perLevel[std::size_t(level - 1)]);
    });
    for (auto& own : perLevel) faults.insert(faults.end(), own.begin(), own.end());
    if (!options.resourcesDir.empty()) {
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
