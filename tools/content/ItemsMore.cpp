// The second half of the item catalogue: food, tools, toys and things of the outdoors.
#include <cmath>
#include <initializer_list>

#include "tools/content/ItemPalette.h"
#include "tools/content/ItemsMore.h"

namespace content {
namespace {

using namespace palette;

// Paints the current path as an open line in the given colour. cairo_stroke clears the path, so a
// caller that wants a second layer must trace the shape again. The colour, width and round cap
// stay set on the context afterwards, while a dash pattern set beforehand is still honoured. The
// round caps add half the width beyond each open end.
void stroke(cairo_t* cr, Color c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// One closed outline made of two curves: the first sweeps along the lower edge to the right tip,
// the second returns along the inner edge. The stem and the tip keep fixed browns, so the main
// colour reaches just the peel.
void drawBanana(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.44, -0.2);
    cairo_curve_to(cr, -0.3, 0.32, 0.3, 0.36, 0.46, -0.02);
    cairo_curve_to(cr, 0.24, 0.16, -0.22, 0.12, -0.34, -0.26);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.47, -0.31, 0.09, 0.1);
    body(cr, rgb(0x5A4A2A), 0.015);
    ellipse(cr, 0.45, -0.02, 0.03, 0.03);
    body(cr, rgb(0x3A2A1A), 0.01);
}

void drawGlasses(cairo_t* cr, Color c) {
    // With the even-odd rule the inner rounded rectangle cancels the outer one, which leaves a
    // frame with an opening instead of a solid plate.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (double x : {-0.23, 0.23}) {
        roundRect(cr, x - 0.2, -0.14, 0.4, 0.3, 0.1);
        roundRect(cr, x - 0.15, -0.1, 0.3, 0.22, 0.08);
        body(cr, c, 0.015);
        // The opening is traced again and filled at 0.45 alpha, so the scene behind still shows
        // through the lens.
        roundRect(cr, x - 0.15, -0.1, 0.3, 0.22, 0.08);
        setColor(cr, {0.75, 0.88, 1.0, 0.45});
        cairo_fill(cr);
    }
    // Back to cairo's default rule, because the fill rule outlives this call. Kinds that overlap
    // subpaths on purpose, such as the snowman's hat, would otherwise get holes where the pieces
    // cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, -0.04, -0.04);
    cairo_curve_to(cr, -0.02, -0.09, 0.02, -0.09, 0.04, -0.04);
    stroke(cr, c, 0.05);
    // The factor s mirrors the side piece: it starts at the outer edge of the frame, 0.23 + 0.2 =
    // 0.43, and runs outwards to 0.49.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 0.43, -0.08);
        cairo_line_to(cr, s * 0.49, -0.2);
        stroke(cr, darker(c, 0.2), 0.04);
    }
}

void drawLightBulb(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.12, 0.12);
    cairo_curve_to(cr, -0.14, 0.0, -0.32, -0.08, -0.32, -0.2);
    // With y down, going from pi to 2*pi passes over the top. The arc starts at (-0.32, -0.2),
    // exactly where the previous curve ended, so cairo adds no visible joining line; moving the
    // centre or the radius means moving both neighbouring curves too.
    cairo_arc(cr, 0, -0.2, 0.32, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 0.32, -0.08, 0.14, 0.0, 0.12, 0.12);
    cairo_close_path(cr);
    body(cr, c);
    shine(cr, -0.14, -0.3, 0.06, 0.1);
    // The screw rings start at 0.12, 0.20 and 0.28. Each is 0.07 high, so a gap of 0.01 separates
    // them and the last one ends at 0.35, just above the contact at 0.36.
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, -0.13, 0.12 + i * 0.08, 0.26, 0.07, 0.02);
        body(cr, kSteel, 0.012);
    }
    ellipse(cr, 0, 0.4, 0.06, 0.04);
    body(cr, kDark, 0.01);
}

void drawCheese(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.46, 0.3);
    cairo_line_to(cr, 0.46, 0.3);
    cairo_line_to(cr, 0.46, -0.05);
    cairo_line_to(cr, -0.46, 0.1);
    cairo_close_path(cr);
    body(cr, c);
    // The top face shares its long edge, (-0.46, 0.1) to (0.46, -0.05), with the front face;
    // change both together or a gap opens between them.
    cairo_move_to(cr, -0.46, 0.1);
    cairo_line_to(cr, 0.46, -0.05);
    cairo_line_to(cr, 0.2, -0.3);
    cairo_close_path(cr);
    body(cr, lighter(c, 0.25));
    // Each row is centre x, centre y and horizontal radius; the height is 0.8 of that. The first
    // three holes sit on the front face and the last on the top face.
    const double holes[][3] = {
        {-0.25, 0.2, 0.06}, {0.05, 0.14, 0.08}, {0.3, 0.2, 0.05}, {0.18, -0.12, 0.04}};
    for (auto& h : holes) {
        ellipse(cr, h[0], h[1], h[2], h[2] * 0.8);
        setColor(cr, darker(c, 0.3));
        cairo_fill(cr);
    }
}

void drawDonut(cairo_t* cr, Color c) {
    // Even-odd turns the inner ellipse into the hole, both for the dough here and for the icing
    // below, so the rule must stay set until the icing is painted.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, 0, 0.04, 0.44, 0.36);
    ellipse(cr, 0, 0.02, 0.13, 0.1);
    body(cr, rgb(0xD89A5A));
    cairo_move_to(cr, -0.4, -0.02);
    cairo_curve_to(cr, -0.42, -0.4, 0.42, -0.4, 0.4, -0.02);
    cairo_curve_to(cr, 0.3, 0.2, 0.2, 0.1, 0.1, 0.22);
    cairo_curve_to(cr, -0.1, 0.3, -0.3, 0.1, -0.4, -0.02);
    // The icing's hole is 0.02 larger on each axis than the one in the dough, which leaves a thin
    // rim of dough visible around it.
    ellipse(cr, 0, 0.02, 0.15, 0.12);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Centre x, centre y and rotation in radians. Rows are paired by index with the hues below,
    // and the loop bound of 5 is written out, so a new sprinkle needs all three changed.
    const double sprinkles[][3] = {{-0.25, -0.12, 0.4},
                                   {0.2, -0.18, -0.5},
                                   {0.05, -0.25, 1.2},
                                   {-0.2, 0.1, -0.8},
                                   {0.28, 0.02, 0.9}};
    const double hues[] = {50, 200, 120, 0, 280};
    for (int i = 0; i < 5; ++i) {
        // Each sprinkle is drawn around its own origin. The restore drops the translation and
        // rotation, which would otherwise add up from one sprinkle to the next.
        cairo_save(cr);
        cairo_translate(cr, sprinkles[i][0], sprinkles[i][1]);
        cairo_rotate(cr, sprinkles[i][2]);
        roundRect(cr, -0.04, -0.012, 0.08, 0.024, 0.012);
        setColor(cr, hsv(hues[i], 0.7, 0.95));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The main colour goes to the round toppings alone; the cheese and the crust are fixed, so a
// level's colour variation leaves the slice recognisable.
void drawPizza(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, 0.46);
    cairo_line_to(cr, -0.38, -0.3);
    cairo_curve_to(cr, -0.15, -0.42, 0.15, -0.42, 0.38, -0.3);
    cairo_close_path(cr);
    body(cr, rgb(0xF2C45A));
    // The crust is a thin crescent that is stroked and not filled. At its middle the two curves
    // lie at about y = -0.42 and -0.345, a distance of 0.075, and the 0.09 wide line covers that
    // space from both sides.
    cairo_move_to(cr, -0.4, -0.3);
    cairo_curve_to(cr, -0.15, -0.46, 0.15, -0.46, 0.4, -0.3);
    cairo_curve_to(cr, 0.15, -0.36, -0.15, -0.36, -0.4, -0.3);
    stroke(cr, rgb(0xC07A30), 0.09);
    const double dots[][2] = {
        {-0.12, -0.18}, {0.14, -0.14}, {0.0, 0.08}, {-0.05, -0.3}, {0.12, -0.3}};
    for (auto& d : dots) {
        ellipse(cr, d[0], d[1], 0.065, 0.065);
        body(cr, c, 0.012);
    }
}

// Rind, pale layer and flesh are three nested shapes that share the flat top edge at y = -0.12,
// painted from the outside in. Only the flesh takes the main colour.
void drawWatermelon(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.48, -0.12);
    cairo_curve_to(cr, -0.42, 0.45, 0.42, 0.45, 0.48, -0.12);
    cairo_close_path(cr);
    body(cr, rgb(0x2E8A3A));
    cairo_move_to(cr, -0.42, -0.12);
    cairo_curve_to(cr, -0.36, 0.36, 0.36, 0.36, 0.42, -0.12);
    cairo_close_path(cr);
    body(cr, rgb(0xEFF5D0), 0.01);
    cairo_move_to(cr, -0.38, -0.12);
    cairo_curve_to(cr, -0.32, 0.3, 0.32, 0.3, 0.38, -0.12);
    cairo_close_path(cr);
    body(cr, c, 0.012);
    for (double x : {-0.2, -0.06, 0.08, 0.22, 0.0})
        for (double y : {0.0, 0.12}) {
            // Drops one seed of ten. The lower row is shifted right by 0.12 * 0.3 = 0.036, which
            // would put the seed for x = 0.22 at 0.256, below the curved edge of the flesh. The
            // comparison is strict, so x = -0.2 keeps its lower seed, which lands at -0.164.
            if (std::fabs(x) > 0.2 && y > 0.05) continue;
            ellipse(cr, x + y * 0.3, y, 0.022, 0.035);
            setColor(cr, kDark);
            cairo_fill(cr);
        }
}

void drawGrapes(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0, -0.3);
    cairo_curve_to(cr, 0.02, -0.4, 0.08, -0.44, 0.14, -0.46);
    stroke(cr, rgb(0x6A4A2A), 0.05);
    cairo_save(cr);
    cairo_translate(cr, 0.14, -0.36);
    cairo_rotate(cr, 0.4);
    ellipse(cr, 0.08, 0, 0.12, 0.06);
    body(cr, rgb(0x4E9A3A), 0.015);
    cairo_restore(cr);
    // Number of grapes per row from top to bottom. Neighbours are 0.18 apart and rows 0.15, both
    // less than the 0.2 diameter, so the grapes overlap and later ones cover earlier ones.
    const int rows[] = {4, 3, 3, 2, 1};
    double y = -0.22;
    for (int n : rows) {
        for (int i = 0; i < n; ++i) {
            // Centres the row on x = 0: for n = 4 the grapes land at -0.27, -0.09, 0.09 and 0.27.
            // Dividing by 2.0 matters, as integer division would push rows with an even count off
            // centre.
            const double x = (i - (n - 1) / 2.0) * 0.18;
            ellipse(cr, x, y, 0.1, 0.1);
            body(cr, c, 0.015);
            shine(cr, x - 0.03, y - 0.03, 0.025, 0.02);
        }
        y += 0.15;
    }
}

void drawPineapple(cairo_t* cr, Color c) {
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, -0.18);
        // Each leaf is built along the local x axis and then turned to point up, fanned out by
        // 0.32 radians per step. The middle leaf is 0.3 long and the outermost 0.22, so the middle
        // tip reaches y = -0.48.
        cairo_rotate(cr, -M_PI / 2 + i * 0.32);
        cairo_move_to(cr, 0, -0.05);
        cairo_line_to(cr, 0.3 - std::abs(i) * 0.04, 0);
        cairo_line_to(cr, 0, 0.05);
        cairo_close_path(cr);
        body(cr, rgb(0x3E8E3A), 0.012);
        cairo_restore(cr);
    }
    ellipse(cr, 0, 0.16, 0.24, 0.32);
    body(cr, c);
    cairo_save(cr);
    // The body's ellipse is traced again as a clip so that the crossing lines stop at its edge.
    // The clip can be widened again only by restoring the saved state, hence the save and restore
    // around it.
    ellipse(cr, 0, 0.16, 0.24, 0.32);
    cairo_clip(cr);
    // Each step adds one rising and one falling line to the same path, which together form the
    // diamond pattern. They are stroked once, after the loop.
    for (double d = -0.6; d < 0.6; d += 0.12) {
        cairo_move_to(cr, -0.3, d - 0.1);
        cairo_line_to(cr, 0.3, d + 0.3);
        cairo_move_to(cr, 0.3, d - 0.1);
        cairo_line_to(cr, -0.3, d + 0.3);
    }
    stroke(cr, darker(c, 0.4), 0.015);
    cairo_restore(cr);
}

void drawCupcake(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.28, 0.02);
    cairo_line_to(cr, 0.28, 0.02);
    cairo_line_to(cr, 0.2, 0.44);
    cairo_line_to(cr, -0.2, 0.44);
    cairo_close_path(cr);
    body(cr, rgb(0x7AB8E0));
    // The pleats run from -0.16 to 0.16. The limit of 0.17 leaves room for rounding in the
    // repeated additions, so the last pleat is not lost. The factor 1.2 spreads the upper ends to
    // follow the taper of the wrapper.
    for (double x = -0.16; x <= 0.17; x += 0.08) {
        cairo_move_to(cr, x * 1.2, 0.04);
        cairo_line_to(cr, x, 0.42);
    }
    stroke(cr, rgb(0x4A88B0), 0.015);
    cairo_move_to(cr, -0.34, 0.04);
    cairo_curve_to(cr, -0.44, -0.12, -0.2, -0.22, -0.16, -0.2);
    cairo_curve_to(cr, -0.16, -0.4, 0.16, -0.4, 0.16, -0.2);
    cairo_curve_to(cr, 0.2, -0.22, 0.44, -0.12, 0.34, 0.04);
    cairo_close_path(cr);
    body(cr, c);
    ellipse(cr, 0, -0.36, 0.07, 0.07);
    body(cr, rgb(0xD0202E), 0.012);
}

// The same path is traced for each layer because stroking clears it. The grey layer is 0.16 wide
// and the white one 0.12, so 0.02 of grey remains on each side as an outline.
void drawCandyCane(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0.08, 0.46);
    cairo_line_to(cr, 0.08, -0.18);
    // Going in the negative direction from 0 to pi carries the hook over the top, from (0.08,
    // -0.18) to (-0.24, -0.18).
    cairo_arc_negative(cr, -0.08, -0.18, 0.16, 0, M_PI);
    cairo_line_to(cr, -0.24, -0.06);
    stroke(cr, darker(kWhite, 0.3), 0.16);
    cairo_move_to(cr, 0.08, 0.46);
    cairo_line_to(cr, 0.08, -0.18);
    cairo_arc_negative(cr, -0.08, -0.18, 0.16, 0, M_PI);
    cairo_line_to(cr, -0.24, -0.06);
    stroke(cr, kWhite, 0.12);
    cairo_save(cr);
    cairo_move_to(cr, 0.08, 0.46);
    cairo_line_to(cr, 0.08, -0.18);
    cairo_arc_negative(cr, -0.08, -0.18, 0.16, 0, M_PI);
    cairo_line_to(cr, -0.24, -0.06);
    const double dashes[] = {0.07, 0.07};
    // The dash pattern belongs to the graphics state and stroke() does not reset it. Without the
    // surrounding save and restore, later lines would be dashed as well.
    cairo_set_dash(cr, dashes, 2, 0);
    stroke(cr, c, 0.12);
    cairo_restore(cr);
}

void drawFootball(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0, 0.44, 0.44);
    body(cr, kWhite);
    cairo_save(cr);
    ellipse(cr, 0, 0, 0.44, 0.44);
    // Confines the patches to the ball. The outer ones are centred 0.38 from the middle with
    // radius 0.12, so they reach 0.5, beyond the ball's radius of 0.44.
    cairo_clip(cr);
    // Fills a regular pentagon with one corner pointing up; r is the distance from its centre to a
    // corner. It relies on the clip above for trimming.
    auto patch = [&](double x, double y, double r) {
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            if (i == 0)
                cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            else
                cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    };
    patch(0, 0, 0.14);
    for (int i = 0; i < 5; ++i) {
        // The extra pi / 5 is half the angle between two corners, so the outer patches face the
        // sides of the central pentagon and not its corners.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5 + M_PI / 5;
        patch(0.38 * std::cos(a), 0.38 * std::sin(a), 0.12);
    }
    cairo_restore(cr);
    // Outlined after the restore, since the clip would cut away the outer half of the line.
    ellipse(cr, 0, 0, 0.44, 0.44);
    stroke(cr, darker(kWhite, 0.6), 0.025);
}

// Painted from back to front: the ears come before the head, which overlaps them, and the torso
// before the limbs, belly and head. Reordering the steps changes what hides what.
void drawTeddyBear(cairo_t* cr, Color c) {
    for (double x : {-0.22, 0.22}) {
        ellipse(cr, x, -0.38, 0.09, 0.09);
        body(cr, c);
    }
    ellipse(cr, 0, 0.2, 0.27, 0.26);
    body(cr, c);
    for (double x : {-0.2, 0.2}) {
        ellipse(cr, x, 0.4, 0.1, 0.08);
        body(cr, c);
        // The arms reuse the leg positions scaled outwards: 0.2 * 1.45 = 0.29.
        ellipse(cr, x * 1.45, 0.1, 0.08, 0.12);
        body(cr, c);
    }
    ellipse(cr, 0, 0.22, 0.15, 0.14);
    body(cr, lighter(c, 0.35), 0.01);
    ellipse(cr, 0, -0.22, 0.24, 0.21);
    body(cr, c);
    ellipse(cr, 0, -0.15, 0.1, 0.08);
    body(cr, lighter(c, 0.4), 0.01);
    for (double x : {-0.09, 0.09}) {
        ellipse(cr, x, -0.27, 0.03, 0.03);
        setColor(cr, kDark);
        cairo_fill(cr);
    }
    ellipse(cr, 0, -0.17, 0.04, 0.03);
    setColor(cr, kDark);
    cairo_fill(cr);
}

void drawGift(cairo_t* cr, Color c) {
    cairo_rectangle(cr, -0.36, -0.1, 0.72, 0.54);
    body(cr, c);
    cairo_rectangle(cr, -0.4, -0.22, 0.8, 0.14);
    body(cr, lighter(c, 0.1));
    // The ribbon runs over lid and box in one piece, from the lid's top at -0.22 to the bottom at
    // -0.22 + 0.66 = 0.44, so it must be painted after both.
    cairo_rectangle(cr, -0.06, -0.22, 0.12, 0.66);
    body(cr, kGold, 0.012);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, -0.22);
        cairo_curve_to(cr, s * 0.1, -0.45, s * 0.32, -0.42, s * 0.06, -0.22);
        body(cr, kGold, 0.015);
    }
}

// The glass comes first, then the sand, and the frame last. The two plates and the posts overlap
// the glass's ends at y = -0.38 and 0.38, which hides where the outline stops.
void drawHourglass(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.24, -0.38);
    cairo_line_to(cr, 0.24, -0.38);
    cairo_curve_to(cr, 0.24, -0.1, 0.04, -0.06, 0.04, 0);
    cairo_curve_to(cr, 0.04, 0.06, 0.24, 0.1, 0.24, 0.38);
    cairo_line_to(cr, -0.24, 0.38);
    cairo_curve_to(cr, -0.24, 0.1, -0.04, 0.06, -0.04, 0);
    cairo_curve_to(cr, -0.04, -0.06, -0.24, -0.1, -0.24, -0.38);
    cairo_close_path(cr);
    body(cr, rgb(0xCFE6F5), 0.015);
    cairo_move_to(cr, -0.2, 0.36);
    cairo_curve_to(cr, -0.15, 0.2, 0.15, 0.2, 0.2, 0.36);
    cairo_close_path(cr);
    // The upper sand starts a second subpath, so both heaps are painted by a single body() call.
    cairo_move_to(cr, -0.14, -0.2);
    cairo_line_to(cr, 0.14, -0.2);
    cairo_line_to(cr, 0.02, -0.04);
    cairo_line_to(cr, -0.02, -0.04);
    cairo_close_path(cr);
    body(cr, rgb(0xE8C070), 0.01);
    for (double y : {-0.44, 0.38}) {
        roundRect(cr, -0.32, y, 0.64, 0.07, 0.02);
        body(cr, c);
    }
    for (double x : {-0.28, 0.28}) {
        cairo_rectangle(cr, x - 0.02, -0.38, 0.04, 0.76);
        body(cr, c, 0.01);
    }
}

void drawTrumpet(cairo_t* cr, Color c) {
    cairo_move_to(cr, 0.22, -0.04);
    cairo_line_to(cr, 0.46, -0.2);
    cairo_line_to(cr, 0.46, 0.2);
    cairo_line_to(cr, 0.22, 0.04);
    cairo_close_path(cr);
    body(cr, c);
    cairo_rectangle(cr, -0.46, -0.035, 0.7, 0.07);
    body(cr, c);
    roundRect(cr, -0.2, -0.04, 0.34, 0.18, 0.08);
    // This loop of tubing is outlined without a fill, so the main tube painted before it stays
    // visible inside. The shape has no open ends, so the line cap does not matter here.
    cairo_set_line_width(cr, 0.04);
    setColor(cr, darker(c, 0.2));
    cairo_stroke(cr);
    for (double x : {-0.12, -0.02, 0.08}) {
        cairo_rectangle(cr, x - 0.02, -0.16, 0.04, 0.13);
        body(cr, c, 0.01);
    }
    cairo_rectangle(cr, -0.5, -0.06, 0.06, 0.12);
    body(cr, darker(c, 0.2), 0.01);
}

void drawBucket(cairo_t* cr, Color c) {
    // The handle arches over the top from one side to the other. Its ends at y = -0.1 lie below
    // the rim at -0.14, where the pail painted next hides them.
    cairo_arc_negative(cr, 0, -0.1, 0.3, 0, M_PI);
    stroke(cr, kSteel, 0.03);
    cairo_move_to(cr, -0.34, -0.14);
    cairo_line_to(cr, 0.34, -0.14);
    cairo_line_to(cr, 0.26, 0.42);
    cairo_line_to(cr, -0.26, 0.42);
    cairo_close_path(cr);
    body(cr, c);
    ellipse(cr, 0, -0.14, 0.34, 0.06);
    body(cr, darker(c, 0.4));
    cairo_rectangle(cr, -0.31, 0.04, 0.62, 0.05);
    setColor(cr, withAlpha(darker(c, 0.3), 0.6));
    cairo_fill(cr);
}

void drawShovel(cairo_t* cr, Color c) {
    roundRect(cr, -0.03, -0.44, 0.06, 0.6, 0.02);
    body(cr, kWood, 0.012);
    roundRect(cr, -0.1, -0.48, 0.2, 0.06, 0.03);
    body(cr, kDark, 0.01);
    // The blade begins at y = 0.12 while the shaft runs on to 0.16, so painting the blade
    // afterwards hides the joint.
    cairo_move_to(cr, -0.15, 0.12);
    cairo_line_to(cr, 0.15, 0.12);
    cairo_line_to(cr, 0.15, 0.34);
    cairo_curve_to(cr, 0.12, 0.44, 0.04, 0.48, 0, 0.5);
    cairo_curve_to(cr, -0.04, 0.48, -0.12, 0.44, -0.15, 0.34);
    cairo_close_path(cr);
    body(cr, c);
}

// The tool is laid out along the x axis and tilted as a whole by the rotation, which lifts the
// right end. The save and restore undo the rotation and also the even-odd rule, so no explicit
// reset is needed.
void drawWrench(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.6);
    roundRect(cr, -0.3, -0.05, 0.6, 0.1, 0.04);
    body(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Where the rectangle crosses the disc, even-odd leaves the slot of the open jaw.
    ellipse(cr, 0.36, 0, 0.13, 0.13);
    cairo_rectangle(cr, 0.36, -0.05, 0.16, 0.1);
    body(cr, c);
    // The smaller ellipse punches the hole of the ring end. The handle starts at x = -0.3, exactly
    // at the hole's right edge (-0.36 + 0.06), so it does not show through.
    ellipse(cr, -0.36, 0, 0.12, 0.12);
    ellipse(cr, -0.36, 0, 0.06, 0.06);
    body(cr, c);
    cairo_restore(cr);
}

void drawSaw(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.22, -0.14);
    cairo_line_to(cr, 0.48, -0.02);
    // Walks back from the tip towards the handle, adding a tooth point and then the notch 0.04
    // above it. The term (0.44 - x) * 0.1 lowers the edge as the blade widens: a point is at y =
    // 0.12 for x = 0.44 and at 0.18 near x = -0.16.
    for (double x = 0.44; x > -0.2; x -= 0.06) {
        cairo_line_to(cr, x, 0.12 + (0.44 - x) * 0.1);
        cairo_line_to(cr, x - 0.03, 0.08 + (0.44 - x) * 0.1);
    }
    cairo_line_to(cr, -0.22, 0.18);
    cairo_close_path(cr);
    body(cr, c, 0.015);
    // The handle needs even-odd for its grip opening. It is painted over the blade's back end, and
    // the opening stops at x = -0.28, left of the blade's start at -0.22, so no metal appears
    // inside it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundRect(cr, -0.48, -0.2, 0.28, 0.4, 0.08);
    roundRect(cr, -0.42, -0.08, 0.14, 0.18, 0.05);
    body(cr, kWood);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void drawSnail(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.46, 0.34);
    cairo_curve_to(cr, -0.44, 0.22, -0.36, 0.18, -0.3, 0.1);
    cairo_line_to(cr, -0.34, -0.12);
    cairo_line_to(cr, -0.28, -0.12);
    cairo_line_to(cr, -0.22, 0.08);
    cairo_line_to(cr, 0.42, 0.26);
    cairo_curve_to(cr, 0.46, 0.32, 0.44, 0.36, 0.38, 0.36);
    cairo_close_path(cr);
    body(cr, rgb(0xC8B890));
    for (double x : {-0.36, -0.25}) {
        cairo_move_to(cr, x + 0.04, -0.05);
        cairo_line_to(cr, x - 0.02, -0.26);
        stroke(cr, rgb(0x8A7A5A), 0.025);
    }
    ellipse(cr, 0.06, 0.02, 0.27, 0.27);
    body(cr, c);
    cairo_move_to(cr, 0.06, 0.02);
    // Spiral from the shell's centre: the angle grows by 0.3 radians and the radius by 0.0048 per
    // step. The last point, i = 39, is at 11.7 radians, a little under two turns, with radius
    // 0.187, well inside the shell's 0.27.
    for (int i = 0; i < 40; ++i) {
        const double a = i * 0.3, r = 0.008 * i * 0.6;
        cairo_line_to(cr, 0.06 + r * std::cos(a), 0.02 + r * std::sin(a));
    }
    stroke(cr, darker(c, 0.45), 0.025);
}

void drawLadybug(cairo_t* cr, Color c) {
    ellipse(cr, 0, -0.3, 0.18, 0.14);
    body(cr, kDark);
    // Antennae and legs are mirrored by s and painted before the wing cases, whose edge then
    // covers the inner ends of the legs.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 0.06, -0.4);
        cairo_line_to(cr, s * 0.16, -0.5);
        stroke(cr, kDark, 0.025);
        for (double y : {-0.1, 0.08, 0.26}) {
            cairo_move_to(cr, s * 0.3, y);
            cairo_line_to(cr, s * 0.44, y + 0.06);
            stroke(cr, kDark, 0.03);
        }
    }
    ellipse(cr, 0, 0.06, 0.34, 0.38);
    body(cr, c);
    cairo_move_to(cr, 0, -0.3);
    cairo_line_to(cr, 0, 0.44);
    stroke(cr, kDark, 0.025);
    const double spots[][2] = {{-0.16, -0.08}, {0.16, -0.08}, {-0.2, 0.16},
                               {0.2, 0.16},    {-0.1, 0.32},  {0.1, 0.32}};
    for (auto& s : spots) {
        ellipse(cr, s[0], s[1], 0.06, 0.06);
        setColor(cr, kDark);
        cairo_fill(cr);
    }
}

void drawMoon(cairo_t* cr, Color c) {
    // The outer edge runs from 54 to 306 degrees through the left side.
    cairo_arc(cr, 0, 0, 0.44, M_PI * 0.3, M_PI * 1.7);
    // The inner edge returns in the opposite direction on a smaller circle shifted right, which
    // hollows out the crescent. The arcs do not meet exactly: the first ends near (0.26, -0.36)
    // and the second starts near (0.29, -0.35). Cairo joins them with a short line, and closing
    // the path does the same at the lower horn.
    cairo_arc_negative(cr, 0.16, -0.02, 0.36, M_PI * 1.62, M_PI * 0.38);
    cairo_close_path(cr);
    body(cr, c);
    ellipse(cr, -0.26, 0.05, 0.05, 0.05);
    ellipse(cr, -0.16, -0.22, 0.04, 0.04);
    setColor(cr, withAlpha(darker(c, 0.25), 0.7));
    cairo_fill(cr);
}

// The balls are stacked from the bottom up, each overlapping the one below. The main colour goes
// to the scarf alone, which is painted after the head so that it lies over the neck.
void drawSnowman(cairo_t* cr, Color c) {
    ellipse(cr, 0, 0.26, 0.25, 0.22);
    body(cr, kWhite);
    ellipse(cr, 0, -0.06, 0.19, 0.17);
    body(cr, kWhite);
    ellipse(cr, 0, -0.3, 0.14, 0.13);
    body(cr, kWhite);
    cairo_move_to(cr, -0.16, -0.16);
    cairo_curve_to(cr, -0.05, -0.1, 0.05, -0.1, 0.16, -0.16);
    cairo_line_to(cr, 0.2, 0.0);
    cairo_line_to(cr, 0.1, -0.08);
    cairo_curve_to(cr, 0.05, -0.06, -0.05, -0.06, -0.16, -0.1);
    cairo_close_path(cr);
    body(cr, c, 0.012);
    // Crown and brim overlap between y = -0.42 and -0.4. They merge into one solid hat only under
    // the winding rule; even-odd would leave a slit there.
    cairo_rectangle(cr, -0.12, -0.5, 0.24, 0.1);
    cairo_rectangle(cr, -0.18, -0.42, 0.36, 0.04);
    body(cr, kDark, 0.01);
    cairo_move_to(cr, 0, -0.29);
    cairo_line_to(cr, 0.14, -0.27);
    cairo_line_to(cr, 0, -0.25);
    cairo_close_path(cr);
    body(cr, rgb(0xF07A1A), 0.01);
    for (double x : {-0.05, 0.05}) {
        ellipse(cr, x, -0.34, 0.02, 0.02);
        setColor(cr, kDark);
        cairo_fill(cr);
    }
    for (double y : {0.0, 0.16, 0.3}) {
        ellipse(cr, 0, y, 0.025, 0.025);
        setColor(cr, kDark);
        cairo_fill(cr);
    }
}

// The parts overlap by 0.02 along the axis, so no gaps show: the handle ends at 0.14 and the head
// starts at 0.12, and the rim starts at 0.32 where the head ends at 0.34.
void drawFlashlight(cairo_t* cr, Color c) {
    roundRect(cr, -0.44, -0.09, 0.58, 0.18, 0.05);
    body(cr, c);
    cairo_move_to(cr, 0.12, -0.1);
    cairo_line_to(cr, 0.34, -0.19);
    cairo_line_to(cr, 0.34, 0.19);
    cairo_line_to(cr, 0.12, 0.1);
    cairo_close_path(cr);
    body(cr, c);
    roundRect(cr, 0.32, -0.2, 0.08, 0.4, 0.02);
    body(cr, kSteel, 0.012);
    ellipse(cr, 0.41, 0, 0.03, 0.17);
    body(cr, rgb(0xFFF0A0), 0.01);
    roundRect(cr, -0.2, -0.13, 0.1, 0.05, 0.02);
    body(cr, kDark, 0.01);
}

void drawCamera(cairo_t* cr, Color c) {
    // The hump is painted before the case, which starts at y = -0.24 and covers its lowest 0.02.
    roundRect(cr, -0.18, -0.32, 0.24, 0.1, 0.03);
    body(cr, kDark, 0.012);
    roundRect(cr, -0.44, -0.24, 0.88, 0.56, 0.08);
    body(cr, c);
    ellipse(cr, 0.02, 0.05, 0.22, 0.22);
    body(cr, kDark);
    ellipse(cr, 0.02, 0.05, 0.13, 0.13);
    body(cr, rgb(0x3A5A8A), 0.012);
    shine(cr, -0.03, 0.0, 0.04, 0.03);
    roundRect(cr, 0.26, -0.2, 0.12, 0.07, 0.02);
    body(cr, kWhite, 0.01);
}

void drawHeadphones(cairo_t* cr, Color c) {
    // The headband is stroked twice along the same arc; the 0.09 line below the 0.05 one leaves a
    // darker edge of 0.02 on each side.
    cairo_arc(cr, 0, 0.05, 0.36, M_PI, 2 * M_PI);
    stroke(cr, darker(c, 0.3), 0.09);
    cairo_arc(cr, 0, 0.05, 0.36, M_PI, 2 * M_PI);
    stroke(cr, c, 0.05);
    for (double s : {-1.0, 1.0}) {
        roundRect(cr, s * 0.36 - 0.11, 0.0, 0.22, 0.36, 0.08);
        body(cr, c);
        // Places the pad on the inner side of each cup. The offset differs because x is the left
        // edge: the right pad spans 0.25 to 0.31 and the left one -0.31 to -0.25.
        roundRect(cr, s * 0.36 - (s > 0 ? 0.11 : -0.05), 0.04, 0.06, 0.28, 0.03);
        body(cr, kDark, 0.01);
    }
}

void drawFlag(cairo_t* cr, Color c) {
    roundRect(cr, -0.36, -0.46, 0.05, 0.92, 0.02);
    body(cr, kWood, 0.012);
    ellipse(cr, -0.335, -0.46, 0.05, 0.05);
    body(cr, kGold, 0.01);
    cairo_move_to(cr, -0.31, -0.4);
    cairo_curve_to(cr, -0.1, -0.48, 0.1, -0.3, 0.44, -0.38);
    cairo_line_to(cr, 0.44, 0.0);
    // The lower edge is the upper one moved down by 0.38 and traced backwards, and the stripe
    // below is the same curve moved by 0.19, half of that. Change the wave in all three places or
    // the stripe no longer follows the cloth.
    cairo_curve_to(cr, 0.1, 0.08, -0.1, -0.1, -0.31, -0.02);
    cairo_close_path(cr);
    body(cr, c);
    cairo_move_to(cr, -0.31, -0.21);
    cairo_curve_to(cr, -0.1, -0.29, 0.1, -0.11, 0.44, -0.19);
    stroke(cr, kWhite, 0.06);
}

void drawAirplane(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.06, -0.06);
    cairo_line_to(cr, 0.14, -0.42);
    cairo_line_to(cr, 0.22, -0.42);
    cairo_line_to(cr, 0.12, -0.06);
    cairo_close_path(cr);
    cairo_move_to(cr, -0.06, 0.06);
    cairo_line_to(cr, 0.14, 0.42);
    cairo_line_to(cr, 0.22, 0.42);
    cairo_line_to(cr, 0.12, 0.06);
    cairo_close_path(cr);
    // Both wings are subpaths of one shape. Their roots at y = -0.06 and 0.06 lie inside the
    // fuselage, which spans -0.07 to 0.07 and is painted later to cover them.
    body(cr, darker(c, 0.15));
    cairo_move_to(cr, -0.34, -0.02);
    cairo_line_to(cr, -0.44, -0.18);
    cairo_line_to(cr, -0.38, -0.18);
    cairo_line_to(cr, -0.26, -0.04);
    cairo_close_path(cr);
    body(cr, darker(c, 0.15));
    roundRect(cr, -0.46, -0.07, 0.92, 0.14, 0.07);
    body(cr, c);
    for (double x = -0.2; x < 0.3; x += 0.1) {
        ellipse(cr, x, -0.01, 0.022, 0.022);
        setColor(cr, rgb(0x3A5A8A));
        cairo_fill(cr);
    }
}

void drawTShirt(cairo_t* cr, Color c) {
    // The outline starts at the left of the collar and goes clockwise as seen on screen. The
    // halves are mirror images, so a point moved on one side needs its partner with the opposite x
    // moved too.
    cairo_move_to(cr, -0.12, -0.38);
    cairo_curve_to(cr, -0.06, -0.3, 0.06, -0.3, 0.12, -0.38);
    cairo_line_to(cr, 0.46, -0.22);
    cairo_line_to(cr, 0.36, 0.0);
    cairo_line_to(cr, 0.24, -0.06);
    cairo_line_to(cr, 0.24, 0.42);
    cairo_line_to(cr, -0.24, 0.42);
    cairo_line_to(cr, -0.24, -0.06);
    cairo_line_to(cr, -0.36, 0.0);
    cairo_line_to(cr, -0.46, -0.22);
    cairo_close_path(cr);
    body(cr, c);
    ellipse(cr, 0, 0.06, 0.08, 0.08);
    setColor(cr, withAlpha(lighter(c, 0.5), 0.8));
    cairo_fill(cr);
}

void drawPumpkin(cairo_t* cr, Color c) {
    // The middle lobe is last in the list so that it overlaps the two side ones, and it is
    // slightly lighter and narrower. Comparing with 0.0 is exact here because x comes straight
    // from the literals.
    for (double x : {-0.2, 0.2, 0.0}) {
        ellipse(cr, x, 0.12, x == 0.0 ? 0.2 : 0.24, 0.3);
        body(cr, x == 0.0 ? lighter(c, 0.08) : c);
    }
    cairo_move_to(cr, -0.02, -0.16);
    cairo_curve_to(cr, -0.02, -0.3, 0.04, -0.38, 0.1, -0.42);
    stroke(cr, rgb(0x4A6A2A), 0.07);
}

void drawCactus(cairo_t* cr, Color c) {
    cairo_move_to(cr, -0.22, 0.22);
    cairo_line_to(cr, 0.22, 0.22);
    cairo_line_to(cr, 0.17, 0.48);
    cairo_line_to(cr, -0.17, 0.48);
    cairo_close_path(cr);
    body(cr, rgb(0xC0643A));
    // The column ends at y = 0.24, just below the pot's rim at 0.22, and is painted over the pot.
    roundRect(cr, -0.1, -0.42, 0.2, 0.66, 0.1);
    body(cr, c);
    // Each arm is an open line stroked twice, 0.13 wide in a darker shade and then 0.09 in the
    // main colour, which leaves an edge of 0.02. The round cap of the second stroke reaches 0.045
    // into the column and blends the arm into it.
    cairo_move_to(cr, -0.1, 0.02);
    cairo_line_to(cr, -0.26, 0.02);
    cairo_line_to(cr, -0.26, -0.2);
    stroke(cr, darker(c, 0.35), 0.13);
    cairo_move_to(cr, -0.1, 0.02);
    cairo_line_to(cr, -0.26, 0.02);
    cairo_line_to(cr, -0.26, -0.2);
    stroke(cr, c, 0.09);
    cairo_move_to(cr, 0.1, -0.08);
    cairo_line_to(cr, 0.25, -0.08);
    cairo_line_to(cr, 0.25, -0.28);
    stroke(cr, darker(c, 0.35), 0.13);
    cairo_move_to(cr, 0.1, -0.08);
    cairo_line_to(cr, 0.25, -0.08);
    cairo_line_to(cr, 0.25, -0.28);
    stroke(cr, c, 0.09);
}

}  // namespace content
