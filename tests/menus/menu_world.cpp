/*
 * Resets the process-wide state that menu tests share, opens the two menu scenes and writes level
 * archives for them to show. The constructor registers the scenes and attaches the recording
 * delivery; the open methods then load a scene and run one frame before returning its component.
 * The selection still has cells to build at that point, and runUntilBuilt runs the frames that
 * finish them.
 */
#include "tests/menus/menu_world.h"

#include <gtest/gtest.h>

#include "game/core/GameContext.h"
#include "game/core/Level_Manager.h"
#include "game/menus/AudioIntroController.h"
#include "game/scenes/SelectLevelScene.h"
#include "game/scenes/StartMenuScene.h"
#include "platform/device/DefaultDevice.h"
#include "platform/files/Files.h"
#include "platform/image/Image.h"
#include "platform/zip/Zip.h"

namespace menutest {

MenuWorld::MenuWorld() {
    // These statics outlive a world, so a value left by an earlier test would otherwise carry into
    // this one.
    game::AudioIntroController::started = false;
    game::Level_Manager::showOurApps = false;
    game::Level_Manager::setIndex(1);
    game::registerStartMenuScene(engine);
    game::registerSelectLevelScene(engine);
    game::GameContext::attachDelivery(delivery_);
    game::GameContext::attachConnectivity(delivery_);
}

MenuWorld::~MenuWorld() {
    // Detached in the body because delivery_ is destroyed right after it.
    game::GameContext::detachDelivery(delivery_);
    game::GameContext::detachConnectivity(delivery_);
    game::Level_Manager::setIndex(1);
}

game::Start_menu& MenuWorld::openStartMenu() {
    engine.scenes().loadScene("start_menu");
    engine.loop().runFrame();
    return *engine.findByType<game::Start_menu>();
}

game::Select_level& MenuWorld::openSelection() {
    engine.scenes().loadScene("select_level");
    engine.loop().runFrame();
    return *engine.findByType<game::Select_level>();
}

void MenuWorld::runUntilBuilt(double seconds) {
    // The limit counts engine time, not wall time. Reaching it, or finding no selection, returns
    // silently, so callers check the outcome themselves.
    const double end = engine.clock().time() + seconds;
    auto* s = engine.findByType<game::Select_level>();
    while (s && !s->built() && engine.clock().time() < end) engine.loop().runFrame();
}

bool writeLevelWithPreview(int index, const std::string& levelName) {
    platform::Image img;
    img.width = 320;
    img.height = 180;
    img.rgba.assign(std::size_t(img.width) * img.height * 4, 200);
    const std::string png = platform::storagePath("preview_fixture.png");
    if (!platform::savePng(img, png)) return false;
    auto bytes = platform::readFile(png);
    // Deleted before the check below, so the temporary picture leaves storage even when reading it
    // back fails.
    platform::remove(png);
    if (!bytes) return false;
    platform::createFolder(platform::storagePath("levels"));
    const std::string folder = std::to_string(index) + "/";
    std::vector<platform::ZipEntry> entries;
    const std::string json =
        game::dataLevelToJson(leveltest::fixtureDescription(12, false, levelName));
    entries.push_back({folder + "data.json", {json.begin(), json.end()}, false});
    entries.push_back({folder + "preview.png", *bytes, true});
    entries.push_back({"hash.txt", {'f', 'x'}, false});
    return platform::writeZip(game::Level_Manager::archivePath(index), entries,
                              game::Level_Manager::getPasswordForZip());
}

}  // namespace menutest
