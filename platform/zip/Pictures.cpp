#include "platform/zip/Pictures.h"

#include <atomic>

#include "platform/zip/Workers.h"

namespace platform {

std::vector<std::optional<Image>> decodeImages(
    const std::vector<std::optional<std::vector<std::uint8_t>>>& pictures) {
    std::vector<std::optional<Image>> images(pictures.size());
    // The image library decodes from a separate memory stream per call and keeps
    // its error text per thread, so calls on several threads do not meet.
    std::atomic<std::size_t> next{0};
    runOnWorkers(pictures.size(), [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < pictures.size();) {
            if (pictures[i]) images[i] = decodeImage(*pictures[i]);
        }
    });
    return images;
}

}  // namespace platform
