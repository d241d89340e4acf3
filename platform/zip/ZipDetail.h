#pragma once
// What the ZIP reader's files share: libzip error texts, the log line of a
// failed read, exact raw reads and the AES entries this code decrypts itself.
// Not for use outside platform/zip.
#include <openssl/evp.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::zipdetail {

std::string zipErrorText(int code);

void logReadFailure(const std::string& path, const std::string& entry, const std::string& why);

// Reads exactly n bytes of the raw entry, never asking past them: libzip checks
// the raw bytes against the plaintext's CRC and size once it reaches their end,
// which always fails, and our own checks take its place.
bool readExactly(zip_file_t* file, std::uint8_t* dst, std::size_t n);

// WinZip AES entries: salt, 2-byte password verifier, ciphertext, 10-byte
// authentication code. Keys come from PBKDF2-HMAC-SHA1 over the password and
// the salt; the cipher is AES in counter mode with a little-endian counter from 1;
// the code is the start of an HMAC-SHA1 of the ciphertext.
struct AesStrength {
    zip_uint16_t method;
    std::size_t keyBytes;  // the salt is half as long
    const EVP_CIPHER* (*cipher)();
};

// The strength of an AES entry; null for any other entry.
const AesStrength* aesStrength(const zip_stat_t& st);

bool knownEncryption(zip_uint16_t method);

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
                                                 const std::string& entryName);

}  // namespace platform::zipdetail
