#include "platform/zip/Zip.h"

#include <openssl/crypto.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/workers/Workers.h"
#include "platform/zip/ZipDetail.h"

namespace platform {
namespace {

using zipdetail::AesStrength;
using zipdetail::aesStrength;
using zipdetail::knownEncryption;
using zipdetail::logReadFailure;
using zipdetail::readAes;
using zipdetail::zipErrorText;

// An archive opened for reading, closed with the handle. A handle belongs to
// one thread at a time: libzip shares nothing between handles, so each worker
// of a batch read opens its own.
struct OpenArchive {
    explicit OpenArchive(const std::string& path)
        : archive(zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &openError)) {}
    ~OpenArchive() {
        if (archive) zip_discard(archive);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    // libzip answers "No such file" also for a directory record that points
    // past the end (a 4 GiB size field): only a missing file is called missing.
    std::string failure(const std::string& path) const {
        std::error_code ec;
        switch (openError) {
            case ZIP_ER_NOENT:
                return std::filesystem::exists(path, ec) ? "the archive's directory is damaged"
                                                         : "no such file";
            case ZIP_ER_NOZIP:
                return "not a ZIP archive";
            case ZIP_ER_INCONS:
                return "the archive is damaged (inconsistent directory)";
            default:
                return zipErrorText(openError);
        }
    }

    int openError = 0;
    zip_t* archive;
};

// What went wrong in a read, in words that say what happened to the entry.
std::string readFailure(zip_file_t* file) {
    zip_error_t* error = zip_file_get_error(file);
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_OK:
            return "the entry cannot be read";
        case ZIP_ER_CRC:
            return "CRC error (the entry is damaged)";
        case ZIP_ER_WRONGPASSWD:
            return "wrong password";
        case ZIP_ER_NOPASSWD:
            return "the entry is encrypted and no password was given";
        case ZIP_ER_EOF:
            return "entry is shorter than its recorded size";
        default:
            return zip_error_strerror(error);
    }
}

// Finds the entry and checks its record against the size limits (taking its
// size from what the batch may still read); empty when it may be read.
std::string statEntry(zip_t* archive, const std::string& entryName,
                      std::atomic<std::uint64_t>* batchBytes, zip_stat_t& st) {
    const zip_int64_t index = zip_name_locate(archive, entryName.c_str(), 0);
    zip_stat_init(&st);
    if (index < 0) return "the archive has no such entry";
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        return "the directory record of the entry is broken";
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxZipEntryBytes)
        return "entry is larger than " + std::to_string(kMaxZipEntryBytes >> 20) + " MiB";
    if (batchBytes) {
        std::uint64_t left = batchBytes->load();
        do {
            if (st.size > left) {
                return "the entries read together are larger than " +
                       std::to_string(kMaxZipBatchBytes >> 20) + " MiB";
            }
        } while (!batchBytes->compare_exchange_weak(left, left - st.size));
    }
    // libzip keeps what it set up for an encryption method it cannot read, so
    // such an entry is refused before it is opened.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && !knownEncryption(st.encryption_method))
        return "unsupported encryption method " + std::to_string(st.encryption_method);
    return {};
}

// Reads an open entry to its end into `bytes`; empty when it held exactly
// `total` bytes. The buffer grows with what the entry really holds, so a
// directory that promises more than the archive has costs no memory up front.
// It reads until the library reports the end: for some entries only the read
// after the last byte checks the data, and a single exact-size read would hand
// back tampered bytes.
std::string readToEnd(zip_file_t* file, std::size_t total, std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kFirstBuffer = 256 << 10;
    bytes.resize(std::min(total, kFirstBuffer));
    std::size_t got = 0;
    std::string why;
    for (;;) {
        if (got == bytes.size() && bytes.size() < total)
            bytes.resize(std::min(total, 2 * bytes.size()));
        std::uint8_t spare[1];
        std::uint8_t* dst = got < bytes.size() ? bytes.data() + got : spare;
        const std::size_t room = got < bytes.size() ? bytes.size() - got : sizeof spare;
        const zip_int64_t n = zip_fread(file, dst, room);
        if (n < 0) {
            why = readFailure(file);
            break;
        }
        if (n == 0) break;
        if (dst == spare) {
            why = "entry is longer than its recorded size";  // more than the directory promised
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    const int closeError = zip_fclose(file);
    if (why.empty() && closeError != 0) why = zipErrorText(closeError);
    if (why.empty() && got != total) why = "entry is shorter than its recorded size";
    return why;
}

// One entry of an open archive; the failure rules of readZipEntry.
std::optional<std::vector<std::uint8_t>> readFromArchive(zip_t* archive, const std::string& path,
                                                         const std::string& entryName,
                                                         const std::string& password,
                                                         std::atomic<std::uint64_t>* batchBytes) {
    zip_stat_t st;
    if (std::string why = statEntry(archive, entryName, batchBytes, st); !why.empty()) {
        logReadFailure(path, entryName, why);
        return std::nullopt;
    }
    // Stored and deflated AES entries are decrypted here: libzip's own AES read
    // is several times slower than decoding the pictures, and it refuses AE-2
    // entries that record no CRC. Everything else goes through libzip.
    if (const AesStrength* aes = aesStrength(st);
        aes && !password.empty() && (st.valid & ZIP_STAT_COMP_METHOD) &&
        (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE) &&
        (st.valid & ZIP_STAT_COMP_SIZE))
        return readAes(archive, st, *aes, password, path, entryName);

    zip_file_t* file = password.empty()
                           ? zip_fopen_index(archive, st.index, 0)
                           : zip_fopen_index_encrypted(archive, st.index, 0, password.c_str());
    if (!file) {
        logReadFailure(path, entryName, zip_strerror(archive));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (std::string why = readToEnd(file, static_cast<std::size_t>(st.size), bytes); !why.empty()) {
        logReadFailure(path, entryName, why);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readZipEntry(const std::string& path,
                                                      const std::string& entryName,
                                                      const std::string& password) {
    const OpenArchive open(path);
    if (!open.archive) {
        logReadFailure(path, entryName, open.failure(path));
        return std::nullopt;
    }
    return readFromArchive(open.archive, path, entryName, password, nullptr);
}

std::optional<std::vector<std::string>> zipEntryNames(const std::string& path) {
    const OpenArchive open(path);
    if (!open.archive) {
        log("zip: cannot open " + path + ": " + open.failure(path));
        return std::nullopt;
    }
    const zip_int64_t count = zip_get_num_entries(open.archive, 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(open.archive, static_cast<zip_uint64_t>(i), 0);
        if (!name) {
            log("zip: cannot read the directory of " + path + ": " + zip_strerror(open.archive));
            return std::nullopt;
        }
        names.emplace_back(name);
    }
    return names;
}

void forEachZipEntry(const std::string& path, const std::vector<std::string>& names,
                     const std::string& password, const ZipEntryUse& use) {
    // Each worker opens the archive once and takes whichever entry is next
    // unclaimed; the entries are independent, so only where each result goes
    // matters, not the order they are read in.
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> batchBytes{kMaxZipBatchBytes};
    runOnWorkers(names.size(), [&] {
        const OpenArchive open(path);
        for (std::size_t i; (i = next.fetch_add(1)) < names.size();) {
            if (!open.archive) {
                logReadFailure(path, names[i], open.failure(path));
                use(i, std::nullopt);
            } else {
                use(i, readFromArchive(open.archive, path, names[i], password, &batchBytes));
            }
        }
        // The crypto library keeps per-thread state (its error queue) that it
        // frees when a thread ends; pool threads outlive its clean-up at exit,
        // so each worker lets go of it when its share of the batch is done.
        OPENSSL_thread_stop();
    });
}

std::vector<std::optional<std::vector<std::uint8_t>>> readZipEntries(
    const std::string& path, const std::vector<std::string>& names, const std::string& password) {
    std::vector<std::optional<std::vector<std::uint8_t>>> results(names.size());
    // Every worker writes its own slots only.
    forEachZipEntry(path, names, password,
                    [&](std::size_t i, std::optional<std::vector<std::uint8_t>> bytes) {
                        results[i] = std::move(bytes);
                    });
    return results;
}

}  // namespace platform
