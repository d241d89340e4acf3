#pragma once
// Runs the game binary of the build as QA and CI do, and collects what it
// printed (stdout and stderr together) and its exit status.
#include <string>

namespace testsupport {

struct GameRun {
    int status = -1;     // exit status; -1 when it did not exit normally
    std::string output;  // everything it printed
};

// args are appended to the binary's path as they stand (shell words).
GameRun runGameBinary(const std::string& args);

}  // namespace testsupport
