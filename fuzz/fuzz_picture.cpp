// Pictures: the header check and both decoders.
#include <cstdint>
#include <span>

#include "fuzz/support/FuzzSupport.h"
#include "platform/image/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // Read from the undecoded bytes, so the header check and the decoder can be compared. A
    // picture that decodes without a declared size also fails.
    const auto declared = platform::declaredImageSize(bytes);
    platform::PixelBudget budget;
    const auto image = platform::decodeImage(bytes, &budget);
    if (!image) return 0;
    fuzz::require(declared && declared->width == image->width && declared->height == image->height,
                  "the decoded size is the declared one");
    fuzz::require(
        image->width <= platform::kMaxPictureSide && image->height <= platform::kMaxPictureSide,
        "side limit");
    // Four bytes per pixel: 2 by 3 pixels need 24. The cast comes first so that the product is
    // computed in std::size_t rather than int.
    fuzz::require(image->rgba.size() == std::size_t(image->width) * image->height * 4, "RGBA size");
    return 0;
}
