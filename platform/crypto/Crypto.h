#pragma once
// Digests and Base64 as published (MD5, SHA-256, standard Base64 with padding).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest md5(std::span<const std::uint8_t> bytes);
// MD5 of the bytes of the text as given (UTF-8 text stays UTF-8).
Md5Digest md5(std::string_view text);

// Standard alphabet, '=' padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);

// Accepts exactly what base64Encode produces (no whitespace, padding required).
// Anything else gives nothing and a log line.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

// The password of the level archives: the standard Base64 of the MD5 digest of
// the passphrase's bytes (24 characters).
std::string archivePassword(std::string_view passphrase);

// SHA-256 as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::span<const std::uint8_t> bytes);
std::string sha256Hex(std::string_view text);

}  // namespace platform
