#pragma once
// Layout checks of a whole scene after layout, for every screen size: what
// is drawn stays on the screen, and no two controls the player can tap now
// overlap. Elements inside a mask (a scroll view's content, the picture's
// items) are left out: the mask decides what of them shows; so are turned
// ones (spinning or circling decorations).
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace testsupport {

// One line per fault: "<name> leaves the screen: ..." or "<a> overlaps <b>".
std::vector<std::string> layoutFaults(engine::Engine& engine);

// The window sizes every layout must hold at: 4:3, 16:9 and the wide phones.
struct ScreenSize {
    int width, height;
};
inline constexpr ScreenSize kScreenSizes[] = {
    {1024, 768}, {1280, 720}, {1920, 1080}, {2160, 1080}, {2560, 1080}};

// The faults as an indented list, for a failure message.
inline std::string faultList(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

}  // namespace testsupport
