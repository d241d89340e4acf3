/*
 * Decodes batches of pictures in parallel, either from bytes already in memory or straight from
 * archive entries. Both paths size the result up front, so filling slot i never moves another
 * slot, and both charge every decode to one local budget.
 */
#include "platform/image/Pictures.h"

#include <atomic>

#include "platform/workers/Workers.h"
#include "platform/zip/Zip.h"

namespace platform {

std::vector<std::optional<Image>> decodeImages(
    const std::vector<std::optional<std::vector<std::uint8_t>>>& pictures) {
    std::vector<std::optional<Image>> images(pictures.size());
    PixelBudget budget;
    std::atomic<std::size_t> next{0};
    runOnWorkers(pictures.size(), [&] {
        // fetch_add hands each index out once: with 3 pictures the values 0, 1 and 2 are decoded,
        // and 3 or more ends a loop.
        for (std::size_t i; (i = next.fetch_add(1)) < pictures.size();) {
            if (pictures[i]) images[i] = decodeImage(*pictures[i], &budget);
        }
    });
    return images;
}

std::vector<std::optional<Image>> readZipPictures(const std::string& path,
                                                  const std::vector<std::string>& names,
                                                  const std::string& password) {
    std::vector<std::optional<Image>> images(names.size());
    PixelBudget budget;
    // Every worker writes its own slots only.
    forEachZipEntry(path, names, password,
                    [&](std::size_t i, std::optional<std::vector<std::uint8_t>> bytes) {
                        if (bytes) images[i] = decodeImage(*bytes, &budget);
                    });
    return images;
}

}  // namespace platform
