#pragma once
// Whether a file is a usable archive of one level: it opens with the archive
// password, holds nothing but the level's own folder ("N/...") and "hash.txt",
// and its "N/data.json" and "hash.txt" read, the description mapping onto a
// level. A downloaded body is checked before it becomes the level's archive,
// so random bytes, a deflate bomb or another level's archive never count as
// present. Runs on any thread (it reads the file only).
#include <string>

namespace game {

// Empty when the archive is usable; otherwise why not, in a few words.
std::string levelArchiveProblem(const std::string& path, int level, const std::string& password);

}  // namespace game
