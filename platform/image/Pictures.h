#pragma once
// Decoding several pictures at once, on the workers of platform/workers/Workers.h:
// the pictures of a level archive decode in parallel and come back in order.
// The decoders keep their state per call, so decodes on several threads do not
// meet. All the pictures of one call share one PixelBudget: together they hold
// at most a level's worth of pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace platform {

// Result i is platform::decodeImage of pictures[i]; an absent picture gives
// nothing without a log line (its read already logged why), one that cannot be
// decoded gives nothing and decodeImage's log line.
std::vector<std::optional<Image>> decodeImages(
    const std::vector<std::optional<std::vector<std::uint8_t>>>& pictures);

// Several picture entries of one archive, each read and then decoded on the
// same worker (readZipEntries followed by decodeImages, without waiting for
// every read before the first decode). Result i belongs to names[i]; an entry
// that cannot be read or decoded gives nothing and the reader's or the
// decoder's log line. Put the largest picture first: it starts first, and it
// is the one the pixel budget lets through.
std::vector<std::optional<Image>> readZipPictures(const std::string& path,
                                                  const std::vector<std::string>& names,
                                                  const std::string& password);

}  // namespace platform
