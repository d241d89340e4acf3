#pragma once
// Menu tests: the level world (private storage, memory store, term table) with
// the menu scenes registered, a device that records the links it is asked to
// open, and hooks that record what the menus ask of the downloader, the
// connectivity checker and the advert coordinator.
#include <string>
#include <vector>

#include "game/menus/Select_level.h"
#include "game/menus/Start_menu.h"
#include "platform/services/Services.h"
#include "tests/support/level_fixture.h"
#include "tests/support/net_FakeDevice.h"

namespace menutest {

class MenuWorld : public leveltest::LevelWorld {
  public:
    MenuWorld();
    ~MenuWorld();

    // Loads the scene and runs its first frame.
    game::Start_menu& openStartMenu();
    game::Select_level& openSelection();
    // Runs frames until the selection has built every cell (at most `seconds`).
    void runUntilBuilt(double seconds = 5);

    // The calls made on the downloader and checker objects, in order
    // ("stop", "run", "restart"), once objects of those names exist.
    std::vector<std::string> calls;
    // Adds the objects "Downloader" and "InternetChecker" to the scene.
    void addDeliveryObjects();
    bool internetOk = false;

    nettest::FakeDevice device;
    platform::ServiceScope deviceScope{{.device = &device}};
};

// Writes a level archive whose entries include a preview picture.
bool writeLevelWithPreview(int index, const std::string& levelName = "");

}  // namespace menutest
