#pragma once
// Whether a file is a usable archive of one level: it opens with the archive
// password, holds nothing but the level's own folder ("N/...") and "hash.txt",
// and its "N/data.json" and "hash.txt" read, the description mapping onto a
// level. A downloaded body is checked before it becomes the level's archive,
// so random bytes, a deflate bomb or another level's archive never count as
// present. Runs on any thread (it reads the file only).
#include <cstdint>
#include <span>
#include <string>

namespace game {

// Empty when the archive is usable; otherwise why not, in a few words.
std::string levelArchiveProblem(const std::string& path, int level, const std::string& password);

// What became of a downloaded body given to installLevelArchive.
struct InstallResult {
    bool unusable = false;  // the body is no archive of the level (a failed download)
    std::string why;        // empty: the archive is in place; else why not
};

// Makes `body` the archive of `level`: written to a temporary file beside the
// archive (creating the levels folder if needed), checked there and only then
// renamed over the archive, so a body that fails leaves the old state as it
// was. Runs on any thread.
InstallResult installLevelArchive(int level, std::span<const std::uint8_t> body,
                                  const std::string& password);

}  // namespace game
