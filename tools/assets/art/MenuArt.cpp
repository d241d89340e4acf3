/*
 * Paints the menu pictures in layers with cairo, from the back forward, and lists them in a table
 * with their sizes and purpose texts. Plates, cards and the clock share a pattern: a shadow from
 * the outline, a gradient body, then rims and details on top. Because painting clears the path,
 * outlines needed more than once are kept in small lambdas or preserved between fill and stroke.
 * Gradients are destroyed right after use, which is fine as the context holds its own reference to
 * its source.
 */
#include "tools/assets/art/MenuArt.h"

#include <cmath>
#include <numbers>
#include <random>

#include "tools/assets/art/Style.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kNight = hex(0x1B1F3A);
constexpr Rgb kPlum = hex(0x3A1F3D);
constexpr Rgb kGoldLight = hex(0xFFE7A0);
constexpr Rgb kGoldDeep = hex(0xC08A2E);
constexpr Rgb kBurgundy = hex(0x6E1E2A);

// Paints the whole picture, not just the circle: past r the gradient continues with its last stop,
// so a nonzero a1 would tint everything outside. Both calls pass 0.
void radialFill(cairo_t* cr, double cx, double cy, double r, Rgb c, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A curl of gold filigree in a corner: two spirals and a leaf, mirrored by
// the caller's transform.
void filigree(cairo_t* cr, double s) {
    // Only builds the path, within a box of side s whose corner is the origin; the caller strokes
    // it, twice.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, s * 0.9);
    cairo_curve_to(cr, 0, s * 0.3, s * 0.3, 0, s * 0.9, 0);
    cairo_move_to(cr, s * 0.12, s * 0.55);
    cairo_curve_to(cr, s * 0.2, s * 0.25, s * 0.45, s * 0.2, s * 0.42, s * 0.38);
    cairo_curve_to(cr, s * 0.4, s * 0.5, s * 0.25, s * 0.48, s * 0.28, s * 0.38);
    // The second curl starts at the first one's start with x and y swapped, but stops after a
    // single curve.
    cairo_move_to(cr, s * 0.55, s * 0.12);
    cairo_curve_to(cr, s * 0.25, s * 0.2, s * 0.2, s * 0.45, s * 0.38, s * 0.42);
}

void backdrop(cairo_t* cr, double w, double h) {
    // The order of layers matters: the vignette further down darkens the lights, rays and discs,
    // while the filigree comes after it and keeps its brightness.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.13, 0.15, 0.30);
    cairo_pattern_add_color_stop_rgb(g, 0.55, kPlum.r, kPlum.g, kPlum.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kNight.r * 0.6, kNight.g * 0.6, kNight.b * 0.6);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A warm light behind the title and a cooler one low on the left.
    radialFill(cr, w * 0.5, h * 0.28, w * 0.45, hex(0xFFB45A), 0.38, 0.0);
    radialFill(cr, w * 0.12, h * 0.95, w * 0.35, hex(0x4A7BD0), 0.25, 0.0);
    // Light rays fanning from above the title.
    cairo_save(cr);
    for (int i = 0; i < 11; ++i) {
        // The angles run from 32.4 to 147.6 degrees, a fan centred on straight down. Each ray is a
        // wedge 0.022 radians wide with its tip above the top edge.
        const double a = kPi * (0.18 + 0.064 * i);
        cairo_move_to(cr, w * 0.5, -h * 0.1);
        cairo_line_to(cr, w * 0.5 + std::cos(a) * w, -h * 0.1 + std::sin(a) * w);
        cairo_line_to(cr, w * 0.5 + std::cos(a + 0.022) * w, -h * 0.1 + std::sin(a + 0.022) * w);
        cairo_close_path(cr);
    }
    // At a height of 720 the light is gone 648 pixels from the top centre, well before the wedges
    // end at a length of 1280, so their cut ends never show.
    cairo_pattern_t* ray = cairo_pattern_create_radial(w * 0.5, 0, 0, w * 0.5, 0, h * 0.9);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 0.9, 0.65, 0.16);
    cairo_pattern_add_color_stop_rgba(ray, 1, 1, 0.9, 0.65, 0.0);
    cairo_set_source(cr, ray);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
    cairo_restore(cr);
    // Soft bokeh discs, fixed by a seed so the picture never changes.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 46; ++i) {
        // Multiplying two random numbers favours small discs: radii lie between 6 and 40 but
        // average about 14.5. The draws come from one sequence, so adding, removing or reordering
        // one moves every later disc.
        const double x = u(rng) * w, y = u(rng) * h, r = 6 + u(rng) * u(rng) * 34;
        const Rgb c = u(rng) < 0.7 ? kGoldLight : hex(0xA9C8FF);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        // A bright core of 0.10 to 0.24 alpha falls to a faint 0.06 at 70 percent of the radius,
        // then to nothing, so the disc has no hard edge.
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.10 + u(rng) * 0.14);
        cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, 0.06);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
        cairo_set_source(cr, p);
        circle(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.7);
    // Inside the inner circle the first stop holds, so the middle stays untouched. At 1280 by 720
    // a corner lies about 734 from the centre, three quarters of the way from 252 to 896, and gets
    // an alpha near 0.52.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.01, 0.05, 0.7);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // Gold filigree in the four corners.
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        // The low bit of corner picks right, the high bit bottom. The origin moves to the inset
        // corner first and is mirrored there, so the curls point inwards: corner 3 goes to (w -
        // 18, h - 18) with both axes flipped.
        cairo_translate(cr, corner % 2 ? w - 18 : 18, corner / 2 ? h - 18 : 18);
        cairo_scale(cr, corner % 2 ? -1 : 1, corner / 2 ? -1 : 1);
        filigree(cr, h * 0.2);
        setRgb(cr, kGoldDeep, 0.55);
        cairo_set_line_width(cr, 5);
        // The path is kept for a second, thinner pass, leaving 1.5 units of deep gold on either
        // side of the light line.
        cairo_stroke_preserve(cr);
        setRgb(cr, kGoldLight, 0.65);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A framed plate: burgundy velvet inside a double gold rim with corner studs.
void titlePlate(cairo_t* cr, double w, double h) {
    // The margin leaves room for the shadow. At 1240 by 300 the plate is 1208 by 268 with a radius
    // of 66.
    const double m = 16, r = h * 0.22;
    auto outer = [&](cairo_t* c) { roundedRect(c, m, m, w - 2 * m, h - 2 * m, r); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            outer(c);
            cairo_fill(c);
        },
        0, 8, 12, 0.55);
    outer(cr);
    cairo_pattern_t* rim = vgrad(m, h - m, kGoldLight, kGoldDeep);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The rim is not stroked: it is what remains of the gold body once the velvet face, inset by
    // b, covers the rest.
    const double b = 12;
    roundedRect(cr, m + b, m + b, w - 2 * (m + b), h - 2 * (m + b), r - b * 0.6);
    cairo_pattern_t* face = vgrad(m + b, h - m - b, shade(kBurgundy, 1.35), shade(kBurgundy, 0.7));
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setRgb(cr, hex(0x5A3A10), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // An inner hairline of gold.
    roundedRect(cr, m + b + 10, m + b + 10, w - 2 * (m + b + 10), h - 2 * (m + b + 10),
                r - b * 0.6 - 8);
    setRgb(cr, kGoldLight, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A sheen over the top half.
    roundedRect(cr, m + b, m + b, w - 2 * (m + b), (h - 2 * (m + b)) * 0.45, r - b * 0.6);
    // The fade ends at h / 2, just below the sheen's box. At height 300 the box ends at 137.8 and
    // the fade at 150, so only about 0.016 alpha is left at the lower edge and no line is visible.
    cairo_pattern_t* s2 = cairo_pattern_create_linear(0, m + b, 0, h / 2);
    cairo_pattern_add_color_stop_rgba(s2, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(s2, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, s2);
    cairo_fill(cr);
    cairo_pattern_destroy(s2);
    // Studs on the rim at the four corners and the middle of each long side.
    const double sx[] = {m + r * 0.6, w / 2, w - m - r * 0.6};
    for (double x : sx) {
        // Six pixels in is the middle of the 12-pixel rim along the straight edges. The stud's
        // radius of 9 makes it overhang the rim on both sides.
        for (double y : {m + 6.0, h - m - 6.0}) {
            circle(cr, x, y, 9);
            cairo_pattern_t* st = vgrad(y - 9, y + 9, hex(0xFFF6D0), kGoldDeep);
            cairo_set_source(cr, st);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(st);
            setRgb(cr, hex(0x7A5310), 0.9);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

// The level card of the selection list: cream with a wooden rim, a preview
// well on the left (x 24..340, y 22..w-22) and a time plaque on the right.
void levelCard(cairo_t* cr, double w, double h, bool hover) {
    // At height 320 the card spans y 8 to 304, leaving twice as much space below as above for the
    // shadow that falls downwards.
    const double m = 10;
    auto card = [&](cairo_t* c) { roundedRect(c, m, m - 2, w - 2 * m, h - 2 * m - 4, 34); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            card(c);
            cairo_fill(c);
        },
        0, 6, 8, 0.45);
    card(cr);
    // Hover changes nothing but these two face colours, so swapping the two pictures does not
    // shift the card.
    cairo_pattern_t* g =
        vgrad(m, h - m, hover ? hex(0xFFFBEF) : kCream, hover ? hex(0xFBE6BC) : kCreamLow);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kWood);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, m + 9, m + 7, w - 2 * m - 18, h - 2 * m - 20, 26);
    setRgb(cr, kGoldDeep, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The preview well.
    roundedRect(cr, 30, 26, 352, h - 56, 18);
    // With h = 320 the well is 352 by 264, a 4:3 box. Its width is fixed while its height follows
    // h, so another card height changes that shape.
    setRgb(cr, kWoodDark, 0.85);
    cairo_fill(cr);
    // The time plaque on the right.
    const double px = w - 420, py = h * 0.56, pw = 360, ph = h * 0.3;
    roundedRect(cr, px, py, pw, ph, ph / 2);
    cairo_pattern_t* pl = vgrad(py, py + ph, hex(0xF3DDB0), hex(0xE4C58C));
    cairo_set_source(cr, pl);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pl);
    setRgb(cr, kWood, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void clock(cairo_t* cr, double w, double h) {
    // The 5 pixels kept free hold the shadow; a 64-pixel picture gets a radius of 27.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 5;
    softShadow(
        cr,
        [&](cairo_t* c) {
            circle(c, cx, cy, r);
            cairo_fill(c);
        },
        0, 2, 3, 0.4);
    circle(cr, cx, cy, r);
    cairo_pattern_t* g = vgrad(cy - r, cy + r, kGoldLight, kGoldDeep);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The smaller face leaves the outer 22 percent of the radius as a gold ring.
    circle(cr, cx, cy, r * 0.78);
    setRgb(cr, hex(0xFFFBEF));
    cairo_fill_preserve(cr);
    setRgb(cr, kInk, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, r * 0.14);
    // Both hands start at the centre and are stroked together, so they meet in one round hub.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    cairo_stroke(cr);
}

// A settings row: a soft light band with a thin wooden edge.
void row(cairo_t* cr, double w, double h) {
    // The 4-pixel margin keeps the edge line, half of which falls outside the path, from being
    // clipped by the picture.
    roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    cairo_pattern_t* g = vgrad(4, h - 4, hex(0xFFFDF6), hex(0xF6E7C8), 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kWood, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

// Painters with the plain (context, width, height) signature go in directly; levelCard needs a
// lambda to supply its hover flag. The card's purpose text repeats the well's position and size,
// so it must change together with the numbers in levelCard, and both card entries must keep the
// same size.
std::vector<Picture> menuPictures() {
    return {
        {"menu_backdrop", 1280, 720,
         "Backdrop of the menus: evening light, rays, soft bokeh and gold corner filigree.",
         backdrop},
        {"menu_title_plate", 1240, 300,
         "Plate behind the game's title: velvet inside a double gold rim with studs.", titlePlate},
        {"menu_level_card", 1840, 320,
         "Level selection card: preview well at 30,26 size 352x264, time plaque at the right.",
         [](cairo_t* c, double w, double h) { levelCard(c, w, h, false); }},
        {"menu_level_card_hover", 1840, 320, "Level selection card under the mouse.",
         [](cairo_t* c, double w, double h) { levelCard(c, w, h, true); }},
        {"menu_clock", 64, 64, "Small clock before a best time.", clock},
        {"menu_row", 1120, 104, "Band behind one row of the settings panel.", row},
    };
}

}  // namespace art
