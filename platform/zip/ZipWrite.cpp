#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/zip/Zip.h"
#include "platform/zip/ZipDetail.h"

namespace platform {
namespace {

// Adds every entry to the archive being written; empty when all went in.
std::string addEntries(zip_t* archive, const std::vector<ZipEntry>& entries,
                       const std::string& password, bool aes256) {
    const zip_uint16_t method = aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
    for (const ZipEntry& e : entries) {
        // The archive reads the buffers when it is closed; they stay alive until then.
        zip_source_t* src = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        if (!src) return zip_strerror(archive);
        const zip_int64_t index =
            zip_file_add(archive, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            return e.name + ": " + zip_strerror(archive);
        }
        if (e.store && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                ZIP_CM_STORE, 0) != 0) {
            return e.name + ": " + zip_strerror(archive);
        }
        if (!password.empty() && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                                         method, password.c_str()) != 0) {
            return e.name + ": " + zip_strerror(archive);
        }
    }
    return {};
}

// Makes the written file the archive: its bytes reach the disk before the
// rename makes them the archive. The file is gone when it fails.
bool replaceWith(const std::string& temp, const std::string& path) {
    if (const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        if (!synced) {
            std::remove(temp.c_str());
            log("zip: cannot write " + path + ": the data did not reach the disk");
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        log("zip: cannot write " + path + ": cannot replace the file");
        return false;
    }
    return true;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              const std::string& password, bool aes256) {
    if (entries.empty()) {
        // libzip writes no file for an archive without entries.
        log("zip: cannot write " + path + ": no entries");
        return false;
    }
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int openError = 0;
    zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &openError);
    if (!archive) {
        log("zip: cannot create " + path + ": " + zipdetail::zipErrorText(openError));
        return false;
    }
    std::string why = addEntries(archive, entries, password, aes256);
    if (why.empty() && zip_close(archive) != 0) why = zip_strerror(archive);
    if (!why.empty()) {
        log("zip: cannot write " + path + ": " + why);
        zip_discard(archive);
        std::remove(temp.c_str());
        return false;
    }
    return replaceWith(temp, path);
}

}  // namespace platform
