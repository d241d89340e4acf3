#pragma once
// Menu tests: the level world (private storage, memory store, term table) with
// the menu scenes registered, a device that records the links it is asked to
// open, and a fake level delivery and connectivity checker that record what
// the menus ask of them.
#include <string>
#include <vector>

#include "game/core/Delivery.h"
#include "game/menus/Select_level.h"
#include "game/menus/Start_menu.h"
#include "platform/services/Services.h"
#include "tests/support/level_fixture.h"
#include "tests/support/net_FakeDevice.h"

namespace menutest {

// Records the calls as "stop", "run" and "restart".
class RecordingDelivery : public game::LevelDelivery, public game::Connectivity {
  public:
    explicit RecordingDelivery(std::vector<std::string>& calls) : calls_(calls) {}
    void stopDownloader() override { calls_.push_back("stop"); }
    void runDownloader() override { calls_.push_back("run"); }
    void restartChecker() override { calls_.push_back("restart"); }

  private:
    std::vector<std::string>& calls_;
};

class MenuWorld : public leveltest::LevelWorld {
  public:
    MenuWorld();
    ~MenuWorld();

    // Loads the scene and runs its first frame.
    game::Start_menu& openStartMenu();
    game::Select_level& openSelection();
    // Runs frames until the selection has built every cell (at most `seconds`).
    void runUntilBuilt(double seconds = 5);

    // The calls the menus made on the downloader and the checker, in order
    // ("stop", "run", "restart"). The recording ones are attached before any
    // scene is built, so the scene's own downloader and checker are not.
    std::vector<std::string> calls;
    // The connectivity verdict the start menu shows.
    bool& internetOk = run.game().delivery.internetIsOk;

    nettest::FakeDevice device;
    platform::ServiceScope deviceScope{{.device = &device}};

  private:
    RecordingDelivery delivery_{calls};
};

// Writes a level archive whose entries include a preview picture.
bool writeLevelWithPreview(int index, const std::string& levelName = "");

}  // namespace menutest
