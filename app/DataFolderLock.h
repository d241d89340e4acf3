#pragma once
// One copy of the game per data folder. Each copy loads the store once at start
// and keeps its values in memory, so two copies on one folder would overwrite
// each other's progress; the second one to start is refused instead.
//
// The lock is an advisory lock (flock) on a file in the folder, held for the
// lifetime of this object. The system lets go of it when the process ends in
// any way, a crash or SIGKILL included, so no stale lock is ever left behind.
#include <string>

namespace app {

class DataFolderLock {
  public:
    // Tries to take the lock of `folder` (which must exist).
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when this copy holds the folder.
    bool held() const { return fd_ >= 0; }
    // When not held: why, in one line for the player.
    const std::string& problem() const { return problem_; }

    // The lock file's name inside the folder.
    static constexpr const char* kFileName = "game.lock";

  private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace app
