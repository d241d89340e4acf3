#pragma once
// Where the game's folders are on this system.
#include <string>

namespace platform {

// The per-user folder for the game's private data (created when missing),
// ending in '/'; empty when the system offers none.
std::string systemStorageFolder();

// The folder holding the running executable, ending in '/'; empty when unknown.
std::string executableFolder();

}  // namespace platform
