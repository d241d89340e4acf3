#pragma once
// Storage measurements of the file system that holds private storage, from the
// platform's device facts. Sizes are whole MiB (1,048,576 bytes), truncated.
//
// When the device cannot measure its storage (it logs why), free and total
// space read as 0: the storage indicator then shows 0 % and its warning, and
// the downloader holds back, as it does on a full device, until a later
// measurement works.
#include <cstdint>

namespace game {

class AndroidUtils {
  public:
    // Free space the application may still use, in MiB.
    static std::int64_t getFreeSpace();
    // Size of the file system, in MiB.
    static std::int64_t getAllSpace();
    // Free over total as 32-bit floats, times 100, truncated; 0 when the total
    // is 0. 1,500 MiB free of 4,000 MiB gives 37.
    static int getFreeSpacePercent();
};

}  // namespace game
