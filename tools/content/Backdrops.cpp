// The backgrounds of the twenty settings, each with the surfaces and hooks that the
// generator lays things on. Mirrored variants are painted through a flipped
// transform, so their stage is flipped too.
#include <cmath>
#include <initializer_list>

#include "tools/content/SceneParts.h"
#include "tools/content/Scenery.h"

namespace content {
namespace {

// Paints a setting's background with cairo and records, in the same coordinates, where items may
// stand or hang. drawBackground builds one Paint holding the context, random source, variant, sky
// colours and Stage, then runs the painter whose id matches the theme. Painters work from back to
// front, so later shapes cover earlier ones, and they record surfaces and hooks beside the art
// these belong to. Random draws share one seeded sequence, so adding or removing a draw shifts the
// later ones. Mirroring happens outside the painters, which use unflipped coordinates throughout.
constexpr double W = kPictureWidth;
constexpr double H = kPictureHeight;

Color kGoldTrim() {
    return rgb(0xE8B923);
}

// State for one drawBackground call, handed to the painter by reference. rng and stage refer to
// that function's locals, so a Paint must not outlive the call. late stands for evening light and
// night for night light; both come from the same field, so at most one of them is true.
struct Paint {
    cairo_t* cr;
    Rng& rng;
    const Variant& v;
    Stage& stage;
    Color skyTop, skyBottom;
    bool late, night;

    // Records a level edge to stand things on: y and depth are each stored twice, so the band has
    // no height and a single depth. The numbers are separate from those that draw the furniture,
    // so both have to be changed together.
    void ledge(double x0, double x1, double y, double depth, bool wall) {
        stage.surfaces.push_back({x0, x1, y, y, depth, depth, wall});
    }
    // Records a floor band that stops 20 units short of either side of the picture. d0 belongs to
    // y0 and d1 to y1; callers give the lower edge, nearer the viewer, the larger depth.
    void ground(double y0, double y1, double d0, double d1, bool wall = false) {
        stage.surfaces.push_back({20, W - 20, y0, y1, d0, d1, wall});
    }
    // A peg on the wall: a small dark knob the item's cord loops over.
    void peg(double x, double y, double depth) {
        ellipse(cr, x, y, 7, 7);
        body(cr, rgb(0x5A4030), 2);
        // The hook point lies 4 units below the knob's centre, still inside its radius of 7, so
        // the cord meets the knob.
        stage.hooks.push_back({x, y + 4, depth});
    }
    // Rain or snow seen through a window.
    void windowWeather(double x, double y, double w, double h) {
        // Clear and foggy variants draw nothing and take no random numbers here, while rain and
        // snow do, so the weather also changes later random details for the same seed.
        if (v.weather != Weather::Rain && v.weather != Weather::Snow) return;
        cairo_save(cr);
        // The clip keeps streaks and flakes inside the pane; without it, those crossing an edge
        // would be painted over the wall. The restore at the end lifts it again.
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        if (v.weather == Weather::Rain) {
            setColor(cr, {0.9, 0.93, 1, 0.5});
            cairo_set_line_width(cr, 2);
            for (int i = 0; i < 40; ++i) {
                // A streak runs 8 to the left and 30 down, so starts reach up to 40 past the right
                // edge and 20 above the top; otherwise fewer streaks would cross those edges.
                const double px = rng.range(x, x + w + 40), py = rng.range(y - 20, y + h);
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px - 8, py + 30);
            }
            cairo_stroke(cr);
        } else {
            // The flakes gather in one path that is filled once, so overlapping ones do not become
            // more opaque.
            for (int i = 0; i < 40; ++i)
                ellipse(cr, rng.range(x, x + w), rng.range(y, y + h), 3, 3);
            setColor(cr, {1, 1, 1, 0.9});
            cairo_fill(cr);
            cairo_rectangle(cr, x, y + h - 24, w, 24);
            setColor(cr, rgb(0xF4F8FF));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // Draws the window first, then at night six stars in its upper half, then the weather, so rain
    // or snow falls in front of the stars.
    void glassWindow(double x, double y, double w, double h, Color frame, bool round = false) {
        window(cr, x, y, w, h, skyTop, skyBottom, frame, round);
        if (night) {
            for (int i = 0; i < 6; ++i)
                ellipse(cr, rng.range(x + 10, x + w - 10), rng.range(y + 10, y + h * 0.5), 2, 2);
            setColor(cr, {1, 1, 0.9, 0.9});
            cairo_fill(cr);
        }
        windowWeather(x, y, w, h);
    }
    // Covers the whole picture, so it has to run before a painter's other drawing. Night shows
    // stars and a moon whatever the weather; at other times a sun appears only when the weather is
    // clear. In the evening it sits at horizon - 40 and is larger, otherwise at H * 0.12.
    void skyAndSun(double horizon) {
        fillRect(cr, 0, 0, W, H, skyTop, skyBottom);
        if (night) {
            // Each star is filled on its own because its opacity is random too.
            for (int i = 0; i < 140; ++i) {
                ellipse(cr, rng.range(0, W), rng.range(0, horizon), 1.8, 1.8);
                setColor(cr, {1, 1, 1, rng.range(0.4, 0.9)});
                cairo_fill(cr);
            }
            glow(cr, W * 0.78, H * 0.13, 90, {1, 1, 0.9, 0.5});
            ellipse(cr, W * 0.78, H * 0.13, 40, 40);
            setColor(cr, rgb(0xF4F1DC));
            cairo_fill(cr);
        } else if (v.weather == Weather::Clear) {
            sun(cr, rng.range(W * 0.15, W * 0.85), late ? horizon - 40 : H * 0.12, late ? 70 : 55,
                late ? rgb(0xFF8A3A) : rgb(0xFFE27A));
        }
        // The first matching test wins, so a rainy evening gets grey clouds and not peach ones,
        // and a rainy night is grey as well. Any weather but clear raises the cloud count from 6
        // to 14.
        const Color cl = v.weather == Weather::Rain ? rgb(0x8A939E)
                         : late                     ? rgb(0xF2B8A0)
                         : night                    ? rgb(0x3A4366)
                                                    : rgb(0xFFFFFF);
        clouds(cr, rng, v.weather == Weather::Clear ? 6 : 14, H * 0.03, horizon * 0.6, cl);
    }
    // Foliage and grass colours pass through here so that autumn shifts their hue by -55; in other
    // variants the summer colour comes back unchanged.
    Color green(Color summer) const { return v.autumn ? shiftHue(summer, -55) : summer; }
    // Snow lying on the ground in the snowy variants of outdoor settings.
    void snowCover(double y) {
        if (v.weather != Weather::Snow) return;
        ridge(cr, rng, y, 10, withAlpha(rgb(0xFFFFFF), 0.85), withAlpha(rgb(0xDCE6F2), 0.8));
    }
};

// Draws two posts with a sagging cord between them and adds hooks along the cord. The posts end at
// H * 0.78 whatever y is, because their height, H * 0.78 - y + 20, makes up for the start at y -
// 20.
void clothesLine(Paint& p, double x0, double x1, double y, double depth) {
    for (double x : {x0, x1}) {
        cairo_rectangle(p.cr, x - 9, y - 20, 18, H * 0.78 - y + 20);
        body(p.cr, rgb(0x7A5A3A), 2);
    }
    cairo_move_to(p.cr, x0, y);
    cairo_curve_to(p.cr, x0 + (x1 - x0) * 0.3, y + 30, x0 + (x1 - x0) * 0.7, y + 30, x1, y);
    setColor(p.cr, rgb(0xE8E0D0));
    cairo_set_line_width(p.cr, 4);
    cairo_stroke(p.cr);
    // t takes the values 0.2, 0.4, 0.6 and 0.8. The limit of 0.85 lies away from both 0.8 and 1.0,
    // so rounding in the repeated sum cannot change the number of hooks.
    for (double t = 0.2; t < 0.85; t += 0.2) {
        const double x = x0 + (x1 - x0) * t;
        // The value is symmetric about the middle: t = 0.2 and 0.8 give 19.2, t = 0.4 and 0.6 give
        // 28.8.
        const double sag = 30 * 3 * t * (1 - t) * 4 / 3;  // close to the curve's height there
        p.stage.hooks.push_back({x, y + sag + 2, depth});
    }
}

// The wall and what hangs on it come first, then the floor, then the base units, which end on the
// floor line. Items can hang from the rail, stand on the shelf or the worktop, or lie on the floor
// from 40 units below the wall.
void kitchen(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.7;
    wallPattern(cr, p.rng, floorY, p.late ? rgb(0xC8B488) : rgb(0xEDE3C8), 1);
    p.glassWindow(790, 90, 420, 300, rgb(0xF4F1EA));
    cabinet(cr, 80, 30, 580, 220, rgb(0x7FA8B8));
    cabinet(cr, 1350, 30, 620, 220, rgb(0x7FA8B8));
    cairo_rectangle(cr, 110, 266, 520, 10);
    body(cr, rgb(0x9AA5B0), 2);
    // Five pegs, at 170, 280, 390, 500 and 610, on the lower edge of the rail, which runs from 110
    // to 630.
    for (double x = 170; x < 620; x += 110) p.peg(x, 276, 0.75);
    shelf(cr, 1370, 430, 580, rgb(0xA87A4A));
    p.ledge(1385, 1935, 432, 0.72, true);
    fillRect(cr, 0, floorY, W, H - floorY, rgb(0xB8A07A), rgb(0x8A7252));
    setColor(cr, withAlpha(rgb(0x6A5A42), 0.6));
    // Checkerboard: r counts the rows, and odd rows start at 60 in place of 0, half of the 120
    // step. Only the darker squares join the path, which is filled once after both loops.
    for (double y = floorY, r = 0; y < H; y += 60, ++r)
        for (double x = (int(r) % 2) * 60; x < W; x += 120) cairo_rectangle(cr, x, y, 60, 60);
    cairo_fill(cr);
    cabinet(cr, 0, floorY - 250, W, 250, rgb(0x6A8F9E));
    fillRect(cr, -10, floorY - 280, W + 20, 36, rgb(0xE8E0D0), rgb(0xB8B0A0));
    // Lies 4 units below the top of the worktop, which starts at floorY - 280 and is 36 high.
    p.ledge(30, W - 30, floorY - 276, 0.85, true);
    p.ground(floorY + 40, H - 20, 0.95, 1.1);
}

void garden(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.45;
    p.skyAndSun(horizon);
    ridge(cr, p.rng, horizon - 40, 60, p.late ? rgb(0x7A8A9A) : rgb(0xA8C8B0), rgb(0x8FB8A0));
    for (int i = 0; i < 4; ++i)
        tree(cr, p.rng, p.rng.range(0, W), horizon + 30, p.rng.range(260, 360), rgb(0x6A4A2A),
             p.green(rgb(0x5E9E3A)));
    ridge(cr, p.rng, horizon + 60, 20, p.green(rgb(0x8CCB5A)), p.green(rgb(0x4E8E34)));
    // Pickets are 40 wide and come every 70 units, leaving gaps of 30. The two rails are painted
    // afterwards and run across them.
    for (double x = 0; x < W; x += 70) {
        cairo_move_to(cr, x + 10, horizon + 110);
        cairo_line_to(cr, x + 10, horizon + 20);
        cairo_line_to(cr, x + 30, horizon);
        cairo_line_to(cr, x + 50, horizon + 20);
        cairo_line_to(cr, x + 50, horizon + 110);
        cairo_close_path(cr);
        body(cr, rgb(0xF4F1EA), 2);
    }
    fillRect(cr, 0, horizon + 40, W, 14, rgb(0xE8E4DA), rgb(0xC8C4BA));
    fillRect(cr, 0, horizon + 80, W, 14, rgb(0xE8E4DA), rgb(0xC8C4BA));
    // The hooks sit 4 units below the top of the upper rail, which covers horizon + 40 to horizon
    // + 54.
    for (double x = 260; x < W - 200; x += 380) p.stage.hooks.push_back({x, horizon + 44, 0.7});
    ridge(cr, p.rng, H * 0.62, 18, p.green(rgb(0x7CC24E)), p.green(rgb(0x3E8A2A)));
    // Has to follow the lawn, which would otherwise be painted over the snow. In other weather the
    // call does nothing.
    p.snowCover(H * 0.63);
    // A potting bench on the right.
    table(cr, W * 0.62, H * 0.66, 560, rgb(0x9A6A3A));
    // Here and in the other painters, a table's ledge lies 10 units above the y passed to table,
    // so the two numbers have to move together.
    p.ledge(W * 0.62, W * 0.62 + 560, H * 0.66 - 10, 0.8, false);
    p.ground(H * 0.6, H - 20, 0.65, 1.05);
}

void beach(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.5;
    p.skyAndSun(horizon);
    fillRect(cr, 0, horizon, W, H * 0.2, p.late ? rgb(0x4A5C9A) : rgb(0x2D8FC8),
             p.late ? rgb(0xC9846A) : rgb(0x7FD0E8));
    setColor(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 40; ++i) {
        const double x = p.rng.range(0, W), y = p.rng.range(horizon + 10, horizon + H * 0.19);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 6, x + 20, y - 6, x + 30, y);
    }
    cairo_stroke(cr);
    ridge(cr, p.rng, H * 0.72, 20, rgb(0xF2DCA8), rgb(0xD9B77A));
    setColor(cr, {1, 1, 1, 0.7});
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, 0, H * 0.7);
    // Traces the foam along the waterline: it swings 8 units either way about H * 0.7, where the
    // sea rectangle ends, and is painted over the sand.
    for (int x = 0; x <= W; x += 32) cairo_line_to(cr, x, H * 0.7 + 8 * std::sin(x * 0.02));
    cairo_stroke(cr);
    for (double px : {W * 0.04, W * 0.88}) {
        cairo_move_to(cr, px, H * 0.95);
        cairo_curve_to(cr, px + 20, H * 0.6, px + 60, H * 0.4, px + 90, H * 0.28);
        cairo_line_to(cr, px + 110, H * 0.3);
        cairo_curve_to(cr, px + 80, H * 0.45, px + 50, H * 0.6, px + 40, H * 0.95);
        cairo_close_path(cr);
        body(cr, rgb(0x8A6238), 3);
        for (int i = 0; i < 7; ++i) {
            // Each leaf starts from the restored transform, so the turns do not add up. The angles
            // step by 30 degrees from -180 to 0, each with 0.1 radian added, which fans seven
            // leaves around the top of the trunk.
            cairo_save(cr);
            cairo_translate(cr, px + 100, H * 0.28);
            cairo_rotate(cr, -M_PI + i * M_PI / 6 + 0.1);
            leaf(cr, 220, rgb(0x3E8E3A));
            cairo_restore(cr);
        }
    }
    // A beach towel and a low wooden jetty step.
    roundRect(cr, W * 0.3, H * 0.84, 420, 120, 10);
    body(cr, rgb(0xE0604A), 3);
    // A beach bar of planks with its counter.
    cairo_rectangle(cr, W * 0.36, H * 0.5, 560, H * 0.24);
    body(cr, rgb(0xB08A5A), 3);
    cairo_save(cr);
    cairo_rectangle(cr, W * 0.36, H * 0.5, 560, H * 0.24);
    // planks takes a range of heights but no width, so the clip confines the boards to the bar. It
    // has to be lifted before the counter is drawn, because the counter rises 18 units above the
    // clipped area and sticks out 20 on either side.
    cairo_clip(cr);
    planks(cr, p.rng, H * 0.5, H * 0.74, rgb(0xB89A6A), true);
    cairo_restore(cr);
    cairo_rectangle(cr, W * 0.36 - 20, H * 0.5 - 18, 600, 22);
    body(cr, rgb(0x8A6238), 3);
    p.ledge(W * 0.36 - 10, W * 0.36 + 570, H * 0.5 - 18, 0.7, true);
    p.ground(H * 0.74, H - 20, 0.75, 1.05);
}

void attic(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.74;
    fillRect(cr, 0, 0, W, floorY, rgb(0x7A5A3A), rgb(0x4A3422));
    planks(cr, p.rng, 0, floorY, rgb(0x8A6644), true);
    // Draws the same roof slope twice, with dir turning the offsets round for the right side: the
    // first runs from (700, 0) to (0, H * 0.55), the second from (W - 700, 0) to (W, H * 0.55).
    // Each then gets a thick beam along its sloping edge.
    for (int s = 0; s < 2; ++s) {
        const double x0 = s ? W : 0, dir = s ? -1 : 1;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + dir * 700, 0);
        cairo_line_to(cr, x0, H * 0.55);
        cairo_close_path(cr);
        vertical(cr, 0, H * 0.55, rgb(0x3A2618), rgb(0x5A3E28));
        cairo_move_to(cr, x0 + dir * 700, 0);
        cairo_line_to(cr, x0, H * 0.55);
        setColor(cr, rgb(0x2A1A10));
        cairo_set_line_width(cr, 30);
        cairo_stroke(cr);
    }
    p.glassWindow(W / 2 - 150, H * 0.06, 300, 300, rgb(0x5A3E28), true);
    glow(cr, W / 2, H * 0.25, 600, {1, 0.9, 0.6, p.late ? 0.12 : 0.25});
    cairo_rectangle(cr, 0, H * 0.46, W, 22);
    body(cr, rgb(0x5A3E28), 3);
    // Pegs come every 260 units from 180. Those within 200 of the centre are left out, which keeps
    // hung items clear of the space below the window, itself 300 wide.
    for (double x = 180; x < W - 100; x += 260)
        if (std::fabs(x - W / 2) > 200) p.peg(x, H * 0.46 + 30, 0.7);
    shelf(cr, W * 0.62, H * 0.3, 520, rgb(0x7A5A3A));
    p.ledge(W * 0.62 + 10, W * 0.62 + 510, H * 0.3, 0.68, true);
    planks(cr, p.rng, floorY, H, rgb(0x9A7048), false);
    // An old chest of drawers and a trunk.
    cabinet(cr, W * 0.08, floorY - 230, 420, 230, rgb(0x6A4A30));
    p.ledge(W * 0.08 + 10, W * 0.08 + 410, floorY - 232, 0.8, true);
    roundRect(cr, W * 0.68, floorY - 150, 420, 150, 14);
    body(cr, rgb(0x7A3A2A), 3);
    cairo_rectangle(cr, W * 0.68, floorY - 110, 420, 14);
    body(cr, kGoldTrim(), 2);
    p.ledge(W * 0.68 + 10, W * 0.68 + 410, floorY - 152, 0.82, true);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

void forest(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.45;
    p.skyAndSun(horizon);
    ridge(cr, p.rng, horizon - 40, 60, rgb(0x9AB8A8), rgb(0x7A9A8A));
    for (int i = 0; i < 14; ++i)
        pine(cr, p.rng.range(0, W), horizon + 40, p.rng.range(220, 360), p.green(rgb(0x3E6E4A)),
             p.v.weather == Weather::Snow);
    ridge(cr, p.rng, horizon + 80, 30, p.green(rgb(0x6FAA4A)), p.green(rgb(0x3E7A2E)));
    // The trees stand 420 apart and shift by at most 60 either way, so neighbours stay at least
    // 300 apart. In autumn each tree takes a random hue of its own, one more draw than in other
    // variants.
    for (int i = 0; i < 5; ++i)
        tree(cr, p.rng, 200 + i * 420 + p.rng.range(-60, 60), H * p.rng.range(0.6, 0.66),
             p.rng.range(420, 540), rgb(0x6A4A2A),
             p.v.autumn ? hsv(p.rng.range(15, 45), 0.75, 0.8) : rgb(0x4E9A3A));
    ridge(cr, p.rng, H * 0.7, 20, p.green(rgb(0x5E9E3A)), p.green(rgb(0x2E6A22)));
    // A fallen trunk across the clearing.
    roundRect(cr, W * 0.55, H * 0.72, 640, 70, 30);
    body(cr, rgb(0x6A4A2A), 3);
    // The span stops 30 units short of either end, matching the corner radius of 30, so nothing
    // rests on the rounded ends.
    p.ledge(W * 0.55 + 30, W * 0.55 + 610, H * 0.72 + 4, 0.8, false);
    p.ground(H * 0.6, H - 20, 0.62, 1.05);
}

// Weather and the variant's sky colours play no part here; only the light does. Evening turns the
// lower sky and the coloured glows purple, and night leaves out the planet along with its random
// draws.
void moon(Paint& p) {
    cairo_t* cr = p.cr;
    const bool far = p.night;
    fillRect(cr, 0, 0, W, H, rgb(0x070A1E), p.late ? rgb(0x2A0E3A) : rgb(0x0E1E48));
    for (int i = 0; i < 5; ++i)
        glow(cr, p.rng.range(0, W), p.rng.range(0, H * 0.6), p.rng.range(250, 500),
             withAlpha(hsv(p.rng.range(p.late ? 260 : 190, p.late ? 340 : 260), 0.7, 0.8), 0.2));
    for (int i = 0; i < 500; ++i) {
        const double r = p.rng.range(0.6, 2.4);
        ellipse(cr, p.rng.range(0, W), p.rng.range(0, H * 0.75), r, r);
        setColor(cr, {1, 1, p.rng.range(0.8, 1), p.rng.range(0.3, 1)});
        cairo_fill(cr);
    }
    if (!far) {
        const double px = p.rng.range(W * 0.6, W * 0.85), py = H * 0.2, pr = 130;
        glow(cr, px, py, pr * 1.5, withAlpha(rgb(0x7AB8FF), 0.25));
        ellipse(cr, px, py, pr, pr);
        body(cr, rgb(0x3A7AD8), 3);
        for (int i = 0; i < 4; ++i) {
            ellipse(cr, px + p.rng.range(-70, 70), py + p.rng.range(-60, 60), p.rng.range(25, 50),
                    p.rng.range(15, 30));
            setColor(cr, withAlpha(rgb(0x4E9A3A), 0.85));
            cairo_fill(cr);
        }
    }
    ridge(cr, p.rng, H * 0.62, 30, rgb(0x6A6474), rgb(0x5A5464));
    ridge(cr, p.rng, H * 0.72, 30, rgb(0x9A94A4), rgb(0x5A5466));
    for (int i = 0; i < 14; ++i) {
        const double cx = p.rng.range(0, W), cy = p.rng.range(H * 0.78, H), r = p.rng.range(30, 90);
        ellipse(cr, cx, cy, r, r * 0.3);
        setColor(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
        // The lighter ellipse is smaller and raised, so more of the dark one shows below it than
        // above. With r = 50 the dark one reaches 15 up and down from cy, the light one 14 up and
        // 10 down, which leaves a rim of 1 at the top and 5 at the bottom.
        ellipse(cr, cx, cy - r * 0.04, r * 0.9, r * 0.24);
        setColor(cr, {1, 1, 1, 0.06});
        cairo_fill(cr);
    }
    // A landing module on its legs.
    const double mx = W * 0.2, my = H * 0.7;
    // The legs are drawn before the lower box because their tops, at my - 40, are to be hidden
    // behind it; the box reaches down to my - 30.
    for (double dx : {-110.0, 110.0}) {
        cairo_move_to(cr, mx + dx * 0.5, my - 40);
        cairo_line_to(cr, mx + dx, my + 60);
        setColor(cr, rgb(0xB8C2CC));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    roundRect(cr, mx - 90, my - 150, 180, 120, 10);
    body(cr, rgb(0xD8B04A), 3);
    roundRect(cr, mx - 60, my - 230, 120, 90, 20);
    body(cr, rgb(0xC8CCD4), 3);
    p.ledge(mx - 80, mx + 80, my - 150, 0.7, false);
    p.ground(H * 0.7, H - 20, 0.7, 1.05);
}

// Evening and night share one dark palette, and the weather has no effect.
void reef(Paint& p) {
    cairo_t* cr = p.cr;
    const bool deep = p.late || p.night;
    fillRect(cr, 0, 0, W, H, deep ? rgb(0x0A2A4A) : rgb(0x3AB0D8),
             deep ? rgb(0x041628) : rgb(0x0E5A88));
    // Shafts of light, 80 wide at the surface and 200 at the bottom, slanting to the right and
    // fading to nothing at the lower edge.
    for (int i = 0; i < 7; ++i) {
        const double x = p.rng.range(0, W);
        cairo_move_to(cr, x - 40, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 260, H);
        cairo_line_to(cr, x + 60, H);
        cairo_close_path(cr);
        vertical(cr, 0, H, {1, 1, 1, deep ? 0.08 : 0.16}, {1, 1, 1, 0});
    }
    ridge(cr, p.rng, H * 0.6, 50, withAlpha(rgb(0x2A6A7A), 0.7), withAlpha(rgb(0x1A4A5A), 0.9));
    // A sunken ship's hull on the left, its deck a place things came to rest.
    cairo_move_to(cr, 40, H * 0.5);
    cairo_line_to(cr, 720, H * 0.54);
    cairo_curve_to(cr, 700, H * 0.7, 600, H * 0.78, 420, H * 0.8);
    cairo_line_to(cr, 60, H * 0.8);
    cairo_close_path(cr);
    body(cr, rgb(0x4A3A2A), 4);
    for (double y = H * 0.58; y < H * 0.78; y += 40) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, 680, y + 10);
    }
    setColor(cr, withAlpha(rgb(0x2A1E14), 0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The deck slopes from H * 0.5 on the left to H * 0.54 on the right, but a ledge is level, so
    // a single height stands for its whole length.
    p.ledge(80, 680, H * 0.51 + 8, 0.72, false);
    // Painted after the hull, whose lower edge at H * 0.8 lies below this line, so the wreck looks
    // sunk into the sand.
    ridge(cr, p.rng, H * 0.78, 25, rgb(0xE0C890), rgb(0xA8905A));
    p.ground(H * 0.66, H - 20, 0.65, 1.05);
}

void workshop(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.7;
    wallPattern(cr, p.rng, floorY, p.late ? rgb(0x8A7050) : rgb(0xB8956A), 4);
    p.glassWindow(W * 0.74, H * 0.08, 380, 260, rgb(0x5A4A3A));
    shelf(cr, W * 0.05, H * 0.3, 700, rgb(0x7A5A3A));
    p.ledge(W * 0.05 + 10, W * 0.05 + 690, H * 0.3, 0.7, true);
    // The number of pegs follows from W: one every 120 units from W * 0.48 up to W * 0.7, which
    // stops them short of the window at W * 0.74.
    for (double x = W * 0.48; x < W * 0.7; x += 120) p.peg(x, H * 0.12, 0.72);
    fillRect(cr, 0, floorY, W, H - floorY, rgb(0x8A8A84), rgb(0x5A5A56));
    table(cr, W * 0.1, floorY - 120, W * 0.8, rgb(0x9A6A3A));
    p.ledge(W * 0.1 - 10, W * 0.9 + 10, floorY - 130, 0.85, true);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

void library(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.7;
    fillRect(cr, 0, 0, W, floorY, rgb(0x6A2E2A), rgb(0x3A1A18));
    bookshelf(cr, p.rng, W * 0.02, H * 0.04, 620, floorY - H * 0.04, rgb(0x7A4A2A));
    bookshelf(cr, p.rng, W * 0.68, H * 0.04, 620, floorY - H * 0.04, rgb(0x7A4A2A));
    p.glassWindow(W * 0.4, H * 0.06, 400, 380, rgb(0x4A2A1A));
    // The sill starts where the window ends, at H * 0.06 + 380, and the ledge uses the same
    // height. Changing the window's height therefore means changing all three.
    cairo_rectangle(cr, W * 0.4 - 20, H * 0.06 + 380, 440, 24);
    body(cr, rgb(0x5A3420), 2);
    p.ledge(W * 0.4 - 10, W * 0.4 + 410, H * 0.06 + 380, 0.7, true);
    planks(cr, p.rng, floorY, H, rgb(0x7A4E2E), false);
    rug(cr, W / 2, H * 0.88, 560, 110, rgb(0x8A2A2A));
    table(cr, W * 0.36, floorY - 40, W * 0.28, rgb(0x6A3A1E));
    p.ledge(W * 0.36 - 10, W * 0.64 + 10, floorY - 50, 0.85, false);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

// The snowy ridges are painted in every variant, whatever the weather. Weather shows only in the
// sky, and light shows both there and in the flag passed to each house.
void winterTown(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.45;
    p.skyAndSun(horizon);
    ridge(cr, p.rng, horizon - 40, 60, rgb(0xD0DCEC), rgb(0xB8C8E0));
    ridge(cr, p.rng, horizon + 60, 25, rgb(0xF5F8FF), rgb(0xDCE6F2));
    double x = -40;
    // Starting at -40 lets the row run off the left edge. Each turn moves x on by the house's
    // width and at least 60 more, so the plots do not overlap and the loop is sure to end.
    while (x < W) {
        const double w = p.rng.range(180, 280), h = p.rng.range(160, 260);
        house(cr, p.rng, x, H * 0.62, w, h,
              hsv(p.rng.pick(std::vector<double>{10, 30, 200, 350, 45}), 0.45, 0.8),
              hsv(p.rng.range(0, 30), 0.5, 0.45), p.late || p.night);
        x += w + p.rng.range(60, 140);
    }
    for (int i = 0; i < 5; ++i)
        pine(cr, p.rng.range(0, W), H * p.rng.range(0.66, 0.7), p.rng.range(180, 260),
             rgb(0x2E6A4A), true);
    ridge(cr, p.rng, H * 0.72, 18, rgb(0xFFFFFF), rgb(0xC9D8EE));
    // A wooden bench and a lamp post.
    table(cr, W * 0.56, H * 0.77, 420, rgb(0x7A5A3A));
    p.ledge(W * 0.56 - 10, W * 0.56 + 430, H * 0.77 - 10, 0.85, false);
    p.ground(H * 0.64, H - 20, 0.65, 1.05);
}

void market(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.45;
    p.skyAndSun(horizon);
    ridge(cr, p.rng, horizon + 60, 10, rgb(0xC9B89A), rgb(0xA8977A));
    double x = 20;
    while (x < W - 200) {
        // The width is cut so that no stall passes W - 20. The loop runs only while x is below W -
        // 200, so even the last stall is more than 180 wide.
        const double w = std::min(p.rng.range(380, 460), W - 20 - x);
        stall(cr, x, H * 0.68, w,
              p.v.autumn ? hsv(p.rng.pick(std::vector<double>{20, 35, 10}), 0.75, 0.8)
                         : hsv(p.rng.pick(std::vector<double>{0, 210, 120, 30}), 0.7, 0.8),
              rgb(0x9A6A3A));
        // Each stall adds its own ledge, so the number of surfaces depends on the random widths
        // and gaps.
        p.ledge(x + 10, x + w - 10, H * 0.68 - 150, 0.82, true);
        x += w + p.rng.range(40, 90);
    }
    fillRect(cr, 0, H * 0.68, W, H * 0.32, rgb(0xB8A68A), rgb(0x8A7A62));
    setColor(cr, withAlpha(rgb(0x6A5A48), 0.5));
    cairo_set_line_width(cr, 3);
    // y grows by 40 a row, so int(y / 40) goes up by one and its parity alternates. That shifts
    // every other row of cobbles by 30, half their spacing.
    for (double y = H * 0.7; y < H; y += 40)
        for (double cx = (int(y / 40) % 2) * 30; cx < W; cx += 60) roundRect(cr, cx, y, 56, 36, 8);
    cairo_stroke(cr);
    p.ground(H * 0.72, H - 20, 0.85, 1.1);
}

void toyRoom(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.7;
    wallPattern(cr, p.rng, floorY, p.late || p.night ? rgb(0x7A88C0) : rgb(0xF2C8D8), 2);
    p.glassWindow(W * 0.1, H * 0.08, 360, 300, rgb(0xFFFFFF));
    shelf(cr, W * 0.55, H * 0.22, 700, rgb(0xF4E3C0));
    shelf(cr, W * 0.55, H * 0.45, 700, rgb(0xF4E3C0));
    // Both shelf ledges leave 10 units free at either end, and the lower shelf gets a slightly
    // greater depth than the upper one.
    p.ledge(W * 0.55 + 10, W * 0.55 + 690, H * 0.22, 0.7, true);
    p.ledge(W * 0.55 + 10, W * 0.55 + 690, H * 0.45, 0.72, true);
    baseboard(cr, floorY, rgb(0xFFFFFF));
    planks(cr, p.rng, floorY, H, rgb(0xD8A870), false);
    rug(cr, W * 0.5, H * 0.86, 700, 130, p.late ? rgb(0x4A6AB8) : rgb(0x5AB8A8));
    // A toy chest under the window.
    roundRect(cr, W * 0.08, floorY - 170, 440, 180, 16);
    // The chest reaches 10 units below floorY, so it has to be painted after the baseboard and the
    // floor to stand in front of them.
    body(cr, rgb(0xE07A5A), 3);
    p.ledge(W * 0.08 + 10, W * 0.08 + 430, floorY - 172, 0.8, true);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

void bedroom(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.72;
    wallPattern(cr, p.rng, floorY, p.night ? rgb(0x6A6A9A) : rgb(0xD8C8E8), 0);
    p.glassWindow(W * 0.62, H * 0.07, 360, 320, rgb(0xFFFFFF));
    shelf(cr, W * 0.08, H * 0.28, 560, rgb(0xC8A070));
    p.ledge(W * 0.08 + 10, W * 0.08 + 550, H * 0.28, 0.7, true);
    for (double x = W * 0.42; x < W * 0.58; x += 110) p.peg(x, H * 0.14, 0.72);
    baseboard(cr, floorY, rgb(0xFFFFFF));
    planks(cr, p.rng, floorY, H, rgb(0xB88A5A), false);
    // The bed: headboard, mattress, blanket.
    roundRect(cr, W * 0.06, floorY - 330, 720, 200, 30);
    body(cr, rgb(0x8A5A3A), 3);
    roundRect(cr, W * 0.06 + 10, floorY - 170, 700, 90, 20);
    body(cr, rgb(0xF4F1EA), 3);
    // Comes after the mattress so that it lies on top, leaving the first 210 units of the mattress
    // bare on the left.
    roundRect(cr, W * 0.06 + 220, floorY - 180, 500, 150, 24);
    body(cr, rgb(0x5A8AC8), 3);
    // Lies between the top of the mattress, floorY - 170, and that of the blanket, floorY - 180,
    // so one level serves the whole bed.
    p.ledge(W * 0.06 + 30, W * 0.06 + 700, floorY - 172, 0.82, false);
    // A nightstand.
    cabinet(cr, W * 0.5, floorY - 200, 220, 200, rgb(0xA87A4A));
    p.ledge(W * 0.5 + 10, W * 0.5 + 210, floorY - 202, 0.84, true);
    rug(cr, W * 0.62, H * 0.88, 480, 100, rgb(0xC86A8A));
    p.ground(floorY + 40, H - 20, 0.9, 1.1);
}

void livingRoom(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.72;
    wallPattern(cr, p.rng, floorY, p.night ? rgb(0x5A6A5A) : rgb(0xC8D8B8), 0);
    p.glassWindow(W * 0.08, H * 0.08, 380, 340, rgb(0xF4F1EA));
    // The fireplace with its mantel.
    const double fx = W * 0.42;
    cairo_rectangle(cr, fx, floorY - 380, 460, 380);
    body(cr, rgb(0xB87A5A), 3);
    cairo_rectangle(cr, fx + 90, floorY - 230, 280, 230);
    setColor(cr, rgb(0x2A1A14));
    cairo_fill(cr);
    // The fire glows only in the evening or at night. It is painted over the dark opening but
    // before the mantel, which stays in front of the light.
    if (p.late || p.night) glow(cr, fx + 230, floorY - 60, 220, withAlpha(rgb(0xFF9A3A), 0.7));
    cairo_rectangle(cr, fx - 30, floorY - 400, 520, 28);
    body(cr, rgb(0x7A4A2A), 3);
    p.ledge(fx - 20, fx + 480, floorY - 400, 0.72, true);
    shelf(cr, W * 0.74, H * 0.3, 440, rgb(0x8A5A3A));
    p.ledge(W * 0.74 + 10, W * 0.74 + 430, H * 0.3, 0.7, true);
    baseboard(cr, floorY, rgb(0xF4F1EA));
    planks(cr, p.rng, floorY, H, rgb(0x9A6A42), false);
    rug(cr, W * 0.5, H * 0.88, 620, 110, rgb(0x6A4A8A));
    // The sofa and a low coffee table.
    roundRect(cr, W * 0.72, floorY - 230, 520, 150, 30);
    body(cr, rgb(0x4A7A6A), 3);
    // The seat overlaps the back, which reaches down to floorY - 80, so the back has to be drawn
    // first.
    roundRect(cr, W * 0.7, floorY - 110, 560, 130, 30);
    body(cr, rgb(0x5A8A7A), 3);
    p.ledge(W * 0.72, W * 0.72 + 500, floorY - 112, 0.84, true);
    // The band starts at floorY + 60 to stay clear of the sofa, which reaches down to floorY + 20.
    p.ground(floorY + 60, H - 20, 0.92, 1.1);
}

void cafe(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.72;
    wallPattern(cr, p.rng, floorY, p.night ? rgb(0x7A5A4A) : rgb(0xC89A7A), 3);
    p.glassWindow(W * 0.05, H * 0.07, 520, 360, rgb(0x3A2A20));
    // A chalkboard and the counter with a glass case.
    roundRect(cr, W * 0.64, H * 0.06, 560, 260, 8);
    body(cr, rgb(0x2E3A34), 6);
    setColor(cr, withAlpha(rgb(0xF4F1EA), 0.6));
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, W * 0.64 + 50, H * 0.06 + 50 + i * 42);
        cairo_line_to(cr, W * 0.64 + p.rng.range(250, 480), H * 0.06 + 50 + i * 42);
    }
    cairo_stroke(cr);
    shelf(cr, W * 0.64, H * 0.36, 560, rgb(0x8A5A3A));
    p.ledge(W * 0.64 + 10, W * 0.64 + 550, H * 0.36, 0.7, true);
    cabinet(cr, W * 0.45, floorY - 300, W * 0.55, 300, rgb(0x7A4A2A));
    fillRect(cr, W * 0.45 - 10, floorY - 320, W * 0.55 + 20, 26, rgb(0xE8E0D0), rgb(0xB8B0A0));
    // Sits 4 units below the top of the worktop, as in the kitchen, and stops 20 short of the
    // right edge although the counter runs on to it.
    p.ledge(W * 0.45, W - 20, floorY - 316, 0.84, true);
    fillRect(cr, 0, floorY, W, H - floorY, rgb(0xD8C8A8), rgb(0xA89878));
    setColor(cr, withAlpha(rgb(0x3A2A20), 0.5));
    for (double y = floorY, r = 0; y < H; y += 56, ++r)
        for (double x = (int(r) % 2) * 56; x < W; x += 112) cairo_rectangle(cr, x, y, 56, 56);
    cairo_fill(cr);
    // A little round table by the window.
    table(cr, W * 0.1, floorY - 30, 380, rgb(0x6A3A1E));
    p.ledge(W * 0.1 - 10, W * 0.1 + 390, floorY - 40, 0.86, false);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

// Uses the sky colours directly and not skyAndSun, so no sun, moon or stars appear. Sky, clouds,
// hills and weather are painted before the frame and the pale tint, which places them outside the
// glass.
void greenhouse(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.72;
    fillRect(cr, 0, 0, W, floorY, p.skyTop, p.skyBottom);
    clouds(cr, p.rng, 4, H * 0.05, H * 0.3, p.night ? rgb(0x3A4366) : rgb(0xFFFFFF));
    ridge(cr, p.rng, H * 0.5, 30, p.green(rgb(0x8CB87A)), p.green(rgb(0x5A8A4A)));
    p.windowWeather(0, 0, W, floorY);
    // Glass panes in a white frame.
    setColor(cr, rgb(0xF0F0EA));
    cairo_set_line_width(cr, 14);
    for (double x = 0; x <= W; x += 256) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, floorY);
    }
    for (double y = 120; y < floorY; y += 220) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, W, floorY);
    setColor(cr, {0.85, 1, 0.9, 0.12});
    cairo_fill(cr);
    // The bar at y = 120 is 14 thick and covers 113 to 127, so the hooks lie on its lower edge. x
    // = 128 is the middle of the first pane, 256 wide, and the step of 512 serves every second
    // pane.
    for (double x = 128; x < W; x += 512) p.stage.hooks.push_back({x, 127, 0.7});
    fillRect(cr, 0, floorY, W, H - floorY, rgb(0x8A6A4A), rgb(0x5A4230));
    // Two potting benches.
    table(cr, W * 0.05, floorY - 60, 760, rgb(0x9A7A5A));
    table(cr, W * 0.56, floorY - 60, 800, rgb(0x9A7A5A));
    p.ledge(W * 0.05 - 10, W * 0.05 + 770, floorY - 70, 0.82, false);
    p.ledge(W * 0.56 - 10, W * 0.56 + 810, floorY - 70, 0.82, false);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

void harbour(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.42;
    p.skyAndSun(horizon);
    fillRect(cr, 0, horizon, W, H - horizon, p.late ? rgb(0x4A5C9A) : rgb(0x2D7FB8),
             p.late ? rgb(0x7A6A8A) : rgb(0x1A5A88));
    for (int i = 0; i < 3; ++i) {
        // A boat is 220 wide, so the limit of W - 400 keeps its right end at least 180 units
        // inside the picture.
        const double bx = p.rng.range(200, W - 400), by = horizon + p.rng.range(30, 90);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 220, by);
        cairo_line_to(cr, bx + 180, by + 40);
        cairo_line_to(cr, bx + 30, by + 40);
        cairo_close_path(cr);
        body(cr, hsv(p.rng.pick(std::vector<double>{0, 210, 45}), 0.6, 0.7), 2);
        cairo_move_to(cr, bx + 110, by);
        cairo_line_to(cr, bx + 110, by - 140);
        cairo_line_to(cr, bx + 200, by - 10);
        cairo_close_path(cr);
        body(cr, rgb(0xF4F1EA), 2);
    }
    // The pier: planks across the lower half, posts along its edge.
    cairo_move_to(cr, 0, H * 0.6);
    cairo_line_to(cr, W, H * 0.6);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    // The sea was painted down to the bottom of the picture, so a plain base goes over it before
    // the planks.
    setColor(cr, rgb(0x8A6A48));
    cairo_fill(cr);
    planks(cr, p.rng, H * 0.6, H, rgb(0x9A7A58), false);
    for (double x = 100; x < W; x += 460) {
        cairo_rectangle(cr, x - 20, H * 0.48, 40, H * 0.14);
        body(cr, rgb(0x6A4A2A), 3);
    }
    clothesLine(p, W * 0.55, W * 0.92, H * 0.36, 0.72);
    // This is the one floor band recorded with the wall flag set; the other painters leave it at
    // false.
    p.ground(H * 0.64, H - 20, 0.8, 1.1, true);
}

void campsite(Paint& p) {
    cairo_t* cr = p.cr;
    const double horizon = H * 0.45;
    p.skyAndSun(horizon);
    ridge(cr, p.rng, horizon - 30, 70, rgb(0x8AA0B0), rgb(0x6A8090));
    for (int i = 0; i < 16; ++i)
        pine(cr, p.rng.range(0, W), horizon + 50, p.rng.range(200, 320), p.green(rgb(0x2E5E3A)),
             false);
    ridge(cr, p.rng, H * 0.62, 20, p.green(rgb(0x7AAA4A)), p.green(rgb(0x4A7A2E)));
    // The tent.
    const double tx = W * 0.12, ty = H * 0.72;
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx + 260, ty - 320);
    cairo_line_to(cr, tx + 520, ty);
    cairo_close_path(cr);
    body(cr, rgb(0xD86A3A), 3);
    cairo_move_to(cr, tx + 200, ty);
    cairo_line_to(cr, tx + 260, ty - 240);
    cairo_line_to(cr, tx + 320, ty);
    cairo_close_path(cr);
    setColor(cr, rgb(0x4A2A1A));
    cairo_fill(cr);
    // Has to come after the meadow, since the posts reach down to H * 0.78 and would otherwise be
    // painted over.
    clothesLine(p, W * 0.38, W * 0.62, H * 0.34, 0.72);
    // Logs around the fire place.
    roundRect(cr, W * 0.66, H * 0.74, 520, 60, 28);
    body(cr, rgb(0x6A4A2A), 3);
    p.ledge(W * 0.66 + 20, W * 0.66 + 500, H * 0.74 + 4, 0.82, false);
    // Firelight lies on the ground to the left of the log, and only in the evening or at night.
    if (p.late || p.night) glow(cr, W * 0.6, H * 0.86, 260, withAlpha(rgb(0xFF9A3A), 0.5));
    p.ground(H * 0.64, H - 20, 0.7, 1.05);
}

void castle(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.72;
    wallPattern(cr, p.rng, floorY, p.night ? rgb(0x5A5A66) : rgb(0x9A9490), 3);
    p.glassWindow(W * 0.44, H * 0.05, 260, 380, rgb(0x4A4440));
    // Each banner ends in a swallowtail: its sides hang down to 380, while the middle is cut back
    // to 330.
    for (double bx : {W * 0.2, W * 0.75}) {
        cairo_move_to(cr, bx, 40);
        cairo_line_to(cr, bx + 160, 40);
        cairo_line_to(cr, bx + 160, 380);
        cairo_line_to(cr, bx + 80, 330);
        cairo_line_to(cr, bx, 380);
        cairo_close_path(cr);
        body(cr, p.v.autumn ? rgb(0xC8702A) : rgb(0xA82A3A), 3);
        ellipse(cr, bx + 80, 180, 40, 40);
        body(cr, kGoldTrim(), 2);
    }
    for (double x : {W * 0.06, W * 0.36, W * 0.64, W * 0.92}) p.peg(x, H * 0.18, 0.72);
    fillRect(cr, 0, floorY, W, H - floorY, rgb(0x7A7470), rgb(0x4A4644));
    setColor(cr, withAlpha(rgb(0x2A2624), 0.5));
    cairo_set_line_width(cr, 3);
    for (double y = floorY; y < H; y += 70) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_stroke(cr);
    // The long feast table.
    table(cr, W * 0.15, floorY - 80, W * 0.7, rgb(0x6A4226));
    p.ledge(W * 0.15 - 10, W * 0.85 + 10, floorY - 90, 0.84, false);
    p.ground(floorY + 30, H - 20, 0.9, 1.1);
}

void barn(Paint& p) {
    cairo_t* cr = p.cr;
    const double floorY = H * 0.72;
    fillRect(cr, 0, 0, W, floorY, rgb(0x8A3A2A), rgb(0x5A2418));
    planks(cr, p.rng, 0, floorY, rgb(0x9A4A32), true);
    // The open barn door shows the fields.
    cairo_rectangle(cr, W * 0.4, H * 0.12, 420, floorY - H * 0.12);
    vertical(cr, H * 0.12, floorY, p.skyTop, p.skyBottom);
    cairo_save(cr);
    cairo_rectangle(cr, W * 0.4, H * 0.12, 420, floorY - H * 0.12);
    cairo_clip(cr);
    ridge(cr, p.rng, H * 0.5, 20, p.green(rgb(0xA8C85A)), p.green(rgb(0x6A9A3A)));
    p.windowWeather(W * 0.4, H * 0.12, 420, floorY - H * 0.12);
    cairo_restore(cr);
    // Stroked after the clip is lifted; inside it, the outer half of the 16 unit line would be cut
    // off.
    cairo_rectangle(cr, W * 0.4, H * 0.12, 420, floorY - H * 0.12);
    setColor(cr, rgb(0xF4F1EA));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    for (double x = W * 0.06; x < W * 0.36; x += 130) p.peg(x, H * 0.2, 0.72);
    shelf(cr, W * 0.7, H * 0.32, 520, rgb(0x6A4A2A));
    p.ledge(W * 0.7 + 10, W * 0.7 + 510, H * 0.32, 0.7, true);
    fillRect(cr, 0, floorY, W, H - floorY, rgb(0xC8A860), rgb(0x8A7040));
    setColor(cr, withAlpha(rgb(0xE8C870), 0.6));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 300; ++i) {
        const double x = p.rng.range(0, W), y = p.rng.range(floorY, H);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + p.rng.range(-14, 14), y + 6);
    }
    cairo_stroke(cr);
    // A stack of hay bales on the right.
    for (int i = 0; i < 3; ++i) {
        // Bales are 190 wide and set every 200 units, leaving gaps of 10; the single ledge behind
        // the loop bridges them.
        roundRect(cr, W * 0.66 + i * 200, floorY - 120, 190, 130, 10);
        body(cr, rgb(0xD8B860), 3);
    }
    p.ledge(W * 0.66 + 10, W * 0.66 + 580, floorY - 122, 0.82, true);
    p.ground(floorY + 40, H - 20, 0.9, 1.1);
}

// Picks an end colour of the sky gradient in a fixed order: night beats weather, and rain, fog or
// snow beat the time of day. A foggy evening therefore gets the fog greys, even though Paint::late
// is still true.
Color skyColor(const Variant& v, bool top) {
    if (v.light == Light::Night) return top ? rgb(0x0E1430) : rgb(0x2A3566);
    if (v.weather == Weather::Rain) return top ? rgb(0x6A7786) : rgb(0xB0BAC4);
    if (v.weather == Weather::Fog) return top ? rgb(0xB8C0C8) : rgb(0xE0E4E8);
    if (v.weather == Weather::Snow) return top ? rgb(0x9AA8BA) : rgb(0xDCE4EE);
    switch (v.light) {
        case Light::Morning:
            return top ? rgb(0x8FB8E8) : rgb(0xFCE3C0);
        case Light::Evening:
            return top ? rgb(0x3B3F8C) : rgb(0xF5A25A);
        default:
            return top ? rgb(0x5FA8E8) : rgb(0xCFE9FA);
    }
}

}  // namespace

// Returns the stage in final picture coordinates, already flipped for a mirrored variant. A theme
// id that is not in the table paints nothing and gives an empty stage.
Stage drawBackground(cairo_t* cr, const Theme& theme, const Variant& variant, std::uint64_t seed) {
    Rng rng(seed);
    Stage stage;
    // The values follow the order of Paint's members, so a member added or moved there needs the
    // same change here.
    Paint p{cr,
            rng,
            variant,
            stage,
            skyColor(variant, true),
            skyColor(variant, false),
            variant.light == Light::Evening,
            variant.light == Light::Night};
    cairo_save(cr);
    if (variant.mirror) {
        // Together these map x to W - x: the scale negates x, and the shift by W brings the result
        // back into the picture. They affect drawing only, not the coordinates the painters store
        // in the stage.
        cairo_translate(cr, W, 0);
        cairo_scale(cr, -1, 1);
    }
    using Painter = void (*)(Paint&);
    // A new painter is not reached until its id is listed here.
    static const std::pair<const char*, Painter> painters[] = {
        {"kitchen", kitchen}, {"garden", garden},
        {"beach", beach},     {"attic", attic},
        {"forest", forest},   {"moon", moon},
        {"reef", reef},       {"workshop", workshop},
        {"library", library}, {"winter_town", winterTown},
        {"market", market},   {"toy_room", toyRoom},
        {"bedroom", bedroom}, {"living_room", livingRoom},
        {"cafe", cafe},       {"greenhouse", greenhouse},
        {"harbour", harbour}, {"campsite", campsite},
        {"castle", castle},   {"barn", barn},
    };
    for (const auto& [id, paint] : painters)
        if (theme.id == id) paint(p);
    cairo_restore(cr);
    if (variant.mirror) {
        for (Surface& s : stage.surfaces) {
            // Mirroring swaps the ends, so the new x0 comes from the old x1 and stays the smaller:
            // a ledge from 100 to 300 becomes W - 300 to W - 100. Both are worked out before
            // either is stored, because each needs an old value. Heights and depths do not change.
            const double x0 = W - s.x1, x1 = W - s.x0;
            s.x0 = x0;
            s.x1 = x1;
        }
        for (Hook& h : stage.hooks) h.x = W - h.x;
    }
    return stage;
}

}  // namespace content
