/*
 * Draws three advert pictures with cairo and registers them in the picture list. The list entry
 * wraps a drawing function so that it first clips to a rounded card and then paints the scene.
 * Scenes work from back to front: a gradient over the full surface, scenery, a main figure, and
 * last the titles and the button, so the text stays on top. Main positions are fractions of the
 * width and height, but many sizes are plain pixels chosen for 960x540, so another size would
 * change the proportions.
 */
#include "tools/assets/art/AdCreatives.h"

#include <cmath>
#include <string>

#include "tools/assets/art/Style.h"

namespace art {

namespace {

// A title in bold sans-serif with a soft shadow, centred on cx.
void title(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Rgb ink,
           Rgb outline) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink, not the pen position. With cx 480, width 200 and bearing 4, x is
    // 376 and the ink runs from 380 to 580.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    softShadow(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, x, baseline);
            cairo_text_path(c, text.c_str());
            cairo_fill(c);
        },
        0, 5, 6, 0.45);
    // The path is built again because the fill in the shadow callback consumes its own. The
    // outline is stroked first and the fill then covers its inner half, so at size 76 about 4.6 of
    // the 9.1 pixels remain visible around the letters.
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    setRgb(cr, outline);
    cairo_set_line_width(cr, size * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setRgb(cr, ink);
    cairo_fill(cr);
}

// The call to action: a green candy button with white text.
void playButton(cairo_t* cr, double cx, double y, const std::string& text) {
    const double bw = 300, bh = 84, x = cx - bw / 2;
    // The outline is handed over as a function with a vertical offset, so candy can draw the same
    // shape at different heights. The corner radius, 0.42 of the height, stays below one half, so
    // the ends are not quite full half circles.
    auto shape = [&](cairo_t* c, double dy) { roundedRect(c, x, y + dy, bw, bh, bh * 0.42); };
    candy(cr, shape, y, y + bh, tone::green, false, 10);
    title(cr, text, cx, y + bh * 0.66, 36, hex(0xFFFFFF), tone::green.dark);
}

// Paints everything inside the current clip, which is why the width is not needed. The context
// holds its own reference to the gradient, so ours is released right after painting.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = vgrad(0, h, top, bottom);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    (void)w;
}

void gardenSprout(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x8FD8FF), hex(0xE8F8FF));
    glow(
        cr, [&](cairo_t* c) { circle(c, w * 0.84, h * 0.18, 60); }, 30, 0.8, hex(0xFFF2A0));
    circle(cr, w * 0.84, h * 0.18, 52);
    setRgb(cr, hex(0xFFD54A));
    cairo_fill(cr);
    // Rolling hills.
    const Rgb hills[] = {hex(0x7FCB5A), hex(0x5DB043), hex(0x43943A)};
    // Hills go from far to near. At height 540 their base lines are about 335, 389 and 443, and
    // each is filled down to the bottom edge, so a nearer hill covers the lower part of the one
    // behind. The divisor and the phase differ per hill to keep the waves from lining up.
    for (int i = 0; i < 3; ++i) {
        const double base = h * (0.62 + 0.1 * i);
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, base);
        for (double x = 0; x <= w; x += 8) {
            cairo_line_to(cr, x, base - 26 * std::sin(x / (120 + 40 * i) + i * 1.7));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setRgb(cr, hills[i]);
        cairo_fill(cr);
    }
    // The sprout: a stem and two leaves with a happy face on the pot.
    const double cx = w * 0.2, ground = h * 0.8;
    softShadow(
        cr,
        [&](cairo_t* c) {
            roundedRect(c, cx - 62, ground - 70, 124, 96, 22);
            cairo_fill(c);
        },
        0, 6, 8, 0.35);
    roundedRect(cr, cx - 62, ground - 70, 124, 96, 22);
    setRgb(cr, hex(0xD8763A));
    cairo_fill(cr);
    cairo_set_line_width(cr, 14);
    setRgb(cr, hex(0x3E9B35));
    cairo_move_to(cr, cx, ground - 70);
    cairo_curve_to(cr, cx - 10, ground - 140, cx + 10, ground - 190, cx, ground - 230);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, ground - 200);
        // A factor of -1 mirrors the leaf to the left of the stem. The state is restored before
        // stroking, which keeps the finished path but gives the outline its normal scale.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 40, -70, 110, -50, 120, -20);
        cairo_curve_to(cr, 90, 20, 30, 20, 0, 0);
        cairo_restore(cr);
        setRgb(cr, hex(0x6ACD4E));
        cairo_fill_preserve(cr);
        setRgb(cr, hex(0x2F7A2A));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
        circle(cr, cx + side * 22, ground - 28, 7);
        setRgb(cr, kInk);
        cairo_fill(cr);
    }
    // With y pointing down, this arc passes through the bottom of the circle, which makes a smile.
    // It uses the ink colour left over from the eyes.
    cairo_arc(cr, cx, ground - 14, 16, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    title(cr, "Garden Sprout Saga", w * 0.6, h * 0.3, 56, hex(0xFFFFFF), hex(0x2F7A2A));
    title(cr, "Grow, match and bloom!", w * 0.6, h * 0.42, 34, hex(0xFFF5DD), hex(0x2F7A2A));
    playButton(cr, w * 0.6, h * 0.56, "PLAY FREE");
}

void starHarbor(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x1B1444), hex(0x5A2D8C));
    // A fixed scatter of stars.
    unsigned seed = 7;
    for (int i = 0; i < 70; ++i) {
        // A small generator of its own gives the same sky on each run; unsigned overflow wraps by
        // definition. The low bits of such a generator repeat quickly, so they are shifted out.
        // Each star takes two steps, x and then y, so an extra step would move all the stars after
        // it.
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % 960 / 960.0 * w;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 540 / 540.0 * h;
        starPath(cr, x, y, 2 + i % 4, 1 + (i % 4) * 0.4);
        setRgb(cr, hex(0xFFF6C8), 0.6 + 0.1 * (i % 4));
        cairo_fill(cr);
    }
    // A ringed planet and a small rocket leaving a trail.
    glow(
        cr, [&](cairo_t* c) { circle(c, w * 0.8, h * 0.72, 110); }, 30, 0.5, hex(0xFF9BD0));
    circle(cr, w * 0.8, h * 0.72, 100);
    cairo_pattern_t* p = vgrad(h * 0.72 - 100, h * 0.72 + 100, hex(0xFFB36B), hex(0xD9467A));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, w * 0.8, h * 0.72);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 170, 0, 2 * M_PI);
    cairo_restore(cr);
    setRgb(cr, hex(0xFFE3A3), 0.9);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.2, h * 0.62);
    // The rocket is drawn upright around the origin and leans left through this turn of about 34
    // degrees. The trail lies below the body in these coordinates, so it ends up at the lower
    // right.
    cairo_rotate(cr, -0.6);
    // Five puffs shrink from radius 18 to 6 and fade from 0.8 to 0.24. They come before the body,
    // which hides the upper half of the first one.
    for (int i = 0; i < 5; ++i) {
        circle(cr, 0, 70 + i * 26, 18 - i * 3);
        setRgb(cr, hex(0xFFC453), 0.8 - i * 0.14);
        cairo_fill(cr);
    }
    roundedRect(cr, -32, -70, 64, 140, 30);
    setRgb(cr, hex(0xF2F4FF));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x3A3270));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circle(cr, 0, -18, 16);
    setRgb(cr, hex(0x74C8F7));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x3A3270));
    cairo_stroke(cr);
    cairo_restore(cr);
    title(cr, "Star Harbor", w * 0.5, h * 0.24, 76, hex(0xFFF6C8), hex(0x3A1D6E));
    title(cr, "Build a port among the stars", w * 0.5, h * 0.36, 32, hex(0xFFFFFF), hex(0x3A1D6E));
    playButton(cr, w * 0.5, h * 0.78, "INSTALL");
}

void cozyBakery(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0xFFE9C4), hex(0xF7B98A));
    // Polka dots on the wall.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 11; ++x) {
            // Odd rows shift by 48, half the spacing. Their last dot lies at 1008, beyond the 960
            // card, and the clip removes it.
            circle(cr, x * 96 + (y % 2) * 48, y * 96 + 20, 10);
            setRgb(cr, hex(0xFFFFFF), 0.35);
            cairo_fill(cr);
        }
    }
    // A cupcake with a cherry.
    const double cx = w * 0.78, base = h * 0.86;
    softShadow(
        cr,
        [&](cairo_t* c) {
            circle(c, cx, base - 150, 110);
            cairo_fill(c);
        },
        0, 8, 10, 0.3);
    cairo_move_to(cr, cx - 95, base - 120);
    cairo_line_to(cr, cx + 95, base - 120);
    cairo_line_to(cr, cx + 70, base);
    cairo_line_to(cr, cx - 70, base);
    cairo_close_path(cr);
    setRgb(cr, hex(0x74C8F7));
    cairo_fill(cr);
    for (int i = -3; i <= 3; ++i) {
        // Stripes are 26 apart at the top and 19 at the bottom, following the taper of the cup
        // from half width 95 to 70.
        cairo_move_to(cr, cx + i * 26, base - 118);
        cairo_line_to(cr, cx + i * 19, base - 2);
        setRgb(cr, hex(0x2F84D4), 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        // Radii 100, 75 and 50 rise by 40 each, so the layers overlap. The lowest reaches below
        // the rim of the cup and hides its top edge.
        circle(cr, cx, base - 150 - i * 40, 100 - i * 25);
        setRgb(cr, i % 2 ? hex(0xFFF5F0) : hex(0xFFB3C8));
        cairo_fill(cr);
    }
    circle(cr, cx, base - 268, 22);
    setRgb(cr, hex(0xDE4438));
    cairo_fill(cr);
    title(cr, "Cozy Bakery Match", w * 0.36, h * 0.3, 62, hex(0xFFFFFF), hex(0xAE520E));
    title(cr, "Bake, swap and share treats", w * 0.36, h * 0.42, 32, hex(0x5B3A22), hex(0xFFF5DD));
    playButton(cr, w * 0.36, h * 0.56, "PLAY NOW");
}

}  // namespace

void addAdCreatives(std::vector<Picture>& pictures) {
    struct Creative {
        const char* name;
        const char* game;
        void (*draw)(cairo_t*, double, double);
    };
    // The "ad_" prefix matters: the ad server picks files by it and builds the advert title from
    // the rest, so ad_star_harbor.png becomes "Star Harbor".
    const Creative all[] = {
        {"ad_garden_sprout_saga", "a garden puzzle game", gardenSprout},
        {"ad_star_harbor", "a space building game", starHarbor},
        {"ad_cozy_bakery_match", "a bakery match game", cozyBakery},
    };
    for (const Creative& c : all) {
        // A card with rounded corners, like the other pictures of the kit.
        auto draw = [fn = c.draw](cairo_t* cr, double w, double h) {
            // The clip has to be set before the scene runs, since its first step paints the whole
            // surface and would fill the corners.
            roundedRect(cr, 0, 0, w, h, 28);
            cairo_clip(cr);
            fn(cr, w, h);
        };
        // The stored function holds a copy of the drawing pointer, because the table is local and
        // gone when the picture is drawn later.
        pictures.push_back(
            {c.name, 960, 540,
             std::string("Advert creative: a house advert for a made-up ") + c.game + ".", draw});
    }
}

}  // namespace art
