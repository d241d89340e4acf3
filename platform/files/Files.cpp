/*
 * Reads, writes and deletes files by path, and finds the two folders that game data lives in: the
 * storage root and the resources root. Either root comes from the current services when they name
 * one, otherwise from the process-wide setting. Writes go to a temporary name beside the target
 * and are renamed over it; removeTemporaryFiles() clears what an interrupted write left behind.
 * Functions with an error parameter put the reason there, or log it when the pointer is null.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/Services.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// The process-wide settings. An empty resources means not set, which lets resourcesRoot() go on to
// the environment.
struct Roots {
    std::mutex mutex;
    std::string storage = ".";
    std::string resources;
};

Roots& roots() {
    static Roots r;
    return r;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the reason for the caller.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A resource name turned into a relative path below the root, or nothing when it
// could escape the root.
std::optional<fs::path> safeRelative(std::string_view name) {
    // A NUL would cut the name short once it reaches the system as a C string.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string s(name);
    // Done before the path is split, so that the ".." in "a\..\b" becomes a part of its own and is
    // seen below.
    for (char& c : s)
        if (c == '\\') c = '/';
    fs::path p(s);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it would stay
    // below the root.
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    // "./a" and "a//b" name the same file as "a" and "a/b".
    return p.lexically_normal();
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

void setStorageRoot(std::string path) {
    std::lock_guard lock(roots().mutex);
    roots().storage = std::move(path);
}

// Returns a reference, so it must not be kept across a change of the root or past the services
// that supplied it.
const std::string& storageRoot() {
    if (const FileRoots* run = currentServices().roots; run && !run->storage.empty())
        return run->storage;
    // Set once before game code runs (tests: before their engine starts).
    return roots().storage;
}

std::string storagePath(std::string_view relative) {
    // The / of fs::path drops its left side when the right one is absolute, so the argument has to
    // be a relative path.
    return (fs::path(storageRoot()) / fs::path(std::string(relative))).string();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool remove(const std::string& path, std::string* error) {
    std::error_code ec;
    // A path that does not exist is no error: the call returns true, as the file is gone either
    // way.
    fs::remove(path, ec);
    if (ec) {
        if (error) {
            *error = ec.message();
        } else {
            log("files: cannot delete " + path + ": " + ec.message());
        }
        return false;
    }
    return true;
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool createFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that already exists counts as success. The second test asks for the result itself,
    // whatever create_directories reported.
    if (ec || !folderExists(path)) {
        const std::string why = ec ? ec.message() : std::string("a file is in the way");
        if (error) {
            *error = why;
        } else {
            log("files: cannot create folder " + path + ": " + why);
        }
        return false;
    }
    return true;
}

// The process id separates processes and the counter separates calls within one: "save.json" may
// become "save.json.tmp-4242-0". Keeping the folder keeps the file on the same file system, which
// rename() needs.
std::string temporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// Accepts the shape temporaryPathFor() builds: something before the mark, then digits, a dash and
// digits. In "save.json.tmp-4242-0" the tail is "4242-0"; "a.tmp-1-2-3" fails because its second
// dash is not a digit.
bool isTemporaryFileName(std::string_view name) {
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + 5);
    const std::size_t dash = tail.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (i != dash && (tail[i] < '0' || tail[i] > '9')) return false;
    }
    return true;
}

// Looks only at the folder itself, not below it. The process id in a name is not compared, so a
// write still under way would lose its file: call this while nothing writes there.
int removeTemporaryFiles(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    // Names are gathered first because deleting during the walk leaves it unspecified what the
    // iterator still returns.
    std::vector<fs::path> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file(ec) && isTemporaryFileName(it->path().filename().string()))
            found.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& p : found) {
        // False without an error means the file had already gone; it is neither counted nor
        // logged.
        if (fs::remove(p, ec)) {
            ++removed;
            log("files: removed the unfinished write " + p.string());
        } else if (ec) {
            log("files: cannot delete " + p.string() + ": " + ec.message());
        }
    }
    return removed;
}

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    const std::string temp = temporaryPathFor(path);
    // O_EXCL refuses a name that is already taken, so two writers never share a temporary file.
    // The folder must exist; it is not created here.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string why = errnoText(errno);
        if (error) {
            *error = why;
        } else {
            log("files: cannot write " + path + ": " + why);
        }
        return false;
    }
    // The data reaches the disk before the rename makes it the file, so the file
    // is either the old one or the whole new one, also after a crash.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved at once, since close() and unlink() below may change errno.
    int err = ok ? 0 : errno;
    // close() can be the first to report a failed write. Its error is kept only when nothing
    // failed earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        if (error) {
            *error = errnoText(err);
        } else {
            log("files: cannot write " + path + ": " + errnoText(err));
        }
    }
    return ok;
}

bool renameFile(const std::string& from, const std::string& to, std::string* error) {
    // Replaces an existing target, and fails when the two paths lie on different file systems.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    const std::string why = errnoText(errno);
    if (error) {
        *error = why;
    } else {
        log("files: cannot rename " + from + " to " + to + ": " + why);
    }
    return false;
}

bool writeFile(const std::string& path, std::string_view text) {
    return writeFile(path,
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<Bytes> readFile(const std::string& path) {
    return readFile(path, std::numeric_limits<std::size_t>::max());
}

std::optional<Bytes> readFile(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("files: cannot read " + path + ": " + errnoText(errno));
        return std::nullopt;
    }
    Bytes out;
    std::array<std::uint8_t, std::size_t(64) * 1024> buf;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            log("files: cannot read " + path + ": " + errnoText(err));
            return std::nullopt;
        }
        // out never grows past maxBytes, so the subtraction cannot wrap. With a limit of 100000
        // and 65536 bytes read, 34464 are left: a next block of 40000 is refused, one of exactly
        // 34464 accepted.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            ::close(fd);
            log("files: " + path + " is larger than " + std::to_string(maxBytes) +
                " bytes; not read");
            return std::nullopt;
        }
        out.insert(out.end(), buf.begin(), buf.begin() + n);
    }
    ::close(fd);
    return out;
}

void setResourcesRoot(std::string path) {
    std::lock_guard lock(roots().mutex);
    roots().resources = std::move(path);
}

std::string resourcesRoot() {
    if (const FileRoots* run = currentServices().roots; run && !run->resources.empty())
        return run->resources;
    {
        // The value is copied under the lock, so the caller's string is unaffected by a later
        // setResourcesRoot().
        std::lock_guard lock(roots().mutex);
        if (!roots().resources.empty()) return roots().resources;
    }
    const char* env = std::getenv("HO_RESOURCES");
    // A variable that is set but empty counts as unset.
    return env && *env ? std::string(env) : std::string("resources");
}

// Tries the exact name first, then each extension in the listed order: with "theme.wav" and
// "theme.ogg" present, "theme" finds the .wav.
std::optional<std::string> resourcePath(std::string_view name) {
    const auto rel = safeRelative(name);
    if (!rel) {
        // Logs only the part before a NUL; without one, the whole name.
        log("files: resource name rejected: " + std::string(name.substr(0, name.find('\0'))));
        return std::nullopt;
    }
    const fs::path base = fs::path(resourcesRoot()) / *rel;
    if (isRegularFile(base)) return base.string();
    static constexpr std::array<const char*, 7> extensions = {".zip", ".wav",  ".ogg", ".png",
                                                              ".jpg", ".json", ".txt"};
    for (const char* ext : extensions) {
        fs::path candidate = base;
        // Appends and does not replace, so "level.1" is tried as "level.1.zip" and keeps its ".1".
        candidate += ext;
        if (isRegularFile(candidate)) return candidate.string();
    }
    // Not logged, unlike a rejected name, so a caller may probe for an optional resource;
    // readResource() logs the miss itself.
    return std::nullopt;
}

std::optional<Bytes> readResource(std::string_view name) {
    const auto path = resourcePath(name);
    if (!path) {
        // A rejected name was logged already.
        if (safeRelative(name)) log("files: no resource named " + std::string(name));
        return std::nullopt;
    }
    return readFile(*path);
}

}  // namespace platform
