/*
 * Builds icons as cairo paths measured in fractions of s around (cx, cy), then paints them with
 * whatever source the caller has set. A fill or stroke clears the path, so an icon with parts of
 * different widths is painted in several steps. Nothing here saves or restores the context: line
 * width, cap and join stay changed afterwards, and a path left open by the caller would be painted
 * along with the icon.
 */
#include "tools/assets/art/Glyphs.h"

#include <cmath>
#include <numbers>

#include "tools/assets/art/Style.h"

namespace art::glyph {

namespace {
constexpr double kPi = std::numbers::pi;

// The stroke uses up the current path, so each line width needs its own path and its own call.
void strokeRound(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
}  // namespace

void pause(cairo_t* cr, double cx, double cy, double s) {
    // With s = 100 the bars are 20 wide and 14 apart, covering cx - 27 to cx - 7 and cx + 7 to cx
    // + 27.
    const double bw = s * 0.2, bh = s * 0.6, gap = s * 0.14;
    roundedRect(cr, cx - gap / 2 - bw, cy - bh / 2, bw, bh, bw * 0.35);
    roundedRect(cr, cx + gap / 2, cy - bh / 2, bw, bh, bw * 0.35);
    cairo_fill(cr);
}

void play(cairo_t* cr, double cx, double cy, double s) {
    // A triangle with rounded corners, nudged right so it looks centred.
    const double h = s * 0.62, w = h * 0.9;
    const double x0 = cx - w * 0.4, x1 = cx + w * 0.6;
    cairo_move_to(cr, x0, cy - h / 2);
    cairo_line_to(cr, x1, cy);
    cairo_line_to(cr, x0, cy + h / 2);
    cairo_close_path(cr);
    // The fill alone has sharp corners. Stroking the same path with round joins adds s * 0.05 all
    // round and rounds them, which is why the fill must preserve the path.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void magnifier(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.22;
    // The lens sits up and left of the centre to leave room for the handle.
    const double lx = cx - s * 0.07, ly = cy - s * 0.07;
    circle(cr, lx, ly, r);
    strokeRound(cr, s * 0.1);
    // Cairo's y axis points down by default, so a positive quarter of pi aims the handle at the
    // lower right. With s = 100 it runs from 28 to 50 from the lens centre, and its round cap
    // reaches back into the lens ring, so no gap shows.
    const double a = kPi / 4;
    cairo_move_to(cr, lx + (r + s * 0.06) * std::cos(a), ly + (r + s * 0.06) * std::sin(a));
    cairo_line_to(cr, lx + (r + s * 0.28) * std::cos(a), ly + (r + s * 0.28) * std::sin(a));
    strokeRound(cr, s * 0.15);
    // A small shine inside the lens.
    cairo_arc(cr, lx, ly, r * 0.55, kPi * 1.05, kPi * 1.45);
    strokeRound(cr, s * 0.05);
}

void back(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.5;
    cairo_move_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_move_to(cr, cx - w / 2 + s * 0.22, cy - s * 0.22);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx - w / 2 + s * 0.22, cy + s * 0.22);
    // Shaft and head share one stroke, so their overlap at the tip is not painted twice under a
    // translucent source.
    strokeRound(cr, s * 0.13);
}

void close(cairo_t* cr, double cx, double cy, double s) {
    const double d = s * 0.22;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    strokeRound(cr, s * 0.14);
}

void gear(cairo_t* cr, double cx, double cy, double s) {
    const int teeth = 8;
    const double ro = s * 0.34, ri = s * 0.26;
    // Without a fresh sub-path the first arc would be joined by a line to any current point left
    // on the context.
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * kPi / teeth;
        // A tooth owns 45 degrees and hw is 11.25. The root arcs reach 22.5 degrees either side of
        // a, so one tooth ends just where the next begins; cairo_arc draws the sloping flanks
        // itself by joining from the current point.
        const double hw = kPi / teeth * 0.5;
        cairo_arc(cr, cx, cy, ri, a - hw * 2.0, a - hw);
        cairo_line_to(cr, cx + ro * std::cos(a - hw * 0.7), cy + ro * std::sin(a - hw * 0.7));
        cairo_line_to(cr, cx + ro * std::cos(a + hw * 0.7), cy + ro * std::sin(a + hw * 0.7));
        cairo_arc(cr, cx, cy, ri, a + hw, a + hw * 2.0);
    }
    cairo_close_path(cr);
    // The hole, wound the other way, stays clear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // A ray from inside this circle crosses both outlines, an even count, so the hole stays
    // unpainted in either winding direction.
    circle(cr, cx, cy, s * 0.11);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.04);
    cairo_fill(cr);
    // The fill rule outlives this call, and even-odd would punch holes where later shapes overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void info(cairo_t* cr, double cx, double cy, double s) {
    circle(cr, cx, cy - s * 0.24, s * 0.085);
    cairo_fill(cr);
    // The round cap extends the stem upwards: with s = 100 it starts at cy - 13.5, leaving 2 below
    // the dot, which ends at cy - 15.5.
    cairo_move_to(cr, cx, cy - s * 0.06);
    cairo_line_to(cr, cx, cy + s * 0.26);
    strokeRound(cr, s * 0.15);
}

void plus(cairo_t* cr, double cx, double cy, double s) {
    const double d = s * 0.26;
    cairo_move_to(cr, cx - d, cy);
    cairo_line_to(cr, cx + d, cy);
    cairo_move_to(cr, cx, cy - d);
    cairo_line_to(cr, cx, cy + d);
    strokeRound(cr, s * 0.15);
}

void camera(cairo_t* cr, double cx, double cy, double s) {
    // A film camera body with a lens cone: the "watch a video" mark.
    roundedRect(cr, cx - s * 0.36, cy - s * 0.2, s * 0.46, s * 0.4, s * 0.08);
    cairo_fill(cr);
    // The cone starts s * 0.04 past the body; its outline takes back s * 0.03, so a thin slit
    // still separates the two.
    cairo_move_to(cr, cx + s * 0.14, cy - s * 0.04);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.18);
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.04);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.06);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void wifi(cairo_t* cr, double cx, double cy, double s, int arcs) {
    const double base = cy + s * 0.26;
    circle(cr, cx, base - s * 0.02, s * 0.075);
    cairo_fill(cr);
    // With arcs at 0 or less only the dot is drawn. Radii go 0.26, 0.42, 0.58 of s, and a fourth
    // arc would leave the square at the top.
    for (int i = 1; i <= arcs; ++i) {
        const double r = s * (0.1 + 0.16 * i);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, base, r, kPi * 1.25, kPi * 1.75);
        strokeRound(cr, s * 0.1);
    }
}

void check(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.25, cy);
    cairo_line_to(cr, cx - s * 0.07, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.27, cy - s * 0.2);
    // One unbroken line, so the elbow gets a round join.
    strokeRound(cr, s * 0.14);
}

}  // namespace art::glyph
