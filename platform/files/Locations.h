#pragma once
// Where the game's folders are on this system.
#include <string>

namespace platform {

// The per-user folder for the game's private data (created when missing),
// ending in '/'; empty when the system offers none.
std::string systemStorageFolder();

// The folder holding the running executable, ending in '/'; empty when unknown.
std::string executableFolder();

// The base of the per-user data folders by the desktop rules: `xdgDataHome`
// when it is an absolute path, else `home` + ".local/share/"; ending in '/';
// empty when neither is usable (either may be null).
std::string dataHomeFolder(const char* xdgDataHome, const char* home);

// The folder part of an absolute path, ending in '/'; empty for an empty or
// relative path.
std::string folderOf(const std::string& path);

}  // namespace platform
