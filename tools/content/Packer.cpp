/*
 * Packs level folders into one password-protected zip per level and writes the list of their
 * content digests. For each level, levelEntries gathers the files named by data.json and appends
 * their digest as the last entry, which pack then copies into the list. Levels are handled in
 * parallel and share only two atomic counters and a vector with one slot per level. The list is
 * written after all of them, so it reflects the whole run.
 */
#include "tools/content/Packer.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "game/core/DataLevel.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tools/content/Parallel.h"

namespace content {

// Hashes name, size and bytes of each entry in the order given, so reordering entries changes the
// result. The size in the header fixes where each entry ends, so bytes cannot shift between
// neighbours unnoticed.
std::string contentDigest(const std::vector<platform::ZipEntry>& entries) {
    std::vector<std::uint8_t> all;
    for (const platform::ZipEntry& e : entries) {
        // Left out so that the digest comes out the same with or without the entry that stores it.
        if (e.name == "hash.txt") continue;
        const std::string head = e.name + "\n" + std::to_string(e.bytes.size()) + "\n";
        all.insert(all.end(), head.begin(), head.end());
        all.insert(all.end(), e.bytes.begin(), e.bytes.end());
    }
    return platform::sha256Hex(all);
}

// Returns the entries in a fixed order with hash.txt last, or an empty vector as soon as one file
// is missing or data.json does not parse; a level is never returned in part.
std::vector<platform::ZipEntry> levelEntries(const std::string& inDir, int level) {
    const std::string n = std::to_string(level);
    const std::string folder = inDir + "/" + n + "/";
    const auto json = platform::readFile(folder + "data.json");
    if (!json) {
        platform::log("level_content: level " + n + " has no data.json in " + folder);
        return {};
    }
    const auto data = game::parseDataLevel(
        std::string_view(reinterpret_cast<const char*>(json->data()), json->size()));
    if (!data) {
        platform::log("level_content: level " + n + ": data.json cannot be read");
        return {};
    }
    std::vector<std::string> names = {"data.json", "bg2.jpg"};
    // The item count comes from data.json, not from a folder listing: 12 items mean 12 f- and 12
    // p- files, 27 files in all, and other files in the folder are ignored.
    const std::size_t items = data->imgPos.size();
    for (std::size_t k = 1; k <= items; ++k) names.push_back("f-" + std::to_string(k) + ".jpg");
    for (std::size_t k = 1; k <= items; ++k) names.push_back("p-" + std::to_string(k) + ".png");
    names.push_back("preview.png");

    std::vector<platform::ZipEntry> entries;
    for (const std::string& name : names) {
        auto bytes = platform::readFile(folder + name);
        if (!bytes) {
            platform::log("level_content: level " + n + " lacks " + name);
            return {};
        }
        // Pictures are compressed already; deflate would only cost time.
        const bool picture = name != "data.json";
        entries.push_back({n + "/" + name, std::move(*bytes), picture});
    }
    // Taken over the names with their level prefix, such as "7/bg2.jpg", so equal files under
    // another level number give another digest.
    const std::string digest = contentDigest(entries);
    entries.push_back({"hash.txt", std::vector<std::uint8_t>(digest.begin(), digest.end()), false});
    return entries;
}

// Levels are numbered from 1, and first must be at least 1 because level - 1 indexes the list.
PackResult pack(const std::string& inDir, const std::string& serverDir,
                const std::string& resourcesDir, const std::string& passphrase, int first, int last,
                int jobs) {
    PackResult result;
    const std::string password = archivePassword(passphrase);
    const std::string levelsDir = serverDir + "/app-glimpa";
    if (!platform::createFolder(levelsDir) || !platform::createFolder(resourcesDir + "/levels")) {
        platform::log("level_content: cannot create the output folders");
        // Without the folders no level can be written, so the whole range counts as failed: 1 to
        // 120 gives 120.
        result.failed = last - first + 1;
        return result;
    }
    // Sized before the threads start and not resized while they run; each level assigns only its
    // own string, so no lock is needed.
    std::vector<std::string> lines(std::size_t(std::max(0, last)));
    std::atomic<int> packed{0}, failed{0};
    parallelFor(first, last, jobs, [&](int level) {
        const std::vector<platform::ZipEntry> entries = levelEntries(inDir, level);
        if (entries.empty()) {
            ++failed;
            return;
        }
        const std::string path = levelsDir + "/" + std::to_string(level) + ".zip";
        if (!platform::writeZip(path, entries, password)) {
            platform::log("level_content: cannot write " + path);
            ++failed;
            return;
        }
        // Relies on levelEntries putting hash.txt last.
        const auto& hash = entries.back().bytes;
        lines[std::size_t(level - 1)].assign(hash.begin(), hash.end());
        ++packed;
        if (level <= 3) {
            // The first three levels also go to the resources folder, read back from the finished
            // archive so that both copies are byte for byte the same. A failure here adds to
            // failed although the level is already counted as packed.
            const auto bytes = platform::readFile(path);
            const std::string copy = resourcesDir + "/levels/" + std::to_string(level) + ".zip";
            if (!bytes || !platform::writeFile(copy, *bytes)) {
                platform::log("level_content: cannot write " + copy);
                ++failed;
            }
        }
    });
    result.packed = packed;
    result.failed = failed;
    // Line k of the list belongs to level k + 1; a level not packed in this run
    // keeps its place with an empty line.
    std::string list;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) list += '\n';
        list += lines[i];
    }
    // Despite its extension, fullHashes.zip is written as plain text, one digest per line with no
    // newline after the last.
    if (!platform::writeFile(levelsDir + "/fullHashes.zip", list) ||
        !platform::writeFile(serverDir + "/ping.txt", std::string_view("ok\n"))) {
        platform::log("level_content: cannot write the hash list or ping.txt");
        ++result.failed;
    }
    return result;
}

}  // namespace content
