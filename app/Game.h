#pragma once
#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// Sets up storage, the log, settings, services and the backend from the
// options, runs the game until it quits or a limit is reached, and returns
// the process exit status (0 fine, 1 a failure at run time, 2 bad input).
int runGame(const Options& options);

// Sets the allocator up for the game's pattern: pictures decoded on worker
// threads into buffers of megabytes that live as long as a level. Called
// first thing by runGame (and by benchmarks that measure memory).
void setUpAllocator();
// Gives freed memory back to the system a few frames after each scene load.
void addMemoryTrim(engine::Engine& engine);

// Every scene the binary can open, by name.
void registerScenes(engine::Engine& engine);

// The scene opened when --scene is not given.
const char* firstSceneName();

}  // namespace app
