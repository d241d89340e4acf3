/*
 * Wraps OpenSSL's digests and Base64 block functions in types that carry their own size. Text
 * overloads view their bytes in place and join the byte versions, and archivePassword() chains the
 * MD5 digest into the Base64 encoder. Failures are logged here, so callers need only look at the
 * result.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Copies nothing: the span is valid only as long as the text behind the view.
std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One-shot digest; false only if OpenSSL itself fails (no provider, out of memory).
bool digest(const EVP_MD* md, std::span<const std::uint8_t> bytes, unsigned char* out) {
    // OpenSSL reports the digest's length here. It is not needed, since each caller passes a
    // buffer of its algorithm's fixed size: 16 bytes for MD5, 32 for SHA-256.
    unsigned int len = 0;
    return EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) == 1;
}

}  // namespace

Md5Digest md5(std::span<const std::uint8_t> bytes) {
    Md5Digest out{};
    if (!digest(EVP_md5(), bytes, out.data())) {
        log("crypto: MD5 digest failed");
        out.fill(0);
    }
    return out;
}

Md5Digest md5(std::string_view text) {
    return md5(asBytes(text));
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * ((5 + 2) / 3) = 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    // EVP_EncodeBlock takes an int length; feed it in chunks that are multiples of 3.
    constexpr std::size_t chunk = std::size_t(3) << 20;
    // Only the last chunk can be padded, as the others are whole groups. EVP_EncodeBlock also
    // writes a closing NUL, which the next chunk overwrites or which lands on the string's own
    // terminator.
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += chunk) {
        const std::size_t n = std::min(chunk, bytes.size() - pos);
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            bytes.data() + pos, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

// Empty text is valid and gives an empty vector, not nullopt.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        log("crypto: Base64 text length is not a multiple of 4");
        return std::nullopt;
    }
    // Counts up to three '=' so that "A===" is seen as too much padding and not taken for two.
    std::size_t padding = 0;
    while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2) {
        log("crypto: Base64 text has too much padding");
        return std::nullopt;
    }
    // Checked here because EVP_DecodeBlock itself trims white space at the ends. An '=' before the
    // final padding fails here too.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!ok) {
            log("crypto: Base64 text holds a character outside the alphabet at " +
                std::to_string(i));
            return std::nullopt;
        }
    }
    // Room for the padding as well: "AQI=" decodes to 3 bytes, and taking off 1 for the padding
    // leaves the bytes 1 and 2.
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    std::size_t written = 0;
    // A multiple of 4, so no group is split between two calls, and small enough for the int
    // length.
    constexpr std::size_t chunk = std::size_t(4) << 20;
    for (std::size_t pos = 0; pos < text.size(); pos += chunk) {
        const std::size_t n = std::min(chunk, text.size() - pos);
        const int got = EVP_DecodeBlock(out.data() + written,
                                        reinterpret_cast<const unsigned char*>(text.data() + pos),
                                        static_cast<int>(n));
        if (got < 0) {
            log("crypto: Base64 decoding failed");
            return std::nullopt;
        }
        written += static_cast<std::size_t>(got);
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(written - padding);
    return out;
}

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char d[32];
    if (!digest(EVP_sha256(), bytes, d)) {
        log("crypto: SHA-256 digest failed");
        // Empty cannot be mistaken for a digest, which always has 64 digits.
        return {};
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out(64, '0');
    for (int i = 0; i < 32; ++i) {
        // High half first: the byte 0xaf becomes "af".
        out[std::size_t(2) * i] = hex[d[i] >> 4];
        out[std::size_t(2) * i + 1] = hex[d[i] & 0xf];
    }
    return out;
}

std::string sha256Hex(std::string_view text) {
    return sha256Hex(asBytes(text));
}

std::string archivePassword(std::string_view passphrase) {
    // The 16 bytes are five groups of three and one byte over, hence 24 characters ending in "==".
    return base64Encode(md5(passphrase));
}

}  // namespace platform
