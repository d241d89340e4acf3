/*
 * Turns PNG and JPEG bytes into packed RGBA pictures and writes such pictures back as PNG.
 * Decoding picks the format from the leading bytes, reads the declared size, checks it against the
 * limits and the shared budget, and only then allocates the pixels and lets the library fill them.
 * That order keeps a small input from claiming a huge buffer. Failures to decode or save are
 * logged here and returned as an empty result or false.
 */
#include "platform/image/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/log/Log.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Text, colour profiles and other extra chunks: none of a level picture's
// chunks needs more, and libpng would otherwise allocate whatever a chunk declares.
constexpr png_alloc_size_t kMaxPngChunkBytes = 1 << 20;

bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// The casts come before the shifts so that a high first byte does not shift into the sign of an
// int. Bytes 00 00 08 00 give 2048.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The IHDR chunk must come first, right after the signature.
std::optional<ImageSize> pngSize(std::span<const std::uint8_t> bytes) {
    // 33 bytes are the signature (8), the chunk length (4), its type (4), the 13 bytes of IHDR
    // data and the checksum (4), so the fixed offsets read here are within the input.
    if (bytes.size() < 33 || bigEndian32(&bytes[8]) != 13 ||
        std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t w = bigEndian32(&bytes[16]);
    const std::uint32_t h = bigEndian32(&bytes[20]);
    // PNG sizes are below 2^31; anything above is broken and cannot fit an int.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

struct TjFree {
    void operator()(void* h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjFree>;

// The handle stays the caller's. After a failure it still carries the library's error text, which
// decodeJpeg logs.
std::optional<ImageSize> jpegSize(tjhandle tj, std::span<const std::uint8_t> bytes) {
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h,
                            &subsampling, &colourspace) != 0 ||
        w <= 0 || h <= 0)
        return std::nullopt;
    return ImageSize{w, h};
}

// Refuses a declared size beyond the limits; logs why.
bool fits(const ImageSize& size, PixelBudget* budget) {
    const std::string dims = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide) {
        log("image: refused a " + dims + " picture: more than " + std::to_string(kMaxPictureSide) +
            " pixels on a side");
        return false;
    }
    // Passing the side limit is not enough: 4096 x 4096 is 16777216 pixels, twice kMaxLevelPixels,
    // while 4096 x 2048 fits exactly. The budget is asked last because take() deducts at once, and
    // nothing gives the pixels back if the decode later fails.
    const std::uint64_t pixels = std::uint64_t(size.width) * std::uint64_t(size.height);
    if (pixels > kMaxLevelPixels || (budget && !budget->take(pixels))) {
        log("image: refused a " + dims + " picture: beyond the pixel budget of a level");
        return false;
    }
    return true;
}

Image blankImage(const ImageSize& size) {
    Image image;
    image.width = size.width;
    image.height = size.height;
    image.rgba.assign(std::size_t(size.width) * std::size_t(size.height) * 4, 0);
    return image;
}

// ---- PNG through libpng, reading from memory only.

struct PngInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    char error[128];
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap, whereas pos + n could overflow.
    // png_error does not return, so the copy runs only when enough bytes remain.
    if (n > in->size - in->pos) png_error(png, "the picture data ends early");
    std::memcpy(out, in->data + in->pos, n);
    in->pos += n;
}

// libpng requires an error handler that never returns. The message is kept in the PngInput given
// at creation, cut to 127 characters, and the jump lands at the setjmp in decodePngInto.
[[noreturn]] void pngFail(png_structp png, png_const_charp message) {
    auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(in->error, sizeof in->error, "%s", message ? message : "broken picture");
    png_longjmp(png, 1);
}

// Warnings are dropped; without a handler libpng would print them to stderr.
void pngWarn(png_structp, png_const_charp) {}

// Fills `image` (already sized from the header) or returns false with the
// reason in input.error. Only memory that exists before setjmp is written
// after it, so a jump back leaves nothing undefined.
bool decodePngInto(PngInput& input, Image& image, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, pngFail, pngWarn);
    if (!png) {
        std::snprintf(input.error, sizeof input.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Reached in two ways: directly when the info struct could not be made, or by a jump back from
    // a later libpng error. Both release the read struct here. The null test must stay first, so
    // that setjmp is only armed once info exists.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (!input.error[0]) std::snprintf(input.error, sizeof input.error, "broken picture");
        return false;
    }
    png_set_read_fn(png, &input, pngRead);
    // The limits must be set before png_read_info, which already parses the header and the chunks
    // ahead of the pixels.
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_chunk_cache_max(png, 128);
    png_read_info(png, info);
    // The rows were laid out from the size pngSize read, so libpng must agree with it or it would
    // write outside them.
    if (png_get_image_width(png, info) != png_uint_32(image.width) ||
        png_get_image_height(png, info) != png_uint_32(image.height))
        png_error(png, "the header changed while reading");
    // Every layout becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Opaque alpha is added only where the picture has none; transparency that png_set_expand
    // produced is kept.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers are width * 4 bytes apart, 8192 for a width of 2048. A longer row would run
    // into the next one and, at the last row, past the buffer.
    if (png_get_rowbytes(png, info) != std::size_t(image.width) * 4)
        png_error(png, "unsupported pixel layout");
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, PixelBudget* budget) {
    const auto size = pngSize(bytes);
    if (!size) {
        log("image: cannot decode: broken PNG header");
        return std::nullopt;
    }
    if (!fits(*size, budget)) return std::nullopt;
    Image image = blankImage(*size);
    // Built here and not in decodePngInto because a longjmp skips destructors, and a vector
    // created after setjmp would leak.
    std::vector<png_bytep> rows(std::size_t(size->height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = image.rgba.data() + y * std::size_t(size->width) * 4;
    // The error text starts out zeroed; decodePngInto relies on that to tell whether libpng gave a
    // reason.
    PngInput input{bytes.data(), bytes.size(), 0, {}};
    if (!decodePngInto(input, image, rows)) {
        log(std::string("image: cannot decode: ") + input.error);
        return std::nullopt;
    }
    return image;
}

// ---- JPEG through libjpeg-turbo.

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, PixelBudget* budget) {
    const TjHandle tj(tjInitDecompress());
    if (!tj) {
        log("image: cannot decode: out of memory");
        return std::nullopt;
    }
    const auto size = jpegSize(tj.get(), bytes);
    if (!size) {
        log(std::string("image: cannot decode: ") + tjGetErrorStr2(tj.get()));
        return std::nullopt;
    }
    if (!fits(*size, budget)) return std::nullopt;
    // Rows are packed at width * 4 bytes, which is what the pitch of 0 passed below means to the
    // decoder.
    Image image = blankImage(*size);
    // A progressive picture with thousands of scans would take minutes; a
    // truncated one decodes to what it has, with a warning that is not an error.
    if (tjDecompress2(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      image.rgba.data(), size->width, 0, size->height, TJPF_RGBA,
                      TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(tj.get()) != TJERR_WARNING) {
        log(std::string("image: cannot decode: ") + tjGetErrorStr2(tj.get()));
        return std::nullopt;
    }
    return image;
}

}  // namespace

// When another thread changes the budget first, the exchange fails and reloads `left`, so the
// check is repeated on the new value. With 8388608 left and two takes of 5000000, one succeeds and
// the other sees 3388608 and is refused. A refusal deducts nothing, so a smaller picture can still
// fit afterwards.
bool PixelBudget::take(std::uint64_t pixels) {
    std::uint64_t left = left_.load();
    do {
        if (pixels > left) return false;
    } while (!left_.compare_exchange_weak(left, left - pixels));
    return true;
}

// Applies neither the side limit nor a budget and logs nothing, so the size returned may be one
// that decodeImage refuses.
std::optional<ImageSize> declaredImageSize(std::span<const std::uint8_t> bytes) {
    if (isPng(bytes)) return pngSize(bytes);
    if (isJpeg(bytes)) {
        const TjHandle tj(tjInitDecompress());
        return tj ? jpegSize(tj.get(), bytes) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, PixelBudget* budget) {
    if (bytes.empty()) {
        log("image: no bytes to decode");
        return std::nullopt;
    }
    // Only the two formats the game ships.
    if (isPng(bytes)) return decodePng(bytes, budget);
    if (isJpeg(bytes)) return decodeJpeg(bytes, budget);
    log("image: not a PNG or JPEG picture");
    return std::nullopt;
}

bool savePng(const Image& image, const std::string& path) {
    // A buffer shorter than the dimensions promise would be read past its end; a longer one is
    // accepted and its tail ignored.
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        log("image: nothing to save to " + path);
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The zeros ask for no conversion to 8 bits and for tightly packed rows; the null means there
    // is no colour map.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        log("image: cannot write " + path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace platform
