#pragma once
// Decoding several pictures at once, on the workers of platform/zip/Workers.h:
// the pictures of a level archive decode in parallel and come back in order.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image/Image.h"

namespace platform {

// Result i is platform::decodeImage of pictures[i]; an absent picture gives
// nothing without a log line (its read already logged why), one that cannot be
// decoded gives nothing and decodeImage's log line.
std::vector<std::optional<Image>> decodeImages(
    const std::vector<std::optional<std::vector<std::uint8_t>>>& pictures);

}  // namespace platform
