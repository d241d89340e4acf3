/*
 * Colour arithmetic and small Cairo painting helpers. The colour functions return new values, with
 * channels meant to lie in 0..1; ellipse and roundRect only add to the current path, and body,
 * shade or vertical then fill it and use it up. gradientFill is the shared step behind body and
 * shade, and it leaves the path in place so that body can still stroke it.
 */
#include "tools/content/Draw.h"

#include <algorithm>
#include <cmath>

namespace content {

Color rgb(int hex, double alpha) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha};
}

Color hsv(double h, double s, double v, double alpha) {
    // The double fmod brings negative hues into range as well: -30 becomes 330, then 5.5, so
    // sector 5 with f = 0.5.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int i = int(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color lighter(Color c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Color darker(Color c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Color withAlpha(Color c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color shiftHue(Color c, double degrees) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const double d = mx - mn;
    double h = 0;
    // Greys have no hue, and dividing by a spread near zero would blow up rounding noise, so h
    // stays 0.
    if (d > 1e-9) {
        if (mx == c.r)
            h = 60 * std::fmod((c.g - c.b) / d, 6.0);
        else if (mx == c.g)
            h = 60 * ((c.b - c.r) / d + 2);
        else
            h = 60 * ((c.r - c.g) / d + 4);
    }
    // fmod keeps the sign, so h can be negative here; hsv wraps it. Black has mx = 0 and gets
    // saturation 0 instead of a division by zero.
    return hsv(h + degrees, mx > 0 ? d / mx : 0, mx, c.a);
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring brings back the matrix but keeps the path, so a later stroke has an even width
    // instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Larger radii would make the corner arcs overlap: a 10 by 4 box asked for r = 3 gets 2.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

static void gradientFill(cairo_t* cr, Color c) {
    double x0, y0, x1, y1;
    // The gradient runs across the path's own bounding box, so the path must be complete before
    // this call.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Color hi = lighter(c, 0.45), lo = darker(c, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void body(cairo_t* cr, Color c, double outline) {
    gradientFill(cr, c);
    setColor(cr, darker(c, 0.6));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void shade(cairo_t* cr, Color c) {
    gradientFill(cr, c);
    cairo_new_path(cr);
}

void vertical(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // Scaling turns the unit circle and its gradient into the ellipse, so rx and ry must not be
    // zero. Saving does not set the path aside: one left open by the caller would be filled along
    // with the arc.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace content
