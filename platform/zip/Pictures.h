#pragma once
// Decoding several pictures at once, on the workers of platform/zip/Workers.h:
// the pictures of a level archive decode in parallel and come back in order.
// The image library decodes from a separate memory stream per call and keeps
// its error text per thread, so decodes on several threads do not meet.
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
// decoder's log line. Put the largest picture first: it starts first.
std::vector<std::optional<Image>> readZipPictures(const std::string& path,
                                                  const std::vector<std::string>& names,
                                                  const std::string& password);

}  // namespace platform
