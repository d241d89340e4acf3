#pragma once
// The pictures of the start menu and the level selection: the backdrop, the
// title plate, the level card and small icons, in the look of the kit.
#include <vector>

#include "tools/assets/art/Pictures.h"

namespace art {

std::vector<Picture> menuPictures();

}  // namespace art
