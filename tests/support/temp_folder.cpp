/*
 * Creates a uniquely named folder and deletes it at the end; TempStorage also makes such a folder
 * the storage root and restores the old root before the folder goes.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/Files.h"

namespace testsupport {

TempFolder::TempFolder(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp() writes the real name over the X's in tmpl. On failure path_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::list() const {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TempStorage::TempStorage(const std::string& prefix)
    : folder_(prefix),
      root_(folder_.path().empty() ? std::string() : folder_.path() + "/"),
      oldRoot_(platform::storageRoot()) {
    platform::setStorageRoot(root_);
}

TempStorage::~TempStorage() {
    platform::setStorageRoot(oldRoot_);
}

}  // namespace testsupport
