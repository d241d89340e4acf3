#pragma once
// Automation scripts: one step a line, run against the live game.
//   wait S            let S seconds pass (real frames, also while the game is paused)
//   wait-for S NAME   wait until the named object is active and, when it is a
//                     widget, interactable; at most S seconds (the script fails
//                     and goes on when it does not come)
//   wait-gone S NAME  wait until no active object has that name, at most S seconds
//   tap NAME          tap the screen centre of the named active object
//   tap-at X Y        tap the screen at pixel X, Y (origin top-left)
//   back              press the back key
//   minimize          the window goes to the background (the app is paused)
//   restore           the window comes back (the app is resumed)
//   screenshot FILE   save the current frame as PNG
//   quit              leave the game
// Blank lines and lines starting with '#' are ignored. Numbers are plain
// decimals; a wait is at most kMaxWaitSeconds and a tap-at coordinate at most
// kMaxTapCoordinate from the origin, so every script ends.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr double kMaxWaitSeconds = 3600;
// The longest script file read, in bytes (1 MiB: tens of thousands of steps).
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;
inline constexpr double kMaxTapCoordinate = 100000;

struct ScriptStep {
    enum class Kind {
        Wait,
        WaitFor,
        WaitGone,
        Tap,
        TapAt,
        Back,
        Minimize,
        Restore,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Wait;
    double seconds = 0;  // Wait, WaitFor
    std::string text;    // Tap, WaitFor: object name; Screenshot: file
    float x = 0, y = 0;  // TapAt
    int line = 0;        // line in the script file, for messages
};

struct ScriptParse {
    std::optional<std::vector<ScriptStep>> steps;  // empty on error
    std::string error;                             // "line N: ..." when it failed
};

ScriptParse parseScript(const std::string& text);

}  // namespace app
