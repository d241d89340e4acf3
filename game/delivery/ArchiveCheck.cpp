#include "game/delivery/ArchiveCheck.h"

#include "game/core/DataLevel.h"
#include "platform/zip/Zip.h"

namespace game {

std::string levelArchiveProblem(const std::string& path, int level, const std::string& password) {
    const std::optional<std::vector<std::string>> names = platform::zipEntryNames(path);
    if (!names) return "not a readable archive";
    if (names->empty()) return "the archive is empty";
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

}  // namespace game
