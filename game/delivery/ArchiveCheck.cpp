/*
 * Decides whether a zip file is the archive of a given level, and installs a downloaded body only
 * after that check. The body goes to a staging path first, is checked there through
 * levelArchiveProblem, and then takes the archive's place by a rename. An empty reason string
 * means success throughout.
 */
#include "game/delivery/ArchiveCheck.h"

#include "game/core/DataLevel.h"
#include "platform/files/Files.h"
#include "platform/zip/Zip.h"

namespace game {

std::string levelArchiveProblem(const std::string& path, int level, const std::string& password) {
    const std::optional<std::vector<std::string>> names = platform::zipEntryNames(path);
    if (!names) return "not a readable archive";
    if (names->empty()) return "the archive is empty";
    // The slash matters: for level 1 the prefix "1/" turns down "12/data.json", which a bare "1"
    // would accept.
    const std::string folder = std::to_string(level) + "/";
    for (const std::string& name : *names) {
        if (name != "hash.txt" && !name.starts_with(folder))
            return "the archive holds \"" + name + "\", not level " + std::to_string(level);
    }
    const auto description = platform::readZipEntry(path, folder + "data.json", password);
    if (!description) return "no readable " + folder + "data.json";
    if (!parseDataLevel(std::string(description->begin(), description->end())))
        return "its description is not a level";
    if (!platform::readZipEntry(path, "hash.txt", password)) return "no readable hash.txt";
    return {};
}

InstallResult installLevelArchive(int level, std::span<const std::uint8_t> body,
                                  const std::string& password) {
    InstallResult result;
    const std::string folder = platform::storagePath("levels");
    // Level_Manager::archivePath, spelt out: this file links without the engine.
    const std::string path = platform::storagePath("levels/" + std::to_string(level) + ".zip");
    const std::string staged = platform::temporaryPathFor(path);
    if (!platform::createFolder(folder, &result.why) ||
        !platform::writeFile(staged, body, &result.why))
        return result;
    // Only a failed check sets unusable; folder, write and rename errors fill why alone, so a
    // caller can tell a bad body from a storage problem.
    if (std::string problem = levelArchiveProblem(staged, level, password); !problem.empty()) {
        result.unusable = true;
        result.why = problem;
    } else {
        platform::renameFile(staged, path, &result.why);
    }
    // After a successful rename why is still empty and nothing is left at the staging path.
    if (!result.why.empty()) platform::remove(staged);
    return result;
}

}  // namespace game
