/*
 * Describes the level screen's backdrop and frames as a table of pictures, each with a name, a
 * size and a draw function. Nothing is painted until a caller runs a draw function on a cairo
 * image surface. The function then works out a colour for each pixel from its position, and
 * fillPixels() writes it straight into the surface's memory.
 */
#include "tools/assets/art/LevelFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {
namespace {

// Channels from 0 to 1, with alpha not yet multiplied in.
struct Rgba {
    double r, g, b, a;
};

Rgba lerp(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Calls `colour(x, y)` for every pixel of the cairo target and stores the
// result (straight alpha) as the surface's premultiplied pixels.
template <typename F>
void fillPixels(cairo_t* cr, F colour) {
    cairo_surface_t* s = cairo_get_target(cr);
    // Cairo needs a flush before its memory is touched directly and a dirty mark afterwards, or it
    // may use stale contents.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and can exceed 4 * w, so rows are found by bytes, not by pixel
        // count.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            // One 32-bit word with alpha on top, as in cairo's ARGB32 format, replacing the old
            // pixel. Red 1 at alpha 0.5 becomes 0x80800000.
            row[x] =
                byte(c.a) << 24 | byte(c.r * c.a) << 16 | byte(c.g * c.a) << 8 | byte(c.b * c.a);
        }
    }
    cairo_surface_mark_dirty(s);
}

// A rounded box filling the picture, anti-aliased, with a border of `border`
// pixels in `edge` around `fill`.
void roundedFrame(cairo_t* cr, double radius, double border, Rgba fill, Rgba edge) {
    cairo_surface_t* s = cairo_get_target(cr);
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    fillPixels(cr, [&](int x, int y) {
        // Distance outside the rounded box (negative inside).
        const double px = std::fabs(x + 0.5 - w / 2) - (w / 2 - radius);
        // At radius 56 and height 112 the straight part is zero, which makes the timer frame's
        // ends half circles.
        const double py = std::fabs(y + 0.5 - h / 2) - (h / 2 - radius);
        const double ox = std::max(px, 0.0), oy = std::max(py, 0.0);
        const double d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0) - radius;
        // Fades over one pixel across the outline: 1 at d = -0.5, 0.5 at d = 0 and 0 at d = 0.5.
        const double cover = std::clamp(0.5 - d, 0.0, 1.0);
        // The same ramp moved inwards: with a border of 5 the colour is all edge down to d = -4.5
        // and all fill from d = -5.5.
        const double inner = std::clamp(0.5 - (d + border), 0.0, 1.0);
        Rgba c = lerp(edge, fill, inner);
        // Multiplied, not assigned, so a translucent fill such as 0.92 keeps its own alpha.
        c.a *= cover;
        return c;
    });
}

void verticalGradient(cairo_t* cr, Rgba top, Rgba bottom) {
    const double h = cairo_image_surface_get_height(cairo_get_target(cr));
    // Dividing by h - 1 makes the last row exactly `bottom`; the height must be at least 2.
    fillPixels(cr, [&](int, int y) { return lerp(top, bottom, y / (h - 1)); });
}

constexpr Rgba kGold{1.0, 0.84, 0.45, 1};

}  // namespace

// The draw functions ignore the size passed to them and take it from the surface.
std::vector<Picture> levelFramePictures() {
    return {
        {"level_backdrop", 2, 128, "Backdrop of the level screen: a night-blue vertical gradient.",
         [](cairo_t* c, double, double) {
             verticalGradient(c, {0.16, 0.22, 0.36, 1}, {0.06, 0.08, 0.15, 1});
         }},
        {"timer_frame", 400, 112, "Frame of the level's countdown: dark pill with a gold border.",
         [](cairo_t* c, double, double) {
             roundedFrame(c, 56, 5, {0.10, 0.12, 0.22, 0.92}, kGold);
         }},
        {"title_frame", 880, 132, "Frame of the level's title over the picture.",
         [](cairo_t* c, double, double) {
             roundedFrame(c, 30, 4, {0.05, 0.06, 0.14, 0.85}, kGold);
         }},
        {"time_band", 440, 150, "Soft band under a time label of the victory overlay.",
         [](cairo_t* c, double, double) {
             roundedFrame(c, 24, 3, {1, 0.97, 0.88, 0.9}, {0.80, 0.58, 0.30, 1});
         }},
    };
}

}  // namespace art
