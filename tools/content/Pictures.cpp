/*
 * Encodes RGBA pictures into JPEG and PNG bytes in memory, and cuts or rescales them. The
 * functions share no state: each reads its source and builds a new result. The encoders hand back
 * an empty byte list when the input or the library fails, while crop and the two resamplers hand
 * back a picture of the size asked for, transparent black wherever no source pixel lands.
 */
#include "tools/content/Pictures.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace content {

Bytes encodeJpeg(const platform::Image& image, int x, int y, int w, int h, int quality) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > image.width || y + h > image.height)
        return {};
    tjhandle handle = tjInitCompress();
    if (!handle) return {};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // TurboJPEG reads the rectangle in place: the pointer starts at its top left pixel and the
    // pitch is that of a full image row, 4 bytes a pixel. RGBX ignores the alpha byte. Because out
    // is null the library allocates the buffer, so tjFree has to follow on success and failure
    // alike.
    const int rc = tjCompress2(handle, image.pixel(x, y), w, image.width * 4, h, TJPF_RGBX, &out,
                               &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    Bytes bytes;
    if (rc == 0) bytes.assign(out, out + size);
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

namespace {
void appendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}
}  // namespace

Bytes encodePng(const platform::Image& image) {
    if (image.empty()) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    Bytes bytes;
    // libpng reports an error by jumping back to this point with a nonzero value; the half-written
    // bytes are then dropped and both structs freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendPng, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.pixel(0, y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

platform::Image crop(const platform::Image& image, int x, int y, int w, int h) {
    platform::Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign(std::size_t(w) * h * 4, 0);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int sx = x + col, sy = y + row;
            // The rectangle may hang over the edge of the image: with x = -2 the first two columns
            // stay transparent.
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            std::copy_n(image.pixel(sx, sy), 4, &out.rgba[(std::size_t(row) * w + col) * 4]);
        }
    return out;
}

platform::Image resize(const platform::Image& image, int w, int h) {
    platform::Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign(std::size_t(w) * h * 4, 0);
    if (image.empty() || w <= 0 || h <= 0) return out;
    const double sx = double(image.width) / w, sy = double(image.height) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double acc[4] = {0, 0, 0, 0}, weight = 0;
            auto add = [&](int px, int py, double wgt) {
                px = std::clamp(px, 0, image.width - 1);
                py = std::clamp(py, 0, image.height - 1);
                const std::uint8_t* p = image.pixel(px, py);
                const double a = p[3] / 255.0;
                for (int c = 0; c < 3; ++c) acc[c] += p[c] * a * wgt;
                acc[3] += a * wgt;
                weight += wgt;
            };
            // One shrinking axis is enough to average over both. From 5 columns to 2, sx is 2.5
            // and the spans are columns 0..1 and 2..4; the max keeps a span one pixel wide on an
            // axis that grows.
            if (sx > 1 || sy > 1) {
                const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
                const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
                for (int py = y0; py < y1; ++py)
                    for (int px = x0; px < x1; ++px) add(px, py, 1);
            } else {
                // Pixel centres are mapped, not corners. Growing 2 columns to 4, column 0 gives fx
                // = -0.25, so ix = -1 and tx = 0.75; add clamps -1 to 0, which repeats the edge
                // pixel.
                const double fx = (x + 0.5) * sx - 0.5, fy = (y + 0.5) * sy - 0.5;
                const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                const double tx = fx - ix, ty = fy - iy;
                add(ix, iy, (1 - tx) * (1 - ty));
                add(ix + 1, iy, tx * (1 - ty));
                add(ix, iy + 1, (1 - tx) * ty);
                add(ix + 1, iy + 1, tx * ty);
            }
            std::uint8_t* o = &out.rgba[(std::size_t(y) * w + x) * 4];
            const double a = acc[3] / weight;
            for (int c = 0; c < 3; ++c) {
                // Divides the alpha back out of the colour; a fully transparent result has no
                // colour to recover and becomes black.
                const double v = acc[3] > 0 ? acc[c] / acc[3] : 0.0;
                o[c] = std::uint8_t(std::clamp(v + 0.5, 0.0, 255.0));
            }
            o[3] = std::uint8_t(std::clamp(a * 255.0 + 0.5, 0.0, 255.0));
        }
    return out;
}

platform::Image resizeNearest(const platform::Image& image, int w, int h) {
    platform::Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign(std::size_t(w) * h * 4, 0);
    if (image.empty()) return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::copy_n(image.pixel(x * image.width / w, y * image.height / h), 4,
                        &out.rgba[(std::size_t(y) * w + x) * 4]);
    return out;
}

}  // namespace content
