// The batch picture read of a level archive against the one-at-a-time read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/workers/Workers.h"
#include "platform/zip/Zip.h"
#include "tests/game_core/game_core_support.h"

using game::Level_Manager;

namespace {

// The pixel bytes follow from index times seed plus 7, so pictures made with different seeds
// differ in content as well as in file name. The picture goes through a real file because the
// archive needs encoded bytes, not raw pixels. A failed save or read is reported by the check or
// gives an empty vector; the helper returns a value, so it can't use ASSERT.
std::vector<std::uint8_t> png(const std::string& folder, int width, int height, int seed) {
    platform::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(i * seed + 7);
    const std::string path = folder + "picture-" + std::to_string(seed) + ".png";
    EXPECT_TRUE(platform::savePng(image, path));
    return platform::readFile(path).value_or(std::vector<std::uint8_t>{});
}

class LevelSpriteBatch : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        // The parameter is the worker limit, so the same expectations run with 1, 2 and 8 workers.
        platform::setWorkerLimit(GetParam());
        ASSERT_TRUE(platform::createFolder(platform::storagePath("levels")));
        // bg2.jpg holds valid PNG bytes, so a null result for it comes from its place in the
        // archive and not from a failed decode.
        std::vector<platform::ZipEntry> entries{
            {"3/data.json", {'{', '}'}},
            {"3/broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
            {"bg2.jpg", png(storage.path(), 4, 4, 99), true},  // outside the level folder
        };
        // Picture k is k + 1 pixels wide and 2k high: p-1 is 2 x 2 and p-9 is 10 x 18. No two
        // share a size, so a result put in the wrong slot shows up in the width check.
        for (int k = 1; k <= 9; ++k)
            entries.push_back(
                {"3/p-" + std::to_string(k) + ".png", png(storage.path(), k + 1, 2 * k, k), true});
        ASSERT_TRUE(platform::writeZip(Level_Manager::archivePath(3), entries,
                                       Level_Manager::getPasswordForZip()));
    }
    // The limit outlives the fixture, so it is set back to 0 for the tests that follow.
    void TearDown() override { platform::setWorkerLimit(0); }

    gamecore_test::TempStorage storage;
};

TEST_P(LevelSpriteBatch, EachSpriteIsWhatTheSingleReadGives) {
    // The order differs from the archive's, names that fail stand between good ones, and p-1.png
    // is asked at index 2 and again at index 12. Results must therefore be matched to the request
    // by position.
    const std::vector<std::string> names{
        "p-9.png",   "missing.png", "p-1.png", "broken.png", "p-2.png", "p-3.png", "p-4.png",
        "data.json", "p-5.png",     "p-6.png", "p-7.png",    "p-8.png", "p-1.png", "bg2.jpg"};
    std::vector<std::shared_ptr<engine::Sprite>> batch;
    {
        // One line for each name that gives no sprite, whichever thread finds it.
        gamecore_test::LogRecorder log;
        batch = Level_Manager::getSpritesFromResources(3, names);
        EXPECT_EQ(log.count("missing.png"), 1);
        EXPECT_EQ(log.count("image:"), 2);  // broken.png, data.json
        EXPECT_EQ(log.count("3/bg2.jpg"), 1);
    }
    ASSERT_EQ(batch.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto single = Level_Manager::getSpriteFromResources(3, names[i]);
        // This has to be an ASSERT: both pointers are dereferenced below, and a mismatch would
        // otherwise read through null.
        ASSERT_EQ(batch[i] != nullptr, single != nullptr) << names[i];
        if (!single) continue;
        const auto& a = *batch[i];
        const auto& b = *single;
        EXPECT_EQ(a.texture->name(), b.texture->name()) << names[i];
        EXPECT_EQ(a.texture->width(), b.texture->width()) << names[i];
        EXPECT_EQ(a.texture->height(), b.texture->height()) << names[i];
        EXPECT_TRUE(a.texture->image().rgba == b.texture->image().rgba) << names[i];
        EXPECT_EQ(a.pixelRect().w, b.pixelRect().w);
        EXPECT_EQ(a.pixelRect().h, b.pixelRect().h);
        EXPECT_EQ(a.pivot.x, b.pivot.x);
        EXPECT_EQ(a.pivot.y, b.pivot.y);
        EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
    }
    // A name asked twice gets two textures, as two single reads would.
    ASSERT_TRUE(batch[2] && batch[12]);
    EXPECT_NE(batch[2]->texture, batch[12]->texture);
    EXPECT_EQ(batch[2]->texture->width(), 2);
    EXPECT_EQ(batch[0]->texture->width(), 10);
}

TEST_P(LevelSpriteBatch, MissingArchiveGivesAllNullWithoutOpeningTheReader) {
    gamecore_test::LogRecorder log;
    const auto batch = Level_Manager::getSpritesFromResources(4, {"p-1.png", "p-2.png"});
    // A vector built with size 2 holds two null pointers, so this checks the length and the nulls
    // together.
    EXPECT_EQ(batch, std::vector<std::shared_ptr<engine::Sprite>>(2));
    EXPECT_FALSE(log.contains("zip"));
    EXPECT_TRUE(Level_Manager::getSpritesFromResources(3, {}).empty());
}

// The suffix turns the parameter into a test name such as 8Workers.
INSTANTIATE_TEST_SUITE_P(Workers, LevelSpriteBatch, ::testing::Values(1u, 2u, 8u),
                         [](const auto& tp) { return std::to_string(tp.param) + "Workers"; });

}  // namespace
