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

}  // namespace testsupport
