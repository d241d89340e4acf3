/*
 * Paints the findable items with cairo and lists them, with words, colours and flags, in one
 * table. A drawing function takes the context and the item's colour and works in a unit-sized
 * space around the origin, roughly -0.5 to 0.5 with negative y upwards, so the caller has to place
 * and scale the context first. Parts are painted back to front: what comes later covers the ends
 * and seams of what came before, so the order of calls is part of the shape. catalogue() ties the
 * functions to their words, and lookAlike() compares those same words to tell which two items are
 * easily confused.
 */
#include "tools/content/Items.h"

#include <cmath>
#include <utility>

#include "tools/content/ItemPalette.h"
#include "tools/content/ItemsMore.h"
#include "tools/content/Scenery.h"

namespace content {
namespace {

using namespace palette;

// The fill rule, line width, line cap and source colour live in the cairo context and outlast a
// single shape, which is why the functions here set them before use. Line widths are in the same
// unit space as the coordinates, so they scale with the item.
void key(cairo_t* cr, Color c) {
    // Under the even-odd rule the area inside both ellipses counts twice and stays unfilled, which
    // makes the hole in the key's bow. Both ellipses must be in the path before body() is called.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, -0.28, 0, 0.2, 0.2);
    ellipse(cr, -0.28, 0, 0.09, 0.09);
    body(cr, c);
    // Going back to the winding rule matters because the setting stays on the context: overlapping
    // shapes put into one path later would otherwise get holes where they cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The shaft starts at x = -0.09 while the bow ends at -0.28 + 0.2 = -0.08, so the two overlap
    // by 0.01 and no gap shows between them.
    cairo_rectangle(cr, -0.09, -0.045, 0.56, 0.09);
    body(cr, c);
    // The two teeth start at y = 0.04, just inside the shaft's lower edge at 0.045, and have
    // different lengths (down to 0.18 and 0.14) so that they read as a key's bit.
    cairo_rectangle(cr, 0.28, 0.04, 0.07, 0.14);
    cairo_rectangle(cr, 0.39, 0.04, 0.07, 0.1);
    body(cr, c);
}

// Painted from back to front: saucer, handle, bowl, then the dark opening. The handle has to come
// before the bowl, which covers the inner side of its ring.
void cup(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0.33, 0.42, 0.08);
    body(cr, kWhite);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, 0.3, 0.0, 0.14, 0.13);
    ellipse(cr, 0.3, 0.0, 0.07, 0.065);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, -0.32, -0.25);
    cairo_line_to(cr, 0.32, -0.25);
    cairo_curve_to(cr, 0.32, 0.1, 0.22, 0.3, 0, 0.3);
    cairo_curve_to(cr, -0.22, 0.3, -0.32, 0.1, -0.32, -0.25);
    cairo_close_path(cr);
    body(cr, c);
    // A flat ellipse as wide as the bowl's top edge (0.32 either side, at y = -0.25) in a much
    // darker tone turns the flat outline into a bowl seen slightly from above.
    ellipse(cr, 0, -0.25, 0.32, 0.06);
    body(cr, darker(c, 0.45));
    shine(cr, -0.18, -0.05, 0.05, 0.12);
}

// The clapper goes first. It reaches from y = 0.28 to 0.44 and the bell's lower edge ends at 0.3,
// so the bell hides its top and leaves the rest hanging out.
void bell(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0.36, 0.08, 0.08);
    body(cr, darker(c, 0.3));
    cairo_move_to(cr, -0.4, 0.3);
    cairo_curve_to(cr, -0.3, 0.2, -0.3, -0.3, 0, -0.33);
    cairo_curve_to(cr, 0.3, -0.3, 0.3, 0.2, 0.4, 0.3);
    cairo_close_path(cr);
    body(cr, c);
    // The hanging loop is a ring of two ellipses cut by the even-odd rule. Its lowest point, -0.4
    // + 0.07 = -0.33, is exactly the top of the bell, so moving one means moving the other.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, 0, -0.4, 0.07, 0.07);
    ellipse(cr, 0, -0.4, 0.035, 0.035);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shine(cr, -0.13, -0.05, 0.05, 0.16);
}

// The vane is filled first, then the quill is stroked over it from below the lower tip up to the
// same upper tip at (0.12, -0.48), and last come the thin barbs.
void feather(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.05, 0.48);
    cairo_curve_to(cr, -0.35, 0.1, -0.3, -0.35, 0.12, -0.48);
    cairo_curve_to(cr, 0.3, -0.2, 0.2, 0.2, -0.05, 0.48);
    body(cr, c, 0.02);
    setColor(cr, darker(c, 0.5));
    cairo_set_line_width(cr, 0.025);
    cairo_move_to(cr, -0.08, 0.5);
    cairo_curve_to(cr, -0.05, 0.1, 0.0, -0.2, 0.12, -0.48);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.012);
    for (int i = 0; i < 6; ++i) {
        // t walks down the quill from -0.3 to 0.25, and the t terms in x make the barbs follow its
        // slant. For i = 0 the left barb runs from (-0.11, -0.25) down to (-0.275, -0.16) and the
        // right one from (-0.09, -0.25) up to (0.09, -0.32).
        const double t = -0.3 + i * 0.11;
        cairo_move_to(cr, -0.02 + t * 0.3, t + 0.05);
        cairo_line_to(cr, -0.2 + t * 0.25, t + 0.14);
        cairo_move_to(cr, 0.0 + t * 0.3, t + 0.05);
        cairo_line_to(cr, 0.15 + t * 0.2, t - 0.02);
    }
    // The loop only collects separate line pieces, as cairo_move_to starts a new one each time;
    // this single stroke draws them together and empties the path.
    cairo_stroke(cr);
}

// The pole is painted before the shade, which reaches down to y = 0.02 and so hides the pole's
// upper end at -0.05. At the bottom the pole runs to 0.41, into the foot.
void lamp(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0.42, 0.26, 0.06);
    body(cr, darker(c, 0.2));
    cairo_rectangle(cr, -0.03, -0.05, 0.06, 0.46);
    body(cr, kGold);
    cairo_move_to(cr, -0.18, -0.42);
    cairo_line_to(cr, 0.18, -0.42);
    cairo_line_to(cr, 0.34, 0.02);
    cairo_line_to(cr, -0.34, 0.02);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.34, -0.02, 0.68, 0.05);
    body(cr, darker(c, 0.35));
}

// Stem and hook come first so that the canopy covers the stem's upper end. The canopy outline, its
// ribs and the scalloped lower edge share the same grid of 0.24 steps between x = -0.48 and 0.48.
void umbrella(cairo_t* cr, Color c) {
    setColor(cr, darker(c, 0.5));
    cairo_set_line_width(cr, 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, -0.1);
    cairo_line_to(cr, 0, 0.36);
    // The arc starts at angle pi, which is (0, 0.36), where the stem just ended, so no extra
    // joining line appears. Running backwards to 0 takes it through the bottom, giving a hook that
    // opens upwards; cairo_arc would go over the top instead.
    cairo_arc_negative(cr, 0.09, 0.36, 0.09, M_PI, 0);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.48, 0.0);
    cairo_curve_to(cr, -0.45, -0.45, 0.45, -0.45, 0.48, 0.0);
    // The path stands at the right end of the canopy, so the scallops run from right to left. x1
    // is where a scallop ends: 0.24, 0, -0.24 and finally -0.48, the point the outline started
    // from.
    for (int i = 3; i >= 0; --i) {
        const double x1 = -0.48 + i * 0.24;
        cairo_curve_to(cr, x1 + 0.2, -0.07, x1 + 0.04, -0.07, x1, 0.0);
    }
    cairo_close_path(cr);
    body(cr, c);
    setColor(cr, darker(c, 0.4));
    cairo_set_line_width(cr, 0.015);
    // The ribs end at x = -0.24, 0 and 0.24, the joints between scallops, so a change to the
    // scallop width has to be made here too. They start at y = -0.34 because the canopy's curve
    // peaks at three quarters of its control height, 0.75 * -0.45 = -0.3375.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 0, -0.34);
        cairo_line_to(cr, -0.48 + i * 0.24, -0.01);
    }
    cairo_stroke(cr);
    ellipse(cr, 0, -0.36, 0.03, 0.04);
    body(cr, kDark);
}

// One half, a blade with its finger loop, is drawn twice, turned by 0.22 to either side about the
// origin. The dark screw is painted last at that same point, on top of the crossing.
void scissors(cairo_t* cr, Color c) {
    cairo_save(cr);
    for (int s = -1; s <= 1; s += 2) {
        // Saving per half keeps the turns apart. Without it the second rotation would add to the
        // first, -0.22 + 0.22 = 0, and the second half would stand upright.
        cairo_save(cr);
        // A positive angle turns clockwise here. For s = 1 the blade tip moves from (0.03, -0.48)
        // to about (0.13, -0.46) while the loop below the pivot shifts left, so blade and loop lie
        // on opposite sides, as crossed halves do.
        cairo_rotate(cr, s * 0.22);
        cairo_move_to(cr, -0.03, 0.05);
        cairo_line_to(cr, 0.03, -0.48);
        cairo_line_to(cr, 0.07, 0.05);
        cairo_close_path(cr);
        body(cr, kSteel);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipse(cr, 0.02, 0.27, 0.12, 0.17);
        ellipse(cr, 0.02, 0.27, 0.065, 0.11);
        body(cr, c);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    ellipse(cr, 0, 0.0, 0.035, 0.035);
    body(cr, kDark);
    cairo_restore(cr);
}

// The outline starts in the notch at (0, -0.22), goes down the right side to (0, 0.38) and comes
// back up the left with mirrored numbers. The control points at y = 0.46 lie lower than that
// meeting point, which leaves the small dent at the bottom.
void apple(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, -0.22);
    cairo_curve_to(cr, 0.25, -0.38, 0.48, -0.2, 0.4, 0.1);
    cairo_curve_to(cr, 0.34, 0.36, 0.16, 0.46, 0, 0.38);
    cairo_curve_to(cr, -0.16, 0.46, -0.34, 0.36, -0.4, 0.1);
    cairo_curve_to(cr, -0.48, -0.2, -0.25, -0.38, 0, -0.22);
    body(cr, c);
    setColor(cr, rgb(0x5B3A1E));
    cairo_set_line_width(cr, 0.04);
    // The stalk begins at y = -0.2, slightly below the notch at -0.22, so it appears to grow out
    // of the fruit instead of floating over it.
    cairo_move_to(cr, 0, -0.2);
    cairo_curve_to(cr, 0.0, -0.32, 0.04, -0.4, 0.08, -0.45);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.04, -0.34);
    cairo_curve_to(cr, 0.12, -0.48, 0.3, -0.46, 0.32, -0.4);
    cairo_curve_to(cr, 0.24, -0.3, 0.1, -0.3, 0.04, -0.34);
    body(cr, rgb(0x4C9A2A), 0.015);
    shine(cr, -0.2, -0.08, 0.06, 0.1);
}

// Right and left side use the same numbers with x mirrored, so an edit to one side needs the same
// edit on the other to keep the pear even. The stalk starts at -0.34, inside the fruit's top at
// -0.36.
void pear(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, -0.36);
    cairo_curve_to(cr, 0.14, -0.36, 0.14, -0.1, 0.3, 0.12);
    cairo_curve_to(cr, 0.44, 0.34, 0.24, 0.48, 0, 0.48);
    cairo_curve_to(cr, -0.24, 0.48, -0.44, 0.34, -0.3, 0.12);
    cairo_curve_to(cr, -0.14, -0.1, -0.14, -0.36, 0, -0.36);
    body(cr, c);
    setColor(cr, rgb(0x5B3A1E));
    cairo_set_line_width(cr, 0.035);
    cairo_move_to(cr, 0, -0.34);
    cairo_line_to(cr, 0.05, -0.48);
    cairo_stroke(cr);
    shine(cr, -0.14, 0.18, 0.05, 0.1);
}

// The stalks are stroked first and begin inside the fruits, at y = 0.12 and 0.18 where the fruits
// start at 0.08 and 0.12, so the fruits painted afterwards hide the blunt ends. Both stalks and
// the leaf meet at (0.1, -0.45).
void cherry(cairo_t* cr, Color c) {
    setColor(cr, rgb(0x4E7A24));
    cairo_set_line_width(cr, 0.03);
    cairo_move_to(cr, -0.22, 0.12);
    cairo_curve_to(cr, -0.15, -0.1, 0.0, -0.3, 0.1, -0.45);
    cairo_move_to(cr, 0.22, 0.18);
    cairo_curve_to(cr, 0.2, -0.05, 0.15, -0.3, 0.1, -0.45);
    cairo_stroke(cr);
    ellipse(cr, -0.22, 0.26, 0.19, 0.18);
    body(cr, c);
    ellipse(cr, 0.22, 0.3, 0.19, 0.18);
    body(cr, c);
    shine(cr, -0.29, 0.2, 0.04, 0.05);
    shine(cr, 0.15, 0.24, 0.04, 0.05);
    cairo_move_to(cr, 0.1, -0.45);
    cairo_curve_to(cr, 0.25, -0.5, 0.4, -0.4, 0.42, -0.3);
    cairo_curve_to(cr, 0.3, -0.28, 0.15, -0.34, 0.1, -0.45);
    body(cr, rgb(0x5FAE32), 0.015);
}

// The stalk comes first with a flat top at y = 0. The cap's lower edge dips to about 0.015 in the
// middle (a quarter of 0.06), so it just covers that flat top.
void mushroom(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.12, 0.0);
    cairo_curve_to(cr, -0.14, 0.25, -0.16, 0.4, -0.14, 0.46);
    cairo_line_to(cr, 0.14, 0.46);
    cairo_curve_to(cr, 0.16, 0.4, 0.14, 0.25, 0.12, 0.0);
    cairo_close_path(cr);
    body(cr, kWhite);
    cairo_move_to(cr, -0.48, 0.06);
    cairo_curve_to(cr, -0.48, -0.5, 0.48, -0.5, 0.48, 0.06);
    cairo_curve_to(cr, 0.2, 0.0, -0.2, 0.0, -0.48, 0.06);
    body(cr, c);
    // Centre x, centre y and half width of a spot. The half height is taken as 0.8 of the width,
    // so the spots look slightly flattened on the curved cap.
    const double spots[][3] = {
        {-0.25, -0.12, 0.06}, {0.05, -0.26, 0.07}, {0.27, -0.08, 0.05}, {-0.03, -0.07, 0.04}};
    for (auto& s : spots) {
        ellipse(cr, s[0], s[1], s[2], s[2] * 0.8);
        setColor(cr, {1, 1, 0.95, 0.95});
        cairo_fill(cr);
    }
}

// The fish looks left. Tail and back fin are painted before the body so that it covers their
// roots: the tail starts at x = 0.25 and the body reaches to -0.08 + 0.36 = 0.28.
void fish(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0.25, 0);
    cairo_line_to(cr, 0.48, -0.2);
    cairo_curve_to(cr, 0.42, -0.05, 0.42, 0.05, 0.48, 0.2);
    cairo_close_path(cr);
    body(cr, darker(c, 0.15));
    cairo_move_to(cr, -0.05, -0.16);
    cairo_curve_to(cr, 0.0, -0.32, 0.15, -0.3, 0.15, -0.15);
    cairo_close_path(cr);
    body(cr, darker(c, 0.2));
    ellipse(cr, -0.08, 0, 0.36, 0.19);
    body(cr, c);
    ellipse(cr, -0.28, -0.04, 0.045, 0.045);
    setColor(cr, kWhite);
    cairo_fill(cr);
    ellipse(cr, -0.29, -0.04, 0.022, 0.022);
    setColor(cr, kDark);
    cairo_fill(cr);
    setColor(cr, darker(c, 0.4));
    cairo_set_line_width(cr, 0.02);
    // The gill is the right-hand part of a circle, 0.9 radians to either side of the x axis,
    // bulging to x = -0.16. The fill just above has emptied the path, so cairo_arc adds no line
    // leading to its start.
    cairo_arc(cr, -0.3, 0.0, 0.14, -0.9, 0.9);
    cairo_stroke(cr);
}

// Dish, wax, wick, flame and the bright core are stacked in that order. The wick runs from the wax
// top at -0.2 to -0.26 and the flame reaches down to -0.25, so the wick's end disappears into the
// flame.
void candle(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0.4, 0.3, 0.07);
    body(cr, kGold);
    roundRect(cr, -0.12, -0.2, 0.24, 0.6, 0.03);
    body(cr, c);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 0.02);
    cairo_move_to(cr, 0, -0.2);
    cairo_line_to(cr, 0, -0.26);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -0.48);
    cairo_curve_to(cr, 0.1, -0.36, 0.08, -0.26, 0, -0.25);
    cairo_curve_to(cr, -0.08, -0.26, -0.1, -0.36, 0, -0.48);
    body(cr, rgb(0xFFB020), 0.012);
    ellipse(cr, 0, -0.3, 0.03, 0.05);
    setColor(cr, rgb(0xFFF5B0));
    cairo_fill(cr);
}

// Bells and feet are drawn in mirrored pairs before the case, which covers their inner ends. The
// case, the white dial, the hour dots and the hands then share the centre (0, 0.02).
void clock(cairo_t* cr, Color c) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 0.26, -0.36, 0.12, 0.08);
        body(cr, kGold);
        cairo_move_to(cr, s * 0.22, 0.3);
        cairo_line_to(cr, s * 0.32, 0.46);
        setColor(cr, kDark);
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
    }
    ellipse(cr, 0, 0.02, 0.38, 0.38);
    body(cr, c);
    ellipse(cr, 0, 0.02, 0.29, 0.29);
    body(cr, kWhite, 0.015);
    setColor(cr, kDark);
    for (int i = 0; i < 12; ++i) {
        // Twelve dots 30 degrees apart. At a radius of 0.24 plus their own 0.015 they stay inside
        // the white dial of radius 0.29.
        const double a = i * M_PI / 6;
        ellipse(cr, 0.24 * std::cos(a), 0.02 + 0.24 * std::sin(a), 0.015, 0.015);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both hands start from the dial's centre: the longer one, 0.2, points straight up and the
    // shorter one, about 0.14, to the lower right. Two pieces in one path share the stroke and its
    // round ends.
    cairo_move_to(cr, 0, 0.02);
    cairo_line_to(cr, 0.0, -0.18);
    cairo_move_to(cr, 0, 0.02);
    cairo_line_to(cr, 0.13, 0.08);
    cairo_stroke(cr);
}

// The handle is painted first and its top at y = -0.22 lies 0.02 inside the head, whose lower edge
// is at -0.2. The darker striking face comes last and sticks out a little on three sides.
void hammer(cairo_t* cr, Color c) {
    roundRect(cr, -0.06, -0.22, 0.12, 0.7, 0.04);
    body(cr, kWood);
    cairo_move_to(cr, -0.4, -0.4);
    cairo_line_to(cr, 0.22, -0.4);
    cairo_curve_to(cr, 0.34, -0.4, 0.44, -0.3, 0.46, -0.2);
    cairo_line_to(cr, 0.22, -0.2);
    cairo_line_to(cr, -0.4, -0.2);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.46, -0.43, 0.1, 0.26);
    body(cr, darker(c, 0.2));
}

// The pages are painted first and the cover over them, shifted to the upper left: the cover ends
// at x = 0.30 and the pages at 0.36, so a white strip 0.06 wide stays visible on the right and one
// of 0.02 at the bottom.
void book(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.3, -0.4);
    cairo_line_to(cr, 0.36, -0.4);
    cairo_line_to(cr, 0.36, 0.42);
    cairo_line_to(cr, -0.3, 0.42);
    cairo_close_path(cr);
    body(cr, kWhite, 0.015);
    roundRect(cr, -0.36, -0.46, 0.66, 0.86, 0.03);
    body(cr, c);
    cairo_rectangle(cr, -0.36, -0.46, 0.1, 0.86);
    shade(cr, darker(c, 0.3));
    roundRect(cr, -0.16, -0.3, 0.36, 0.16, 0.02);
    body(cr, kGold, 0.012);
}

void crown(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.42, 0.3);
    cairo_line_to(cr, -0.46, -0.3);
    cairo_line_to(cr, -0.22, -0.05);
    cairo_line_to(cr, 0, -0.4);
    cairo_line_to(cr, 0.22, -0.05);
    cairo_line_to(cr, 0.46, -0.3);
    cairo_line_to(cr, 0.42, 0.3);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.43, 0.2, 0.86, 0.13);
    body(cr, darker(c, 0.15));
    // One gem for each tip of the outline, centred 0.03 above it: the middle tip is at y = -0.4
    // and its gem at -0.43. Moving a tip means moving its gem.
    const double gems[][2] = {{-0.46, -0.33}, {0, -0.43}, {0.46, -0.33}};
    for (auto& g : gems) {
        ellipse(cr, g[0], g[1], 0.055, 0.055);
        body(cr, rgb(0xD6202F), 0.012);
    }
    ellipse(cr, 0, 0.265, 0.05, 0.04);
    body(cr, rgb(0x2F6FD6), 0.012);
}

// The band is a ring cut by the even-odd rule, 0.34 - 0.26 = 0.08 thick, with its top between y =
// -0.24 and -0.16. The stone comes afterwards and reaches down to -0.14, so it covers the band and
// looks set into it.
void ring(cairo_t* cr, Color c) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, 0, 0.1, 0.34, 0.34);
    ellipse(cr, 0, 0.1, 0.26, 0.26);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, -0.16, -0.28);
    cairo_line_to(cr, -0.09, -0.4);
    cairo_line_to(cr, 0.09, -0.4);
    cairo_line_to(cr, 0.16, -0.28);
    cairo_line_to(cr, 0, -0.14);
    cairo_close_path(cr);
    body(cr, rgb(0x8FE3F5), 0.015);
}

// The outline runs from the lower tip up the left side to the dip at (0, -0.22) and back down the
// right side with mirrored x values.
void heart(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, 0.42);
    cairo_curve_to(cr, -0.2, 0.25, -0.48, 0.05, -0.46, -0.18);
    cairo_curve_to(cr, -0.44, -0.45, -0.1, -0.48, 0, -0.22);
    cairo_curve_to(cr, 0.1, -0.48, 0.44, -0.45, 0.46, -0.18);
    cairo_curve_to(cr, 0.48, 0.05, 0.2, 0.25, 0, 0.42);
    body(cr, c);
    shine(cr, -0.24, -0.2, 0.07, 0.1);
}

// The whole figure is stroked twice, first wide and dark, then narrower in the item's colour. What
// remains of the first pass is a rim of (0.13 - 0.08) / 2 = 0.025 on each side. Doing the dark
// pass for every part first keeps dark lines from cutting across the places where the parts meet.
void anchor(cairo_t* cr, Color c) {
    setColor(cr, darker(c, 0.55));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.13);
    cairo_move_to(cr, 0, -0.32);
    cairo_line_to(cr, 0, 0.4);
    cairo_move_to(cr, -0.22, -0.2);
    cairo_line_to(cr, 0.22, -0.2);
    cairo_stroke(cr);
    // The arms get a stroke of their own: with the crossbar still in the path, cairo_arc would add
    // a line from its end to the start of the arc. Going from 0.25 to pi - 0.25 passes through the
    // lowest point, so the curve opens upwards.
    cairo_arc(cr, 0, 0.08, 0.36, 0.25, M_PI - 0.25);
    cairo_stroke(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, 0.08);
    cairo_move_to(cr, 0, -0.32);
    cairo_line_to(cr, 0, 0.4);
    cairo_move_to(cr, -0.22, -0.2);
    cairo_line_to(cr, 0.22, -0.2);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0.08, 0.36, 0.25, M_PI - 0.25);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The eye is painted after both passes so that it covers the shank's rounded upper end; the
    // even-odd rule leaves its middle open.
    ellipse(cr, 0, -0.4, 0.09, 0.09);
    ellipse(cr, 0, -0.4, 0.04, 0.04);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void bottle(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.07, -0.36);
    cairo_line_to(cr, -0.07, -0.18);
    cairo_curve_to(cr, -0.22, -0.1, -0.2, -0.02, -0.2, 0.06);
    cairo_line_to(cr, -0.2, 0.44);
    cairo_line_to(cr, 0.2, 0.44);
    cairo_line_to(cr, 0.2, 0.06);
    cairo_curve_to(cr, 0.2, -0.02, 0.22, -0.1, 0.07, -0.18);
    cairo_line_to(cr, 0.07, -0.36);
    cairo_close_path(cr);
    // The slight transparency lets a little of what lies behind shine through, like glass. Cork
    // and label are painted on top in their own colours.
    body(cr, withAlpha(c, 0.95));
    cairo_rectangle(cr, -0.08, -0.48, 0.16, 0.13);
    body(cr, kWood);
    roundRect(cr, -0.16, 0.1, 0.32, 0.2, 0.02);
    body(cr, rgb(0xF2E6C8), 0.012);
    shine(cr, -0.12, 0.0, 0.03, 0.16);
}

// Spout and handle are painted before the belly, which reaches 0.33 to either side and so covers
// the spout's root at x = 0.26 to 0.28 and the handle's inner edge. Lid and knob go on top.
void teapot(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0.28, 0.0);
    cairo_curve_to(cr, 0.4, -0.05, 0.42, -0.2, 0.5, -0.25);
    cairo_line_to(cr, 0.46, -0.16);
    cairo_curve_to(cr, 0.42, -0.05, 0.4, 0.12, 0.26, 0.16);
    cairo_close_path(cr);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, -0.34, 0.04, 0.14, 0.17);
    ellipse(cr, -0.34, 0.04, 0.07, 0.1);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    ellipse(cr, 0, 0.08, 0.33, 0.28);
    body(cr, c);
    ellipse(cr, 0, -0.18, 0.2, 0.06);
    body(cr, darker(c, 0.15));
    ellipse(cr, 0, -0.27, 0.06, 0.05);
    body(cr, darker(c, 0.15));
    // The stripe may be a plain rectangle because it stays inside the belly: at its lower edge, y
    // = 0.14, the ellipse is still about 0.32 wide to either side and the stripe only 0.3.
    cairo_rectangle(cr, -0.3, 0.08, 0.6, 0.06);
    shade(cr, lighter(c, 0.5));
}

// Handle and bowl are steel whatever the item's colour; the colour shows only in the small oval at
// the lower end of the handle. The darker inner ellipse, moved a little to the upper left, makes
// the bowl look hollow.
void spoon(cairo_t* cr, Color c) {
    (void)c;
    roundRect(cr, -0.035, -0.05, 0.07, 0.52, 0.03);
    body(cr, kSteel);
    ellipse(cr, 0, -0.26, 0.15, 0.23);
    body(cr, kSteel);
    ellipse(cr, -0.02, -0.28, 0.08, 0.15);
    shade(cr, darker(kSteel, 0.2));
    ellipse(cr, 0, 0.42, 0.06, 0.07);
    body(cr, c);
}

// The item's colour goes to the handle, while the head with the tines stays steel.
void fork(cairo_t* cr, Color c) {
    roundRect(cr, -0.04, -0.05, 0.08, 0.52, 0.03);
    body(cr, c);
    cairo_move_to(cr, -0.15, -0.48);
    cairo_line_to(cr, -0.15, -0.18);
    cairo_curve_to(cr, -0.15, -0.05, 0.15, -0.05, 0.15, -0.18);
    cairo_line_to(cr, 0.15, -0.48);
    cairo_line_to(cr, 0.1, -0.48);
    cairo_line_to(cr, 0.1, -0.24);
    cairo_line_to(cr, 0.05, -0.24);
    cairo_line_to(cr, 0.05, -0.48);
    cairo_line_to(cr, -0.01, -0.48);
    cairo_line_to(cr, -0.01, -0.24);
    cairo_line_to(cr, -0.05, -0.24);
    cairo_line_to(cr, -0.05, -0.48);
    cairo_line_to(cr, -0.1, -0.48);
    cairo_line_to(cr, -0.1, -0.24);
    cairo_line_to(cr, -0.1, -0.48);
    cairo_close_path(cr);
    body(cr, kSteel, 0.015);
}

// The brim comes first and the crown is set onto it, its rounded lower edge lying within the
// brim's ellipse. The ribbon widens from 0.25 to 0.26 to follow the crown's slanted sides.
void hat(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0.3, 0.48, 0.12);
    body(cr, c);
    cairo_move_to(cr, -0.26, 0.3);
    cairo_line_to(cr, -0.23, -0.4);
    cairo_curve_to(cr, -0.1, -0.46, 0.1, -0.46, 0.23, -0.4);
    cairo_line_to(cr, 0.26, 0.3);
    cairo_curve_to(cr, 0.1, 0.36, -0.1, 0.36, -0.26, 0.3);
    body(cr, c);
    cairo_move_to(cr, -0.25, 0.08);
    cairo_line_to(cr, 0.25, 0.08);
    cairo_line_to(cr, 0.26, 0.2);
    cairo_line_to(cr, -0.26, 0.2);
    cairo_close_path(cr);
    body(cr, rgb(0xC0392B), 0.012);
}

// String, knot, then the balloon itself, so that each part covers the start of the one before. The
// string begins inside the knot at y = 0.2, and the balloon ends at -0.16 + 0.33 = 0.17, just over
// the knot's tip at 0.16.
void balloon(cairo_t* cr, Color c) {
    setColor(cr, rgb(0x555555));
    cairo_set_line_width(cr, 0.015);
    cairo_move_to(cr, 0, 0.2);
    cairo_curve_to(cr, 0.1, 0.3, -0.1, 0.38, 0.04, 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0.16);
    cairo_line_to(cr, 0.05, 0.23);
    cairo_line_to(cr, -0.05, 0.23);
    cairo_close_path(cr);
    body(cr, c, 0.012);
    ellipse(cr, 0, -0.16, 0.27, 0.33);
    body(cr, c);
    shine(cr, -0.11, -0.28, 0.05, 0.09);
}

void kite(cairo_t* cr, Color c) {
    setColor(cr, rgb(0x444444));
    cairo_set_line_width(cr, 0.012);
    cairo_move_to(cr, 0.0, 0.3);
    cairo_curve_to(cr, 0.1, 0.38, -0.1, 0.42, 0.05, 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -0.48);
    cairo_line_to(cr, 0.28, -0.12);
    cairo_line_to(cr, 0, 0.3);
    cairo_line_to(cr, -0.28, -0.12);
    cairo_close_path(cr);
    body(cr, c);
    // Two triangles in one path, the upper right quarter of the kite and the lower left one, so
    // the second colour falls on opposite panels. Their corners repeat the outline's points and
    // the crossing at (0, -0.12).
    cairo_move_to(cr, 0, -0.48);
    cairo_line_to(cr, 0.28, -0.12);
    cairo_line_to(cr, 0, -0.12);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, -0.12);
    cairo_line_to(cr, -0.28, -0.12);
    cairo_line_to(cr, 0, 0.3);
    cairo_close_path(cr);
    shade(cr, shiftHue(c, 160));
    const double bows[] = {0.38, 0.46};
    for (double y : bows) {
        // The corners are visited crosswise, so the lines cross at (0, y) and enclose two
        // triangles tip to tip, a bow on the string. In the usual order around a rectangle this
        // would be a plain box.
        cairo_move_to(cr, -0.07, y - 0.04);
        cairo_line_to(cr, 0.07, y + 0.04);
        cairo_line_to(cr, 0.07, y - 0.04);
        cairo_line_to(cr, -0.07, y + 0.04);
        cairo_close_path(cr);
        body(cr, shiftHue(c, 160), 0.01);
    }
}

// Drawn upright and leaned over by the rotation: a point at the neck's end, (0, -0.66), lands at
// about (0.37, -0.54). Neck and head are painted first so that the body covers the neck's lower
// end.
void guitar(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.6);
    cairo_rectangle(cr, -0.04, -0.55, 0.08, 0.5);
    body(cr, rgb(0x4A2C17));
    roundRect(cr, -0.065, -0.66, 0.13, 0.13, 0.03);
    body(cr, rgb(0x4A2C17));
    // Both ellipses go into one path and are filled together, which gives a single waisted
    // outline. This depends on the winding rule, since even-odd would leave a hole where they
    // overlap, between y = 0.08 and 0.19.
    ellipse(cr, 0, 0.27, 0.22, 0.19);
    ellipse(cr, 0, 0.05, 0.16, 0.14);
    body(cr, c);
    ellipse(cr, 0, 0.1, 0.06, 0.06);
    setColor(cr, kDark);
    cairo_fill(cr);
    cairo_rectangle(cr, -0.08, 0.3, 0.16, 0.04);
    body(cr, kDark, 0.01);
    cairo_restore(cr);
}

// The order builds up a cylinder: side, rounded base, side once more, cords, skin, sticks. The
// white skin must follow the cords because it hides their upper ends.
void drum(cairo_t* cr, Color c) {
    cairo_rectangle(cr, -0.38, -0.12, 0.76, 0.42);
    body(cr, c);
    ellipse(cr, 0, 0.3, 0.38, 0.1);
    body(cr, c);
    // Repaints the side over the upper part of the base ellipse, from y = 0.2 to 0.33, so that
    // only the rounded lower rim of the base remains and side and base look like one surface.
    cairo_rectangle(cr, -0.38, -0.05, 0.76, 0.38);
    shade(cr, c);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 0.025);
    for (int i = 0; i < 5; ++i) {
        const double x = -0.34 + i * 0.17;
        cairo_move_to(cr, x, -0.08);
        cairo_line_to(cr, x + 0.085, 0.32);
    }
    cairo_stroke(cr);
    ellipse(cr, 0, -0.12, 0.38, 0.1);
    body(cr, kWhite);
    setColor(cr, kWood);
    cairo_set_line_width(cr, 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -0.1, -0.16);
    cairo_line_to(cr, -0.38, -0.46);
    cairo_move_to(cr, 0.1, -0.16);
    cairo_line_to(cr, 0.4, -0.42);
    cairo_stroke(cr);
}

void shell(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, 0.38);
    cairo_line_to(cr, -0.44, -0.1);
    cairo_curve_to(cr, -0.4, -0.5, 0.4, -0.5, 0.44, -0.1);
    cairo_close_path(cr);
    body(cr, c);
    setColor(cr, darker(c, 0.4));
    cairo_set_line_width(cr, 0.018);
    for (int i = 1; i < 6; ++i) {
        // Angles from pi to two pi point upwards, because y grows downwards. The five ribs stand
        // 30 degrees apart; i = 3 gives 3/2 pi and a rib straight up to (0, -0.41), at the shell's
        // top edge.
        const double a = M_PI + i * M_PI / 6;
        cairo_move_to(cr, 0, 0.38);
        cairo_line_to(cr, 0.42 * std::cos(a), -0.05 + 0.36 * std::sin(a));
    }
    cairo_stroke(cr);
    // The hinge plate comes last to cover the point (0, 0.38), where the ribs run together into a
    // dark knot.
    cairo_move_to(cr, -0.12, 0.3);
    cairo_line_to(cr, 0.12, 0.3);
    cairo_line_to(cr, 0.08, 0.44);
    cairo_line_to(cr, -0.08, 0.44);
    cairo_close_path(cr);
    body(cr, darker(c, 0.1));
}

// Both sides come from one set of numbers mirrored through s. The body is painted after the wings
// and, at 0.045 to either side, covers their inner edges, which start at x = 0.02 and 0.03; the
// feelers then start inside the body's top.
void butterfly(cairo_t* cr, Color c) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 0.24, -0.16, 0.22, 0.2);
        body(cr, c);
        ellipse(cr, s * 0.18, 0.2, 0.15, 0.14);
        body(cr, shiftHue(c, 30));
        ellipse(cr, s * 0.26, -0.18, 0.07, 0.07);
        setColor(cr, {1, 1, 1, 0.7});
        cairo_fill(cr);
    }
    ellipse(cr, 0, 0.02, 0.045, 0.28);
    body(cr, kDark);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 0.015);
    cairo_move_to(cr, 0, -0.24);
    cairo_curve_to(cr, -0.05, -0.35, -0.1, -0.4, -0.14, -0.44);
    cairo_move_to(cr, 0, -0.24);
    cairo_curve_to(cr, 0.05, -0.35, 0.1, -0.4, 0.14, -0.44);
    cairo_stroke(cr);
}

// Spout, rose and handle are painted before the can, whose sides at x = -0.32 and 0.18 cover the
// roots of handle and spout. The dark filling hole and the lighter stripe go on the can
// afterwards.
void wateringCan(cairo_t* cr, Color c) {
    // A long spout with a wide rose in front and the handle at the back, so it
    // never reads as a lock or a bag.
    cairo_move_to(cr, 0.12, 0.22);
    cairo_line_to(cr, 0.38, -0.26);
    cairo_line_to(cr, 0.44, -0.22);
    cairo_line_to(cr, 0.2, 0.3);
    cairo_close_path(cr);
    body(cr, c);
    cairo_save(cr);
    // Moving to the rose's centre before turning makes it tilt about itself. In the reverse order
    // the offset would be turned as well, and the rose would leave the end of the spout.
    cairo_translate(cr, 0.42, -0.27);
    cairo_rotate(cr, 0.5);
    ellipse(cr, 0, 0, 0.11, 0.06);
    body(cr, darker(c, 0.15));
    // The three holes are collected in one path and filled once below. They follow the tilt
    // because the rotation is still in force.
    for (int i = -1; i <= 1; ++i) ellipse(cr, i * 0.045, 0, 0.012, 0.012);
    setColor(cr, darker(c, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The handle is one closed band: out along the larger curve, a short step up, and back along
    // the smaller one. That leaves it 0.08 thick where it meets the can and open on the inside.
    cairo_move_to(cr, -0.3, -0.12);
    cairo_curve_to(cr, -0.52, -0.12, -0.52, 0.28, -0.3, 0.28);
    cairo_line_to(cr, -0.3, 0.2);
    cairo_curve_to(cr, -0.43, 0.2, -0.43, -0.04, -0.3, -0.04);
    cairo_close_path(cr);
    body(cr, darker(c, 0.1));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundRect(cr, -0.32, -0.16, 0.5, 0.5, 0.1);
    body(cr, c);
    ellipse(cr, -0.07, -0.16, 0.2, 0.05);
    body(cr, darker(c, 0.35));
    cairo_rectangle(cr, -0.32, 0.04, 0.5, 0.05);
    setColor(cr, withAlpha(lighter(c, 0.35), 0.7));
    cairo_fill(cr);
}

// The head is painted over the handle. Its straight back edge lies on the handle's middle line, x
// = 0, so that it covers the right half there and looks fixed to the wood.
void axe(cairo_t* cr, Color c) {
    roundRect(cr, -0.05, -0.42, 0.1, 0.9, 0.04);
    body(cr, kWood);
    cairo_move_to(cr, 0.0, -0.42);
    cairo_line_to(cr, 0.2, -0.42);
    cairo_curve_to(cr, 0.42, -0.48, 0.46, -0.3, 0.42, -0.1);
    cairo_curve_to(cr, 0.36, -0.18, 0.28, -0.2, 0.2, -0.2);
    cairo_line_to(cr, 0.0, -0.2);
    cairo_close_path(cr);
    body(cr, c);
}

// Handle, metal sleeve and bristles are stacked along the y axis and leaned over together by the
// rotation. The sleeve, from y = -0.2 to -0.04, covers the handle's start at -0.05 and the
// bristles begin at the sleeve's upper edge.
void brush(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.5);
    roundRect(cr, -0.045, -0.05, 0.09, 0.6, 0.04);
    body(cr, c);
    cairo_rectangle(cr, -0.06, -0.2, 0.12, 0.16);
    body(cr, kSteel);
    cairo_move_to(cr, -0.06, -0.2);
    cairo_curve_to(cr, -0.08, -0.35, -0.02, -0.45, 0.0, -0.52);
    cairo_curve_to(cr, 0.02, -0.45, 0.08, -0.35, 0.06, -0.2);
    cairo_close_path(cr);
    body(cr, rgb(0xC23B22), 0.015);
    cairo_restore(cr);
}

// Drawn upright with the point at the top and then turned. The parts follow each other along y:
// point, shaft from -0.3 to 0.32, metal sleeve to 0.39, and the rubber, which starts at 0.38 and
// so overlaps the sleeve.
void pencil(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.7);
    cairo_rectangle(cr, -0.06, -0.3, 0.12, 0.62);
    body(cr, c);
    cairo_rectangle(cr, -0.06, 0.32, 0.12, 0.07);
    body(cr, kSteel);
    roundRect(cr, -0.06, 0.38, 0.12, 0.1, 0.03);
    body(cr, rgb(0xF08AA0));
    cairo_move_to(cr, -0.06, -0.3);
    cairo_line_to(cr, 0.0, -0.5);
    cairo_line_to(cr, 0.06, -0.3);
    cairo_close_path(cr);
    body(cr, rgb(0xF0C890));
    // The lead follows the slope of the wooden point, which narrows from 0.06 at y = -0.3 to
    // nothing at -0.5. At -0.43 that leaves 0.06 * 0.07 / 0.2 = 0.021, so a half width of 0.02
    // fits inside.
    cairo_move_to(cr, -0.02, -0.43);
    cairo_line_to(cr, 0.0, -0.5);
    cairo_line_to(cr, 0.02, -0.43);
    cairo_close_path(cr);
    setColor(cr, kDark);
    cairo_fill(cr);
    cairo_restore(cr);
}

void envelope(cairo_t* cr, Color c) {
    roundRect(cr, -0.46, -0.3, 0.92, 0.6, 0.03);
    body(cr, c);
    setColor(cr, darker(c, 0.45));
    cairo_set_line_width(cr, 0.02);
    cairo_move_to(cr, -0.45, -0.28);
    cairo_line_to(cr, 0, 0.06);
    cairo_line_to(cr, 0.45, -0.28);
    // The lower folds stop at (-0.12, -0.02) and (0.12, -0.02), just short of the flap, whose line
    // is at about y = -0.03 there. So they seem to vanish under it. The seal then covers the
    // flap's tip at (0, 0.06).
    cairo_move_to(cr, -0.45, 0.28);
    cairo_line_to(cr, -0.12, -0.02);
    cairo_move_to(cr, 0.45, 0.28);
    cairo_line_to(cr, 0.12, -0.02);
    cairo_stroke(cr);
    ellipse(cr, 0, 0.04, 0.07, 0.07);
    body(cr, rgb(0xB3202A), 0.012);
}

void lollipop(cairo_t* cr, Color c) {
    roundRect(cr, -0.03, 0.0, 0.06, 0.5, 0.02);
    body(cr, kWhite);
    ellipse(cr, 0, -0.16, 0.3, 0.3);
    body(cr, c);
    setColor(cr, lighter(c, 0.7));
    cairo_set_line_width(cr, 0.05);
    cairo_move_to(cr, 0, -0.16);
    for (int i = 0; i < 60; ++i) {
        // Angle and radius grow together, which gives an even spiral of about 2.6 turns. At i = 59
        // the radius is 0.2655; with half the line width of 0.025 that makes 0.29, still inside
        // the sweet's radius of 0.3.
        const double a = i * 0.28, r = 0.0045 * i;
        cairo_line_to(cr, r * std::cos(a), -0.16 + r * std::sin(a));
    }
    cairo_stroke(cr);
}

void iceCream(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.22, -0.05);
    cairo_line_to(cr, 0, 0.48);
    cairo_line_to(cr, 0.22, -0.05);
    cairo_close_path(cr);
    body(cr, rgb(0xD9A05B));
    setColor(cr, rgb(0xA86F32));
    cairo_set_line_width(cr, 0.015);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -0.2 + i * 0.1, -0.05);
        cairo_line_to(cr, -0.2 + i * 0.1 + 0.15, 0.25);
        cairo_move_to(cr, 0.2 - i * 0.1, -0.05);
        cairo_line_to(cr, 0.2 - i * 0.1 - 0.15, 0.25);
    }
    cairo_stroke(cr);
    // The scoops come after the cone and are stacked upwards. The lower one reaches down to y =
    // 0.02 and so covers the cone's straight upper edge at -0.05.
    ellipse(cr, 0, -0.12, 0.25, 0.14);
    body(cr, c);
    ellipse(cr, 0, -0.3, 0.19, 0.15);
    body(cr, shiftHue(c, 40));
    ellipse(cr, 0.04, -0.44, 0.05, 0.05);
    body(cr, rgb(0xD01E2A), 0.012);
}

void carrot(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.5);
    const Color leaf = rgb(0x3E9B2F);
    // Three leaves fan out to the left, the middle and the right from the common point (0, -0.28).
    // The root is painted afterwards and its top bulges to about -0.325, which hides that point.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 0, -0.28);
        cairo_curve_to(cr, i * 0.15 - 0.05, -0.42, i * 0.15, -0.5, i * 0.12, -0.55);
        cairo_curve_to(cr, i * 0.15 + 0.06, -0.45, 0.05, -0.38, 0, -0.28);
        body(cr, leaf, 0.012);
    }
    cairo_move_to(cr, -0.13, -0.28);
    cairo_curve_to(cr, -0.13, -0.34, 0.13, -0.34, 0.13, -0.28);
    cairo_curve_to(cr, 0.1, 0.0, 0.04, 0.3, 0, 0.52);
    cairo_curve_to(cr, -0.04, 0.3, -0.1, 0.0, -0.13, -0.28);
    body(cr, c);
    setColor(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 0.012);
    for (int i = 0; i < 4; ++i) {
        // The creases start further in on each step, x = -0.09, -0.07, -0.05 and -0.03, because
        // the root gets narrower towards its tip.
        const double y = -0.15 + i * 0.14;
        cairo_move_to(cr, -0.09 + i * 0.02, y);
        cairo_line_to(cr, -0.02, y + 0.02);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void lemon(cairo_t* cr, Color c) {
    // A plump oval with a nipple at each end, a stalk and a leaf.
    cairo_move_to(cr, -0.48, 0.04);
    cairo_curve_to(cr, -0.42, -0.02, -0.38, -0.04, -0.34, -0.1);
    cairo_curve_to(cr, -0.2, -0.34, 0.2, -0.34, 0.34, -0.1);
    cairo_curve_to(cr, 0.38, -0.04, 0.42, -0.02, 0.48, 0.04);
    cairo_curve_to(cr, 0.42, 0.06, 0.38, 0.08, 0.34, 0.14);
    cairo_curve_to(cr, 0.2, 0.36, -0.2, 0.36, -0.34, 0.14);
    cairo_curve_to(cr, -0.38, 0.08, -0.42, 0.06, -0.48, 0.04);
    cairo_close_path(cr);
    body(cr, c);
    // The remainder gives the column and the whole-number quotient the row of a three by three
    // grid; i = 5 is column 2, row 1, at (0.16, 0.02). The pores are collected in one path and
    // filled once after the loop.
    for (int i = 0; i < 9; ++i) {
        ellipse(cr, -0.2 + (i % 3) * 0.18, -0.1 + (i / 3) * 0.12, 0.012, 0.012);
    }
    setColor(cr, withAlpha(darker(c, 0.3), 0.6));
    cairo_fill(cr);
    shine(cr, -0.12, -0.14, 0.12, 0.04);
    cairo_move_to(cr, 0.02, -0.26);
    cairo_curve_to(cr, 0.12, -0.5, 0.36, -0.46, 0.4, -0.42);
    cairo_curve_to(cr, 0.3, -0.3, 0.12, -0.28, 0.02, -0.26);
    body(cr, rgb(0x3E8E3A));
}

void strawberry(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, 0.46);
    cairo_curve_to(cr, -0.2, 0.32, -0.42, 0.0, -0.34, -0.2);
    cairo_curve_to(cr, -0.25, -0.36, 0.25, -0.36, 0.34, -0.2);
    cairo_curve_to(cr, 0.42, 0.0, 0.2, 0.32, 0, 0.46);
    body(cr, c);
    setColor(cr, rgb(0xFFE680));
    for (int i = 0; i < 12; ++i) {
        // Rows of four seeds, with the middle row moved by 0.06 so that the seeds do not stand in
        // straight columns. Both uses of i / 4 need the whole-number division, as it yields the
        // row.
        const double x = -0.2 + (i % 4) * 0.13 + ((i / 4) % 2) * 0.06;
        const double y = -0.12 + (i / 4) * 0.16;
        // The factor pulls the rows together by 0, 20 and 40 percent to fit the narrowing fruit.
        // For i = 6, column 2 in row 1, x is -0.2 + 0.26 + 0.06 = 0.12, then 0.12 * 0.8 = 0.096.
        ellipse(cr, x * (1 - (i / 4) * 0.2), y, 0.015, 0.025);
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        // Five leaf tips 45 degrees apart over the upper half circle, all starting from (0,
        // -0.28). For i = 2 the cosine is 0 and the tip stands straight up at (0, -0.36).
        const double a = M_PI + i * M_PI / 4;
        cairo_move_to(cr, 0, -0.28);
        cairo_line_to(cr, 0.3 * std::cos(a), -0.28 + 0.12 * std::sin(a) + 0.04);
        cairo_line_to(cr, 0.3 * std::cos(a) * 0.6 + 0.04, -0.25);
        cairo_close_path(cr);
    }
    body(cr, rgb(0x3E9B2F), 0.012);
}

void magnifier(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.7);
    // The handle begins at y = 0.12, where the rim ends (-0.18 + 0.3), so changing the lens size
    // or position means moving the handle too.
    roundRect(cr, -0.06, 0.12, 0.12, 0.44, 0.05);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, 0, -0.18, 0.3, 0.3);
    ellipse(cr, 0, -0.18, 0.23, 0.23);
    body(cr, kSteel);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The glass fills exactly the hole the even-odd rule left in the rim, both of radius 0.23. It
    // is mostly transparent, so the scene behind the lens stays visible.
    ellipse(cr, 0, -0.18, 0.23, 0.23);
    setColor(cr, {0.75, 0.9, 1.0, 0.45});
    cairo_fill(cr);
    shine(cr, -0.09, -0.27, 0.06, 0.04);
    cairo_restore(cr);
}

// The U is a thick stroked arc and not a filled outline, so its width is simply the line width.
// The gap is centred on -pi/2, straight up, with 0.55 radians to either side.
void horseshoe(cairo_t* cr, Color c) {
    // A U open at the top: an arc of about 300 degrees.
    const double from = -M_PI / 2 + 0.55, to = 1.5 * M_PI - 0.55;
    // Flat caps end the arms exactly at the two angles. Other functions here set round caps on the
    // context, and those would lengthen each arm by half the line width and narrow the gap.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, 0, 0.04, 0.34, from, to);
    setColor(cr, darker(c, 0.55));
    cairo_set_line_width(cr, 0.2);
    // Keeps the arc in the path so that the second, narrower stroke follows it exactly; what stays
    // visible of the first is a dark rim of (0.2 - 0.15) / 2 = 0.025.
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, 0.15);
    cairo_stroke(cr);
    setColor(cr, kDark);
    for (int i = 0; i < 7; ++i) {
        // Spreads seven nails evenly between 0.25 radians after the start and 0.25 before the end.
        // Six gaps lie between seven nails, hence the division by 6; i = 0 gives from + 0.25 and i
        // = 6 gives to - 0.25. They sit on the arc's middle line, radius 0.34.
        const double a = from + 0.25 + i * (to - from - 0.5) / 6;
        ellipse(cr, 0.34 * std::cos(a), 0.04 + 0.34 * std::sin(a), 0.02, 0.02);
        cairo_fill(cr);
    }
}

void diamond(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.28, -0.3);
    cairo_line_to(cr, 0.28, -0.3);
    cairo_line_to(cr, 0.46, -0.1);
    cairo_line_to(cr, 0, 0.44);
    cairo_line_to(cr, -0.46, -0.1);
    cairo_close_path(cr);
    body(cr, c);
    setColor(cr, lighter(c, 0.6));
    cairo_set_line_width(cr, 0.015);
    cairo_move_to(cr, -0.46, -0.1);
    cairo_line_to(cr, 0.46, -0.1);
    // One unbroken line from the top edge down to the lower tip and up again draws both sides of
    // the middle facet. Its bends at x = -0.2 and 0.2 lie on the widest line, y = -0.1.
    cairo_move_to(cr, -0.12, -0.3);
    cairo_line_to(cr, -0.2, -0.1);
    cairo_line_to(cr, 0, 0.44);
    cairo_line_to(cr, 0.2, -0.1);
    cairo_line_to(cr, 0.12, -0.3);
    cairo_stroke(cr);
    // The half-transparent white covers the upper left facet only, reusing the corners of the
    // outline and of the facet line, and makes light seem to fall from that side.
    cairo_move_to(cr, -0.28, -0.3);
    cairo_line_to(cr, -0.12, -0.3);
    cairo_line_to(cr, -0.2, -0.1);
    cairo_line_to(cr, -0.46, -0.1);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1, 0.4});
    cairo_fill(cr);
}

void dice(cairo_t* cr, Color c) {
    roundRect(cr, -0.4, -0.4, 0.8, 0.8, 0.12);
    body(cr, c);
    // Chooses dots that stand out from the die. The components run from 0 to 1, so their sum lies
    // between 0 and 3: the catalogue's colour 0xF4F1EA gives about 2.82 and dark dots, while a
    // strong red such as 0xD42A2A gives about 1.16 and white ones.
    const Color dot = c.r + c.g + c.b > 1.8 ? kDark : kWhite;
    setColor(cr, dot);
    const double pips[][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0, 0}, {-0.2, 0.2}, {0.2, 0.2}};
    for (auto& p : pips) {
        ellipse(cr, p[0], p[1], 0.07, 0.07);
        cairo_fill(cr);
    }
}

// The bar and the four knobs are gathered into one path and filled together, so the bone has a
// single outline. Painting them one by one would show the seams, and under even-odd filling the
// overlaps would drop out.
void bone(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.5);
    cairo_rectangle(cr, -0.3, -0.07, 0.6, 0.14);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 0.34, -0.09, 0.1, 0.1);
        ellipse(cr, s * 0.34, 0.09, 0.1, 0.1);
    }
    body(cr, c);
    cairo_restore(cr);
}

// The blade reaches to y = -0.6, but after the rotation its tip lies at about (0.34, -0.5), so the
// lean is what keeps the long sword within the unit space. The guard covers the blade's lower end
// and the grip starts under the guard's edge.
void sword(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.6);
    cairo_move_to(cr, -0.05, 0.14);
    cairo_line_to(cr, -0.05, -0.5);
    cairo_line_to(cr, 0.0, -0.6);
    cairo_line_to(cr, 0.05, -0.5);
    cairo_line_to(cr, 0.05, 0.14);
    cairo_close_path(cr);
    body(cr, kSteel);
    roundRect(cr, -0.2, 0.12, 0.4, 0.07, 0.03);
    body(cr, c);
    roundRect(cr, -0.035, 0.18, 0.07, 0.3, 0.02);
    body(cr, rgb(0x5A3A22));
    ellipse(cr, 0, 0.52, 0.06, 0.06);
    body(cr, c);
    cairo_restore(cr);
}

// The sole and the cuff are laid over the finished outline; both reach slightly past it, so its
// lower and upper edges are covered completely.
void boot(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.3, -0.45);
    cairo_line_to(cr, 0.06, -0.45);
    cairo_line_to(cr, 0.08, 0.1);
    cairo_curve_to(cr, 0.3, 0.12, 0.46, 0.2, 0.46, 0.36);
    cairo_line_to(cr, 0.46, 0.42);
    cairo_line_to(cr, -0.32, 0.42);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.33, 0.36, 0.8, 0.08);
    body(cr, kDark, 0.012);
    cairo_rectangle(cr, -0.31, -0.45, 0.38, 0.1);
    body(cr, darker(c, 0.25), 0.012);
}

void padlock(cairo_t* cr, Color c) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The shackle is one closed band: over the top along the outer arc, down the right leg, back
    // along the inner arc in the opposite direction, and down the left leg. It is 0.24 - 0.15 =
    // 0.09 thick. The legs end at y = 0, behind the case, which starts at -0.06.
    cairo_arc(cr, 0, -0.1, 0.24, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.24, 0.0);
    cairo_line_to(cr, 0.15, 0.0);
    cairo_arc_negative(cr, 0, -0.1, 0.15, 2 * M_PI, M_PI);
    cairo_line_to(cr, -0.15, 0.0);
    cairo_line_to(cr, -0.24, 0.0);
    cairo_close_path(cr);
    body(cr, kSteel);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundRect(cr, -0.34, -0.06, 0.68, 0.52, 0.06);
    body(cr, c);
    // The round hole and the slot below it overlap between y = 0.16 and 0.2 and are filled as one
    // path. This relies on the winding rule restored above.
    ellipse(cr, 0, 0.14, 0.06, 0.06);
    cairo_move_to(cr, -0.03, 0.16);
    cairo_line_to(cr, 0.03, 0.16);
    cairo_line_to(cr, 0.04, 0.32);
    cairo_line_to(cr, -0.04, 0.32);
    cairo_close_path(cr);
    setColor(cr, kDark);
    cairo_fill(cr);
}

void star(cairo_t* cr, Color c) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between the outer radius 0.5 and the inner
        // 0.21, starting straight up. The offset of 0.04 in y evens out the height: the top point
        // is at -0.46 and the two lowest are at about 0.44.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 0.21 : 0.5;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), 0.04 + r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), 0.04 + r * std::sin(a));
    }
    cairo_close_path(cr);
    body(cr, c);
}

// Drawn upright and then leaned over. The flame and fins come before the hull, which covers their
// inner edges, and the coloured nose is laid over the hull's tip last, from the same point (0,
// -0.56).
void rocket(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.5);
    cairo_move_to(cr, -0.1, 0.42);
    cairo_line_to(cr, 0, 0.6);
    cairo_line_to(cr, 0.1, 0.42);
    cairo_close_path(cr);
    body(cr, rgb(0xFF9A1F), 0.012);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 0.12, 0.1);
        cairo_line_to(cr, s * 0.3, 0.42);
        cairo_line_to(cr, s * 0.1, 0.42);
        cairo_close_path(cr);
        body(cr, c);
    }
    cairo_move_to(cr, 0, -0.56);
    cairo_curve_to(cr, 0.2, -0.4, 0.18, 0.2, 0.13, 0.44);
    cairo_line_to(cr, -0.13, 0.44);
    cairo_curve_to(cr, -0.18, 0.2, -0.2, -0.4, 0, -0.56);
    body(cr, kWhite);
    ellipse(cr, 0, -0.12, 0.08, 0.08);
    body(cr, rgb(0x5FB8E8), 0.02);
    cairo_move_to(cr, 0, -0.56);
    cairo_curve_to(cr, 0.1, -0.48, 0.14, -0.4, 0.15, -0.34);
    cairo_line_to(cr, -0.15, -0.34);
    cairo_curve_to(cr, -0.14, -0.4, -0.1, -0.48, 0, -0.56);
    body(cr, c);
    cairo_restore(cr);
}

// The duck looks left. Its body comes first, then the head over it, then the bill, which starts
// inside the head, and the eye; the wing is a darker patch on the finished body.
void duck(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.46, 0.02);
    cairo_curve_to(cr, -0.46, 0.44, 0.4, 0.44, 0.44, 0.06);
    cairo_curve_to(cr, 0.3, 0.12, 0.1, 0.0, 0.05, -0.05);
    cairo_curve_to(cr, -0.1, 0.08, -0.3, 0.1, -0.46, 0.02);
    body(cr, c);
    ellipse(cr, -0.06, -0.2, 0.19, 0.19);
    body(cr, c);
    cairo_move_to(cr, -0.24, -0.2);
    cairo_curve_to(cr, -0.36, -0.22, -0.44, -0.16, -0.44, -0.12);
    cairo_curve_to(cr, -0.36, -0.1, -0.3, -0.12, -0.22, -0.14);
    cairo_close_path(cr);
    body(cr, rgb(0xF07F1A), 0.015);
    ellipse(cr, -0.11, -0.25, 0.03, 0.03);
    setColor(cr, kDark);
    cairo_fill(cr);
    cairo_move_to(cr, 0.0, 0.1);
    cairo_curve_to(cr, 0.15, 0.05, 0.3, 0.12, 0.28, 0.2);
    cairo_curve_to(cr, 0.15, 0.24, 0.04, 0.2, 0.0, 0.1);
    shade(cr, darker(c, 0.15));
}

void sock(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.22, -0.46);
    cairo_line_to(cr, 0.14, -0.46);
    cairo_line_to(cr, 0.14, 0.06);
    cairo_curve_to(cr, 0.4, 0.1, 0.46, 0.24, 0.42, 0.36);
    cairo_curve_to(cr, 0.36, 0.48, 0.1, 0.46, -0.08, 0.36);
    cairo_curve_to(cr, -0.26, 0.26, -0.22, 0.1, -0.22, 0.0);
    cairo_close_path(cr);
    body(cr, c);
    // Cuff and stripes are plain rectangles as wide as the leg, x = -0.22 to 0.14. That works
    // because they end at y = -0.01, above the point where the outline starts to curve into the
    // foot.
    cairo_rectangle(cr, -0.22, -0.46, 0.36, 0.12);
    body(cr, kWhite, 0.012);
    cairo_rectangle(cr, -0.22, -0.22, 0.36, 0.07);
    shade(cr, shiftHue(c, 180));
    cairo_rectangle(cr, -0.22, -0.08, 0.36, 0.07);
    shade(cr, shiftHue(c, 180));
}

void trophy(cairo_t* cr, Color c) {
    cairo_set_line_width(cr, 0.06);
    setColor(cr, darker(c, 0.3));
    // The handles mirror each other through the direction of travel: this arc runs forwards from
    // the bottom through pi and bulges left, the other runs backwards through 0 and bulges right.
    // Stroking each by itself keeps cairo from joining them with a line.
    cairo_arc(cr, -0.28, -0.2, 0.12, M_PI * 0.5, M_PI * 1.5);
    cairo_stroke(cr);
    cairo_arc_negative(cr, 0.28, -0.2, 0.12, M_PI * 0.5, -M_PI * 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.3, -0.4);
    cairo_line_to(cr, 0.3, -0.4);
    cairo_curve_to(cr, 0.3, -0.0, 0.15, 0.08, 0.05, 0.1);
    cairo_line_to(cr, 0.05, 0.26);
    cairo_line_to(cr, -0.05, 0.26);
    cairo_line_to(cr, -0.05, 0.1);
    cairo_curve_to(cr, -0.15, 0.08, -0.3, 0.0, -0.3, -0.4);
    body(cr, c);
    roundRect(cr, -0.2, 0.26, 0.4, 0.16, 0.02);
    body(cr, rgb(0x5A3A22));
    shine(cr, -0.14, -0.24, 0.04, 0.1);
}

// The window's sides run inside the cabin's outline, leaving a frame of body colour around it. The
// wheels are painted last and centred at y = 0.18, just below the car's lower edge at 0.16, so
// they cover that edge and stand out beneath it.
void car(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.46, 0.16);
    cairo_line_to(cr, -0.44, -0.02);
    cairo_line_to(cr, -0.22, -0.06);
    cairo_line_to(cr, -0.12, -0.26);
    cairo_line_to(cr, 0.18, -0.26);
    cairo_line_to(cr, 0.3, -0.06);
    cairo_line_to(cr, 0.46, -0.02);
    cairo_line_to(cr, 0.48, 0.16);
    cairo_close_path(cr);
    body(cr, c);
    cairo_move_to(cr, -0.17, -0.07);
    cairo_line_to(cr, -0.09, -0.21);
    cairo_line_to(cr, 0.15, -0.21);
    cairo_line_to(cr, 0.23, -0.07);
    cairo_close_path(cr);
    body(cr, rgb(0xA9D8F0), 0.015);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 0.26, 0.18, 0.11, 0.11);
        body(cr, kDark);
        ellipse(cr, s * 0.26, 0.18, 0.045, 0.045);
        setColor(cr, kSteel);
        cairo_fill(cr);
    }
}

void sailboat(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.44, 0.22);
    cairo_line_to(cr, 0.44, 0.22);
    cairo_line_to(cr, 0.3, 0.42);
    cairo_line_to(cr, -0.3, 0.42);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.02, -0.48, 0.04, 0.7);
    body(cr, kWood, 0.01);
    cairo_move_to(cr, 0.04, -0.44);
    cairo_line_to(cr, 0.38, 0.16);
    cairo_line_to(cr, 0.04, 0.16);
    cairo_close_path(cr);
    body(cr, kWhite);
    cairo_move_to(cr, -0.04, -0.3);
    cairo_line_to(cr, -0.04, 0.16);
    cairo_line_to(cr, -0.3, 0.16);
    cairo_close_path(cr);
    body(cr, lighter(shiftHue(c, 180), 0.3));
}

// The cap is painted after the nut; its lower edge dips to about y = 0.025 and hides the nut's
// straight upper edge at -0.06. The stalk goes over the top of the cap last.
void acorn(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.26, -0.06);
    cairo_curve_to(cr, -0.3, 0.26, -0.1, 0.42, 0, 0.48);
    cairo_curve_to(cr, 0.1, 0.42, 0.3, 0.26, 0.26, -0.06);
    cairo_close_path(cr);
    body(cr, c);
    cairo_move_to(cr, -0.34, -0.02);
    cairo_curve_to(cr, -0.36, -0.34, 0.36, -0.34, 0.34, -0.02);
    cairo_curve_to(cr, 0.1, 0.04, -0.1, 0.04, -0.34, -0.02);
    body(cr, rgb(0x7A5230));
    roundRect(cr, -0.03, -0.42, 0.06, 0.16, 0.02);
    body(cr, rgb(0x5A3A22), 0.012);
}

}  // namespace

// The words are the keys by which lookAlike() knows the items, so renaming one here means renaming
// it there. A word need not match the name of its drawing function: "seashell" is drawn by shell
// and "paintbrush" by brush.
const std::vector<ItemKind>& catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The language guarantees that threads calling at the same time build it only once. The
    // flags in a row are joined with |, and a 0 in the last column means that none of the kCan
    // flags is set.
    static const std::vector<ItemKind> kinds = {
        {"key", kGold, 15, key, kStudy | kTool | kTreasure, kCanHang | kCanLie},
        {"cup", rgb(0x3A7BD5), 180, cup, kKitchen | kFood, kCanHang},
        {"bell", kGold, 10, bell, kWinter | kMusic | kTreasure, kCanHang},
        {"feather", rgb(0x3FA7A0), 180, feather, kStudy | kForest | kGarden, kCanLie},
        {"lamp", rgb(0xE6863B), 120, lamp, kStudy, 0},
        {"umbrella", rgb(0xD6304A), 180, umbrella, kClothes | kSea | kTravel, kCanHang | kCanLean},
        {"scissors", rgb(0xE04848), 180, scissors, kKitchen | kStudy | kTool, kCanHang | kCanLie},
        {"apple", rgb(0xD42A2A), 20, apple, kKitchen | kFood | kGarden, 0},
        {"pear", rgb(0xB5CC3A), 15, pear, kKitchen | kFood | kGarden, 0},
        {"cherry", rgb(0xC0102A), 8, cherry, kKitchen | kFood | kGarden, 0},
        {"mushroom", rgb(0xD9302B), 25, mushroom, kForest | kGarden, 0},
        {"fish", rgb(0xF39A1E), 60, fish, kSea | kFood, kCanHang | kCanLie},
        {"candle", rgb(0xF2E7D0), 0, candle, kStudy | kWinter | kTreasure, 0},
        {"clock", rgb(0xC8382E), 180, clock, kStudy | kKitchen, 0},
        {"hammer", rgb(0x7B8590), 0, hammer, kTool, kCanHang | kCanLean | kCanLie},
        {"book", rgb(0x2E6F40), 180, book, kStudy | kTreasure, kCanLean | kCanLie},
        {"crown", kGold, 8, crown, kTreasure | kToy, 0},
        {"ring", kGold, 8, ring, kTreasure | kClothes, 0},
        {"heart", rgb(0xE0245E), 15, heart, kToy | kWinter, kCanHang},
        {"anchor", rgb(0x6C7A89), 0, anchor, kSea | kTravel, kCanHang | kCanLean},
        {"bottle", rgb(0x2F8F5B), 60, bottle, kKitchen | kSea | kFood, kCanLie},
        {"teapot", rgb(0x5B9BD5), 180, teapot, kKitchen | kFood, 0},
        {"spoon", rgb(0x8E5B3A), 40, spoon, kKitchen | kFood, kCanHang | kCanLean | kCanLie},
        {"fork", rgb(0x9B6A42), 40, fork, kKitchen | kFood, kCanHang | kCanLean | kCanLie},
        {"hat", rgb(0x33302E), 0, hat, kClothes | kWinter | kTravel, kCanHang},
        {"balloon", rgb(0xE8383D), 180, balloon, kToy, 0},
        {"kite", rgb(0xF2C230), 180, kite, kToy | kSea, kCanLean},
        {"guitar", rgb(0xC9802F), 15, guitar, kMusic | kTravel, kCanHang | kCanLean},
        {"drum", rgb(0xC23B3B), 180, drum, kMusic | kToy, 0},
        {"seashell", rgb(0xF2A98A), 25, shell, kSea, 0},
        {"butterfly", rgb(0x8A4FD6), 180, butterfly, kGarden | kForest, 0},
        {"watering_can", rgb(0x3F9B57), 180, wateringCan, kGarden | kTool, kCanHang},
        {"axe", rgb(0x9AA5B0), 0, axe, kTool | kForest, kCanHang | kCanLean | kCanLie},
        {"paintbrush", rgb(0x2E6FB5), 180, brush, kStudy | kTool, kCanHang | kCanLean | kCanLie},
        {"pencil", rgb(0xF2C12E), 20, pencil, kStudy | kToy, kCanLean | kCanLie},
        {"envelope", rgb(0xF0E2C0), 10, envelope, kStudy | kWinter, kCanLean},
        {"lollipop", rgb(0xE5408A), 180, lollipop, kToy | kFood, kCanLean},
        {"ice_cream", rgb(0xF6C6D8), 60, iceCream, kFood | kSea, 0},
        {"carrot", rgb(0xF07A1A), 8, carrot, kFood | kGarden | kKitchen, kCanLie},
        {"lemon", rgb(0xF5DA2A), 6, lemon, kFood | kKitchen, 0},
        {"strawberry", rgb(0xE0202E), 6, strawberry, kFood | kGarden, 0},
        {"magnifier", rgb(0x7A4A2A), 30, magnifier, kStudy | kTool, kCanHang | kCanLean | kCanLie},
        {"horseshoe", rgb(0x8A949E), 0, horseshoe, kTool | kGarden | kTreasure, kCanHang},
        {"diamond", rgb(0x5FD0F0), 180, diamond, kTreasure, 0},
        {"dice", rgb(0xF4F1EA), 0, dice, kToy, 0},
        {"bone", rgb(0xEFE6D2), 0, bone, kGarden | kForest, kCanLie},
        {"sword", kGold, 10, sword, kTreasure, kCanHang | kCanLean},
        {"boot", rgb(0x7A4A26), 20, boot, kClothes | kWinter | kForest, kCanHang},
        {"padlock", kGold, 10, padlock, kTreasure | kTool, kCanHang},
        {"star", rgb(0xF5C518), 10, star, kToy | kWinter, kCanHang},
        {"rocket", rgb(0xD8333A), 180, rocket, kToy | kTravel, kCanLean},
        {"duck", rgb(0xF7D22E), 10, duck, kToy | kSea, 0},
        {"sock", rgb(0x3C8DD9), 180, sock, kClothes | kWinter, kCanHang},
        {"trophy", kGold, 6, trophy, kTreasure | kToy, 0},
        {"car", rgb(0xD8333A), 180, car, kToy | kTravel, 0},
        {"sailboat", rgb(0x8A4A2A), 20, sailboat, kToy | kSea, 0},
        {"acorn", rgb(0xB07A3A), 10, acorn, kForest | kGarden, 0},
        {"banana", rgb(0xF2D03A), 8, drawBanana, kFood | kKitchen, 0},
        {"glasses", rgb(0x3A3A44), 180, drawGlasses, kStudy | kClothes, kCanHang},
        {"light_bulb", rgb(0xFFF2A8), 10, drawLightBulb, kTool | kStudy, kCanLie},
        {"cheese", rgb(0xF5C842), 6, drawCheese, kFood | kKitchen, 0},
        {"donut", rgb(0xE880B0), 180, drawDonut, kFood | kKitchen, 0},
        {"pizza", rgb(0xC8302A), 6, drawPizza, kFood, 0},
        {"watermelon", rgb(0xE8404A), 6, drawWatermelon, kFood | kSea, 0},
        {"grapes", rgb(0x7A3A9A), 30, drawGrapes, kFood | kKitchen, 0},
        {"pineapple", rgb(0xE8B03A), 8, drawPineapple, kFood | kSea, 0},
        {"cupcake", rgb(0xF4B8D0), 180, drawCupcake, kFood | kKitchen, 0},
        {"candy_cane", rgb(0xD8202E), 6, drawCandyCane, kWinter | kFood, kCanHang | kCanLean},
        {"football", rgb(0x2B2B33), 0, drawFootball, kToy | kSea, 0},
        {"teddy_bear", rgb(0xB07A4A), 12, drawTeddyBear, kToy, 0},
        {"gift", rgb(0x3A8AD8), 180, drawGift, kToy | kWinter, 0},
        {"hourglass", rgb(0x8A5A32), 15, drawHourglass, kStudy | kTreasure, 0},
        {"trumpet", kGold, 8, drawTrumpet, kMusic, kCanHang | kCanLie},
        {"bucket", rgb(0x3A8AD8), 180, drawBucket, kSea | kGarden | kTool, kCanHang},
        {"shovel", rgb(0x9AA5B0), 0, drawShovel, kGarden | kTool | kSea, kCanLean | kCanLie},
        {"wrench", rgb(0x8A949E), 0, drawWrench, kTool, kCanHang | kCanLie},
        {"saw", rgb(0xB8C2CC), 0, drawSaw, kTool | kForest, kCanHang | kCanLie},
        {"snail", rgb(0xC87A3A), 20, drawSnail, kGarden | kForest, 0},
        {"ladybug", rgb(0xD8202E), 6, drawLadybug, kGarden | kForest, 0},
        {"moon", rgb(0xF2D870), 10, drawMoon, kToy | kTravel, kCanHang},
        {"snowman", rgb(0xF07A1A), 180, drawSnowman, kWinter | kToy, 0},
        {"flashlight", rgb(0x3A7A5A), 180, drawFlashlight, kTool | kTravel | kForest,
         kCanHang | kCanLie},
        {"camera", rgb(0x5A5A66), 0, drawCamera, kTravel | kStudy, kCanHang},
        {"headphones", rgb(0xD8333A), 180, drawHeadphones, kMusic | kTravel, kCanHang},
        {"flag", rgb(0xD8333A), 180, drawFlag, kTravel | kSea | kTreasure, kCanLean},
        {"airplane", rgb(0xE8E8F0), 0, drawAirplane, kToy | kTravel, 0},
        {"tshirt", rgb(0x3AA86A), 180, drawTShirt, kClothes, kCanHang},
        {"pumpkin", rgb(0xE8782A), 8, drawPumpkin, kFood | kGarden, 0},
        {"cactus", rgb(0x4E9A3A), 15, drawCactus, kGarden | kTravel, 0},
    };
    return kinds;
}

// The answer does not depend on the order of a and b, but it does not carry over either: apple
// matches cherry and cherry matches grapes, yet apple and grapes return false. The same word given
// twice also returns false, so equal items have to be ruled out separately.
bool lookAlike(const std::string& a, const std::string& b) {
    // Shapes and colours that blur into each other at a glance.
    static const std::pair<const char*, const char*> pairs[] = {
        {"kite", "diamond"},
        {"watering_can", "padlock"},
        {"watering_can", "teapot"},
        {"watering_can", "bucket"},
        {"mushroom", "umbrella"},
        {"apple", "cherry"},
        {"apple", "pumpkin"},
        {"apple", "strawberry"},
        {"lemon", "pear"},
        {"lemon", "cheese"},
        {"banana", "moon"},
        {"balloon", "lollipop"},
        {"boot", "sock"},
        {"spoon", "fork"},
        {"ring", "horseshoe"},
        {"cup", "bucket"},
        {"cup", "teapot"},
        {"star", "diamond"},
        {"donut", "ring"},
        {"football", "balloon"},
        {"candle", "light_bulb"},
        {"lamp", "light_bulb"},
        {"flashlight", "light_bulb"},
        {"guitar", "trumpet"},
        {"sailboat", "flag"},
        {"airplane", "rocket"},
        {"cupcake", "ice_cream"},
        {"pencil", "paintbrush"},
        {"wrench", "hammer"},
        {"saw", "axe"},
        {"heart", "strawberry"},
        {"ladybug", "cherry"},
        {"snail", "seashell"},
        {"grapes", "cherry"},
        {"acorn", "mushroom"},
        {"bell", "trophy"},
        {"envelope", "book"},
        {"glasses", "headphones"},
        {"pineapple", "pumpkin"},
        {"shovel", "spoon"},
        {"padlock", "bell"},
        {"candy_cane", "umbrella"},
        {"hat", "bell"},
        {"tshirt", "sock"},
    };
    // A pair is stored once and tested both ways round. The comparison is by exact spelling, so a
    // word that differs from the catalogue's, say "watering can" without the underscore, would
    // match nothing and raise no error.
    for (const auto& [x, y] : pairs)
        if ((a == x && b == y) || (a == y && b == x)) return true;
    // Any pair not listed counts as easy to tell apart, so a new item in the catalogue has no
    // look-alikes until pairs for it are added above.
    return false;
}

}  // namespace content
