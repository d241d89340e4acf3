#include "platform/zip/Zip.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cstdio>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void logReadFailure(const std::string& path, const std::string& entry, const std::string& why) {
    log("zip: cannot read " + entry + " from " + path + ": " + why);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readZipEntry(const std::string& path,
                                                      const std::string& entryName,
                                                      const std::string& password) {
    int openError = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &openError);
    if (!archive) {
        logReadFailure(path, entryName, zipErrorText(openError));
        return std::nullopt;
    }
    struct Closer {
        zip_t* a;
        ~Closer() { zip_discard(a); }
    } closer{archive};

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, entryName.c_str(), 0, &st) != 0) {
        logReadFailure(path, entryName, zip_strerror(archive));
        return std::nullopt;
    }
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxZipEntryBytes) {
        logReadFailure(path, entryName,
                       "entry is larger than " + std::to_string(kMaxZipEntryBytes >> 20) + " MiB");
        return std::nullopt;
    }

    zip_file_t* file = password.empty()
                           ? zip_fopen_index(archive, st.index, 0)
                           : zip_fopen_index_encrypted(archive, st.index, 0, password.c_str());
    if (!file) {
        logReadFailure(path, entryName, zip_strerror(archive));
        return std::nullopt;
    }

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    bool failed = false;
    // Read until the library reports the end: for some entries only the read after
    // the last byte checks the data, and a single exact-size read would hand back
    // tampered bytes.
    for (;;) {
        std::uint8_t spare[1];
        std::uint8_t* dst = got < bytes.size() ? bytes.data() + got : spare;
        const std::size_t room = got < bytes.size() ? bytes.size() - got : sizeof spare;
        const zip_int64_t n = zip_fread(file, dst, room);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        if (dst == spare) {
            // More data than the directory promised.
            failed = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    std::string why = failed ? zip_file_strerror(file) : std::string();
    const int closeError = zip_fclose(file);
    if (!failed && closeError != 0) {
        failed = true;
        why = zipErrorText(closeError);
    }
    if (!failed && got != bytes.size()) {
        failed = true;
        why = "entry is shorter than its recorded size";
    }
    if (failed) {
        logReadFailure(path, entryName, why);
        return std::nullopt;
    }
    return bytes;
}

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
        log("zip: cannot create " + path + ": " + zipErrorText(openError));
        return false;
    }
    const auto fail = [&](const std::string& why) {
        log("zip: cannot write " + path + ": " + why);
        zip_discard(archive);
        std::remove(temp.c_str());
        return false;
    };
    const zip_uint16_t method = aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
    for (const ZipEntry& e : entries) {
        // The archive reads the buffers when it is closed; they stay alive until then.
        zip_source_t* src = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        if (!src) return fail(zip_strerror(archive));
        const zip_int64_t index =
            zip_file_add(archive, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            return fail(e.name + ": " + zip_strerror(archive));
        }
        if (e.store && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                ZIP_CM_STORE, 0) != 0) {
            return fail(e.name + ": " + zip_strerror(archive));
        }
        if (!password.empty() && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                                         method, password.c_str()) != 0) {
            return fail(e.name + ": " + zip_strerror(archive));
        }
    }
    if (zip_close(archive) != 0) return fail(zip_strerror(archive));
    // The bytes reach the disk before the rename makes them the archive.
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

}  // namespace platform
