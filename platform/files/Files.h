#pragma once
// Files of the game: the private storage folder (level archives, the store) and
// the read-only package resources installed beside the game.
//
// Private storage: paths are ordinary file-system paths; storagePath("levels/3.zip")
// joins a relative path to the storage root. The app sets the root (SDL's preference
// path or --data-dir); until then it is the current folder.
//
// Package resources: the app sets the resources root (<binary dir>/resources);
// when it is not set, the environment variable HO_RESOURCES names it. A resource
// name maps to a file below the root like this:
//   1. Backslashes are folder separators: "levels\\1" is "levels/1".
//   2. Names that could leave the root give nothing: empty names, absolute names,
//      a ".." part, or a NUL character.
//   3. The name as given is used when it is a regular file ("settings.json").
//   4. Otherwise the first of name + ".zip", ".wav", ".ogg", ".png", ".jpg",
//      ".json", ".txt" that is a regular file ("sounds/find_sound" finds
//      "sounds/find_sound.wav").
// Nothing here throws; failures log one line and give false or nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// The two roots of one run. The app installs them with its services
// (Services::roots) for the run's lifetime; an empty field, or no scope that
// names roots, leaves the root set by setStorageRoot or setResourcesRoot in
// force (tests point those at temporary folders).
struct FileRoots {
    std::string storage;    // ending in '/'
    std::string resources;  // the package resources folder
};

void setStorageRoot(std::string path);
const std::string& storageRoot();
// The storage root joined with a relative path ("levels/3.zip").
std::string storagePath(std::string_view relative);

bool exists(const std::string& path);  // a file or folder is there
// Deletes a file; true when it is gone (or was never there). On failure the
// reason goes to *error when asked for (the caller then says what failed),
// else to the log; the same holds for every function here with an error.
bool remove(const std::string& path, std::string* error = nullptr);
bool folderExists(const std::string& path);
// With its parents; true when it is there. The reason of a failure as remove().
bool createFolder(const std::string& path, std::string* error = nullptr);
// Writes the whole file atomically: the bytes go to a temporary file beside it that
// replaces the old file only once complete, so a full disk or a crash never leaves
// half a file behind. The folder must exist. The reason of a failure as remove().
bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes,
               std::string* error = nullptr);
// Renames a file in one step, replacing a file at `to` (same file system).
bool renameFile(const std::string& from, const std::string& to, std::string* error = nullptr);
bool writeFile(const std::string& path, std::string_view text);
// The temporary file writeFile uses for `path`: "<path>.tmp-<process id>-<n>".
std::string temporaryPathFor(const std::string& path);
// True for a file name of that form ("3.zip.tmp-4242-0").
bool isTemporaryFileName(std::string_view name);
// Deletes the temporary files a killed or failed write left in a folder (not
// below it), logging each; returns how many went. A missing folder has none.
int removeTemporaryFiles(const std::string& folder);
std::optional<Bytes> readFile(const std::string& path);
// The same, but a file holding more than maxBytes (or a device that never ends,
// such as /dev/zero) is read no further than that and gives nothing, with one
// log line saying it is too large.
std::optional<Bytes> readFile(const std::string& path, std::size_t maxBytes);

void setResourcesRoot(std::string path);
// The root set by the app, else $HO_RESOURCES, else "resources".
std::string resourcesRoot();
// The file a resource name maps to (rules above), or nothing.
std::optional<std::string> resourcePath(std::string_view name);
std::optional<Bytes> readResource(std::string_view name);

}  // namespace platform
