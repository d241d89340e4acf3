/*
 * Paints the building blocks of a scene, from skies and hills to furniture and houses, straight
 * onto a cairo context. Later shapes cover earlier ones, so the order of calls, both inside a part
 * and between parts, decides what is in front. Positions are in picture units with y growing
 * downwards, except for leaf, which draws from the origin. Parts that vary take the caller's Rng
 * and advance it, so adding or removing a draw changes whatever is drawn from the same generator
 * afterwards. Between calls nothing is kept here; colour, line width and source stay changed on
 * the context.
 */
#include "tools/content/SceneParts.h"

#include "tools/content/Scenery.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace content {
namespace {
// Held as doubles so that dividing an int by W, as ridge does, gives a fraction and not a
// truncated integer.
constexpr double W = kPictureWidth;
constexpr double H = kPictureHeight;
}  // namespace

// The gradient's ends are the rectangle's own top and bottom edges, so the full range from top to
// bottom colour shows whatever the height.
void fillRect(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom) {
    cairo_rectangle(cr, x, y, w, h);
    vertical(cr, y, y + h, top, bottom);
}

// Call it with no path pending: cairo_arc joins on to a current point with a line, and the fill
// would take in the older shapes too.
void glow(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The outer stop keeps the colour and drops only the alpha, so the light thins out without
    // shifting towards another colour and meets the background without an edge.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases just the one from the
    // create call; leaving it out would leak a pattern per glow.
    cairo_pattern_destroy(p);
}

void sun(cairo_t* cr, double x, double y, double r, Color c) {
    // The halo comes first so that the disc covers its bright centre. It reaches four radii out: a
    // sun of radius 50 lights a circle of radius 200.
    glow(cr, x, y, r * 4, withAlpha(lighter(c, 0.3), 0.45));
    ellipse(cr, x, y, r, r);
    setColor(cr, lighter(c, 0.5));
    cairo_fill(cr);
}

// s scales the whole cloud. Centres stray up to 1.2 s sideways and puffs are up to 0.8 s in
// radius, so a cloud of size 90 can reach 180 to either side of x.
void cloud(cairo_t* cr, Rng& rng, double x, double y, double s, Color c) {
    for (int i = 0; i < 6; ++i) {
        const double dx = rng.range(-1.2, 1.2) * s, dy = rng.range(-0.3, 0.2) * s;
        const double r = rng.range(0.45, 0.8) * s;
        ellipse(cr, x + dx, y + dy, r, r * 0.75);
    }
    // The puffs are gathered into one path and shaded together, so light top and dark underside
    // belong to the cloud as a whole and not to each puff.
    vertical(cr, y - s, y + s * 0.6, lighter(c, 0.6), darker(c, 0.12));
}

void clouds(cairo_t* cr, Rng& rng, int n, double y0, double y1, Color c) {
    for (int i = 0; i < n; ++i)
        cloud(cr, rng, rng.range(0, W), rng.range(y0, y1), rng.range(40, 90), c);
}

// A rolling ridge from baseY down to the bottom of the picture.
void ridge(cairo_t* cr, Rng& rng, double baseY, double amp, Color top, Color bottom) {
    // f1 and f2 count half waves across the picture: f1 = 2 is one full swell, with f2 = 6 laying
    // three smaller ones over it. The phases keep two ridges from lining up.
    const double f1 = rng.range(1.5, 3.5), f2 = rng.range(5, 9), p1 = rng.range(0, 6.3),
                 p2 = rng.range(0, 6.3);
    cairo_move_to(cr, 0, H);
    // The step has to divide the picture width; otherwise the last point falls short of the right
    // edge and the ridge slopes from there into the bottom corner.
    for (int x = 0; x <= W; x += 16) {
        const double t = x / W;
        cairo_line_to(cr, x,
                      baseY - amp * (0.7 * std::sin(t * f1 * M_PI + p1) +
                                     0.3 * std::sin(t * f2 * M_PI + p2)));
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    // The two sine weights add up to 1, so the line stays within amp of baseY and baseY - amp is
    // the highest point it can reach. The gradient starts there.
    vertical(cr, baseY - amp, H, top, bottom);
}

// h is a nominal height. The trunk ends at 0.7 h, while leaf blobs centred around 0.72 h can rise
// to about 1.1 h and spread 0.46 h to each side, so leave that much room.
void tree(cairo_t* cr, Rng& rng, double x, double baseY, double h, Color trunk, Color leaves) {
    cairo_move_to(cr, x - h * 0.05, baseY);
    cairo_curve_to(cr, x - h * 0.03, baseY - h * 0.4, x - h * 0.03, baseY - h * 0.6, x,
                   baseY - h * 0.7);
    cairo_curve_to(cr, x + h * 0.03, baseY - h * 0.6, x + h * 0.03, baseY - h * 0.4, x + h * 0.05,
                   baseY);
    cairo_close_path(cr);
    body(cr, trunk, 3);
    // The blobs follow the trunk to hide its tip. Each is painted on its own with a slightly
    // different hue, which keeps the crown from merging into one flat shape.
    for (int i = 0; i < 9; ++i) {
        const double a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.22) * h;
        const double r = rng.range(0.14, 0.24) * h;
        ellipse(cr, x + std::cos(a) * d, baseY - h * 0.72 + std::sin(a) * d * 0.8, r, r * 0.85);
        body(cr, shiftHue(leaves, rng.range(-10, 10)), 2.5);
    }
}

void pine(cairo_t* cr, double x, double baseY, double h, Color c, bool snow) {
    cairo_rectangle(cr, x - h * 0.04, baseY - h * 0.15, h * 0.08, h * 0.15);
    body(cr, rgb(0x5A3A22), 2);
    // Tiers run from the tip down, each wider and overlapping the one above. With h = 100 they
    // span heights 100 to 45, 78 to 27 and 56 to 9 above the base, so only the lowest 9 units of
    // the trunk stay visible.
    for (int i = 0; i < 3; ++i) {
        const double top = baseY - h * (1.0 - i * 0.22), bot = baseY - h * (0.45 - i * 0.18);
        const double half = h * (0.22 + i * 0.07);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bot);
        cairo_line_to(cr, x - half, bot);
        cairo_close_path(cr);
        body(cr, c, 2.5);
        if (snow) {
            cairo_move_to(cr, x, top);
            // Width and height both use 0.45, which puts this corner exactly on the tier's sloping
            // edge. Changing one factor alone would lift the snow off the tree or pull it inside.
            cairo_line_to(cr, x + half * 0.45, top + (bot - top) * 0.45);
            cairo_curve_to(cr, x, top + (bot - top) * 0.6, x, top + (bot - top) * 0.35,
                           x - half * 0.45, top + (bot - top) * 0.45);
            cairo_close_path(cr);
            setColor(cr, rgb(0xF4F8FF));
            cairo_fill(cr);
        }
    }
}

// The trailing underscore keeps the parameter from hiding the function vertical, which is called
// in both branches.
void planks(cairo_t* cr, Rng& rng, double y0, double y1, Color wood, bool vertical_) {
    const double step = vertical_ ? 96 : 44;
    if (vertical_) {
        for (double x = 0; x < W; x += step) {
            cairo_rectangle(cr, x, y0, step, y1 - y0);
            vertical(cr, y0, y1, shiftHue(lighter(wood, rng.range(0, 0.15)), rng.range(-6, 6)),
                     darker(wood, rng.range(0.1, 0.25)));
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
            setColor(cr, darker(wood, 0.5));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        return;
    }
    // Floor boards in gentle perspective: rows get taller towards the viewer.
    double y = y0, h = 20;
    // A row is drawn whole once it starts above y1, so the last may run past it. For a floor 60
    // high the rows are 20, 23.6 and about 27.8, ending some 11 below y1; anything underneath has
    // to be painted later.
    while (y < y1) {
        cairo_rectangle(cr, 0, y, W, h);
        vertical(cr, y, y + h, lighter(wood, rng.range(0, 0.18)), darker(wood, 0.15));
        setColor(cr, darker(wood, 0.55));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        // Joints start at a random offset in each row and are spaced anew each time, so they do
        // not line up from row to row. They share one stroke with the row's upper edge.
        for (double x = rng.range(0, 300); x < W; x += rng.range(250, 500)) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + h);
        }
        cairo_stroke(cr);
        y += h;
        h *= 1.18;
    }
}

void window(cairo_t* cr, double x, double y, double w, double h, Color skyTop, Color skyBottom,
            Color frame, bool round) {
    // The clip keeps sky, cloud and hill inside the pane. It must be undone before the frame is
    // drawn, because the 14 wide stroke straddles the outline and would lose its outer half.
    cairo_save(cr);
    if (round) {
        ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
    } else {
        roundRect(cr, x, y, w, h, 8);
    }
    cairo_clip(cr);
    fillRect(cr, x, y, w, h, skyTop, skyBottom);
    setColor(cr, withAlpha(lighter(skyBottom, 0.5), 0.5));
    ellipse(cr, x + w * 0.3, y + h * 0.35, w * 0.22, h * 0.08);
    cairo_fill(cr);
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.6, x + w * 0.6, y + h * 0.9, x + w, y + h * 0.7);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, withAlpha(darker(skyBottom, 0.5), 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    setColor(cr, frame);
    cairo_set_line_width(cr, 14);
    // The outline is built a second time because cairo_clip consumed the first path. The bars join
    // it in one path, so frame and cross are painted by a single stroke.
    if (round) {
        ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
    } else {
        roundRect(cr, x, y, w, h, 8);
    }
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
}

// y is the top face of the board, the level at which things stand on it. The shadow starts 18
// lower, so the 20 thick board hides its upper edge and 16 units show beneath.
void shelf(cairo_t* cr, double x, double y, double w, Color wood) {
    cairo_rectangle(cr, x + 8, y + 18, w - 16, 18);
    setColor(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, 20);
    body(cr, wood, 2);
    // The offsets differ because bx is the left side of a 20 wide bracket: x + 30 and x + w - 50
    // both leave 30 units to the nearer end.
    for (double bx : {x + 30, x + w - 50}) {
        cairo_move_to(cr, bx, y + 20);
        cairo_line_to(cr, bx + 20, y + 20);
        cairo_line_to(cr, bx + 20, y + 60);
        cairo_close_path(cr);
        body(cr, darker(wood, 0.2), 2);
    }
}

// Kinds 0 to 3 choose a pattern and any other value gives the pegboard. No numbers are drawn from
// rng, so the wall leaves the generator where it was.
void wallPattern(cairo_t* cr, Rng& rng, double y1, Color base, int kind) {
    fillRect(cr, 0, 0, W, y1, lighter(base, 0.1), darker(base, 0.12));
    const Color line = withAlpha(darker(base, 0.25), 0.5);
    // Tiles and bricks stroke with this colour; the other kinds set their own before filling. Each
    // kind gathers its marks in one path, so translucent lines do not darken where they cross.
    setColor(cr, line);
    if (kind == 0) {  // stripes
        for (double x = 0; x < W; x += 64) {
            cairo_rectangle(cr, x, 0, 22, y1);
        }
        setColor(cr, withAlpha(lighter(base, 0.2), 0.35));
        cairo_fill(cr);
    } else if (kind == 1) {  // tiles
        cairo_set_line_width(cr, 3);
        for (double x = 0; x < W; x += 72) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, y1);
        }
        for (double y = 0; y < y1; y += 72) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        cairo_stroke(cr);
    } else if (kind == 2) {  // dots and little stars
        // Every second row is shifted by 45, half the spacing: y = 40 gives int(0.44) = 0 and
        // starts at x = 20, y = 130 gives 1 and starts at 65.
        for (double y = 40; y < y1; y += 90)
            for (double x = (int(y / 90) % 2) * 45 + 20; x < W; x += 90) {
                ellipse(cr, x, y, 7, 7);
            }
        setColor(cr, withAlpha(lighter(base, 0.45), 0.6));
        cairo_fill(cr);
    } else if (kind == 3) {  // bricks
        cairo_set_line_width(cr, 4);
        // row is a double because it shares the declaration with y, hence the cast before the
        // remainder. Upright joints are not cut at y1: with y1 = 500 the last row starts at 480
        // and reaches 528, so the floor has to be painted after the wall.
        for (double y = 0, row = 0; y < y1; y += 48, ++row) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
            for (double x = (int(row) % 2) * 60; x < W; x += 120) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 48);
            }
        }
        cairo_stroke(cr);
    } else {  // pegboard
        for (double y = 30; y < y1; y += 40)
            for (double x = 20; x < W; x += 40) ellipse(cr, x, y, 4, 4);
        setColor(cr, withAlpha(darker(base, 0.5), 0.6));
        cairo_fill(cr);
    }
    (void)rng;
}

// y is the line where wall meets floor. The board overlaps it by 4 to hide the seam, and its
// shadow falls on the 30 units below, so both surfaces must already be painted.
void baseboard(cairo_t* cr, double y, Color c) {
    fillRect(cr, 0, y - 26, W, 30, lighter(c, 0.2), darker(c, 0.2));
    fillRect(cr, 0, y + 4, W, 30, {0, 0, 0, 0.25}, {0, 0, 0, 0});
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    ellipse(cr, cx, cy, rx, ry);
    body(cr, c, 6);
    ellipse(cr, cx, cy, rx * 0.8, ry * 0.75);
    setColor(cr, withAlpha(lighter(shiftHue(c, 40), 0.3), 0.8));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, rx * 0.5, ry * 0.45);
    setColor(cr, withAlpha(darker(c, 0.2), 0.9));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// y is near the table top and the height is fixed: legs and shadow meet the floor at y + 260. To
// stand a table on a floor line, pass that line minus 260.
void table(cairo_t* cr, double x, double y, double w, Color wood) {
    contactShadow(cr, x + w / 2, y + 260, w * 0.55, 30, 0.35);
    for (double lx : {x + 30, x + w - 60}) {
        cairo_rectangle(cr, lx, y + 20, 30, 240);
        body(cr, darker(wood, 0.15), 2);
    }
    // Painted after the legs, because it reaches down to y + 26 and so covers their upper ends,
    // which start at y + 20.
    roundRect(cr, x - 20, y - 10, w + 40, 36, 6);
    body(cr, wood, 3);
}

void cabinet(cairo_t* cr, double x, double y, double w, double h, Color c) {
    roundRect(cr, x, y, w, h, 6);
    body(cr, c, 3);
    // At least one door, which also keeps the division below from dividing by zero in cabinets
    // narrower than 160. A width of 500 gives three doors of about 167.
    const int doors = std::max(1, int(w / 160));
    const double dw = w / doors;
    for (int i = 0; i < doors; ++i) {
        roundRect(cr, x + i * dw + 12, y + 12, dw - 24, h - 24, 6);
        body(cr, lighter(c, 0.08), 2);
        // Even doors have the knob near their right edge and odd ones near their left, so doors 0
        // and 1 open from the middle like a pair.
        ellipse(cr, x + i * dw + (i % 2 ? 28 : dw - 28), y + h / 2, 8, 8);
        body(cr, rgb(0xE8B923), 1.5);
    }
}

void bookshelf(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Color wood) {
    roundRect(cr, x, y, w, h, 4);
    body(cr, darker(wood, 0.2), 4);
    // Rows are at least 170 high and share the height evenly: h = 400 gives two of 200. Below 170
    // there are none, and only the outer case is painted.
    const int rows = int(h / 170);
    const double rh = h / rows;
    for (int r = 0; r < rows; ++r) {
        const double top = y + r * rh + 14, bottom = y + (r + 1) * rh - 8;
        cairo_rectangle(cr, x + 14, top, w - 28, bottom - top);
        setColor(cr, darker(wood, 0.55));
        cairo_fill(cr);
        double bx = x + 18;
        // A book may start up to 40 units before the right edge; as books are at most 34 wide, an
        // upright one stays within the case.
        while (bx < x + w - 40) {
            const double bw = rng.range(16, 34), bh = (bottom - top) * rng.range(0.62, 0.95);
            const Color bc = hsv(rng.range(0, 360), rng.range(0.35, 0.7), rng.range(0.4, 0.8));
            if (rng.chance(0.1)) {  // a leaning book
                cairo_save(cr);
                cairo_translate(cr, bx, bottom);
                // With y down a positive angle turns clockwise about the lower left corner, so the
                // top leans right by about a quarter of the book's height. The extra 30 added to
                // bx makes room for it.
                cairo_rotate(cr, 0.25);
                cairo_rectangle(cr, 0, -bh, bw, bh);
                body(cr, bc, 1.5);
                cairo_restore(cr);
                bx += bw + 30;
                continue;
            }
            cairo_rectangle(cr, bx, bottom - bh, bw, bh);
            body(cr, bc, 1.5);
            cairo_rectangle(cr, bx + 3, bottom - bh * 0.8, bw - 6, 5);
            setColor(cr, withAlpha(rgb(0xE8B923), 0.8));
            cairo_fill(cr);
            bx += bw + 1;
        }
        // The board follows the books because a leaning one dips up to about 8 units below the
        // row's bottom, which these 14 units cover.
        cairo_rectangle(cr, x + 6, bottom, w - 12, 14);
        body(cr, wood, 2);
    }
}

void house(cairo_t* cr, Rng& rng, double x, double baseY, double w, double h, Color wall,
           Color roof, bool lit) {
    cairo_rectangle(cr, x, baseY - h, w, h);
    body(cr, wall, 3);
    cairo_move_to(cr, x - 24, baseY - h);
    cairo_line_to(cr, x + w / 2, baseY - h - w * 0.45);
    cairo_line_to(cr, x + w + 24, baseY - h);
    cairo_close_path(cr);
    body(cr, roof, 3);
    // Snow on the roof.
    cairo_move_to(cr, x - 24, baseY - h);
    cairo_line_to(cr, x + w / 2, baseY - h - w * 0.45);
    cairo_line_to(cr, x + w + 24, baseY - h);
    // The snow follows both roof slopes, but its lower edge bows upwards by about 12 units at
    // most, leaving a thin strip of roof colour above the eaves.
    cairo_curve_to(cr, x + w * 0.7, baseY - h - 26, x + w * 0.3, baseY - h - 4, x - 24, baseY - h);
    setColor(cr, rgb(0xF5F9FF));
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.7, baseY - h - w * 0.42, w * 0.12, w * 0.25);
    body(cr, darker(wall, 0.3), 2);
    // One window per full 90 units of width, and at least one. A width of 300 gives three, centred
    // at 50, 150 and 250; the 22 below is half a window.
    const int cols = std::max(1, int(w / 90));
    for (int c = 0; c < cols; ++c) {
        const double wx = x + (c + 0.5) * w / cols - 22;
        const double wy = baseY - h * 0.75;
        // The chance is evaluated only when lit is true, so an unlit house draws no random
        // numbers. Switching lit therefore changes what later parts get from the same generator.
        const Color glass = lit && rng.chance(0.8) ? rgb(0xFFD36B) : rgb(0x3B4A66);
        if (lit) glow(cr, wx + 22, wy + 28, 70, withAlpha(rgb(0xFFC24A), 0.25));
        roundRect(cr, wx, wy, 44, 56, 4);
        body(cr, glass, 4);
    }
    // The door comes last and is 90 high. In a house lower than about 195 it reaches the window
    // row and covers part of a window in the middle.
    roundRect(cr, x + w / 2 - 26, baseY - 90, 52, 90, 6);
    body(cr, darker(roof, 0.1), 3);
}

void stall(cairo_t* cr, double x, double baseY, double w, Color awning, Color wood) {
    cairo_rectangle(cr, x + 10, baseY - 330, 16, 330);
    cairo_rectangle(cr, x + w - 26, baseY - 330, 16, 330);
    body(cr, wood, 2);
    cairo_rectangle(cr, x, baseY - 150, w, 150);
    body(cr, darker(wood, 0.1), 3);
    // The seams are collected as separate lines and stroked once, after the counter front that
    // would otherwise cover them.
    for (double px = x; px < x + w; px += 40) {
        cairo_move_to(cr, px, baseY - 150);
        cairo_line_to(cr, px, baseY);
    }
    setColor(cr, darker(wood, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const int stripes = int(w / 50);
    for (int i = 0; i < stripes; ++i) {
        // The awning overhangs the stall by 20 at each end, so w + 40 is shared out: a width of
        // 400 gives eight stripes of 55. Below a width of 50 there are no stripes and the stall
        // has no awning.
        const double sx = x - 20 + i * (w + 40) / stripes, sw = (w + 40) / stripes;
        cairo_move_to(cr, sx, baseY - 380);
        cairo_line_to(cr, sx + sw, baseY - 380);
        cairo_line_to(cr, sx + sw, baseY - 320);
        cairo_curve_to(cr, sx + sw * 0.7, baseY - 300, sx + sw * 0.3, baseY - 300, sx, baseY - 320);
        cairo_close_path(cr);
        body(cr, i % 2 ? rgb(0xF6F1E4) : awning, 2);
    }
}

// The leaf grows from the origin along the positive x axis and is about 0.4 of its length across.
// Callers move and turn the context first to place the stem.
void leaf(cairo_t* cr, double len, Color c) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.7, -len * 0.25, len, 0);
    cairo_curve_to(cr, len * 0.7, len * 0.25, len * 0.3, len * 0.3, 0, 0);
    // Line widths scale with the leaf but stop at 1, so small leaves do not lose their lines.
    body(cr, c, std::max(1.0, len * 0.03));
    setColor(cr, withAlpha(darker(c, 0.4), 0.7));
    cairo_set_line_width(cr, std::max(1.0, len * 0.025));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.9, 0);
    cairo_stroke(cr);
}

// Hues are in degrees: 10 to 45 for autumn, 85 to 135 otherwise. dim lowers the brightness by a
// tenth and has no effect in autumn. Both branches make three draws, so the choice of season
// leaves the generator equally far along.
Color greenFor(bool dim, Rng& rng, bool autumn) {
    if (autumn) return hsv(rng.range(10, 45), rng.range(0.6, 0.85), rng.range(0.6, 0.9));
    return hsv(rng.range(85, 135), rng.range(0.5, 0.75), rng.range(0.4, 0.7) * (dim ? 0.9 : 1));
}

}  // namespace content
