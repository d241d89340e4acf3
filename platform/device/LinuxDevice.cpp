#include "platform/device/LinuxDevice.h"

#include <fcntl.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

std::optional<unsigned long> interfaceFlags(const fs::path& dir) {
    const std::string flags = firstLine(dir / "flags");
    if (flags.empty()) return std::nullopt;
    try {
        return std::stoul(flags, nullptr, 16);
    } catch (...) {
        return std::nullopt;
    }
}

// A cellular modem: the kernel gives it the device type "wwan", or it keeps
// the kernel's "wwan" name.
bool isCellular(const fs::path& dir) {
    if (dir.filename().string().rfind("wwan", 0) == 0) return true;
    std::ifstream uevent(dir / "uevent");
    std::string line;
    while (std::getline(uevent, line)) {
        if (line == "DEVTYPE=wwan") return true;
    }
    return false;
}

// Whether this interface is a connection that does not count as mobile data
// and is up. A wireless interface counts once it is switched on
// (administratively up, connected or not); a wired one once its link is up.
// Loopback and cellular modems never count.
bool unmeteredInterfaceUp(const fs::path& dir) {
    std::error_code ec;
    const std::optional<unsigned long> flags = interfaceFlags(dir);
    if (dir.filename() == "lo" || (flags && (*flags & IFF_LOOPBACK))) return false;
    if (isCellular(dir)) return false;
    const std::string state = firstLine(dir / "operstate");
    if (fs::exists(dir / "wireless", ec) || fs::exists(dir / "phy80211", ec)) {
        if (flags) return (*flags & IFF_UP) != 0;
        // Unreadable flags: fall back to the operational state.
        return state == "up" || state == "dormant";
    }
    return (!flags || (*flags & IFF_UP)) && state == "up";
}

// Waits for the link opener in the background so that it leaves no zombie
// and its failure still reaches the log.
void watchOpener(pid_t pid, std::string url, std::string opener) {
    try {
        std::thread([pid, url = std::move(url), opener = std::move(opener)] {
            int status = 0;
            pid_t r;
            do {
                r = ::waitpid(pid, &status, 0);
            } while (r < 0 && errno == EINTR);
            if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                log("cannot open: " + platform::printableForLog(url) + " (" + opener +
                    " exited with " + std::to_string(WEXITSTATUS(status)) + ")");
            }
        }).detach();
    } catch (...) {
        // No thread: the child is reaped by nobody until we exit; harmless.
    }
}

}  // namespace

LinuxDevice::LinuxDevice(LinuxDeviceOptions options) : options_(std::move(options)) {}

std::optional<LinuxDevice::Space> LinuxDevice::space() const {
    if (options_.storageFolder.empty()) {
        log("device: no storage folder to measure");
        return std::nullopt;
    }
    // The folder may not exist yet on a first start: measure its nearest
    // existing parent, which is on the same file system it will be on.
    fs::path path = options_.storageFolder;
    struct statvfs info {};
    int rc;
    while ((rc = ::statvfs(path.c_str(), &info)) != 0 && errno == ENOENT &&
           path.has_parent_path() && path.parent_path() != path) {
        path = path.parent_path();
    }
    if (rc != 0) {
        log("device: cannot read storage of " + platform::printableForLog(options_.storageFolder) +
            ": " + std::strerror(errno));
        return std::nullopt;
    }
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    return Space{static_cast<std::uint64_t>(info.f_bavail) * unit,
                 static_cast<std::uint64_t>(info.f_blocks) * unit};
}

std::optional<std::uint64_t> LinuxDevice::freeBytes() const {
    auto s = space();
    if (!s) return std::nullopt;
    return s->free;
}

std::optional<std::uint64_t> LinuxDevice::totalBytes() const {
    auto s = space();
    if (!s) return std::nullopt;
    return s->total;
}

bool LinuxDevice::wifiEnabled() const {
    if (options_.wifi == WifiSetting::On) return true;
    if (options_.wifi == WifiSetting::Off) return false;
    std::error_code ec;
    fs::directory_iterator it(options_.netClassDir, ec);
    if (ec) {
        if (!wifiErrorLogged_) {
            log("device: cannot list network interfaces in " + options_.netClassDir + ": " +
                ec.message() + "; Wi-Fi counts as off");
            wifiErrorLogged_ = true;
        }
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (unmeteredInterfaceUp(it->path())) return true;
    }
    return false;
}

bool LinuxDevice::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log("cannot open: " + platform::printableForLog(url) + " (not a web or store address)");
        return false;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        log("cannot open: " + platform::printableForLog(url));
        return false;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The address is one argument of its own: no shell ever reads it.
    std::string program = options_.opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log("cannot open: " + platform::printableForLog(url) + " (" + options_.opener + ": " +
            std::strerror(rc) + ")");
        return false;
    }
    watchOpener(pid, url, options_.opener);
    return true;
}

}  // namespace platform
