#pragma once
// Helpers for the platform tests: a temporary folder and a log recorder.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_folder.h"

namespace platform_test {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir : public testsupport::TempFolder {
  public:
    TempDir() : TempFolder("ho-platform") {}
};

using LogRecorder = testsupport::LogRecorder;

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform_test
