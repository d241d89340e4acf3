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
#include "tests/support/temp_folder.h"

namespace gamecore_test {

// A fresh folder that is the storage root while alive.
class TempStorage : public testsupport::TempStorage {
  public:
    TempStorage() : testsupport::TempStorage("ho-gamecore") {}
};

using LogRecorder = testsupport::LogRecorder;

}  // namespace gamecore_test
