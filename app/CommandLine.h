#pragma once
// The game binary's command line, used by players, tests, benchmarks and QA.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;     // no window, no GL; fixed frame time
    bool realtime = false;     // with headless: frames wait for the wall clock
    std::string dataDir;       // private storage; empty: the system's preference path
    std::string settingsFile;  // overrides the build settings field by field
    std::string scene;         // first scene; empty: the game's own first scene
    int level = 0;             // current level to open (1..120); 0: not given
    long frames = -1;          // stop after this many frames; -1: no limit
    double seconds = -1;       // stop after this much game time; -1: no limit
    std::string screenshot;    // PNG of the last frame (real renderer only)
    std::string logFile;       // also write the log here
    std::string scriptFile;    // automation script, one step a line
    bool autoplay = false;     // the game plays itself through the real input path
    int autoplayMisses = 0;    // taps on empty picture before each autoplay find
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;  // empty on error
    std::string error;               // what was wrong, for the user
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

// A decimal number making up the whole text (false for anything else).
bool parseDouble(const std::string& text, double& out);

std::string usage();

}  // namespace app
