/*
 * Shared helpers of the fuzz targets. A target writes its input through scratchFile when a reader
 * needs a path, and hands its checks to require, which aborts so that the fuzzer keeps the input.
 */
#include "fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace fuzz {

const std::string kPassword = platform::archivePassword(platform::Settings{}.archivePassphrase);

const std::vector<std::string>& entryNames() {
    static const std::vector<std::string> names{"1/data.json", "1/p-1.png", "1/f-1.jpg",
                                                "hash.txt"};
    return names;
}

void quietLog() {
    platform::setLogToStderr(false);
}

const std::string& scratchFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        const std::string folder = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        return folder + "/ho-fuzz-" + std::to_string(::getpid()) + ".bin";
    }();
    // Opening with "wb" empties the file, so a short input keeps no tail of a longer one before
    // it.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    // Registered once and after path is built, so at exit the removal runs before path is
    // destroyed.
    static const bool cleanup = [] {
        std::atexit([] { std::remove(path.c_str()); });
        return true;
    }();
    (void)cleanup;
    return path;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
