#pragma once
// Decoded pictures: 8-bit RGBA, top row first, no padding between rows.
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

// Decodes JPEG or PNG bytes. Garbage or an unsupported format gives nothing
// (and a log line); it never throws.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes);

// Writes a PNG file; false (and a log line) when it cannot.
bool savePng(const Image& image, const std::string& path);

}  // namespace platform
