#pragma once
// Decoded pictures: 8-bit RGBA, top row first, no padding between rows.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(std::size_t(y) * width + x) * 4];
    }
};

// The largest picture a level can show: 4096 pixels on a side, and all the
// pictures of one level together at most kMaxLevelPixels (a level's own pictures
// are about 3.5 million: a 2048 x 1152 header and a few dozen small items).
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::uint64_t kMaxLevelPixels = std::uint64_t(8) << 20;

// Pixels that several decodes share, on any thread: each picture takes its
// width * height before it is decoded, and one that does not fit is refused.
class PixelBudget {
  public:
    explicit PixelBudget(std::uint64_t pixels = kMaxLevelPixels) : left_(pixels) {}
    bool take(std::uint64_t pixels);

  private:
    std::atomic<std::uint64_t> left_;
};

// The width and height a PNG or JPEG header declares, read without decoding;
// nothing when the bytes are neither or the header is broken.
struct ImageSize {
    int width = 0;
    int height = 0;
};
std::optional<ImageSize> declaredImageSize(std::span<const std::uint8_t> bytes);

// Decodes JPEG or PNG bytes. Garbage, an unsupported format or a picture
// declaring more than kMaxPictureSide on a side or more than kMaxLevelPixels
// (or than is left of `budget`) gives nothing and one log line, before anything
// the size of the picture is allocated; it never throws. The decoders read
// only the bytes given and stop at their end, so every decode ends.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes,
                                 PixelBudget* budget = nullptr);

// Writes a PNG file; false (and a log line) when it cannot.
bool savePng(const Image& image, const std::string& path);

}  // namespace platform
