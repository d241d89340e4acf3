#include "platform/zip/Zip.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/log/Log.h"
#include "platform/workers/Workers.h"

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

// WinZip AES entries: salt, 2-byte password verifier, ciphertext, 10-byte
// authentication code. Keys come from PBKDF2-HMAC-SHA1 over the password and
// the salt; the cipher is AES in counter mode with a little-endian counter from 1;
// the code is the start of an HMAC-SHA1 of the ciphertext.
struct AesStrength {
    zip_uint16_t method;
    std::size_t keyBytes;  // the salt is half as long
    const EVP_CIPHER* (*cipher)();
};
constexpr std::array<AesStrength, 3> kAesStrengths{{
    {ZIP_EM_AES_128, 16, EVP_aes_128_ecb},
    {ZIP_EM_AES_192, 24, EVP_aes_192_ecb},
    {ZIP_EM_AES_256, 32, EVP_aes_256_ecb},
}};
constexpr std::size_t kVerifierBytes = 2;
constexpr std::size_t kAuthCodeBytes = 10;
constexpr int kKeyIterations = 1000;
constexpr std::size_t kMaxDerivedBytes = std::size_t(2) * 32 + kVerifierBytes;

const AesStrength* aesStrength(const zip_stat_t& st) {
    if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD)) return nullptr;
    for (const AesStrength& s : kAesStrengths)
        if (s.method == st.encryption_method) return &s;
    return nullptr;
}

bool knownEncryption(zip_uint16_t method) {
    return method == ZIP_EM_NONE || method == ZIP_EM_TRAD_PKWARE || method == ZIP_EM_AES_128 ||
           method == ZIP_EM_AES_192 || method == ZIP_EM_AES_256;
}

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

// Reads exactly n bytes of the raw entry, never asking past them: libzip checks
// the raw bytes against the plaintext's CRC and size once it reaches their end,
// which always fails, and our own checks take its place.
bool readExactly(zip_file_t* file, std::uint8_t* dst, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const zip_int64_t r = zip_fread(file, dst + got, n - got);
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, Freer<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using MacCtx = std::unique_ptr<EVP_MAC_CTX, Freer<EVP_MAC_CTX, EVP_MAC_CTX_free>>;

// AES in counter mode with a little-endian counter from 1. The counter blocks of
// a batch are built first and encrypted in one call, so the cipher runs on whole
// batches; the result is XORed into the data.
class KeyStream {
  public:
    bool init(const AesStrength& aes, const std::uint8_t* key) {
        ctx_.reset(EVP_CIPHER_CTX_new());
        return ctx_ && EVP_EncryptInit_ex(ctx_.get(), aes.cipher(), nullptr, key, nullptr) == 1 &&
               EVP_CIPHER_CTX_set_padding(ctx_.get(), 0) == 1;
    }
    // Calls go in order through the entry; every call but the last covers a
    // whole number of blocks.
    bool apply(std::uint8_t* data, std::size_t n) {
        for (std::size_t done = 0; done < n;) {
            const std::size_t chunk = std::min(n - done, stream_.size());
            const std::size_t blocks = (chunk + 15) / 16;
            for (std::size_t b = 0; b < blocks; ++b, ++counter_)
                for (std::size_t i = 0; i < 8; ++i)
                    counters_[b * 16 + i] = static_cast<std::uint8_t>(counter_ >> (8 * i));
            int outLen = 0;
            if (EVP_EncryptUpdate(ctx_.get(), stream_.data(), &outLen, counters_.data(),
                                  static_cast<int>(blocks * 16)) != 1)
                return false;
            std::uint8_t* out = data + done;
            for (std::size_t i = 0; i < chunk; ++i) out[i] ^= stream_[i];
            done += chunk;
        }
        return true;
    }
    ~KeyStream() { OPENSSL_cleanse(stream_.data(), stream_.size()); }

  private:
    static constexpr std::size_t kBatchBlocks = 256;
    CipherCtx ctx_;
    std::uint64_t counter_ = 1;  // entries stay far below 2^64 blocks
    // Only the low 8 bytes of each counter block are ever written.
    alignas(16) std::array<std::uint8_t, kBatchBlocks * 16> counters_{};
    alignas(16) std::array<std::uint8_t, kBatchBlocks * 16> stream_{};
};

MacCtx hmacSha1(const std::uint8_t* key, std::size_t keyBytes) {
    // Fetched once: a fetched algorithm is shared safely between threads.
    static EVP_MAC* const hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!hmac) return nullptr;
    MacCtx ctx(EVP_MAC_CTX_new(hmac));
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0),
                                 OSSL_PARAM_construct_end()};
    if (!ctx || EVP_MAC_init(ctx.get(), key, keyBytes, params) != 1) return nullptr;
    return ctx;
}

// Raw deflate data inflated into a buffer of exactly the recorded size: more
// output than that (a deflate bomb, or a lying directory) or a stream that ends
// early fails, so no entry costs more memory than its recorded size.
class Inflater {
  public:
    explicit Inflater(std::vector<std::uint8_t>& out) : out_(out) {
        ok_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK;
        z_.next_out = out_.data();
        z_.avail_out = static_cast<uInt>(out_.size());
    }
    ~Inflater() {
        if (ok_) inflateEnd(&z_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Feeds n bytes of compressed data; an empty text while all is well.
    std::string feed(const std::uint8_t* in, std::size_t n) {
        if (!ok_) return "cannot set up the decompression";
        z_.next_in = const_cast<Bytef*>(in);
        z_.avail_in = static_cast<uInt>(n);
        while (z_.avail_in > 0) {
            if (ended_) return "data follows the end of the compressed stream";
            // One spare byte past the end tells a stream that goes on from one
            // that ends exactly at the recorded size.
            std::uint8_t spare = 0;
            const bool full = z_.avail_out == 0;
            if (full) {
                z_.next_out = &spare;
                z_.avail_out = 1;
            }
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (full) {
                if (z_.avail_out == 0) return "entry is longer than its recorded size";
                z_.avail_out = 0;
            }
            if (r == Z_STREAM_END) {
                ended_ = true;
            } else if (r != Z_OK) {
                // With input and room left, anything else is a broken stream.
                return "the compressed data is damaged";
            }
        }
        return {};
    }
    // After the last input: the stream ended and filled the buffer exactly.
    std::string finish() const {
        if (!ended_) return "the compressed data ends early (the entry is damaged)";
        if (z_.avail_out != 0) return "entry is shorter than its recorded size";
        return {};
    }
    // Bytes written so far.
    std::size_t produced() const { return out_.size() - z_.avail_out; }

  private:
    std::vector<std::uint8_t>& out_;
    z_stream z_{};
    bool ok_ = false;
    bool ended_ = false;
};

// A stored or deflated AES entry, read raw through libzip and decrypted here in
// one pass: each piece is authenticated, decrypted, inflated and checksummed
// while it is still in the cache. The authentication code vouches for the data
// of AE-2 entries, which may record a CRC of 0 (libzip checks that CRC and so
// refuses them); AE-1 entries are checked against their CRC as well. Plaintext is
// wiped and nothing returned when any check fails.
std::optional<std::vector<std::uint8_t>> readAes(zip_t* archive, const zip_stat_t& st,
                                                 const AesStrength& aes,
                                                 const std::string& password,
                                                 const std::string& path,
                                                 const std::string& entryName) {
    const auto fail = [&](const std::string& why) {
        logReadFailure(path, entryName, why);
        return std::nullopt;
    };
    const bool deflated = st.comp_method == ZIP_CM_DEFLATE;
    const std::size_t saltBytes = aes.keyBytes / 2;
    const std::uint64_t overhead = saltBytes + kVerifierBytes + kAuthCodeBytes;
    if (st.comp_size < overhead || (!deflated && st.comp_size - overhead != st.size))
        return fail("the recorded sizes of the entry do not match");
    // The whole entry is allocated at once (its plaintext is wiped on failure),
    // so it must at least fit in the archive; a deflated one within what deflate
    // can reach from the data the archive holds.
    constexpr std::uint64_t kMaxDeflateRatio = 1032;
    std::error_code ec;
    const std::uintmax_t archiveBytes = std::filesystem::file_size(path, ec);
    if (ec || st.comp_size > archiveBytes) return fail("entry is larger than the archive");
    if (deflated && st.size / kMaxDeflateRatio > st.comp_size)
        return fail("entry is larger than its compressed data can hold");

    struct Closer {
        zip_file_t* f;
        ~Closer() {
            // libzip's own check of the raw bytes would fail at their end; it is
            // never reached, and its verdict is not ours.
            if (f) zip_fclose(f);
        }
    } file{zip_fopen_index(archive, st.index, ZIP_FL_ENCRYPTED)};
    if (!file.f) return fail(zip_strerror(archive));
    constexpr const char* kShort = "entry is shorter than its recorded size";
    std::array<std::uint8_t, 16 + kVerifierBytes> head{};
    if (!readExactly(file.f, head.data(), saltBytes + kVerifierBytes)) return fail(kShort);

    // AES key, HMAC key and verifier, in that order.
    std::array<std::uint8_t, kMaxDerivedBytes> derived{};
    struct Wipe {
        std::array<std::uint8_t, kMaxDerivedBytes>& d;
        ~Wipe() { OPENSSL_cleanse(d.data(), d.size()); }
    } wipeKeys{derived};
    const std::size_t derivedBytes = 2 * aes.keyBytes + kVerifierBytes;
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), head.data(),
                               static_cast<int>(saltBytes), kKeyIterations,
                               static_cast<int>(derivedBytes), derived.data()) != 1)
        return fail("cannot derive the keys");
    const std::uint8_t* aesKey = derived.data();
    const std::uint8_t* macKey = derived.data() + aes.keyBytes;
    const std::uint8_t* verifier = derived.data() + 2 * aes.keyBytes;
    if (CRYPTO_memcmp(verifier, head.data() + saltBytes, kVerifierBytes) != 0)
        return fail("wrong password");

    KeyStream keyStream;
    const MacCtx mac = hmacSha1(macKey, aes.keyBytes);
    if (!mac || !keyStream.init(aes, aesKey)) return fail("cannot set up the decryption");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    const auto wipeAndFail = [&](const std::string& why) {
        OPENSSL_cleanse(bytes.data(), bytes.size());
        return fail(why);
    };
    constexpr std::size_t kPiece = 16 << 10;  // a multiple of the block size
    const std::size_t cipherBytes = static_cast<std::size_t>(st.comp_size - overhead);
    uLong crc = crc32_z(0, nullptr, 0);
    if (deflated) {
        // Decrypted compressed data goes through a small buffer into the inflater.
        std::vector<std::uint8_t> piece(std::min(kPiece, cipherBytes));
        struct WipePiece {
            std::vector<std::uint8_t>& p;
            ~WipePiece() { OPENSSL_cleanse(p.data(), p.size()); }
        } wipePiece{piece};
        Inflater inflater(bytes);
        for (std::size_t done = 0; done < cipherBytes;) {
            const std::size_t n = std::min(kPiece, cipherBytes - done);
            if (!readExactly(file.f, piece.data(), n)) return wipeAndFail(kShort);
            if (EVP_MAC_update(mac.get(), piece.data(), n) != 1 ||
                !keyStream.apply(piece.data(), n))
                return wipeAndFail("cannot decrypt the entry");
            const std::size_t before = inflater.produced();
            if (std::string why = inflater.feed(piece.data(), n); !why.empty())
                return wipeAndFail(why);
            crc = crc32_z(crc, bytes.data() + before, inflater.produced() - before);
            done += n;
        }
        if (std::string why = inflater.finish(); !why.empty()) return wipeAndFail(why);
    } else {
        for (std::size_t done = 0; done < bytes.size();) {
            const std::size_t n = std::min(kPiece, bytes.size() - done);
            std::uint8_t* piece = bytes.data() + done;
            if (!readExactly(file.f, piece, n)) return wipeAndFail(kShort);
            if (EVP_MAC_update(mac.get(), piece, n) != 1 || !keyStream.apply(piece, n))
                return wipeAndFail("cannot decrypt the entry");
            crc = crc32_z(crc, piece, n);
            done += n;
        }
    }
    std::array<std::uint8_t, kAuthCodeBytes> storedCode{};
    if (!readExactly(file.f, storedCode.data(), storedCode.size())) return wipeAndFail(kShort);

    std::array<std::uint8_t, EVP_MAX_MD_SIZE> code{};
    std::size_t codeBytes = 0;
    if (EVP_MAC_final(mac.get(), code.data(), &codeBytes, code.size()) != 1 ||
        codeBytes < kAuthCodeBytes)
        return wipeAndFail("cannot compute the authentication code");
    if (CRYPTO_memcmp(code.data(), storedCode.data(), kAuthCodeBytes) != 0)
        return wipeAndFail("the entry fails its authentication check (damaged or altered)");
    // AE-1 entries record the plaintext's CRC; AE-2 entries may record 0 (libzip
    // hides which of the two an entry is, and reports no CRC for short AE-2 ones).
    if ((st.valid & ZIP_STAT_CRC) && st.crc != 0 && crc != st.crc) return wipeAndFail("CRC error");
    return bytes;
}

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

// One entry of an open archive; the failure rules of readZipEntry.
std::optional<std::vector<std::uint8_t>> readFromArchive(zip_t* archive, const std::string& path,
                                                         const std::string& entryName,
                                                         const std::string& password,
                                                         std::atomic<std::uint64_t>* batchBytes) {
    const zip_int64_t index = zip_name_locate(archive, entryName.c_str(), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0) {
        logReadFailure(path, entryName, "the archive has no such entry");
        return std::nullopt;
    }
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
        logReadFailure(path, entryName, "the directory record of the entry is broken");
        return std::nullopt;
    }
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxZipEntryBytes) {
        logReadFailure(path, entryName,
                       "entry is larger than " + std::to_string(kMaxZipEntryBytes >> 20) + " MiB");
        return std::nullopt;
    }
    if (batchBytes) {
        std::uint64_t left = batchBytes->load();
        do {
            if (st.size > left) {
                logReadFailure(path, entryName,
                               "the entries read together are larger than " +
                                   std::to_string(kMaxZipBatchBytes >> 20) + " MiB");
                return std::nullopt;
            }
        } while (!batchBytes->compare_exchange_weak(left, left - st.size));
    }

    // libzip keeps what it set up for an encryption method it cannot read, so
    // such an entry is refused before it is opened.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && !knownEncryption(st.encryption_method)) {
        logReadFailure(path, entryName,
                       "unsupported encryption method " + std::to_string(st.encryption_method));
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

    // The buffer grows with what the entry really holds, so a directory that
    // promises more than the archive has costs no memory up front.
    const auto total = static_cast<std::size_t>(st.size);
    constexpr std::size_t kFirstBuffer = 256 << 10;
    std::vector<std::uint8_t> bytes(std::min(total, kFirstBuffer));
    std::size_t got = 0;
    bool failed = false;
    bool tooLong = false;
    // Read until the library reports the end: for some entries only the read after
    // the last byte checks the data, and a single exact-size read would hand back
    // tampered bytes.
    for (;;) {
        if (got == bytes.size() && bytes.size() < total)
            bytes.resize(std::min(total, 2 * bytes.size()));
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
            tooLong = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    std::string why = tooLong  ? std::string("entry is longer than its recorded size")
                      : failed ? readFailure(file)
                               : std::string();
    const int closeError = zip_fclose(file);
    if (!failed && closeError != 0) {
        failed = true;
        why = zipErrorText(closeError);
    }
    if (!failed && got != total) {
        failed = true;
        why = "entry is shorter than its recorded size";
    }
    if (failed) {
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
