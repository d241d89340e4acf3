/*
 * Builds cairo paths and paints the layered look of the UI pictures on top of them. The colour and
 * path helpers at the top only compute values or add outlines, and the painting functions below
 * combine them. Shadows and glows share one route: the drawing is repeated on a separate alpha
 * surface, blurred there, then used as a stencil for a flat colour on the target. Buttons are
 * painted back to front, so the order of the steps decides what covers what.
 */
#include "tools/assets/art/Style.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {

// Linear per channel and not clamped: t = 0 gives a, t = 1 gives b, and values outside that range
// run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb c, double f) {
    auto k = [f](double v) { return std::clamp(v * f, 0.0, 1.0); };
    return {k(c.r), k(c.g), k(c.b)};
}

void setRgb(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The radius is cut to half the shorter side so that opposite corners can't overlap: 100 by 20
// with r = 30 is drawn with r = 10. cairo_arc joins each corner to the one before with a straight
// line, so the four arcs must stay in this order.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    constexpr double q = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, q);
    cairo_arc(cr, x + r, y + h - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten vertices 36 degrees apart, alternating between the outer and inner radius. With y
        // pointing down, -pi/2 puts the first point at the top.
        double a = -std::numbers::pi / 2 + turn + i * std::numbers::pi / 5;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The caller owns the returned pattern and must destroy it; that may be done straight after
// cairo_set_source, which keeps its own reference.
cairo_pattern_t* vgrad(double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    return p;
}

namespace {

// Three box passes each way approximate a Gaussian of the given radius.
void blurA8(cairo_surface_t* s, double radius) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // The half-width of the box: radius 7 gives 4, a window of 9 pixels. It is at least 1, so even
    // a radius of 0 blurs a little.
    const int r = std::max(1, int(std::lround(radius / 1.7)));
    std::vector<int> line(std::max(w, h));
    auto pass = [&](unsigned char* base, int count, int step) {
        // The results overwrite the pixels in place, so the window has to read from this copy.
        for (int i = 0; i < count; ++i) line[i] = base[std::ptrdiff_t(i) * step];
        int sum = 0;
        for (int i = -r; i <= r; ++i) sum += line[std::clamp(i, 0, count - 1)];
        for (int i = 0; i < count; ++i) {
            base[std::ptrdiff_t(i) * step] = static_cast<unsigned char>(sum / (2 * r + 1));
            // Slides the window instead of summing it again: with r = 2, going from pixel 5 to 6
            // adds pixel 8 and drops pixel 3. Past the ends the edge pixel is repeated.
            sum += line[std::min(i + r + 1, count - 1)] - line[std::max(i - r, 0)];
        }
    };
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < h; ++y) pass(data + std::ptrdiff_t(y) * stride, w, 1);
        for (int x = 0; x < w; ++x) pass(data + x, h, stride);
    }
    cairo_surface_mark_dirty(s);
}

// The target must be an image surface, since its size sets the size of the mask. The path callback
// has to fill or stroke by itself, and only its alpha counts.
void blurredMask(cairo_t* cr, const Path& path, double dx, double dy, double blur, double alpha,
                 Rgb colour) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_set_matrix(m, &ctm);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    path(m);
    cairo_destroy(m);
    blurA8(mask, blur);
    cairo_save(cr);
    // The mask is already in device pixels, so the caller's matrix must not apply again. The
    // offset and the blur are therefore in pixels, whatever the scale of cr.
    cairo_identity_matrix(cr);
    setRgb(cr, colour, alpha);
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

void softShadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, double alpha,
                Rgb colour) {
    blurredMask(cr, path, dx, dy, blur, alpha, colour);
}

void glow(cairo_t* cr, const Path& path, double blur, double alpha, Rgb colour) {
    blurredMask(cr, path, 0, 0, blur, alpha, colour);
}

// Unlike a Path, the shape callback must only build the outline, moved down by dy, because the
// fill, stroke and clip here each need it.
double candy(cairo_t* cr, const std::function<void(cairo_t*, double dy)>& shape, double top,
             double bottom, Tone t, bool pressed, double lip) {
    const double shift = pressed ? lip * 0.7 : 0.0;
    // The two parts always add up to lip, so the button's foot stays put when pressed: a lip of 10
    // becomes a shift of 7 and a lip of 3.
    const double lipNow = pressed ? lip * 0.3 : lip;
    const double darken = pressed ? 0.9 : 1.0;

    softShadow(
        cr,
        [&](cairo_t* c) {
            shape(c, shift + lipNow);
            cairo_fill(c);
        },
        0, pressed ? 2 : 4, pressed ? 4 : 7, pressed ? 0.3 : 0.38);

    // The lip: the same shape lower down, in the dark tone.
    shape(cr, shift + lipNow);
    setRgb(cr, shade(t.dark, darken));
    cairo_fill(cr);

    // The face.
    shape(cr, shift);
    cairo_pattern_t* g =
        vgrad(top + shift, bottom + shift, shade(t.top, darken), shade(t.bottom, darken));
    cairo_set_source(cr, g);
    // Keeps the path for the outline stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, t.dark, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    // Gloss over the upper half of the face, and a faint light rim.
    cairo_save(cr);
    shape(cr, shift);
    cairo_clip(cr);
    const double hgt = bottom - top;
    cairo_pattern_t* gloss =
        cairo_pattern_create_linear(0, top + shift, 0, top + shift + hgt * 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, pressed ? 0.32 : 0.5);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, gloss);
    double x1, y1, x2, y2;
    // The shape's width is known only to the callback, so it is read back from the clip.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const double inset = std::max(6.0, (x2 - x1) * 0.06);
    roundedRect(cr, x1 + inset, top + shift + hgt * 0.07, (x2 - x1) - 2 * inset, hgt * 0.45,
                hgt * 0.22);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    return shift;
}

// The glyph runs twice, first into the shadow mask and then on cr, and must leave the source
// colour alone to come out white.
void whiteGlyph(cairo_t* cr, const Path& glyph, Rgb shadowColour) {
    softShadow(cr, glyph, 0, 3, 3, 0.55, shadowColour);
    cairo_set_source_rgb(cr, 1, 1, 1);
    glyph(cr);
}

}  // namespace art
