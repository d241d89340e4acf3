#pragma once
// Level tests: a fixture level archive and a level scene on the headless
// backend with private storage, store, terms, random source and run context of
// its own.
#include <memory>
#include <string>
#include <vector>

#include "app/RunContext.h"
#include "engine/core/Engine.h"
#include "game/core/DataLevel.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/services/Localization.h"
#include "platform/random/Random.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_folder.h"

namespace leveltest {

// A description of n items: item i (0-based) sits at (100 + 150 i, 40 + 60 (i % 5))
// with size (120, 90) and tap area (10, 5) 100 x 80, in picture pixels.
game::DataLevel fixtureDescription(int items, bool textItems, const std::string& levelName);

// Writes the archive of level `index` into private storage: the description, a
// 2048 x 1152 picture and one picture per item (PNG bytes under their ".jpg"
// names too: the decoder tells formats by their bytes).
bool writeFixtureLevel(int index, const game::DataLevel& description);

// Private storage in a temporary folder, a memory store, a term table and a
// seeded random source, all installed while alive.
class LevelWorld {
  public:
    LevelWorld();
    ~LevelWorld();
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // Opens the scene "level" for the level and runs its first frame.
    game::Level& open(int index);
    // Runs frames until the title has gone (pause lifted), at most `seconds`.
    void runUntilPlaying(double seconds = 6);

    testsupport::TempStorage storage;
    enginetest::EngineHarness harness;
    engine::Engine& engine = harness.engine;
    platform::MemoryStore store;
    game::Localization terms;
    platform::SeededRandom random{1234};
    platform::ServiceScope services{{.store = &store, .random = &random}};
    // Sounds from the package resources; no adverts until a test attaches a fake.
    app::RunContext run{engine};
    game::Level* level = nullptr;
};

// Opens a fixture level of `items` items and runs it past the title: the
// first batch is asked for and the countdown runs.
game::Level& playing(LevelWorld& world, int items = 12, int index = 1);

// The items asked for and not yet found.
std::vector<game::Item*> askedItems(engine::Engine& engine);

// Finds asked items one by one until the level counts `count` finds.
void findUntil(LevelWorld& world, int count);

// Entries shown in the panel (active "item_2_*" objects).
int activeEntries(engine::Engine& engine);

// Whether the named object exists and is active in the hierarchy.
bool shown(engine::Engine& engine, const char* name);

}  // namespace leveltest
