#pragma once
// The frames and backdrop of the level screen: smooth rounded boxes with a
// border and a vertical gradient, drawn pixel by pixel.
#include <vector>

#include "tools/assets/art/Pictures.h"

namespace art {

std::vector<Picture> levelFramePictures();

}  // namespace art
