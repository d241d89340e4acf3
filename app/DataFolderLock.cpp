/*
 * Takes an exclusive lock on a file in the data folder without waiting, and keeps the descriptor
 * open for as long as it is held. Each failure leaves fd_ at -1 and a message in problem_.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kFileName;
    // Close-on-exec, or a program started by the game could inherit the descriptor and keep the
    // lock alive.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int err = errno;
        ::close(fd);
        problem_ = err == EWOULDBLOCK
                       ? "another copy of the game is running on the data folder " + folder +
                             "; only one copy may use it at a time"
                       : "cannot lock the data folder " + folder + ": " + std::strerror(err);
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace app
