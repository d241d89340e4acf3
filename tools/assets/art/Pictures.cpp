#include "tools/assets/art/Pictures.h"

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

#include "tools/assets/art/AdCreatives.h"
#include "tools/assets/art/Flags.h"
#include "tools/assets/art/Glyphs.h"
#include "tools/assets/art/LevelFrames.h"
#include "tools/assets/art/MenuArt.h"
#include "tools/assets/art/Style.h"

namespace art {

namespace {
constexpr double kPi = std::numbers::pi;
using Glyph = void (*)(cairo_t*, double, double, double);

// A vertical white gradient from alpha a0 at y0 to a1 at y1: gloss highlights.
cairo_pattern_t* whiteFade(double y0, double y1, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, a1);
    return p;
}

// Buttons ---------------------------------------------------------------------

constexpr double kLip = 8;

void wideButton(cairo_t* cr, double w, double h, Tone t, bool pressed) {
    const double x = 8, y = 4, bw = w - 16, bh = h - 8 - kLip - 8;
    auto shape = [&](cairo_t* c, double dy) { roundedRect(c, x, y + dy, bw, bh, bh * 0.42); };
    candy(cr, shape, y, y + bh, t, pressed, kLip);
}

// A round button; returns the centre of its face (which moves when pressed).
double roundButton(cairo_t* cr, double w, double h, Tone t, bool pressed, double* cx) {
    const double d = std::min(w - 16, h - 8 - kLip - 8);
    const double x = (w - d) / 2, y = 4;
    auto shape = [&](cairo_t* c, double dy) { circle(c, x + d / 2, y + dy + d / 2, d / 2); };
    const double shift = candy(cr, shape, y, y + d, t, pressed, kLip);
    *cx = x + d / 2;
    return y + shift + d / 2;
}

void iconButton(cairo_t* cr, double w, double h, Tone t, bool pressed, Glyph g) {
    double cx = 0;
    const double cy = roundButton(cr, w, h, t, pressed, &cx);
    const double s = std::min(w, h) * 0.78;
    whiteGlyph(
        cr, [&](cairo_t* c) { g(c, cx, cy, s); }, t.dark);
}

// The small round badge that rides on a button or shows a count.
void badge(cairo_t* cr, double cx, double cy, double r, Tone t) {
    softShadow(
        cr,
        [&](cairo_t* c) {
            circle(c, cx, cy, r);
            cairo_fill(c);
        },
        0, 2, 4, 0.4);
    circle(cr, cx, cy, r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.8);
    cairo_pattern_t* g = vgrad(cy - r, cy + r, t.top, t.bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    circle(cr, cx, cy, r * 0.8);
    cairo_clip(cr);
    cairo_pattern_t* gl = whiteFade(cy - r, cy, 0.4, 0.0);
    cairo_set_source(cr, gl);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, r * 0.9);
    cairo_fill(cr);
    cairo_pattern_destroy(gl);
    cairo_restore(cr);
    circle(cr, cx, cy, r);
    setRgb(cr, t.dark, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void hintButton(cairo_t* cr, double w, double h, bool pressed, bool offer) {
    const double bw = w - 26;  // leave room on the right for the badge
    double cx = 0;
    cairo_save(cr);
    const double cy = roundButton(cr, bw + 16, h, tone::purple, pressed, &cx);
    cairo_restore(cr);
    const double s = std::min(bw, h) * 0.8;
    whiteGlyph(
        cr, [&](cairo_t* c) { glyph::magnifier(c, cx, cy, s); }, tone::purple.dark);
    if (offer) {
        const double r = w * 0.2;
        const double bx = w - r - 3, by = r + 5;
        badge(cr, bx, by, r, tone::green);
        cairo_set_source_rgb(cr, 1, 1, 1);
        glyph::camera(cr, bx - r * 0.05, by, r * 1.15);
        // A small plus on the lower left of the badge.
        const double px = bx - r * 0.78, py = by + r * 0.78;
        badge(cr, px, py, r * 0.45, tone::orange);
        cairo_set_source_rgb(cr, 1, 1, 1);
        glyph::plus(cr, px, py, r * 0.95);
    }
}

// Panels ------------------------------------------------------------------------

void panel(cairo_t* cr, double w, double h, double radius, double alpha) {
    const double m = 12;
    auto outer = [&](cairo_t* c) { roundedRect(c, m, m - 4, w - 2 * m, h - 2 * m, radius); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            outer(c);
            cairo_fill(c);
        },
        0, 6, 9, 0.4);
    outer(cr);
    cairo_pattern_t* rim = vgrad(m, h - m, shade(kWood, 1.12), kWood, alpha);
    cairo_set_source(cr, rim);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rim);
    setRgb(cr, kWoodDark, alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double b = 14;
    roundedRect(cr, m + b, m - 4 + b, w - 2 * (m + b), h - 2 * (m + b), radius - b * 0.7);
    cairo_pattern_t* face = vgrad(m + b, h - m - b, kCream, kCreamLow, alpha);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setRgb(cr, kWoodDark, 0.45 * alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A light line just inside the rim's top edge.
    roundedRect(cr, m + 4, m, w - 2 * (m + 4), h - 2 * (m + 4), radius - 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3 * alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void banner(cairo_t* cr, double w, double h, Tone t) {
    // A ribbon: the middle band with folded tails behind it on both sides.
    const double bandH = h * 0.58, top = h * 0.12, tail = w * 0.13;
    auto tails = [&](cairo_t* c) {
        for (int side = 0; side < 2; ++side) {
            const double x0 = side == 0 ? 6 : w - 6, dir = side == 0 ? 1 : -1;
            cairo_move_to(c, x0, top + bandH * 0.3);
            cairo_line_to(c, x0 + dir * tail * 1.5, top + bandH * 0.3);
            cairo_line_to(c, x0 + dir * tail * 1.5, top + bandH * 0.3 + bandH);
            cairo_line_to(c, x0, top + bandH * 0.3 + bandH);
            cairo_line_to(c, x0 + dir * tail * 0.5, top + bandH * 0.8);
            cairo_close_path(c);
        }
    };
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, tail, top);
        cairo_curve_to(c, w * 0.35, top - h * 0.08, w * 0.65, top - h * 0.08, w - tail, top);
        cairo_line_to(c, w - tail, top + bandH);
        cairo_curve_to(c, w * 0.65, top + bandH - h * 0.08, w * 0.35, top + bandH - h * 0.08, tail,
                       top + bandH);
        cairo_close_path(c);
    };
    softShadow(
        cr,
        [&](cairo_t* c) {
            tails(c);
            body(c);
            cairo_fill(c);
        },
        0, 5, 7, 0.35);
    tails(cr);
    setRgb(cr, shade(t.bottom, 0.8));
    cairo_fill_preserve(cr);
    setRgb(cr, t.dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The folds where the band turns behind.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? tail : w - tail, dir = side == 0 ? 1 : -1;
        const double inner = (6 + tail * 1.5) - tail;
        cairo_move_to(cr, x, top + bandH);
        cairo_line_to(cr, x + dir * inner, top + bandH);
        cairo_line_to(cr, x + dir * inner, top + bandH * 1.3);
        cairo_close_path(cr);
        setRgb(cr, t.dark);
        cairo_fill(cr);
    }
    body(cr);
    cairo_pattern_t* g = vgrad(top, top + bandH, t.top, t.bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, t.dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    cairo_pattern_t* gl = whiteFade(top - h * 0.08, top + bandH * 0.45, 0.45, 0.02);
    cairo_set_source(cr, gl);
    cairo_rectangle(cr, 0, 0, w, top + bandH * 0.45);
    cairo_fill(cr);
    cairo_pattern_destroy(gl);
    cairo_restore(cr);
    // Stitching along both edges.
    const double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2);
    for (double e : {0.12, 0.88}) {
        const double y = top + bandH * e;
        const double sag = -h * 0.06;
        cairo_move_to(cr, tail + 14, y);
        cairo_curve_to(cr, w * 0.35, y + sag, w * 0.65, y + sag, w - tail - 14, y);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Stars and lock ----------------------------------------------------------------

void star(cairo_t* cr, double w, double h, bool full) {
    const double cx = w / 2, cy = h / 2 + 2, ro = std::min(w, h) * 0.44, ri = ro * 0.5;
    auto shape = [&](cairo_t* c) { starPath(c, cx, cy, ro, ri); };
    auto fillShape = [&](cairo_t* c) {
        shape(c);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, 8);
        cairo_fill_preserve(c);
        cairo_stroke(c);
    };
    softShadow(cr, fillShape, 0, 3, 4, full ? 0.4 : 0.25);
    // Rounded outline: the star stroked wide in the dark tone, then the face.
    const Tone t = full ? tone::gold : Tone{hex(0xE4D8C6), hex(0xC2B29C), hex(0x8C7A66)};
    setRgb(cr, t.dark);
    fillShape(cr);
    starPath(cr, cx, cy, ro - 3, ri - 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_pattern_t* g = vgrad(cy - ro, cy + ro, t.top, t.bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    if (full) {
        // Facets: the upper left of each arm catches the light.
        cairo_save(cr);
        starPath(cr, cx, cy, ro - 5, ri - 3);
        cairo_clip(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = -kPi / 2 + i * 2 * kPi / 5;
            const double b = a - kPi / 5;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + ro * std::cos(a), cy + ro * std::sin(a));
            cairo_line_to(cr, cx + ri * std::cos(b), cy + ri * std::sin(b));
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        circle(cr, cx - ro * 0.22, cy - ro * 0.3, ro * 0.08);
        cairo_fill(cr);
    } else {
        // Inset look: a soft dark line under the top edges.
        cairo_save(cr);
        starPath(cr, cx, cy, ro - 3, ri - 1.5);
        cairo_clip(cr);
        starPath(cr, cx, cy + 4, ro - 3, ri - 1.5);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgba(cr, 0.35, 0.25, 0.15, 0.25);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void lock(cairo_t* cr, double w, double h) {
    const double bw = w * 0.72, bh = h * 0.5, bx = (w - bw) / 2, by = h * 0.42;
    const double sr = bw * 0.3;  // shackle radius
    auto all = [&](cairo_t* c) {
        cairo_arc(c, w / 2, by, sr, kPi, 2 * kPi);
        cairo_set_line_width(c, bw * 0.16);
        cairo_stroke(c);
        roundedRect(c, bx, by, bw, bh, bw * 0.16);
        cairo_fill(c);
    };
    softShadow(cr, all, 0, 4, 5, 0.45);
    // Shackle: grey steel with a dark rim.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2 - sr, by + 4);
        cairo_arc(cr, w / 2, by, sr, kPi, 2 * kPi);
        cairo_line_to(cr, w / 2 + sr, by + 4);
        cairo_set_line_width(cr, pass == 0 ? bw * 0.2 : bw * 0.12);
        if (pass == 0) {
            setRgb(cr, hex(0x4E4A48));
        } else {
            cairo_pattern_t* g = cairo_pattern_create_linear(w / 2 - sr, 0, w / 2 + sr, 0);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.95, 0.97);
            cairo_pattern_add_color_stop_rgb(g, 0.5, 0.72, 0.73, 0.77);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.86, 0.9);
            cairo_set_source(cr, g);
            cairo_pattern_destroy(g);
        }
        cairo_stroke(cr);
    }
    auto shape = [&](cairo_t* c, double dy) { roundedRect(c, bx, by + dy, bw, bh - 6, bw * 0.16); };
    candy(cr, shape, by, by + bh - 6, tone::gold, false, 6);
    // Keyhole.
    const double kx = w / 2, ky = by + bh * 0.42;
    setRgb(cr, tone::gold.dark);
    circle(cr, kx, ky, bw * 0.1);
    cairo_fill(cr);
    cairo_move_to(cr, kx - bw * 0.05, ky);
    cairo_line_to(cr, kx + bw * 0.05, ky);
    cairo_line_to(cr, kx + bw * 0.08, ky + bh * 0.3);
    cairo_line_to(cr, kx - bw * 0.08, ky + bh * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Flags ---------------------------------------------------------------------------

void flag(cairo_t* cr, double w, double h, const char* code) {
    const double m = 6, fw = w - 2 * m, fh = h - 2 * m - 4, r = 10;
    auto outline = [&](cairo_t* c) { roundedRect(c, m, m - 2, fw, fh, r); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            outline(c);
            cairo_fill(c);
        },
        0, 4, 5, 0.4);
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    cairo_translate(cr, m, m - 2);
    drawFlag(cr, code, fw, fh);
    // Soft cloth light: brighter top, a touch darker bottom.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, fh);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.14);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    outline(cr);
    setRgb(cr, kInk, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Connectivity and storage --------------------------------------------------------

enum class Net { Ok, Off, Checking };

void netIcon(cairo_t* cr, double w, double h, Net state) {
    const Tone t = state == Net::Ok ? tone::green : state == Net::Off ? tone::red : tone::orange;
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    badge(cr, cx, cy - 2, r, t);
    const double s = r * 1.7;
    whiteGlyph(
        cr,
        [&](cairo_t* c) {
            cairo_save(c);
            if (state == Net::Checking) cairo_translate(c, 0, -r * 0.1);
            glyph::wifi(c, cx, cy - 2 - r * 0.08, s, 2);
            cairo_restore(c);
        },
        t.dark);
    if (state == Net::Off) {
        cairo_move_to(cr, cx - r * 0.55, cy - 2 - r * 0.55);
        cairo_line_to(cr, cx + r * 0.55, cy - 2 + r * 0.55);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setRgb(cr, t.dark);
        cairo_set_line_width(cr, r * 0.3);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, r * 0.14);
        cairo_stroke(cr);
    } else if (state == Net::Checking) {
        // Three dots under the arcs: "still looking".
        for (int i = -1; i <= 1; ++i) {
            circle(cr, cx + i * r * 0.36, cy - 2 + r * 0.58, r * 0.09);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + 0.2 * (i + 1));
            cairo_fill(cr);
        }
    }
}

void storageFrame(cairo_t* cr, double w, double h) {
    const double m = 6, fh = h - 2 * m - 2, r = fh / 2;
    auto pill = [&](cairo_t* c) { roundedRect(c, m, m - 2, w - 2 * m, fh, r); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            pill(c);
            cairo_fill(c);
        },
        0, 3, 4, 0.35);
    pill(cr);
    cairo_pattern_t* g = vgrad(m, m + fh, hex(0x6A4A35), hex(0x46301F), 0.88);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kWood);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A memory-card mark on the left; the percentage goes to its right.
    const double cx = m + r, cy = m - 2 + fh / 2, cw = fh * 0.48, ch = fh * 0.6;
    cairo_move_to(cr, cx - cw / 2, cy - ch / 2 + cw * 0.3);
    cairo_line_to(cr, cx - cw / 2 + cw * 0.3, cy - ch / 2);
    cairo_line_to(cr, cx + cw / 2, cy - ch / 2);
    cairo_line_to(cr, cx + cw / 2, cy + ch / 2);
    cairo_line_to(cr, cx - cw / 2, cy + ch / 2);
    cairo_close_path(cr);
    setRgb(cr, tone::gold.top);
    cairo_fill(cr);
    setRgb(cr, hex(0x46301F));
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, cx - cw * 0.12 + (i - 0.5) * cw * 0.25, cy - ch / 2 + 3, cw * 0.12,
                        ch * 0.28);
    }
    cairo_fill(cr);
}

// Settings controls ---------------------------------------------------------------

void toggle(cairo_t* cr, double w, double h, bool on) {
    const double m = 6, th = h - 2 * m - 6, tw = w - 2 * m, r = th / 2;
    auto track = [&](cairo_t* c) { roundedRect(c, m, m, tw, th, r); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            track(c);
            cairo_fill(c);
        },
        0, 3, 4, 0.3);
    const Tone t = on ? tone::green : tone::grey;
    track(cr);
    cairo_pattern_t* g = vgrad(m, m + th, shade(t.bottom, 0.85), t.top);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, t.dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Inner shadow along the top of the track.
    cairo_save(cr);
    track(cr);
    cairo_clip(cr);
    roundedRect(cr, m - 4, m + 5, tw + 8, th + 10, r + 4);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    // A mark on the free side of the track: a tick when on, a ring when off.
    const double kr = r - 5;
    const double kx = on ? m + tw - r : m + r, ky = m + th / 2;
    const double mx = on ? m + r + 4 : m + tw - r - 4;
    if (on) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        glyph::check(cr, mx, ky, th * 0.7);
    } else {
        circle(cr, mx, ky, th * 0.17);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // The knob.
    softShadow(
        cr,
        [&](cairo_t* c) {
            circle(c, kx, ky, kr);
            cairo_fill(c);
        },
        0, 3, 4, 0.4);
    circle(cr, kx, ky, kr);
    cairo_pattern_t* k = vgrad(ky - kr, ky + kr, hex(0xFFFFFF), hex(0xE6DED2));
    cairo_set_source(cr, k);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(k);
    setRgb(cr, t.dark, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void field(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* g = vgrad(y, y + h, hex(0xFFFBF0), hex(0xF3E6CC));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kWood);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    roundedRect(cr, x - 4, y + 4, w + 8, h + 8, r + 4);
    cairo_rectangle(cr, x - 10, y - 10, w + 20, h + 20);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0.4, 0.25, 0.1, 0.15);
    cairo_fill(cr);
    cairo_restore(cr);
}

void dropdownFrame(cairo_t* cr, double w, double h) {
    const double m = 6;
    softShadow(
        cr,
        [&](cairo_t* c) {
            roundedRect(c, m, m - 2, w - 2 * m, h - 2 * m, 18);
            cairo_fill(c);
        },
        0, 3, 4, 0.3);
    field(cr, m, m - 2, w - 2 * m, h - 2 * m, 18);
    // The button well at the right end, where the arrow sits.
    const double bw = h - 2 * m;
    cairo_save(cr);
    roundedRect(cr, m, m - 2, w - 2 * m, h - 2 * m, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, w - m - bw, m - 2, bw, h - 2 * m);
    cairo_pattern_t* g = vgrad(m, h - m, tone::orange.top, tone::orange.bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_move_to(cr, w - m - bw, m - 2);
    cairo_line_to(cr, w - m - bw, h - m - 2);
    setRgb(cr, kWood);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, m, m - 2, w - 2 * m, h - 2 * m, 18);
    cairo_stroke(cr);
}

void dropdownArrow(cairo_t* cr, double w, double h) {
    whiteGlyph(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, w * 0.22, h * 0.36);
            cairo_line_to(c, w * 0.5, h * 0.64);
            cairo_line_to(c, w * 0.78, h * 0.36);
            cairo_set_line_width(c, w * 0.16);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(c);
        },
        tone::orange.dark);
}

void sliderTrack(cairo_t* cr, double w, double h, bool filled) {
    const double m = 6, th = h - 2 * m, r = th / 2;
    if (!filled) {
        field(cr, m, m, w - 2 * m, th, r);
        return;
    }
    roundedRect(cr, m, m, w - 2 * m, th, r);
    cairo_pattern_t* g = vgrad(m, m + th, tone::green.top, tone::green.bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, tone::green.dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, m + r * 0.6, m + 3, w - 2 * m - r * 1.2, th * 0.38, th * 0.19);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
}

void sliderHandle(cairo_t* cr, double w, double h) {
    double cx = 0;
    const double cy = roundButton(cr, w, h, tone::orange, false, &cx);
    circle(cr, cx, cy, std::min(w, h) * 0.12);
    setRgb(cr, tone::orange.dark, 0.6);
    cairo_fill(cr);
}

// Level list ----------------------------------------------------------------------

void levelCell(cairo_t* cr, double w, double h) {
    const double m = 8;
    auto card = [&](cairo_t* c) { roundedRect(c, m, m - 2, w - 2 * m, h - 2 * m - 2, 26); };
    softShadow(
        cr,
        [&](cairo_t* c) {
            card(c);
            cairo_fill(c);
        },
        0, 4, 6, 0.35);
    card(cr);
    cairo_pattern_t* g = vgrad(m, h - m, kCream, kCreamLow);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kWood);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, m + 6, m + 4, w - 2 * m - 12, h - 2 * m - 14, 20);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The well where the preview sits, on the left.
    const double ph = h - 2 * m - 26, pw = ph * 1.5;
    field(cr, m + 14, m + 11, pw, ph, 14);
}

void previewFrame(cairo_t* cr, double w, double h) {
    const double b = 12, m = 4;
    auto ring = [&](cairo_t* c) {
        roundedRect(c, m, m, w - 2 * m, h - 2 * m - 4, 18);
        roundedRect(c, m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 4, 8);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(c);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    };
    softShadow(cr, ring, 0, 3, 4, 0.35);
    cairo_pattern_t* g = vgrad(m, h - m, tone::gold.top, tone::gold.bottom);
    cairo_set_source(cr, g);
    ring(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, tone::gold.dark);
    cairo_set_line_width(cr, 2.5);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 4, 18);
    cairo_stroke(cr);
    roundedRect(cr, m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 4, 8);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    roundedRect(cr, m + 4, m + 3, w - 2 * m - 8, h - 2 * m - 10, 15);
    cairo_stroke(cr);
}

// Effects -------------------------------------------------------------------------

void radial(cairo_t* cr, double cx, double cy, double r,
            std::initializer_list<std::pair<double, std::array<double, 4>>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c[0], c[1], c[2], c[3]);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void foundRing(cairo_t* cr, double w, double h) {
    const double c = w / 2, r = std::min(w, h) / 2;
    radial(cr, c, h / 2, r,
           {{0.0, {1, 0.95, 0.75, 0.0}},
            {0.5, {1, 0.9, 0.55, 0.1}},
            {0.7, {1, 0.97, 0.85, 0.95}},
            {0.76, {1, 0.85, 0.45, 0.75}},
            {1.0, {1, 0.7, 0.3, 0.0}}});
}

void sparkle(cairo_t* cr, double cx, double cy, double len, double width, double alpha) {
    cairo_move_to(cr, cx, cy - len);
    cairo_curve_to(cr, cx + width * 0.2, cy - width * 0.2, cx + width * 0.2, cy - width * 0.2,
                   cx + len, cy);
    cairo_curve_to(cr, cx + width * 0.2, cy + width * 0.2, cx + width * 0.2, cy + width * 0.2, cx,
                   cy + len);
    cairo_curve_to(cr, cx - width * 0.2, cy + width * 0.2, cx - width * 0.2, cy + width * 0.2,
                   cx - len, cy);
    cairo_curve_to(cr, cx - width * 0.2, cy - width * 0.2, cx - width * 0.2, cy - width * 0.2, cx,
                   cy - len);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void hintMarker(cairo_t* cr, double w, double h) {
    const double c = w / 2, r = std::min(w, h) / 2;
    radial(cr, c, h / 2, r,
           {{0.0, {1, 1, 0.9, 0.6}}, {0.35, {1, 0.9, 0.55, 0.25}}, {1.0, {1, 0.8, 0.4, 0.0}}});
    // A dashed ring of uneven dashes, so that turning it reads as spinning.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * kPi / 4, a1 = a0 + kPi / 4 * (i % 2 == 0 ? 0.6 : 0.3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, h / 2, r * 0.72, a0, a1);
    }
    cairo_set_source_rgba(cr, 1, 0.6, 0.1, 0.75);
    cairo_set_line_width(cr, r * 0.11);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 1);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    // A warm glow behind the sparkle keeps it visible on light pictures.
    glow(
        cr, [&](cairo_t* g) { sparkle(g, c, h / 2, r * 0.55, r * 0.24, 1); }, r * 0.12, 0.9,
        hex(0xFF8A00));
    sparkle(cr, c, h / 2, r * 0.5, r * 0.2, 1);
    sparkle(cr, c + r * 0.52, h / 2 - r * 0.52, r * 0.14, r * 0.06, 0.9);
    sparkle(cr, c - r * 0.5, h / 2 + r * 0.5, r * 0.1, r * 0.05, 0.8);
}

void particle(cairo_t* cr, double w, double h) {
    radial(cr, w / 2, h / 2, std::min(w, h) / 2,
           {{0.0, {1, 1, 1, 1}}, {0.3, {1, 1, 1, 0.7}}, {1.0, {1, 1, 1, 0.0}}});
}

// The table -----------------------------------------------------------------------

std::vector<Picture> build() {
    std::vector<Picture> v;
    auto add = [&](std::string name, int w, int h, std::string purpose,
                   std::function<void(cairo_t*, double, double)> fn) {
        v.push_back({std::move(name), w, h, std::move(purpose), std::move(fn)});
    };
    add("button_wide", 440, 136, "Wide text button, normal face (text drawn on top by the game).",
        [](cairo_t* c, double w, double h) { wideButton(c, w, h, tone::orange, false); });
    add("button_wide_pressed", 440, 136, "Wide text button, pressed face.",
        [](cairo_t* c, double w, double h) { wideButton(c, w, h, tone::orange, true); });
    add("button_wide_green", 440, 136,
        "Wide button for the main action (Play, Next level), normal.",
        [](cairo_t* c, double w, double h) { wideButton(c, w, h, tone::green, false); });
    add("button_wide_green_pressed", 440, 136, "Wide main-action button, pressed.",
        [](cairo_t* c, double w, double h) { wideButton(c, w, h, tone::green, true); });
    add("button_round", 136, 136, "Round icon button without an icon, normal (icon_* go on it).",
        [](cairo_t* c, double w, double h) {
            double x;
            roundButton(c, w, h, tone::orange, false, &x);
        });
    add("button_round_pressed", 136, 136, "Round icon button, pressed.",
        [](cairo_t* c, double w, double h) {
            double x;
            roundButton(c, w, h, tone::orange, true, &x);
        });

    struct Face {
        const char* name;
        Tone tone;
        Glyph glyph;
        const char* purpose;
    };
    const Face faces[] = {
        {"btnPause", tone::blue, glyph::pause, "Level pause button"},
        {"btnPlay", tone::green, glyph::play, "Level pause button while paused (resume)"},
        {"btnBack", tone::orange, glyph::back, "Back button"},
        {"btnClose", tone::red, glyph::close, "Close button of dialogs and panels"},
        {"btnSettings", tone::blue, glyph::gear, "Settings button of the start menu"},
        {"btnInfo", tone::blue, glyph::info, "Info button of the start menu"},
        {"btnPlayMenu", tone::green, glyph::play, "Round play button"},
    };
    for (const Face& f : faces) {
        for (int state = 1; state <= 2; ++state) {
            add(std::string(f.name) + std::to_string(state), 136, 136,
                std::string(f.purpose) + (state == 1 ? ", normal." : ", pressed."),
                [f, state](cairo_t* c, double w, double h) {
                    iconButton(c, w, h, f.tone, state == 2, f.glyph);
                });
        }
    }
    for (int state = 1; state <= 2; ++state) {
        add("btnHint" + std::to_string(state), 160, 136,
            std::string("Hint button (count badge drawn beside it)") +
                (state == 1 ? ", normal." : ", pressed."),
            [state](cairo_t* c, double w, double h) { hintButton(c, w, h, state == 2, false); });
    }
    for (int state = 1; state <= 2; ++state) {
        add("btnHintAdd" + std::to_string(state), 160, 136,
            std::string("Hint button offering a video for more hints (camera and plus badge)") +
                (state == 1 ? ", normal." : ", pressed."),
            [state](cairo_t* c, double w, double h) { hintButton(c, w, h, state == 2, true); });
    }
    const std::pair<const char*, Glyph> icons[] = {
        {"back", glyph::back},      {"close", glyph::close}, {"settings", glyph::gear},
        {"play", glyph::play},      {"info", glyph::info},   {"pause", glyph::pause},
        {"hint", glyph::magnifier}, {"plus", glyph::plus},   {"video", glyph::camera},
    };
    for (const auto& icon : icons) {
        const std::string name = icon.first;
        const auto g = icon.second;
        add("icon_" + name, 96, 96,
            std::string("White ") + name +
                " glyph with a soft shadow, for button_round/button_wide.",
            [g](cairo_t* c, double w, double h) {
                whiteGlyph(
                    c, [&](cairo_t* cc) { g(cc, w / 2, h / 2 - 2, std::min(w, h) * 0.9); }, kInk);
            });
    }
    add("badge", 64, 64, "Red count badge (hint count, the number is drawn on it).",
        [](cairo_t* c, double w, double h) { badge(c, w / 2, h / 2 - 2, w / 2 - 6, tone::red); });
    add("panel_dialog", 720, 520,
        "Dialog frame (exit, reward offer, message, info). Nine-slice: 56 px corners.",
        [](cairo_t* c, double w, double h) { panel(c, w, h, 44, 1.0); });
    add("panel_column", 300, 880,
        "Background of the level's item panel column. Nine-slice: 48 px corners.",
        [](cairo_t* c, double w, double h) { panel(c, w, h, 36, 0.92); });
    add("banner_win", 640, 176, "Ribbon under the victory title.",
        [](cairo_t* c, double w, double h) { banner(c, w, h, tone::gold); });
    add("banner_lose", 640, 176, "Ribbon under the defeat title.",
        [](cairo_t* c, double w, double h) { banner(c, w, h, tone::blue); });
    add("star_full", 104, 104, "Star earned (level cell, victory overlay).",
        [](cairo_t* c, double w, double h) { star(c, w, h, true); });
    add("star_empty", 104, 104, "Star not earned: an empty slot.",
        [](cairo_t* c, double w, double h) { star(c, w, h, false); });
    add("lock", 96, 112, "Padlock over a locked level cell.",
        [](cairo_t* c, double w, double h) { lock(c, w, h); });
    for (const char* code : {"de", "en", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"}) {
        add(std::string("flag_") + code, 132, 96,
            std::string("Flag of the menu language \"") + code +
                "\" (flag 120x80 inside a shadow margin).",
            [code](cairo_t* c, double w, double h) { flag(c, w, h, code); });
    }
    add("net_ok", 96, 96, "Connectivity icon: level server reachable.",
        [](cairo_t* c, double w, double h) { netIcon(c, w, h, Net::Ok); });
    add("net_off", 96, 96, "Connectivity icon: no connection.",
        [](cairo_t* c, double w, double h) { netIcon(c, w, h, Net::Off); });
    add("net_checking", 96, 96, "Connectivity icon: checking.",
        [](cairo_t* c, double w, double h) { netIcon(c, w, h, Net::Checking); });
    add("storage_frame", 260, 72,
        "Frame of the free-storage indicator; the percentage text goes right of the card mark.",
        [](cairo_t* c, double w, double h) { storageFrame(c, w, h); });
    add("toggle_on", 168, 92, "Settings toggle, on.",
        [](cairo_t* c, double w, double h) { toggle(c, w, h, true); });
    add("toggle_off", 168, 92, "Settings toggle, off.",
        [](cairo_t* c, double w, double h) { toggle(c, w, h, false); });
    add("dropdown_frame", 460, 100,
        "Dropdown field (language, stars to delete); arrow well on the right.",
        [](cairo_t* c, double w, double h) { dropdownFrame(c, w, h); });
    add("dropdown_arrow", 56, 56, "Dropdown arrow, sits in the frame's right well.",
        [](cairo_t* c, double w, double h) { dropdownArrow(c, w, h); });
    add("slider_track", 460, 44, "Slider or progress-bar track (empty part).",
        [](cairo_t* c, double w, double h) { sliderTrack(c, w, h, false); });
    add("slider_fill", 460, 44, "Slider or progress-bar fill (filled part; nine-slice 22 px ends).",
        [](cairo_t* c, double w, double h) { sliderTrack(c, w, h, true); });
    add("slider_handle", 80, 80, "Slider handle.",
        [](cairo_t* c, double w, double h) { sliderHandle(c, w, h); });
    add("level_cell", 1000, 168,
        "Level selection cell: card with the preview well on the left (well at 22,17 size "
        "189x126).",
        [](cairo_t* c, double w, double h) { levelCell(c, w, h); });
    add("preview_frame", 224, 160, "Gold frame laid over a level preview (hollow inside).",
        [](cairo_t* c, double w, double h) { previewFrame(c, w, h); });
    add("fx_found", 256, 256, "Found effect: a soft glowing ring (scale it up and fade it).",
        [](cairo_t* c, double w, double h) { foundRing(c, w, h); });
    add("fx_hint_marker", 192, 192, "Hint marker: a sparkle in a dashed ring (spin it).",
        [](cairo_t* c, double w, double h) { hintMarker(c, w, h); });
    add("fx_particle", 64, 64, "Particle: a soft white dot (tint it).",
        [](cairo_t* c, double w, double h) { particle(c, w, h); });
    for (Picture& p : menuPictures()) v.push_back(std::move(p));
    addAdCreatives(v);
    return v;
}

}  // namespace

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = [] {
        std::vector<Picture> v = build();
        for (Picture& p : levelFramePictures()) v.push_back(std::move(p));
        return v;
    }();
    return all;
}

std::string catalogue() {
    std::ostringstream md;
    md << "# UI art kit\n\n"
          "Drawn by `ho_art_kit` into `resources/ui/<name>.png` at twice the layout size "
          "(a 64x64 picture covers 32x32 layout units). Written by `ho_art_kit OUT_DIR "
          "--catalogue CATALOGUE.md`; do not edit by hand.\n\n"
          "| File | Size (px) | Purpose |\n|---|---|---|\n";
    for (const Picture& p : pictures())
        md << "| " << p.name << ".png | " << p.width << "x" << p.height << " | " << p.purpose
           << " |\n";
    return md.str();
}

}  // namespace art
