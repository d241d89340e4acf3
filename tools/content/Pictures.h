#pragma once
// Picture work of the content tool: JPEG and PNG bytes of RGBA images, crops and
// resampling.
#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace content {

using Bytes = std::vector<std::uint8_t>;

// The rectangle (x, y, w, h) of `image` (top row first) as JPEG; empty on failure.
Bytes encodeJpeg(const platform::Image& image, int x, int y, int w, int h, int quality);
// The whole image as a PNG with its alpha; empty on failure.
Bytes encodePng(const platform::Image& image);

platform::Image crop(const platform::Image& image, int x, int y, int w, int h);
// Smooth resampling (area average when shrinking, bilinear when growing), alpha
// premultiplied so transparent pixels do not bleed their colour.
platform::Image resize(const platform::Image& image, int w, int h);
// Nearest pixel: for ID pictures, whose colours must stay exact.
platform::Image resizeNearest(const platform::Image& image, int w, int h);

}  // namespace content
