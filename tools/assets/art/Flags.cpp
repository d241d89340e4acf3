/*
 * Draws the flag for a language code with cairo, starting at the origin and filling the given
 * width and height. Striped flags are lists of colours passed to the band helpers, while the more
 * detailed ones have functions that layer shapes over a background. Later shapes cover earlier
 * ones, so the order of the fills is part of the design. Emblems are sized from the height alone
 * and keep their shape when the width changes.
 */
#include "tools/assets/art/Flags.h"

#include <cmath>
#include <numbers>

#include "tools/assets/art/Style.h"

namespace art {

namespace {
constexpr double kPi = std::numbers::pi;

void band(cairo_t* cr, double x, double y, double w, double h, unsigned colour) {
    cairo_rectangle(cr, x, y, w, h);
    setRgb(cr, hex(colour));
    cairo_fill(cr);
}

// Stacks bands from the top; the parts are fractions of the height and should add up to 1. Each
// band is half a unit too tall so that no seam shows, and the next one paints over the excess. At
// height 60 with thirds, the bands cover 0 to 20.5, 20 to 40.5 and 40 to 60.5.
void horizontal(cairo_t* cr, double w, double h,
                std::initializer_list<std::pair<unsigned, double>> bands) {
    double y = 0;
    for (auto [colour, part] : bands) {
        band(cr, 0, y, w, h * part + 0.5, colour);
        y += h * part;
    }
}

// The same overlap from left to right, with equal widths taken from the number of colours.
void vertical(cairo_t* cr, double w, double h, std::initializer_list<unsigned> bands) {
    double x = 0;
    const double part = w / double(bands.size());
    for (unsigned colour : bands) {
        band(cr, x, 0, part + 0.5, h, colour);
        x += part;
    }
}

void unionLike(cairo_t* cr, double w, double h) {
    band(cr, 0, 0, w, h, 0x243B8F);
    // Line widths are in thirtieths of the height. At height 60 the white diagonals are 12 wide
    // and the red ones 4, which leaves 4 of white on either side.
    auto diagonals = [&](double width) {
        cairo_set_line_width(cr, width * h / 30);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        cairo_stroke(cr);
    };
    cairo_set_source_rgb(cr, 1, 1, 1);
    diagonals(6);
    setRgb(cr, hex(0xC8202F));
    diagonals(2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The upright cross covers the middle of the diagonals, so it comes after them. At height 60
    // its white arms are 20 thick and the red ones 12, again with 4 of white on either side.
    cairo_rectangle(cr, 0, h * 0.5 - h / 6, w, h / 3);
    cairo_rectangle(cr, w * 0.5 - h / 6, 0, h / 3, h);
    cairo_fill(cr);
    setRgb(cr, hex(0xC8202F));
    cairo_rectangle(cr, 0, h * 0.5 - h / 10, w, h / 5);
    cairo_rectangle(cr, w * 0.5 - h / 10, 0, h / 5, h);
    cairo_fill(cr);
}

void korea(cairo_t* cr, double w, double h) {
    band(cr, 0, 0, w, h, 0xFFFFFF);
    const double cx = w / 2, cy = h / 2, r = h * 0.25;
    const double tilt = std::atan2(2.0, 3.0);  // the circle's axis follows the diagonal
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    // Red upper half and blue lower half, joined by two small half circles.
    setRgb(cr, hex(0xCD2E3A));
    // With y pointing down, angles from pi to 2 pi run over the top. The two large halves must
    // come first: the small red half circle then bulges into the blue on the left and the small
    // blue one into the red on the right, forming the S-shaped border.
    cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
    cairo_fill(cr);
    setRgb(cr, hex(0x0047A0));
    cairo_arc(cr, 0, 0, r, 0, kPi);
    cairo_fill(cr);
    setRgb(cr, hex(0xCD2E3A));
    cairo_arc(cr, -r / 2, 0, r / 2, 0, kPi);
    cairo_fill(cr);
    setRgb(cr, hex(0x0047A0));
    cairo_arc(cr, r / 2, 0, r / 2, kPi, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    // Trigrams in the corners: solid bars and bars broken in the middle.
    struct Trigram {
        double angle;
        int broken[3];
    };
    const double a = std::atan2(h, w);
    // In order: upper left, upper right, lower left, lower right. The angle a is that of the real
    // diagonal, so the groups stay on it for any aspect ratio. A 1 marks a broken bar, and index 0
    // is the outermost.
    const Trigram grams[4] = {
        {kPi + a, {0, 0, 0}}, {-a, {1, 0, 1}}, {kPi - a, {0, 1, 0}}, {a, {1, 1, 1}}};
    setRgb(cr, hex(0x111111));
    for (const Trigram& t : grams) {
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(t.angle) * h * 0.42, cy + std::sin(t.angle) * h * 0.42);
        // The extra quarter turn lays the bars across the diagonal instead of along it.
        cairo_rotate(cr, t.angle + kPi / 2);
        const double bw = h * 0.25, bh = h * 0.042, gap = h * 0.02;
        for (int i = 0; i < 3; ++i) {
            const double y = (i - 1) * (bh + gap) - bh / 2;
            if (t.broken[i]) {
                // Two pieces of 45% leave a gap of 10% in the middle.
                cairo_rectangle(cr, -bw / 2, y, bw * 0.45, bh);
                cairo_rectangle(cr, bw * 0.05, y, bw * 0.45, bh);
            } else {
                cairo_rectangle(cr, -bw / 2, y, bw, bh);
            }
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void china(cairo_t* cr, double w, double h) {
    band(cr, 0, 0, w, h, 0xDE2910);
    // Star positions are in units of a twentieth of the height. The factor 0.382 is the ratio of
    // inner to outer radius in a regular five-pointed star.
    const double u = h / 20;
    setRgb(cr, hex(0xFFDE00));
    starPath(cr, 5 * u, 5 * u, 3 * u, 3 * u * 0.382);
    cairo_fill(cr);
    const double small[4][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    for (auto& p : small) {
        // The direction from the small star to the large one at (5, 5), plus a quarter turn. For
        // (10, 2) that is about 149 + 90 = 239 degrees, so a tip that points straight up before
        // the turn ends up facing the large star.
        const double turn = std::atan2(5 - p[1], 5 - p[0]) + kPi / 2;
        starPath(cr, p[0] * u, p[1] * u, u, u * 0.382, turn);
        cairo_fill(cr);
    }
}

void portugal(cairo_t* cr, double w, double h) {
    band(cr, 0, 0, w * 0.4, h, 0x046A38);
    band(cr, w * 0.4, 0, w * 0.6, h, 0xDA291C);
    const double cx = w * 0.4, cy = h / 2, r = h * 0.22;
    setRgb(cr, hex(0xFFE900));
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_set_line_width(cr, h * 0.025);
    cairo_stroke(cr);
    // The shield: white inside a red rim.
    const double sw = r * 0.95, sh = r * 1.1;
    // Builds the outline scaled by k about the centre. Filling it at 1.0 in red and then at 0.66
    // in white leaves the red rim.
    auto shield = [&](double k) {
        cairo_move_to(cr, cx - sw * k / 2, cy - sh * k / 2);
        cairo_line_to(cr, cx + sw * k / 2, cy - sh * k / 2);
        cairo_line_to(cr, cx + sw * k / 2, cy + sh * k * 0.1);
        cairo_curve_to(cr, cx + sw * k / 2, cy + sh * k * 0.4, cx, cy + sh * k * 0.5, cx,
                       cy + sh * k * 0.5);
        cairo_curve_to(cr, cx, cy + sh * k * 0.5, cx - sw * k / 2, cy + sh * k * 0.4,
                       cx - sw * k / 2, cy + sh * k * 0.1);
        cairo_close_path(cr);
    };
    setRgb(cr, hex(0xDA291C));
    shield(1.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    shield(0.66);
    cairo_fill(cr);
    setRgb(cr, hex(0x1F3F93));
    // Five dots in a cross, as fractions of the shield's size. The outer ones reach about 0.28 of
    // the width from the centre, inside the white area's 0.33.
    for (auto [dx, dy] :
         {std::pair{0.0, -0.18}, {-0.2, 0.0}, {0.0, 0.0}, {0.2, 0.0}, {0.0, 0.18}}) {
        circle(cr, cx + dx * sw, cy + dy * sh, r * 0.08);
        cairo_fill(cr);
    }
}

}  // namespace

// Codes must match exactly, in lower case. An unknown one such as "DE" draws nothing and leaves
// the surface as it was.
void drawFlag(cairo_t* cr, std::string_view code, double w, double h) {
    if (code == "de") {
        horizontal(cr, w, h, {{0x1A1A1A, 1 / 3.0}, {0xDD0000, 1 / 3.0}, {0xFFCE00, 1 / 3.0}});
    } else if (code == "en") {
        unionLike(cr, w, h);
    } else if (code == "es") {
        horizontal(cr, w, h, {{0xC60B1E, 0.25}, {0xFFC400, 0.5}, {0xC60B1E, 0.25}});
    } else if (code == "fr") {
        vertical(cr, w, h, {0x0055A4, 0xFFFFFF, 0xEF4135});
    } else if (code == "it") {
        vertical(cr, w, h, {0x009246, 0xFFFFFF, 0xCE2B37});
    } else if (code == "ja") {
        band(cr, 0, 0, w, h, 0xFFFFFF);
        setRgb(cr, hex(0xBC002D));
        circle(cr, w / 2, h / 2, h * 0.3);
        cairo_fill(cr);
    } else if (code == "ko") {
        korea(cr, w, h);
    } else if (code == "pt") {
        portugal(cr, w, h);
    } else if (code == "ru") {
        horizontal(cr, w, h, {{0xFFFFFF, 1 / 3.0}, {0x0039A6, 1 / 3.0}, {0xD52B1E, 1 / 3.0}});
    } else if (code == "zh") {
        china(cr, w, h);
    }
}

}  // namespace art
