/*
 * Starts the game through a shell, reads its output until it closes, then returns the text with
 * the exit status.
 */
#include "tests/support/app_run_game.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

GameRun runGameBinary(const std::string& args) {
    GameRun r;
    const char* dir = std::getenv("HO_BINARY_DIR");
    std::string cmd = std::string(dir ? dir : ".") + "/hidden_objects " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int raw = pclose(p);
    // A process ended by a signal has no exit code, so it reports -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace testsupport
