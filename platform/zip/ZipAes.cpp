#include "platform/zip/ZipDetail.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "platform/log/Log.h"

namespace platform::zipdetail {
namespace {

constexpr std::array<AesStrength, 3> kAesStrengths{{
    {ZIP_EM_AES_128, 16, EVP_aes_128_ecb},
    {ZIP_EM_AES_192, 24, EVP_aes_192_ecb},
    {ZIP_EM_AES_256, 32, EVP_aes_256_ecb},
}};
constexpr std::size_t kVerifierBytes = 2;
constexpr std::size_t kAuthCodeBytes = 10;
constexpr int kKeyIterations = 1000;
constexpr std::size_t kMaxDerivedBytes = std::size_t(2) * 32 + kVerifierBytes;
constexpr const char* kShort = "entry is shorter than its recorded size";
constexpr std::size_t kPiece = 16 << 10;  // a multiple of the block size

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

// Closes the raw entry. libzip's own check of the raw bytes would fail at
// their end; it is never reached, and its verdict is not ours.
struct RawEntry {
    zip_file_t* f;
    ~RawEntry() {
        if (f) zip_fclose(f);
    }
};

// The entry's sizes against its directory record and the archive: the whole
// entry is allocated at once (its plaintext is wiped on failure), so it must
// at least fit in the archive; a deflated one within what deflate can reach
// from the data the archive holds. Empty when they hold together.
std::string sizeProblem(const zip_stat_t& st, const AesStrength& aes, const std::string& path) {
    const bool deflated = st.comp_method == ZIP_CM_DEFLATE;
    const std::uint64_t overhead = aes.keyBytes / 2 + kVerifierBytes + kAuthCodeBytes;
    if (st.comp_size < overhead || (!deflated && st.comp_size - overhead != st.size))
        return "the recorded sizes of the entry do not match";
    constexpr std::uint64_t kMaxDeflateRatio = 1032;
    std::error_code ec;
    const std::uintmax_t archiveBytes = std::filesystem::file_size(path, ec);
    if (ec || st.comp_size > archiveBytes) return "entry is larger than the archive";
    if (deflated && st.size / kMaxDeflateRatio > st.comp_size)
        return "entry is larger than its compressed data can hold";
    return {};
}

// The keys of an entry, wiped when they go: AES key, HMAC key and verifier,
// in that order, derived from the password and the entry's salt.
struct EntryKeys {
    std::array<std::uint8_t, kMaxDerivedBytes> derived{};
    std::size_t keyBytes = 0;
    ~EntryKeys() { OPENSSL_cleanse(derived.data(), derived.size()); }
    const std::uint8_t* aesKey() const { return derived.data(); }
    const std::uint8_t* macKey() const { return derived.data() + keyBytes; }
    const std::uint8_t* verifier() const { return derived.data() + 2 * keyBytes; }
};

// Reads the salt and verifier and derives the keys; empty when all is well.
std::string deriveKeys(zip_file_t* file, const AesStrength& aes, const std::string& password,
                       EntryKeys& keys) {
    const std::size_t saltBytes = aes.keyBytes / 2;
    std::array<std::uint8_t, 16 + kVerifierBytes> head{};
    if (!readExactly(file, head.data(), saltBytes + kVerifierBytes)) return kShort;
    keys.keyBytes = aes.keyBytes;
    const std::size_t derivedBytes = 2 * aes.keyBytes + kVerifierBytes;
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), head.data(),
                               static_cast<int>(saltBytes), kKeyIterations,
                               static_cast<int>(derivedBytes), keys.derived.data()) != 1)
        return "cannot derive the keys";
    if (CRYPTO_memcmp(keys.verifier(), head.data() + saltBytes, kVerifierBytes) != 0)
        return "wrong password";
    return {};
}

// Authenticates, decrypts and checksums the entry's data as it is read.
class Decryption {
  public:
    Decryption(zip_file_t* file, const AesStrength& aes, const EntryKeys& keys)
        : file_(file), mac_(hmacSha1(keys.macKey(), aes.keyBytes)) {
        ok_ = mac_ && keyStream_.init(aes, keys.aesKey());
    }
    bool ok() const { return ok_; }

    // The next n bytes of ciphertext, decrypted in place; empty when all is well.
    std::string next(std::uint8_t* piece, std::size_t n) {
        if (!readExactly(file_, piece, n)) return kShort;
        if (EVP_MAC_update(mac_.get(), piece, n) != 1 || !keyStream_.apply(piece, n))
            return "cannot decrypt the entry";
        return {};
    }
    // After the ciphertext: reads the stored code and checks it.
    std::string authenticate() {
        std::array<std::uint8_t, kAuthCodeBytes> storedCode{};
        if (!readExactly(file_, storedCode.data(), storedCode.size())) return kShort;
        std::array<std::uint8_t, EVP_MAX_MD_SIZE> code{};
        std::size_t codeBytes = 0;
        if (EVP_MAC_final(mac_.get(), code.data(), &codeBytes, code.size()) != 1 ||
            codeBytes < kAuthCodeBytes)
            return "cannot compute the authentication code";
        if (CRYPTO_memcmp(code.data(), storedCode.data(), kAuthCodeBytes) != 0)
            return "the entry fails its authentication check (damaged or altered)";
        return {};
    }

  private:
    zip_file_t* file_;
    MacCtx mac_;
    KeyStream keyStream_;
    bool ok_ = false;
};

// Decrypted compressed data goes through a small buffer into the inflater.
std::string readDeflated(Decryption& decryption, std::size_t cipherBytes,
                         std::vector<std::uint8_t>& bytes, uLong& crc) {
    std::vector<std::uint8_t> piece(std::min(kPiece, cipherBytes));
    struct WipePiece {
        std::vector<std::uint8_t>& p;
        ~WipePiece() { OPENSSL_cleanse(p.data(), p.size()); }
    } wipePiece{piece};
    Inflater inflater(bytes);
    for (std::size_t done = 0; done < cipherBytes;) {
        const std::size_t n = std::min(kPiece, cipherBytes - done);
        if (std::string why = decryption.next(piece.data(), n); !why.empty()) return why;
        const std::size_t before = inflater.produced();
        if (std::string why = inflater.feed(piece.data(), n); !why.empty()) return why;
        crc = crc32_z(crc, bytes.data() + before, inflater.produced() - before);
        done += n;
    }
    return inflater.finish();
}

// Stored data is decrypted in place, piece by piece.
std::string readStored(Decryption& decryption, std::vector<std::uint8_t>& bytes, uLong& crc) {
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(kPiece, bytes.size() - done);
        std::uint8_t* piece = bytes.data() + done;
        if (std::string why = decryption.next(piece, n); !why.empty()) return why;
        crc = crc32_z(crc, piece, n);
        done += n;
    }
    return {};
}

}  // namespace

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

bool readExactly(zip_file_t* file, std::uint8_t* dst, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const zip_int64_t r = zip_fread(file, dst + got, n - got);
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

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

std::optional<std::vector<std::uint8_t>> readAes(zip_t* archive, const zip_stat_t& st,
                                                 const AesStrength& aes,
                                                 const std::string& password,
                                                 const std::string& path,
                                                 const std::string& entryName) {
    const auto fail = [&](const std::string& why) {
        logReadFailure(path, entryName, why);
        return std::nullopt;
    };
    if (std::string why = sizeProblem(st, aes, path); !why.empty()) return fail(why);
    const RawEntry file{zip_fopen_index(archive, st.index, ZIP_FL_ENCRYPTED)};
    if (!file.f) return fail(zip_strerror(archive));
    EntryKeys keys;
    if (std::string why = deriveKeys(file.f, aes, password, keys); !why.empty()) return fail(why);
    Decryption decryption(file.f, aes, keys);
    if (!decryption.ok()) return fail("cannot set up the decryption");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    const auto wipeAndFail = [&](const std::string& why) {
        OPENSSL_cleanse(bytes.data(), bytes.size());
        return fail(why);
    };
    const std::uint64_t overhead = aes.keyBytes / 2 + kVerifierBytes + kAuthCodeBytes;
    const auto cipherBytes = static_cast<std::size_t>(st.comp_size - overhead);
    uLong crc = crc32_z(0, nullptr, 0);
    std::string why = st.comp_method == ZIP_CM_DEFLATE
                          ? readDeflated(decryption, cipherBytes, bytes, crc)
                          : readStored(decryption, bytes, crc);
    if (why.empty()) why = decryption.authenticate();
    if (!why.empty()) return wipeAndFail(why);
    // AE-1 entries record the plaintext's CRC; AE-2 entries may record 0 (libzip
    // hides which of the two an entry is, and reports no CRC for short AE-2 ones).
    if ((st.valid & ZIP_STAT_CRC) && st.crc != 0 && crc != st.crc) return wipeAndFail("CRC error");
    return bytes;
}

}  // namespace platform::zipdetail
