/*
 * Derives absolute folders from the environment and from the running process. systemStorageFolder
 * feeds two environment variables through dataHomeFolder, appends the game's own folder and
 * creates it on disk, while executableFolder resolves a link and cuts the result with folderOf.
 * Failures the system reports are logged and come back as an empty string, so callers must test
 * for that before joining a name to the result.
 */
#include "platform/files/Locations.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {

namespace {

// The game's own folder under the per-user data folder, as every desktop
// program keeps its data: $XDG_DATA_HOME when it is set to an absolute path,
// else ~/.local/share.
constexpr const char* kAppFolder = "hiddenobjects/hiddenobjects/";

}  // namespace

std::string dataHomeFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') {
        std::string base(xdgDataHome);
        if (base.back() != '/') base += '/';
        return base;
    }
    if (home && home[0] == '/') {
        std::string base(home);
        if (base.back() != '/') base += '/';
        return base + ".local/share/";
    }
    return {};
}

std::string systemStorageFolder() {
    const std::string base = dataHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (base.empty()) {
        log("cannot find the private storage folder: neither XDG_DATA_HOME nor HOME is set");
        return {};
    }
    std::string folder = base + kAppFolder;
    std::error_code error;
    // A folder that already exists is no error, so later runs pass through here; this overload
    // reports failure in the code instead of throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        log("cannot find the private storage folder: cannot create " + folder + ": " +
            error.message());
        return {};
    }
    return folder;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string::npos) return {};
    // The last slash of "/opt/game/run" is at index 9, so ten characters stay: "/opt/game/".
    return path.substr(0, slash + 1);
}

std::string executableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        log("cannot find the executable's folder: " + error.message());
        return {};
    }
    return folderOf(self.string());
}

}  // namespace platform
