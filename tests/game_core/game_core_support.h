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

// Records every log line while alive.
class LogRecorder {
  public:
    LogRecorder() {
        platform::setLogSink([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogRecorder() { platform::setLogSink({}); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool contains(std::string_view part) const { return count(part) > 0; }
    int count(std::string_view part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.find(part) != std::string::npos;
        return n;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace gamecore_test
