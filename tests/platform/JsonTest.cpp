/*
 * Checks how JSON text becomes C++ values and back. Record and Vec exist only as mapping targets:
 * a table of texts runs through platform::fromJson, which gives either a complete Record or
 * nothing plus one log line. A second table drives platform::parseBounded with a byte limit and a
 * nesting limit, and the remaining tests cover single-field reads with platform::fieldOr and
 * writing with platform::toJson. Where log output matters, a LogRecorder is created before the
 * call under test, so the lines it holds come from that call.
 */
#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "tests/platform/PlatformTestSupport.h"

namespace json_test {

struct Vec {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec&) const = default;
};
// The WITH_DEFAULT form fills a missing key from a default-constructed object, so the member
// initialisers above are also the values read for absent keys. The macro has to stand in the
// namespace of the type, because nlohmann finds the generated functions by argument-dependent
// lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Vec, x, y, z)

struct Record {
    // This default and the one of levelName differ from a plain zero or empty text, so a reader
    // that zeroed absent fields would fail the EmptyObject case.
    int index = -1;
    std::vector<Vec> imgPos;
    bool isTextItems = false;
    std::vector<std::string> item_text;
    std::string levelName = "none";
    bool operator==(const Record&) const = default;
};
// A member left out of this list is neither read nor written, while operator== still compares it,
// so a new field has to be added here too.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, index, imgPos, isTextItems, item_text,
                                                levelName)

}  // namespace json_test

namespace {

using json_test::Record;
using json_test::Vec;

// Starts from the defaults, so a case states only the fields its text is expected to change.
Record with(std::function<void(Record&)> change) {
    Record r;
    change(r);
    return r;
}

struct Case {
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::string text;
    std::optional<Record> expected;  // nothing: the text must not map
};

class JsonMapping : public ::testing::TestWithParam<Case> {};

TEST_P(JsonMapping, MapsByFieldNameOrGivesNothingWithALogLine) {
    const Case& c = GetParam();
    platform_test::LogRecorder logs;
    // Two empty optionals compare equal, so this one line covers both a full match and a refusal.
    EXPECT_EQ(platform::fromJson<Record>(c.text), c.expected);
    EXPECT_EQ(logs.lines().size(), c.expected ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMapping,
    ::testing::Values(
        Case{"AllFields",
             R"({"index": 7, "imgPos": [{"x": 100, "y": 40.5, "z": 7}], "isTextItems": true,
                 "item_text": ["Cat"], "levelName": "level_7"})",
             with([](Record& r) {
                 r.index = 7;
                 r.imgPos = {{100, 40.5f, 7}};
                 r.isTextItems = true;
                 r.item_text = {"Cat"};
                 r.levelName = std::string("level_7");
             })},
        Case{"AbsentKeysKeepDefaults", R"({"index": 3})", with([](Record& r) { r.index = 3; })},
        Case{"EmptyObject", "{}", Record{}},
        Case{"UnknownKeysAreIgnored", R"({"extra": [1, {"a": 2}], "levelName": "x"})",
             with([](Record& r) { r.levelName = std::string("x"); })},
        Case{"KeysMatchWithCase", R"({"LevelName": "x", "INDEX": 4})", Record{}},
        Case{"AbsentVectorMembersKeepDefaults", R"({"imgPos": [{"y": 2}]})", with([](Record& r) {
                 // The element names only y, so x and z come from Vec's own defaults.
                 r.imgPos = {{0, 2, 0}};
             })},
        Case{"WholeFloatIntoInt", R"({"index": 7.0})", with([](Record& r) { r.index = 7; })},
        Case{"FractionIntoFloat", R"({"imgPos": [{"x": 7.9}]})", with([](Record& r) {
                 // 7.9 has no exact float form; the value read has to round to the same float as
                 // this literal, since Vec compares exactly.
                 r.imgPos = {{7.9f, 0, 0}};
             })},
        Case{"ByteOrderMark", "\xEF\xBB\xBF{\"index\": 1}", with([](Record& r) { r.index = 1; })},
        Case{"FractionIntoInt", R"({"index": 7.9})", std::nullopt},
        Case{"TooBigForInt", R"({"index": 3000000000})", std::nullopt},
        Case{"TextIntoInt", R"({"index": "7"})", std::nullopt},
        Case{"NumberIntoBool", R"({"isTextItems": 1})", std::nullopt},
        Case{"NullIntoText", R"({"levelName": null})", std::nullopt},
        Case{"TextIntoArray", R"({"item_text": "Cat"})", std::nullopt},
        Case{"WrongTypeDeepInside", R"({"imgPos": [{"x": 1}, {"x": "far"}]})", std::nullopt},
        Case{"TopLevelArray", "[1, 2]", std::nullopt}, Case{"TopLevelNull", "null", std::nullopt},
        Case{"EmptyText", "", std::nullopt}, Case{"Unterminated", R"({"index": 1)", std::nullopt},
        Case{"TrailingGarbage", R"({"index": 1} x)", std::nullopt},
        Case{"Comment", R"({"index": 1 /* one */})", std::nullopt},
        Case{"BrokenUtf8", "{\"levelName\": \"\xC3\x28\"}", std::nullopt}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(JsonMapping, TheLogNamesTheFieldThatLostItsFraction) {
    platform_test::LogRecorder logs;
    // imgPos maps without loss, so index is the one field that can fail: 2.5 would become 2.
    EXPECT_FALSE(platform::fromJson<Record>(R"({"imgPos": [{"x": 1}], "index": 2.5})"));
    EXPECT_TRUE(logs.contains("field index"));
}

// The message of nlohmann's own parse error quotes the last token read, so copying it into the log
// would fail here.
TEST(JsonMapping, TheLogOfInvalidTextDoesNotQuoteIt) {
    platform_test::LogRecorder logs;
    EXPECT_FALSE(platform::fromJson<Record>(R"({"levelName": "hunter2" oops})"));
    // Stops the test when no line was logged, as the next lines index into the list.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].find("hunter2"), std::string::npos);
    EXPECT_EQ(logs.lines()[0].find("oops"), std::string::npos);
}

struct BoundedCase {
    friend void PrintTo(const BoundedCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::string text;
    bool reads;
    // Matched as a substring, and not looked at for cases that read.
    const char* logged;  // what the one log line says when it does not read
};

class JsonBounded : public ::testing::TestWithParam<BoundedCase> {};

// Limits of 64 bytes and 3 levels.
TEST_P(JsonBounded, ReadsTextWithinItsLimitsAndRefusesTheRestWithOneLine) {
    const BoundedCase& c = GetParam();
    platform_test::LogRecorder logs;
    const auto value = platform::parseBounded(c.text, {64, 3}, "answer");
    EXPECT_EQ(value.has_value(), c.reads);
    if (c.reads) {
        EXPECT_TRUE(logs.lines().empty());
    } else {
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains(c.logged)) << logs.lines()[0];
    }
}

// The limits are inclusive: [[{"a": 1}]] opens exactly three levels and reads, while a fourth is
// refused. OneByteTooLong is 63 letters plus two quotes, 65 bytes. DeepAndUnterminated stays
// within 64 bytes with its 60 brackets and must be reported for its depth, not for its missing
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonBounded,
    ::testing::Values(
        BoundedCase{"FlatObject", R"({"a": 1, "b": [true]})", true, ""},
        BoundedCase{"ThreeLevels", R"([[{"a": 1}]])", true, ""},
        BoundedCase{"BracketsInsideTextsDoNotCount", R"(["[[[[{{{{"])", true, ""},
        BoundedCase{"FourLevels", R"([[[[1]]]])", false, "nests deeper than 3"},
        BoundedCase{"FourLevelsOfObjects", R"({"a":{"b":{"c":{}}}})", false, "nests deeper"},
        BoundedCase{"DeepAndUnterminated", std::string(60, '['), false, "nests deeper"},
        BoundedCase{"OneByteTooLong", "\"" + std::string(63, 'x') + "\"", false,
                    "longer than 64 bytes"},
        BoundedCase{"Invalid", R"({"a": })", false, "invalid at byte"},
        BoundedCase{"Empty", "", false, "invalid at byte"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(JsonBounded, SixteenMebibytesOfBracketsAreRefusedUnderTheirLimits) {
    // 16,777,216 bytes is half of the 32 MiB allowed below, so the size cannot be the reason for
    // the refusal; the limit of 32 levels has to be.
    const std::string deep(std::size_t{16} << 20, '[');
    platform_test::LogRecorder logs;
    EXPECT_FALSE(platform::parseBounded(deep, {std::size_t{32} << 20, 32}, "answer"));
    EXPECT_TRUE(logs.contains("nests deeper than 32"));
}

TEST(JsonBounded, TheReasonGoesToTheCallerWhenAsked) {
    platform_test::LogRecorder logs;
    std::string why;
    // With a string passed as the last argument the reason goes there and the log stays silent.
    // The third argument is the subject of the message.
    EXPECT_FALSE(platform::parseBounded("[[", {64, 1}, "fill answer", &why));
    EXPECT_EQ(why, "fill answer nests deeper than 1");
    EXPECT_TRUE(logs.lines().empty());
}

// There are three outcomes: the value when the type fits, the given default when the key is
// absent, and nothing when the key holds another type.
TEST(JsonFields, ReadOnlyTheirOwnType) {
    const auto object = nlohmann::json::parse(
        R"({"flag": true, "text": "x", "number": 1, "null": null, "word": "yes"})");
    EXPECT_EQ(platform::fieldOr(object, "flag", false), std::optional<bool>(true));
    EXPECT_EQ(platform::fieldOr(object, "absent", true), std::optional<bool>(true));
    EXPECT_EQ(platform::fieldOr(object, "text", std::string()), std::optional<std::string>("x"));
    // This tests the optional, not the bool in it: an optional holding false would count as true
    // and fail. A null, checked next, is a wrong type and not an absent key.
    EXPECT_FALSE(platform::fieldOr(object, "number", false));
    EXPECT_FALSE(platform::fieldOr(object, "null", false));
    EXPECT_FALSE(platform::fieldOr(object, "word", false));
    EXPECT_FALSE(platform::fieldOr(object, "number", std::string()));
    EXPECT_FALSE(platform::fieldOr(object, "flag", std::string()));
}

TEST(JsonWriting, ARecordReadsBackEqual) {
    Record r;
    r.index = 12;
    // These numbers are exact in binary, so the equality below does not hang on rounding.
    r.imgPos = {{1.25f, -3, 0}, {5, 6, 7}};
    r.item_text = {"ключ", "鍵"};
    r.levelName = "quote \" and \\ backslash";
    const std::string text = platform::toJson(r);
    EXPECT_EQ(platform::fromJson<Record>(text), r);
    // The second argument is the indent, which puts each top-level key on its own line after two
    // spaces.
    EXPECT_NE(platform::toJson(r, 2).find("\n  \"imgPos\""), std::string::npos);
}

TEST(JsonWriting, InvalidUtf8IsReplacedNotThrown) {
    Record r;
    // The byte FF never occurs in valid UTF-8, and nlohmann's dump throws on it by default. The
    // space after the escape is needed: a hex escape takes every hex digit that follows, and b is
    // one.
    r.levelName = "bad \xFF byte";
    const auto back = platform::fromJson<Record>(platform::toJson(r));
    ASSERT_TRUE(back);
    // EF BF BD is U+FFFD, the replacement character; the text around the bad byte is kept.
    EXPECT_EQ(back->levelName, "bad \xEF\xBF\xBD byte");
}

}  // namespace
