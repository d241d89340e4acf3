#pragma once
// Helpers for the game core tests: a temporary private storage root and a log
// recorder.
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/support/log_recorder.h"

namespace gamecore_test {

// A fresh folder that is the storage root while alive; the old root comes back
// and the folder goes with everything in it at the end.
class TempStorage {
  public:
    TempStorage() : oldRoot_(platform::storageRoot()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ho-gamecore-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
        platform::setStorageRoot(path_);
    }
    ~TempStorage() {
        platform::setStorageRoot(oldRoot_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string oldRoot_;
    std::string path_;
};

using LogRecorder = testsupport::LogRecorder;

}  // namespace gamecore_test
