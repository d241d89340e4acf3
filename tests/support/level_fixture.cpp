/*
 * Builds level archives from generated single-colour pictures and drives a level opened from them
 * on the headless engine. playing() shows the order of calls: write the archive, open the scene,
 * then run frames until the pause lifts. The helpers below it read or advance that running level.
 * The localization pointer and Level_Manager's names and previews are shared by the whole process,
 * so LevelWorld sets them up on construction and clears them at the end.
 */
#include "tests/support/level_fixture.h"

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Level_Manager.h"
#include "game/level/Item_panel.h"
#include "game/scenes/LevelScene.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/zip/Zip.h"

namespace leveltest {
namespace {

// Encodes through a scratch file in private storage, because savePng writes to a path; the file is
// removed once read back. An empty vector means that saving or reading failed.
std::vector<std::uint8_t> pngBytes(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * h * 4);
    for (std::size_t p = 0; p < img.rgba.size(); p += 4) {
        img.rgba[p] = r;
        img.rgba[p + 1] = g;
        img.rgba[p + 2] = b;
        img.rgba[p + 3] = 255;
    }
    const std::string path = platform::storagePath("fixture_picture.png");
    if (!platform::savePng(img, path)) return {};
    auto bytes = platform::readFile(path);
    platform::remove(path);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

}  // namespace

game::DataLevel fixtureDescription(int items, bool textItems, const std::string& levelName) {
    game::DataLevel d;
    d.index = 1;
    d.isTextItems = textItems;
    d.levelName = levelName;
    for (int i = 0; i < items; ++i) {
        // The x step of 150 exceeds the width of 120, so neighbours keep a gap of 30 pixels. For i
        // = 6 the position is (1000, 100).
        d.imgPos.push_back({100.0f + 150 * i, 40.0f + 60 * (i % 5), 7});
        d.imgSize.push_back({120, 90, 0});
        d.btnPos.push_back({10, 5, 0});
        d.btnSize.push_back({100, 80, 0});
        d.item_text.push_back("item_" + std::to_string(i + 1));
    }
    return d;
}

bool writeFixtureLevel(int index, const game::DataLevel& description) {
    const std::string folder = std::to_string(index) + "/";
    std::vector<platform::ZipEntry> entries;
    const std::string json = game::dataLevelToJson(description);
    entries.push_back({folder + "data.json", {json.begin(), json.end()}, false});
    entries.push_back({folder + "bg2.jpg", pngBytes(256, 144, 90, 140, 200), true});
    const auto item = pngBytes(60, 45, 220, 120, 40);
    const auto entry = pngBytes(64, 64, 40, 160, 90);
    // Picture names count from 1 while the description's vectors count from 0, so f-1 and p-1
    // belong to imgPos[0].
    for (std::size_t k = 1; k <= description.imgPos.size(); ++k) {
        entries.push_back({folder + "f-" + std::to_string(k) + ".jpg", item, true});
        entries.push_back({folder + "p-" + std::to_string(k) + ".png", entry, true});
    }
    entries.push_back({"hash.txt", {'f', 'x'}, false});
    platform::createFolder(platform::storagePath("levels"));
    return platform::writeZip(game::Level_Manager::archivePath(index), entries,
                              game::Level_Manager::getPasswordForZip());
}

// storage is the first member, so the private root is in place before the harness and the other
// members are built, and it goes last.
LevelWorld::LevelWorld() : storage("ho-level") {
    terms.addTable(R"({"languages": ["en", "ru"], "terms": {
        "level_fixture": {"en": "The fixture room", "ru": "Комната проверки"},
        "item_1": {"en": "key", "ru": "ключ"}}})",
                   "level test table");
    terms.setCurrentLanguage("en");
    game::setLocalization(&terms);
    game::Level_Manager::levelNames.clear();
    game::Level_Manager::previews.clear();
    game::Level_Manager::setLastMusic(0);
    engine::installUi(engine);
    engine::installRenderSystems(engine);
    game::registerLevelScene(engine);
}

// This body runs before the members are destroyed, so the global pointer is dropped while terms
// still exists.
LevelWorld::~LevelWorld() {
    game::setLocalization(nullptr);
    game::Level_Manager::levelNames.clear();
    game::Level_Manager::previews.clear();
}

// The index is set first because loadScene takes just the scene's name. The frame must leave a
// Level in the scene, since the result is returned by reference.
game::Level& LevelWorld::open(int index) {
    game::Level_Manager::setIndex(index);
    engine.scenes().loadScene("level");
    engine.loop().runFrame();
    level = engine.findByType<game::Level>();
    return *level;
}

// The limit is engine time: at 1/60 s a frame, 6 seconds are about 360 frames. It also returns on
// reaching the limit, so playing() checks the pause again.
void LevelWorld::runUntilPlaying(double seconds) {
    const double end = engine.clock().time() + seconds;
    while (level && level->round.pause && engine.clock().time() < end) engine.loop().runFrame();
}

game::Level& playing(LevelWorld& world, int items, int index) {
    EXPECT_TRUE(writeFixtureLevel(index, fixtureDescription(items, false, "")));
    game::Level& level = world.open(index);
    world.runUntilPlaying();
    EXPECT_FALSE(level.round.pause);
    return level;
}

std::vector<game::Item*> askedItems(engine::Engine& engine) {
    std::vector<game::Item*> out;
    for (auto* i : engine.findAllByType<game::Item>()) {
        if (!i->lockClick) out.push_back(i);
    }
    return out;
}

// Needs an opened level. The asked items are read anew for each find, since a find can change
// them; running out of them before `count` fails the test instead of looping on.
void findUntil(LevelWorld& world, int count) {
    while (world.level->round.destroyed_count < count) {
        auto asked = askedItems(world.engine);
        ASSERT_FALSE(asked.empty());
        asked.front()->destroy();
    }
}

int activeEntries(engine::Engine& engine) {
    int n = 0;
    for (auto* p : engine.findAllByType<game::Item_panel>()) n += p->object()->activeInHierarchy();
    return n;
}

bool shown(engine::Engine& engine, const char* name) {
    engine::Object* o = engine.find(name);
    return o && o->activeInHierarchy();
}

}  // namespace leveltest
