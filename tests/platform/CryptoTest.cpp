/*
 * Compares MD5, SHA-256 and base64 with fixed expected results, so a change in the output is
 * noticed even where encoding and decoding still agree with each other. Text goes through bytesOf
 * where a function is to be given raw bytes. Base64 that cannot be decoded gives no value and one
 * log line.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// The 16 raw digest bytes are encoded, not their hex text, which gives 24 characters ending in
// "==". The first three bytes, 53 35 07, become "UzUH".
TEST(Crypto, TheArchivePasswordIsBase64OfTheMd5OfThePassphrase) {
    const auto digest = platform::md5("70896");
    const Bytes expected = {0x53, 0x35, 0x07, 0x0a, 0xc7, 0x20, 0x9d, 0xe7,
                            0x13, 0xd9, 0x25, 0xab, 0x05, 0xce, 0xa1, 0x9e};
    EXPECT_EQ(Bytes(digest.begin(), digest.end()), expected);
    EXPECT_EQ(platform::base64Encode(digest), "UzUHCscgnecT2SWrBc6hng==");
}

TEST(Crypto, Md5OfUtf8TextDigestsItsBytes) {
    const auto digest = platform::md5("ключ");
    // Four Cyrillic letters are eight bytes in UTF-8. Digesting the text and digesting those bytes
    // must agree.
    EXPECT_EQ(digest, platform::md5(bytesOf("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87")));
    EXPECT_EQ(platform::base64Encode(platform::md5("")), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

TEST(Crypto, Base64EncodesAndDecodesTheStandardVectors) {
    // Lengths from zero to six go through each padding form twice or more. The last row reaches
    // the "/" of the alphabet: ff fe fd splits into 63, 63, 59, 61, which is "//79".
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xff\xfe\xfd", "//79"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(platform::base64Encode(bytesOf(plain)), encoded) << plain;
        EXPECT_EQ(platform::base64Decode(encoded), bytesOf(plain)) << encoded;
    }
}

TEST(Crypto, Base64DecodeRejectsWhatEncodeNeverWrites) {
    // Decoding is strict: wrong or lone padding, a character outside the alphabet, data after the
    // padding, a space and a trailing newline each reject the whole text.
    for (const char* bad : {"Zg=", "Z===", "====", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "Zm9v\n"}) {
        platform_test::LogRecorder logs;
        EXPECT_EQ(platform::base64Decode(bad), std::nullopt) << bad;
        EXPECT_EQ(logs.lines().size(), 1u) << bad;
    }
}

TEST(Crypto, Sha256GivesLowerCaseHex) {
    EXPECT_EQ(platform::sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(platform::sha256Hex(bytesOf("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
