// The level description record: what data.json texts map to.
#include <gtest/gtest.h>

#include "game/core/DataLevel.h"

namespace {

using game::DataLevel;
using game::Vec3;

// Four arguments in a row have the same type, so swapping two would still compile. Each list holds
// different numbers so that a swap shows up here.
TEST(DataLevel, ConstructorKeepsFieldsInOrder) {
    const DataLevel level(7, {{1, 2, 3}}, {{4, 5, 0}}, {{6, 7, 0}}, {{8, 9, 0}}, true, {"key"},
                          "level_attic_dusty");
    EXPECT_EQ(level.index, 7);
    EXPECT_EQ(level.imgPos, (std::vector<Vec3>{{1, 2, 3}}));
    EXPECT_EQ(level.imgSize, (std::vector<Vec3>{{4, 5, 0}}));
    EXPECT_EQ(level.btnPos, (std::vector<Vec3>{{6, 7, 0}}));
    EXPECT_EQ(level.btnSize, (std::vector<Vec3>{{8, 9, 0}}));
    EXPECT_TRUE(level.isTextItems);
    EXPECT_EQ(level.item_text, (std::vector<std::string>{"key"}));
    EXPECT_EQ(level.levelName, "level_attic_dusty");
}

// What one text should map to. When maps is false the text must be refused, and the fields after
// it are not looked at.
struct MappingCase {
    const char* name;
    const char* text;
    bool maps;
    std::size_t items;  // imgPos elements
    bool isTextItems;
    const char* levelName;
};

class DataLevelMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DataLevelMapping, MapsOrRefuses) {
    const MappingCase& c = GetParam();
    const auto level = game::parseDataLevel(c.text);
    ASSERT_EQ(level.has_value(), c.maps);
    // A refused text has nothing more to compare, and the check above has already settled that
    // refusal was expected.
    if (!level) return;
    EXPECT_EQ(level->imgPos.size(), c.items);
    EXPECT_EQ(level->isTextItems, c.isTextItems);
    EXPECT_EQ(level->levelName, c.levelName);
}

// The rule behind the table: a key that is absent takes its default, while one that is present
// with the wrong type refuses the whole record. Keys are case-sensitive, so "IMGPOS":5 counts as
// unknown and does no harm, whereas "imgPos" holding an object is refused. A vector may lack z,
// and {} is a valid record although an empty text is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataLevelMapping,
    ::testing::Values(
        MappingCase{"complete",
                    R"({"index":3,"imgPos":[{"x":100,"y":40,"z":7}],"imgSize":[{"x":1,"y":2,"z":0}],
                        "btnPos":[{"x":0,"y":0,"z":0}],"btnSize":[{"x":1,"y":1,"z":0}],
                        "isTextItems":true,"item_text":["Key"],"levelName":"level_x"})",
                    true, 1, true, "level_x"},
        MappingCase{"empty_object", "{}", true, 0, false, ""},
        MappingCase{"absent_flag_and_name", R"({"imgPos":[{"x":1,"y":2,"z":3}]})", true, 1, false,
                    ""},
        MappingCase{"vector_without_z", R"({"imgPos":[{"x":1,"y":2}]})", true, 1, false, ""},
        MappingCase{"unknown_keys_ignored", R"({"levelName":"n","extra":[1,2],"IMGPOS":5})", true,
                    0, false, "n"},
        MappingCase{"flag_of_wrong_type", R"({"isTextItems":"yes"})", false, 0, false, ""},
        MappingCase{"array_of_wrong_type", R"({"imgPos":{"x":1}})", false, 0, false, ""},
        MappingCase{"vector_member_not_a_number", R"({"imgPos":[{"x":"a","y":0,"z":0}]})", false, 0,
                    false, ""},
        MappingCase{"index_with_fraction", R"({"index":2.5})", false, 0, false, ""},
        MappingCase{"invalid_json", R"({"imgPos":[)", false, 0, false, ""},
        MappingCase{"not_an_object", "[1,2,3]", false, 0, false, ""},
        MappingCase{"empty_text", "", false, 0, false, ""}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The table above counts elements only; this checks that x, y and z land in their own places.
TEST(DataLevel, VectorKeepsItsNumbers) {
    const auto level = game::parseDataLevel(R"({"imgPos":[{"x":100,"y":40,"z":7}]})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->imgPos[0], (Vec3{100, 40, 7}));
}

// Two different elements in each list also show that order survives. If the written text were
// refused, the empty optional would compare unequal to the record and the test would fail.
TEST(DataLevel, WrittenTextMapsBackToTheSameRecord) {
    const DataLevel level(12, {{16, 32, 0}, {48, 64, 0}}, {{96, 80, 0}, {112, 64, 0}},
                          {{3, 4, 0}, {5, 6, 0}}, {{80, 70, 0}, {90, 50, 0}}, false,
                          {"key", "ice_cream"}, "level_market_evening");
    EXPECT_EQ(game::parseDataLevel(game::dataLevelToJson(level)), level);
}

}  // namespace
