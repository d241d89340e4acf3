#include "tools/content/Scenery.h"

#include <cmath>

#include "tools/content/Items.h"

namespace content {
namespace {

constexpr double W = kPictureWidth;
constexpr double H = kPictureHeight;

// ---- shared scenery parts ---------------------------------------------------------

void fillRect(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom) {
    cairo_rectangle(cr, x, y, w, h);
    vertical(cr, y, y + h, top, bottom);
}

void glow(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sun(cairo_t* cr, double x, double y, double r, Color c) {
    glow(cr, x, y, r * 4, withAlpha(lighter(c, 0.3), 0.45));
    ellipse(cr, x, y, r, r);
    setColor(cr, lighter(c, 0.5));
    cairo_fill(cr);
}

void cloud(cairo_t* cr, Rng& rng, double x, double y, double s, Color c) {
    for (int i = 0; i < 6; ++i) {
        const double dx = rng.range(-1.2, 1.2) * s, dy = rng.range(-0.3, 0.2) * s;
        const double r = rng.range(0.45, 0.8) * s;
        ellipse(cr, x + dx, y + dy, r, r * 0.75);
    }
    vertical(cr, y - s, y + s * 0.6, lighter(c, 0.6), darker(c, 0.12));
}

void clouds(cairo_t* cr, Rng& rng, int n, double y0, double y1, Color c) {
    for (int i = 0; i < n; ++i)
        cloud(cr, rng, rng.range(0, W), rng.range(y0, y1), rng.range(40, 90), c);
}

// A rolling ridge from baseY down to the bottom of the picture.
void ridge(cairo_t* cr, Rng& rng, double baseY, double amp, Color top, Color bottom) {
    const double f1 = rng.range(1.5, 3.5), f2 = rng.range(5, 9), p1 = rng.range(0, 6.3),
                 p2 = rng.range(0, 6.3);
    cairo_move_to(cr, 0, H);
    for (int x = 0; x <= W; x += 16) {
        const double t = x / W;
        cairo_line_to(cr, x,
                      baseY - amp * (0.7 * std::sin(t * f1 * M_PI + p1) +
                                     0.3 * std::sin(t * f2 * M_PI + p2)));
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    vertical(cr, baseY - amp, H, top, bottom);
}

void tree(cairo_t* cr, Rng& rng, double x, double baseY, double h, Color trunk, Color leaves) {
    cairo_move_to(cr, x - h * 0.05, baseY);
    cairo_curve_to(cr, x - h * 0.03, baseY - h * 0.4, x - h * 0.03, baseY - h * 0.6, x,
                   baseY - h * 0.7);
    cairo_curve_to(cr, x + h * 0.03, baseY - h * 0.6, x + h * 0.03, baseY - h * 0.4, x + h * 0.05,
                   baseY);
    cairo_close_path(cr);
    body(cr, trunk, 3);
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
            cairo_line_to(cr, x + half * 0.45, top + (bot - top) * 0.45);
            cairo_curve_to(cr, x, top + (bot - top) * 0.6, x, top + (bot - top) * 0.35,
                           x - half * 0.45, top + (bot - top) * 0.45);
            cairo_close_path(cr);
            setColor(cr, rgb(0xF4F8FF));
            cairo_fill(cr);
        }
    }
}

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
    while (y < y1) {
        cairo_rectangle(cr, 0, y, W, h);
        vertical(cr, y, y + h, lighter(wood, rng.range(0, 0.18)), darker(wood, 0.15));
        setColor(cr, darker(wood, 0.55));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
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

void shelf(cairo_t* cr, double x, double y, double w, Color wood) {
    cairo_rectangle(cr, x + 8, y + 18, w - 16, 18);
    setColor(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, 20);
    body(cr, wood, 2);
    for (double bx : {x + 30, x + w - 50}) {
        cairo_move_to(cr, bx, y + 20);
        cairo_line_to(cr, bx + 20, y + 20);
        cairo_line_to(cr, bx + 20, y + 60);
        cairo_close_path(cr);
        body(cr, darker(wood, 0.2), 2);
    }
}

void wallPattern(cairo_t* cr, Rng& rng, double y1, Color base, int kind) {
    fillRect(cr, 0, 0, W, y1, lighter(base, 0.1), darker(base, 0.12));
    const Color line = withAlpha(darker(base, 0.25), 0.5);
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
        for (double y = 40; y < y1; y += 90)
            for (double x = (int(y / 90) % 2) * 45 + 20; x < W; x += 90) {
                ellipse(cr, x, y, 7, 7);
            }
        setColor(cr, withAlpha(lighter(base, 0.45), 0.6));
        cairo_fill(cr);
    } else if (kind == 3) {  // bricks
        cairo_set_line_width(cr, 4);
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

void table(cairo_t* cr, double x, double y, double w, Color wood) {
    contactShadow(cr, x + w / 2, y + 260, w * 0.55, 30, 0.35);
    for (double lx : {x + 30, x + w - 60}) {
        cairo_rectangle(cr, lx, y + 20, 30, 240);
        body(cr, darker(wood, 0.15), 2);
    }
    roundRect(cr, x - 20, y - 10, w + 40, 36, 6);
    body(cr, wood, 3);
}

void cabinet(cairo_t* cr, double x, double y, double w, double h, Color c) {
    roundRect(cr, x, y, w, h, 6);
    body(cr, c, 3);
    const int doors = std::max(1, int(w / 160));
    const double dw = w / doors;
    for (int i = 0; i < doors; ++i) {
        roundRect(cr, x + i * dw + 12, y + 12, dw - 24, h - 24, 6);
        body(cr, lighter(c, 0.08), 2);
        ellipse(cr, x + i * dw + (i % 2 ? 28 : dw - 28), y + h / 2, 8, 8);
        body(cr, rgb(0xE8B923), 1.5);
    }
}

void bookshelf(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Color wood) {
    roundRect(cr, x, y, w, h, 4);
    body(cr, darker(wood, 0.2), 4);
    const int rows = int(h / 170);
    const double rh = h / rows;
    for (int r = 0; r < rows; ++r) {
        const double top = y + r * rh + 14, bottom = y + (r + 1) * rh - 8;
        cairo_rectangle(cr, x + 14, top, w - 28, bottom - top);
        setColor(cr, darker(wood, 0.55));
        cairo_fill(cr);
        double bx = x + 18;
        while (bx < x + w - 40) {
            const double bw = rng.range(16, 34), bh = (bottom - top) * rng.range(0.62, 0.95);
            const Color bc = hsv(rng.range(0, 360), rng.range(0.35, 0.7), rng.range(0.4, 0.8));
            if (rng.chance(0.1)) {  // a leaning book
                cairo_save(cr);
                cairo_translate(cr, bx, bottom);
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
    cairo_curve_to(cr, x + w * 0.7, baseY - h - 26, x + w * 0.3, baseY - h - 4, x - 24, baseY - h);
    setColor(cr, rgb(0xF5F9FF));
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.7, baseY - h - w * 0.42, w * 0.12, w * 0.25);
    body(cr, darker(wall, 0.3), 2);
    const int cols = std::max(1, int(w / 90));
    for (int c = 0; c < cols; ++c) {
        const double wx = x + (c + 0.5) * w / cols - 22;
        const double wy = baseY - h * 0.75;
        const Color glass = lit && rng.chance(0.8) ? rgb(0xFFD36B) : rgb(0x3B4A66);
        if (lit) glow(cr, wx + 22, wy + 28, 70, withAlpha(rgb(0xFFC24A), 0.25));
        roundRect(cr, wx, wy, 44, 56, 4);
        body(cr, glass, 4);
    }
    roundRect(cr, x + w / 2 - 26, baseY - 90, 52, 90, 6);
    body(cr, darker(roof, 0.1), 3);
}

void stall(cairo_t* cr, double x, double baseY, double w, Color awning, Color wood) {
    cairo_rectangle(cr, x + 10, baseY - 330, 16, 330);
    cairo_rectangle(cr, x + w - 26, baseY - 330, 16, 330);
    body(cr, wood, 2);
    cairo_rectangle(cr, x, baseY - 150, w, 150);
    body(cr, darker(wood, 0.1), 3);
    for (double px = x; px < x + w; px += 40) {
        cairo_move_to(cr, px, baseY - 150);
        cairo_line_to(cr, px, baseY);
    }
    setColor(cr, darker(wood, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const int stripes = int(w / 50);
    for (int i = 0; i < stripes; ++i) {
        const double sx = x - 20 + i * (w + 40) / stripes, sw = (w + 40) / stripes;
        cairo_move_to(cr, sx, baseY - 380);
        cairo_line_to(cr, sx + sw, baseY - 380);
        cairo_line_to(cr, sx + sw, baseY - 320);
        cairo_curve_to(cr, sx + sw * 0.7, baseY - 300, sx + sw * 0.3, baseY - 300, sx, baseY - 320);
        cairo_close_path(cr);
        body(cr, i % 2 ? rgb(0xF6F1E4) : awning, 2);
    }
}

// ---- decoration pieces ---------------------------------------------------------------

void leaf(cairo_t* cr, double len, Color c) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.7, -len * 0.25, len, 0);
    cairo_curve_to(cr, len * 0.7, len * 0.25, len * 0.3, len * 0.3, 0, 0);
    body(cr, c, std::max(1.0, len * 0.03));
    setColor(cr, withAlpha(darker(c, 0.4), 0.7));
    cairo_set_line_width(cr, std::max(1.0, len * 0.025));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.9, 0);
    cairo_stroke(cr);
}

Color greenFor(int variant, Rng& rng, bool autumn) {
    if (autumn) return hsv(rng.range(10, 45), rng.range(0.6, 0.85), rng.range(0.6, 0.9));
    return hsv(rng.range(85, 135), rng.range(0.5, 0.75), rng.range(0.4, 0.7) * (variant ? 0.9 : 1));
}

void drawPiece(cairo_t* cr, const Theme& theme, int variant, Piece piece, double s, Rng& rng) {
    const bool autumn = theme.id == "forest" && variant == 1;
    switch (piece) {
        case Piece::Bush: {
            contactShadow(cr, 0, s * 0.35, s * 0.55, s * 0.1, 0.3);
            for (int i = 0; i < 14; ++i) {
                const double a = rng.range(-M_PI, 0), d = rng.range(0.1, 0.45) * s;
                ellipse(cr, std::cos(a) * d, s * 0.25 + std::sin(a) * d * 0.8, s * 0.2, s * 0.17);
                body(cr, greenFor(variant, rng, autumn), s * 0.012);
            }
            break;
        }
        case Piece::Grass: {
            const Color g = greenFor(variant, rng, false);
            for (int i = 0; i < 16; ++i) {
                const double x = rng.range(-0.4, 0.4) * s, h = rng.range(0.45, 0.9) * s;
                const double bend = rng.range(-0.25, 0.25) * s;
                cairo_move_to(cr, x - s * 0.03, s * 0.4);
                cairo_curve_to(cr, x, s * 0.4 - h * 0.5, x + bend * 0.5, s * 0.4 - h * 0.8,
                               x + bend, s * 0.4 - h);
                cairo_curve_to(cr, x + bend * 0.4, s * 0.4 - h * 0.7, x + s * 0.03,
                               s * 0.4 - h * 0.4, x + s * 0.03, s * 0.4);
                cairo_close_path(cr);
                shade(cr, shiftHue(g, rng.range(-12, 12)));
            }
            break;
        }
        case Piece::Flower: {
            const Color stem = greenFor(variant, rng, false);
            setColor(cr, darker(stem, 0.2));
            cairo_set_line_width(cr, s * 0.05);
            cairo_move_to(cr, 0, s * 0.5);
            cairo_curve_to(cr, -s * 0.05, s * 0.2, s * 0.05, 0, 0, -s * 0.1);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, 0, s * 0.25);
            cairo_rotate(cr, -0.6);
            leaf(cr, s * 0.25, stem);
            cairo_restore(cr);
            const Color petal =
                hsv(rng.pick(std::vector<double>{0, 50, 300, 330, 270, 20}), 0.55, 0.95);
            for (int i = 0; i < 6; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 0, -s * 0.15);
                cairo_rotate(cr, i * M_PI / 3);
                ellipse(cr, s * 0.13, 0, s * 0.12, s * 0.065);
                body(cr, petal, s * 0.01);
                cairo_restore(cr);
            }
            ellipse(cr, 0, -s * 0.15, s * 0.07, s * 0.07);
            body(cr, rgb(0xF2C12E), s * 0.01);
            break;
        }
        case Piece::Rock: {
            contactShadow(cr, 0, s * 0.3, s * 0.5, s * 0.1, 0.35);
            const int n = 9;
            for (int i = 0; i < n; ++i) {
                const double a = M_PI + i * M_PI / (n - 1);
                const double r = s * rng.range(0.35, 0.5);
                if (i == 0)
                    cairo_move_to(cr, std::cos(a) * r, s * 0.3 + std::sin(a) * r * 0.8);
                else
                    cairo_line_to(cr, std::cos(a) * r, s * 0.3 + std::sin(a) * r * 0.8);
            }
            cairo_close_path(cr);
            const Color stone = theme.id == "space"        ? rgb(0x6B6478)
                                : theme.id == "beach"      ? rgb(0xA89482)
                                : theme.id == "underwater" ? rgb(0x5E7A7A)
                                                           : rgb(0x8C8C88);
            body(cr, shiftHue(lighter(stone, rng.range(0, 0.2)), rng.range(-10, 10)), s * 0.015);
            break;
        }
        case Piece::Jar: {
            contactShadow(cr, 0, s * 0.42, s * 0.35, s * 0.07, 0.35);
            const Color glass = hsv(rng.range(0, 360), 0.35, 0.75, 0.9);
            roundRect(cr, -s * 0.25, -s * 0.25, s * 0.5, s * 0.68, s * 0.08);
            body(cr, glass, s * 0.012);
            roundRect(cr, -s * 0.2, -s * 0.05, s * 0.4, s * 0.42, s * 0.05);
            shade(cr, hsv(rng.range(0, 360), 0.6, 0.7));
            roundRect(cr, -s * 0.28, -s * 0.36, s * 0.56, s * 0.12, s * 0.03);
            body(cr, hsv(rng.range(0, 360), 0.5, 0.6), s * 0.012);
            break;
        }
        case Piece::Books: {
            contactShadow(cr, 0, s * 0.4, s * 0.5, s * 0.08, 0.35);
            double y = s * 0.4;
            const int n = rng.integer(2, 5);
            for (int i = 0; i < n; ++i) {
                const double h = s * rng.range(0.1, 0.16), w = s * rng.range(0.6, 0.9);
                const double dx = rng.range(-0.08, 0.08) * s;
                cairo_rectangle(cr, -w / 2 + dx, y - h, w, h);
                body(cr, hsv(rng.range(0, 360), rng.range(0.4, 0.7), rng.range(0.4, 0.75)),
                     s * 0.01);
                cairo_rectangle(cr, w / 2 + dx - s * 0.05, y - h * 0.8, s * 0.04, h * 0.6);
                setColor(cr, rgb(0xF1EBDD));
                cairo_fill(cr);
                y -= h;
            }
            break;
        }
        case Piece::Crate: {
            contactShadow(cr, 0, s * 0.42, s * 0.5, s * 0.08, 0.4);
            const Color wood = lighter(rgb(0xA0703A), rng.range(0, 0.15));
            cairo_rectangle(cr, -s * 0.4, -s * 0.3, s * 0.8, s * 0.72);
            body(cr, wood, s * 0.015);
            setColor(cr, darker(wood, 0.45));
            cairo_set_line_width(cr, s * 0.012);
            for (int i = 1; i < 4; ++i) {
                cairo_move_to(cr, -s * 0.4, -s * 0.3 + i * s * 0.18);
                cairo_line_to(cr, s * 0.4, -s * 0.3 + i * s * 0.18);
            }
            cairo_stroke(cr);
            cairo_move_to(cr, -s * 0.36, -s * 0.26);
            cairo_line_to(cr, s * 0.36, s * 0.38);
            setColor(cr, darker(wood, 0.2));
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            break;
        }
        case Piece::Cloth: {
            // A crumpled tea towel: soft wavy edges, woven stripes, a few folds.
            const Color c = hsv(rng.range(0, 360), rng.range(0.25, 0.55), rng.range(0.7, 0.92));
            const Color stripe = shiftHue(darker(c, 0.25), rng.range(120, 240));
            const double k[4] = {rng.range(-0.06, 0.06), rng.range(-0.06, 0.06),
                                 rng.range(-0.06, 0.06), rng.range(-0.06, 0.06)};
            auto outline = [&] {
                cairo_move_to(cr, -s * 0.48, -s * 0.3);
                cairo_curve_to(cr, -s * 0.2, -s * (0.36 + k[0]), s * 0.15, -s * (0.24 + k[1]),
                               s * 0.46, -s * 0.32);
                cairo_curve_to(cr, s * (0.52 + k[2]), -s * 0.1, s * 0.4, s * 0.1, s * 0.48,
                               s * 0.3);
                cairo_curve_to(cr, s * 0.15, s * (0.36 + k[3]), -s * 0.2, s * 0.24, -s * 0.46,
                               s * 0.33);
                cairo_curve_to(cr, -s * 0.52, s * 0.1, -s * 0.4, -s * 0.1, -s * 0.48, -s * 0.3);
                cairo_close_path(cr);
            };
            outline();
            shade(cr, c);
            cairo_save(cr);
            outline();
            cairo_clip(cr);
            for (double x : {-0.36, -0.3, 0.28, 0.34}) {
                cairo_rectangle(cr, s * x, -s * 0.5, s * 0.035, s);
            }
            setColor(cr, withAlpha(stripe, 0.85));
            cairo_fill(cr);
            setColor(cr, withAlpha(darker(c, 0.35), 0.45));
            cairo_set_line_width(cr, s * 0.02);
            for (int i = 0; i < 3; ++i) {
                const double x = rng.range(-0.2, 0.2) * s;
                cairo_move_to(cr, x, -s * 0.35);
                cairo_curve_to(cr, x + s * 0.08, -s * 0.1, x - s * 0.08, s * 0.1, x + s * 0.03,
                               s * 0.35);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            outline();
            setColor(cr, darker(c, 0.5));
            cairo_set_line_width(cr, s * 0.012);
            cairo_stroke(cr);
            break;
        }
        case Piece::Scarf: {
            const Color c = hsv(rng.range(0, 360), rng.range(0.35, 0.65), rng.range(0.55, 0.85));
            const double w = piece == Piece::Scarf ? 0.16 : 0.32;
            cairo_move_to(cr, -s * 0.5, -s * w);
            cairo_curve_to(cr, -s * 0.2, -s * (w + 0.2), s * 0.1, s * 0.1, s * 0.5, -s * w * 0.5);
            cairo_line_to(cr, s * 0.5, s * w * 1.2);
            cairo_curve_to(cr, s * 0.1, s * (w + 0.3), -s * 0.2, -s * 0.0, -s * 0.5, s * w);
            cairo_close_path(cr);
            body(cr, c, s * 0.012);
            setColor(cr, withAlpha(lighter(c, 0.5), 0.6));
            cairo_set_line_width(cr, s * 0.03);
            cairo_move_to(cr, -s * 0.45, 0);
            cairo_curve_to(cr, -s * 0.15, -s * 0.12, s * 0.1, s * 0.2, s * 0.45, s * 0.1);
            cairo_stroke(cr);
            if (piece == Piece::Scarf) {
                setColor(cr, darker(c, 0.3));
                cairo_set_line_width(cr, s * 0.015);
                for (int i = 0; i < 6; ++i) {
                    cairo_move_to(cr, s * 0.5, -s * 0.08 + i * s * 0.05);
                    cairo_line_to(cr, s * 0.58, -s * 0.06 + i * s * 0.05);
                }
                cairo_stroke(cr);
            }
            break;
        }
        case Piece::Bubbles: {
            for (int i = 0; i < 9; ++i) {
                const double r = s * rng.range(0.04, 0.14);
                const double x = rng.range(-0.35, 0.35) * s, y = rng.range(-0.45, 0.45) * s;
                ellipse(cr, x, y, r, r);
                setColor(cr, {0.85, 0.95, 1.0, 0.18});
                cairo_fill_preserve(cr);
                setColor(cr, {0.9, 0.97, 1.0, 0.75});
                cairo_set_line_width(cr, std::max(1.5, r * 0.12));
                cairo_stroke(cr);
                ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.2, r * 0.15);
                setColor(cr, {1, 1, 1, 0.85});
                cairo_fill(cr);
            }
            break;
        }
        case Piece::Seaweed: {
            for (int k = 0; k < 3; ++k) {
                const Color c = hsv(rng.range(90, 160), 0.6, rng.range(0.35, 0.6));
                const double x0 = rng.range(-0.25, 0.25) * s, ph = rng.range(0, 6);
                cairo_move_to(cr, x0 - s * 0.04, s * 0.5);
                for (int i = 0; i <= 10; ++i) {
                    const double t = i / 10.0;
                    cairo_line_to(cr, x0 + std::sin(t * 6 + ph) * s * 0.08 - s * 0.04 * (1 - t),
                                  s * 0.5 - t * s);
                }
                for (int i = 10; i >= 0; --i) {
                    const double t = i / 10.0;
                    cairo_line_to(cr, x0 + std::sin(t * 6 + ph) * s * 0.08 + s * 0.05 * (1 - t),
                                  s * 0.5 - t * s);
                }
                cairo_close_path(cr);
                body(cr, c, s * 0.008);
            }
            break;
        }
        case Piece::Coral: {
            const Color c = hsv(rng.pick(std::vector<double>{350, 15, 30, 300, 280}), 0.6, 0.9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            struct B {
                double x, y, a, len, w;
            };
            std::vector<B> stack = {{0, s * 0.5, -M_PI / 2, s * 0.35, s * 0.09}};
            for (int guard = 0; !stack.empty() && guard < 40; ++guard) {
                B b = stack.back();
                stack.pop_back();
                const double x1 = b.x + std::cos(b.a) * b.len, y1 = b.y + std::sin(b.a) * b.len;
                setColor(cr, darker(c, 0.35));
                cairo_set_line_width(cr, b.w + 3);
                cairo_move_to(cr, b.x, b.y);
                cairo_line_to(cr, x1, y1);
                cairo_stroke(cr);
                setColor(cr, c);
                cairo_set_line_width(cr, b.w);
                cairo_move_to(cr, b.x, b.y);
                cairo_line_to(cr, x1, y1);
                cairo_stroke(cr);
                if (b.len > s * 0.1) {
                    stack.push_back({x1, y1, b.a - rng.range(0.3, 0.6), b.len * 0.7, b.w * 0.75});
                    stack.push_back({x1, y1, b.a + rng.range(0.3, 0.6), b.len * 0.7, b.w * 0.75});
                }
            }
            break;
        }
        case Piece::SnowPile: {
            cairo_move_to(cr, -s * 0.5, s * 0.35);
            cairo_curve_to(cr, -s * 0.45, -s * 0.1, -s * 0.1, -s * 0.25, 0, -s * 0.15);
            cairo_curve_to(cr, s * 0.15, -s * 0.3, s * 0.45, -s * 0.05, s * 0.5, s * 0.35);
            cairo_close_path(cr);
            vertical(cr, -s * 0.3, s * 0.35, rgb(0xFFFFFF), rgb(0xC9D8EE));
            break;
        }
        case Piece::Sparkle: {
            glow(cr, 0, 0, s * 0.4, {1, 1, 0.9, 0.5});
            for (int i = 0; i < 4; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 2);
                cairo_move_to(cr, 0, -s * 0.45);
                cairo_line_to(cr, s * 0.05, 0);
                cairo_line_to(cr, -s * 0.05, 0);
                cairo_close_path(cr);
                setColor(cr, {1, 1, 0.95, 0.95});
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Asteroid: {
            const int n = 11;
            for (int i = 0; i < n; ++i) {
                const double a = i * 2 * M_PI / n, r = s * rng.range(0.36, 0.48);
                if (i == 0)
                    cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r * 0.8);
                else
                    cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r * 0.8);
            }
            cairo_close_path(cr);
            body(cr, hsv(rng.range(20, 40), 0.2, rng.range(0.45, 0.6)), s * 0.015);
            for (int i = 0; i < 4; ++i) {
                const double r = s * rng.range(0.04, 0.09);
                ellipse(cr, rng.range(-0.2, 0.2) * s, rng.range(-0.15, 0.15) * s, r, r * 0.8);
                setColor(cr, {0, 0, 0, 0.25});
                cairo_fill(cr);
            }
            break;
        }
        case Piece::Planet: {
            const Color c = hsv(rng.range(0, 360), 0.5, 0.8);
            ellipse(cr, 0, 0, s * 0.32, s * 0.32);
            body(cr, c, s * 0.01);
            cairo_save(cr);
            ellipse(cr, 0, 0, s * 0.32, s * 0.32);
            cairo_clip(cr);
            for (int i = -2; i <= 2; ++i) {
                cairo_rectangle(cr, -s * 0.4, i * s * 0.12 - s * 0.03, s * 0.8, s * 0.05);
            }
            setColor(cr, withAlpha(darker(c, 0.3), 0.5));
            cairo_fill(cr);
            cairo_restore(cr);
            setColor(cr, withAlpha(lighter(shiftHue(c, 40), 0.3), 0.85));
            cairo_set_line_width(cr, s * 0.04);
            ellipse(cr, 0, 0, s * 0.5, s * 0.12);
            cairo_stroke(cr);
            break;
        }
        case Piece::Leaves: {
            for (int i = 0; i < 7; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, rng.range(0, 2 * M_PI));
                cairo_translate(cr, rng.range(0, 0.12) * s, 0);
                leaf(cr, s * rng.range(0.3, 0.45),
                     greenFor(variant, rng, autumn || rng.chance(0.2)));
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Gear: {
            const Color c = rng.chance(0.5) ? rgb(0x8E99A4) : rgb(0xB7862E);
            const int teeth = 10;
            for (int i = 0; i < teeth * 2; ++i) {
                const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
                const double r = i % 2 ? s * 0.38 : s * 0.48;
                cairo_arc(cr, 0, 0, r, a0, a1);
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, s * 0.14, 2 * M_PI, 0);
            body(cr, c, s * 0.015);
            break;
        }
        case Piece::Blocks: {
            const int n = rng.integer(1, 3);
            for (int i = 0; i < n; ++i) {
                const double bx = (i - (n - 1) / 2.0) * s * 0.32, by = s * 0.2 - (i == 1) * s * 0.3;
                roundRect(cr, bx - s * 0.15, by - s * 0.15, s * 0.3, s * 0.3, s * 0.03);
                const Color c = hsv(rng.pick(std::vector<double>{0, 45, 120, 210, 280}), 0.65, 0.9);
                body(cr, c, s * 0.012);
                roundRect(cr, bx - s * 0.09, by - s * 0.09, s * 0.18, s * 0.18, s * 0.02);
                setColor(cr, withAlpha(lighter(c, 0.6), 0.9));
                cairo_set_line_width(cr, s * 0.02);
                cairo_stroke(cr);
            }
            break;
        }
        case Piece::Fruit: {
            // Oranges, plums and limes: no fruit of the item catalogue.
            const double hues[] = {28, 32, 285, 300, 90};
            for (int i = 0; i < 6; ++i) {
                const double r = s * rng.range(0.12, 0.18);
                ellipse(cr, rng.range(-0.3, 0.3) * s, s * 0.3 - rng.range(0, 0.3) * s, r, r);
                body(cr, hsv(hues[rng.integer(0, 4)], 0.75, 0.85), s * 0.01);
            }
            break;
        }
        case Piece::Paper: {
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, rng.range(-0.4, 0.4));
                cairo_rectangle(cr, -s * 0.3, -s * 0.38, s * 0.6, s * 0.76);
                body(cr, rgb(0xF5EFDF), s * 0.008);
                setColor(cr, withAlpha(rgb(0x6A7A8A), 0.6));
                cairo_set_line_width(cr, s * 0.012);
                for (int l = 0; l < 6; ++l) {
                    cairo_move_to(cr, -s * 0.22, -s * 0.25 + l * s * 0.1);
                    cairo_line_to(cr, s * rng.range(0.05, 0.22), -s * 0.25 + l * s * 0.1);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Pot: {
            contactShadow(cr, 0, s * 0.45, s * 0.3, s * 0.06, 0.35);
            for (int i = 0; i < 7; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 0, -s * 0.05);
                cairo_rotate(cr, -M_PI / 2 + rng.range(-1.1, 1.1));
                leaf(cr, s * rng.range(0.3, 0.45), greenFor(variant, rng, false));
                cairo_restore(cr);
            }
            cairo_move_to(cr, -s * 0.24, -s * 0.05);
            cairo_line_to(cr, s * 0.24, -s * 0.05);
            cairo_line_to(cr, s * 0.17, s * 0.45);
            cairo_line_to(cr, -s * 0.17, s * 0.45);
            cairo_close_path(cr);
            body(cr, rgb(0xC0643A), s * 0.012);
            break;
        }
        case Piece::Mushrooms: {
            for (int i = 0; i < 3; ++i) {
                const double x = (i - 1) * s * 0.25, k = rng.range(0.6, 1.0);
                cairo_rectangle(cr, x - s * 0.04 * k, s * 0.45 - s * 0.3 * k, s * 0.08 * k,
                                s * 0.3 * k);
                body(cr, rgb(0xEDE3D0), s * 0.008);
                ellipse(cr, x, s * 0.45 - s * 0.3 * k, s * 0.14 * k, s * 0.08 * k);
                body(cr, hsv(rng.range(20, 40), 0.6, 0.6), s * 0.008);
            }
            break;
        }
        case Piece::Shells: {
            for (int i = 0; i < 4; ++i) {
                const double x = rng.range(-0.3, 0.3) * s, y = rng.range(0, 0.3) * s;
                const double r = s * rng.range(0.07, 0.12);
                cairo_move_to(cr, x - r, y);
                cairo_curve_to(cr, x - r, y - r * 1.6, x + r, y - r * 1.6, x + r, y);
                cairo_curve_to(cr, x + r * 0.3, y + r * 0.3, x - r * 0.3, y + r * 0.3, x - r, y);
                body(cr, hsv(rng.range(10, 40), 0.3, 0.95), s * 0.008);
            }
            break;
        }
        case Piece::Candy: {
            for (int i = 0; i < 5; ++i) {
                const double x = rng.range(-0.3, 0.3) * s, y = rng.range(-0.2, 0.3) * s;
                const Color c = hsv(rng.range(0, 360), 0.6, 0.95);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.range(0, M_PI));
                cairo_move_to(cr, -s * 0.16, -s * 0.05);
                cairo_line_to(cr, -s * 0.09, 0);
                cairo_line_to(cr, -s * 0.16, s * 0.05);
                cairo_close_path(cr);
                cairo_move_to(cr, s * 0.16, -s * 0.05);
                cairo_line_to(cr, s * 0.09, 0);
                cairo_line_to(cr, s * 0.16, s * 0.05);
                cairo_close_path(cr);
                body(cr, c, s * 0.008);
                ellipse(cr, 0, 0, s * 0.09, s * 0.06);
                body(cr, c, s * 0.008);
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Bottles: {
            for (int i = 0; i < 3; ++i) {
                const double x = (i - 1) * s * 0.22, h = s * rng.range(0.5, 0.8);
                const Color c = hsv(rng.pick(std::vector<double>{120, 30, 200, 0}), 0.5, 0.6, 0.9);
                roundRect(cr, x - s * 0.08, s * 0.45 - h * 0.65, s * 0.16, h * 0.65, s * 0.03);
                cairo_rectangle(cr, x - s * 0.03, s * 0.45 - h, s * 0.06, h * 0.4);
                body(cr, c, s * 0.01);
            }
            break;
        }
        case Piece::Yarn: {
            const Color c = hsv(rng.range(0, 360), 0.55, 0.85);
            ellipse(cr, 0, 0, s * 0.3, s * 0.3);
            body(cr, c, s * 0.012);
            setColor(cr, darker(c, 0.3));
            cairo_set_line_width(cr, s * 0.015);
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, 0, 0, s * 0.3, s * (0.06 + i * 0.05));
                cairo_stroke(cr);
            }
            cairo_move_to(cr, s * 0.25, s * 0.15);
            cairo_curve_to(cr, s * 0.45, s * 0.3, s * 0.2, s * 0.45, s * 0.5, s * 0.45);
            cairo_stroke(cr);
            break;
        }
        case Piece::Lantern: {
            glow(cr, 0, 0, s * 0.6, withAlpha(rgb(0xFFC34A), 0.35));
            roundRect(cr, -s * 0.16, -s * 0.25, s * 0.32, s * 0.5, s * 0.04);
            body(cr, rgb(0xFFD77A), s * 0.015);
            cairo_rectangle(cr, -s * 0.2, -s * 0.32, s * 0.4, s * 0.08);
            cairo_rectangle(cr, -s * 0.2, s * 0.24, s * 0.4, s * 0.08);
            body(cr, rgb(0x3A3A40), s * 0.01);
            break;
        }
    }
}

}  // namespace

const std::vector<Theme>& themes() {
    using P = Piece;
    static const std::vector<Theme> all = {
        {"kitchen",
         {"morning", "evening"},
         {P::Jar, P::Fruit, P::Pot, P::Bottles, P::Paper, P::Books},
         {P::Cloth, P::Paper, P::Fruit, P::Pot},
         0.08,
         rgb(0xD9C7A0)},
        {"garden",
         {"spring", "sunset"},
         {P::Bush, P::Flower, P::Rock, P::Grass, P::Pot, P::Mushrooms},
         {P::Grass, P::Bush, P::Flower, P::Leaves},
         0.42,
         rgb(0x5E9E3A)},
        {"beach",
         {"sunny", "sunset"},
         {P::Shells, P::Rock, P::Grass, P::Crate, P::Cloth},
         {P::Shells, P::Rock, P::Grass, P::Cloth},
         0.6,
         rgb(0xE8CF9A)},
        {"attic",
         {"dusty", "candlelit"},
         {P::Crate, P::Books, P::Cloth, P::Lantern, P::Yarn, P::Bottles},
         {P::Cloth, P::Books, P::Paper, P::Scarf},
         0.1,
         rgb(0x8A6A48)},
        {"forest",
         {"morning", "autumn"},
         {P::Bush, P::Mushrooms, P::Rock, P::Leaves, P::Grass, P::Flower},
         {P::Leaves, P::Grass, P::Bush},
         0.45,
         rgb(0x4E7A34)},
        {"space",
         {"stars", "nebula"},
         {P::Asteroid, P::Sparkle, P::Planet},
         {P::Asteroid, P::Sparkle},
         0.06,
         rgb(0x3A3460)},
        {"underwater",
         {"reef", "deep"},
         {P::Seaweed, P::Coral, P::Rock, P::Shells, P::Bubbles},
         {P::Seaweed, P::Coral, P::Bubbles},
         0.1,
         rgb(0x2E7F9A)},
        {"workshop",
         {"day", "night"},
         {P::Gear, P::Crate, P::Jar, P::Paper, P::Bottles},
         {P::Cloth, P::Paper, P::Gear},
         0.08,
         rgb(0x8C7A62)},
        {"library",
         {"quiet", "night"},
         {P::Books, P::Paper, P::Lantern, P::Pot},
         {P::Books, P::Paper, P::Scarf},
         0.06,
         rgb(0x7A4E32)},
        {"winter_town",
         {"snowy", "evening"},
         {P::SnowPile, P::Lantern, P::Crate, P::Scarf},
         {P::SnowPile, P::Scarf},
         0.5,
         rgb(0xDCE6F2)},
        {"market",
         {"morning", "evening"},
         {P::Fruit, P::Crate, P::Pot, P::Jar, P::Cloth, P::Bottles},
         {P::Fruit, P::Cloth, P::Leaves},
         0.35,
         rgb(0xC08A4A)},
        {"toy_room",
         {"day", "night"},
         {P::Blocks, P::Yarn, P::Candy, P::Books, P::Cloth},
         {P::Blocks, P::Cloth, P::Candy, P::Yarn},
         0.08,
         rgb(0xE0B8C8)},
    };
    return all;
}

void drawBackground(cairo_t* cr, const Theme& theme, int variant, std::uint64_t seed) {
    Rng rng(seed);
    const bool late = variant == 1;
    const std::string& id = theme.id;
    const Color daySkyTop = rgb(0x5FA8E8), daySkyBottom = rgb(0xCFE9FA);
    const Color duskSkyTop = rgb(0x3B3F8C), duskSkyBottom = rgb(0xF5A25A);
    const Color skyTop = late ? duskSkyTop : daySkyTop,
                skyBottom = late ? duskSkyBottom : daySkyBottom;

    if (id == "garden" || id == "forest" || id == "market" || id == "beach" ||
        id == "winter_town") {
        const double horizon = H * (id == "beach" ? 0.5 : 0.45);
        Color top = skyTop, bottom = skyBottom;
        if (id == "winter_town") {
            top = late ? rgb(0x1E2A55) : rgb(0x8FB3D9);
            bottom = late ? rgb(0x6A6FA8) : rgb(0xE8F0F8);
        }
        fillRect(cr, 0, 0, W, H, top, bottom);
        if (late && id == "winter_town") {
            for (int i = 0; i < 120; ++i) {
                ellipse(cr, rng.range(0, W), rng.range(0, horizon), 1.6, 1.6);
                setColor(cr, {1, 1, 1, rng.range(0.4, 0.9)});
                cairo_fill(cr);
            }
            glow(cr, W * 0.8, H * 0.15, 50, {1, 1, 0.9, 0.9});
        } else {
            sun(cr, rng.range(W * 0.15, W * 0.85), late ? horizon - 40 : H * 0.14, late ? 70 : 55,
                late ? rgb(0xFF8A3A) : rgb(0xFFE27A));
        }
        clouds(cr, rng, 6, H * 0.05, H * 0.3, late ? rgb(0xF2B8A0) : rgb(0xFFFFFF));
        if (id == "beach") {
            fillRect(cr, 0, horizon, W, H * 0.2, late ? rgb(0x4A5C9A) : rgb(0x2D8FC8),
                     late ? rgb(0xC9846A) : rgb(0x7FD0E8));
            setColor(cr, {1, 1, 1, 0.5});
            cairo_set_line_width(cr, 3);
            for (int i = 0; i < 40; ++i) {
                const double x = rng.range(0, W), y = rng.range(horizon + 10, horizon + H * 0.19);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 10, y - 6, x + 20, y - 6, x + 30, y);
            }
            cairo_stroke(cr);
            ridge(cr, rng, H * 0.72, 20, rgb(0xF2DCA8), rgb(0xD9B77A));
            // Foam line where the sea meets the sand.
            setColor(cr, {1, 1, 1, 0.7});
            cairo_set_line_width(cr, 8);
            cairo_move_to(cr, 0, H * 0.7);
            for (int x = 0; x <= W; x += 32) cairo_line_to(cr, x, H * 0.7 + 8 * std::sin(x * 0.02));
            cairo_stroke(cr);
            for (double px : {W * 0.08, W * 0.9}) {
                cairo_move_to(cr, px, H * 0.95);
                cairo_curve_to(cr, px + 20, H * 0.6, px + 60, H * 0.4, px + 90, H * 0.28);
                cairo_line_to(cr, px + 110, H * 0.3);
                cairo_curve_to(cr, px + 80, H * 0.45, px + 50, H * 0.6, px + 40, H * 0.95);
                cairo_close_path(cr);
                body(cr, rgb(0x8A6238), 3);
                for (int i = 0; i < 7; ++i) {
                    cairo_save(cr);
                    cairo_translate(cr, px + 100, H * 0.28);
                    cairo_rotate(cr, -M_PI + i * M_PI / 6 + 0.1);
                    leaf(cr, 220, rgb(0x3E8E3A));
                    cairo_restore(cr);
                }
            }
            return;
        }
        const Color far = id == "winter_town" ? rgb(0xB8C8E0)
                          : late              ? rgb(0x6A7A8A)
                                              : rgb(0x8FB8A0);
        ridge(cr, rng, horizon - 40, 60, lighter(far, 0.2), far);
        if (id == "winter_town") {
            ridge(cr, rng, horizon + 60, 25, rgb(0xF5F8FF), rgb(0xDCE6F2));
            double x = -40;
            while (x < W) {
                const double w = rng.range(180, 280), h = rng.range(160, 260);
                house(cr, rng, x, H * 0.62, w, h,
                      hsv(rng.pick(std::vector<double>{10, 30, 200, 350, 45}), 0.45, 0.8),
                      hsv(rng.range(0, 30), 0.5, 0.45), late);
                x += w + rng.range(60, 140);
            }
            for (int i = 0; i < 5; ++i)
                pine(cr, rng.range(0, W), H * rng.range(0.66, 0.7), rng.range(180, 260),
                     rgb(0x2E6A4A), true);
            ridge(cr, rng, H * 0.72, 18, rgb(0xFFFFFF), rgb(0xC9D8EE));
            for (int i = 0; i < 30; ++i) {
                const double x0 = rng.range(0, W), y0 = rng.range(0, H);
                ellipse(cr, x0, y0, 3, 3);
                setColor(cr, {1, 1, 1, 0.8});
                cairo_fill(cr);
            }
            return;
        }
        if (id == "forest") {
            for (int i = 0; i < 14; ++i)
                pine(cr, rng.range(0, W), horizon + 40, rng.range(220, 360),
                     late ? rgb(0x5A6A3A) : rgb(0x3E6E4A), false);
            ridge(cr, rng, horizon + 80, 30, late ? rgb(0x9A8A3A) : rgb(0x6FAA4A),
                  late ? rgb(0x6A5A2A) : rgb(0x3E7A2E));
            for (int i = 0; i < 6; ++i)
                tree(cr, rng, rng.range(0, W), H * rng.range(0.6, 0.7), rng.range(420, 560),
                     rgb(0x6A4A2A), late ? hsv(rng.range(15, 45), 0.75, 0.8) : rgb(0x4E9A3A));
            ridge(cr, rng, H * 0.7, 20, late ? rgb(0xA0783A) : rgb(0x5E9E3A),
                  late ? rgb(0x6A4A22) : rgb(0x2E6A22));
            return;
        }
        if (id == "market") {
            ridge(cr, rng, horizon + 60, 10, rgb(0xC9B89A), rgb(0xA8977A));
            double x = -30;
            while (x < W) {
                const double w = rng.range(300, 420);
                stall(cr, x, H * 0.68, w,
                      hsv(rng.pick(std::vector<double>{0, 210, 120, 30}), 0.7, 0.8), rgb(0x9A6A3A));
                x += w + rng.range(30, 90);
            }
            fillRect(cr, 0, H * 0.68, W, H * 0.32, rgb(0xB8A68A), rgb(0x8A7A62));
            setColor(cr, withAlpha(rgb(0x6A5A48), 0.5));
            cairo_set_line_width(cr, 3);
            for (double y = H * 0.7; y < H; y += 40)
                for (double cx = (int(y / 40) % 2) * 30; cx < W; cx += 60) {
                    roundRect(cr, cx, y, 56, 36, 8);
                }
            cairo_stroke(cr);
            return;
        }
        // garden
        for (int i = 0; i < 4; ++i)
            tree(cr, rng, rng.range(0, W), horizon + 30, rng.range(260, 360), rgb(0x6A4A2A),
                 rgb(0x5E9E3A));
        ridge(cr, rng, horizon + 60, 20, late ? rgb(0x7A9A4A) : rgb(0x8CCB5A),
              late ? rgb(0x3E6A2E) : rgb(0x4E8E34));
        // A white picket fence across the middle distance.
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
        ridge(cr, rng, H * 0.62, 18, late ? rgb(0x6E9A44) : rgb(0x7CC24E),
              late ? rgb(0x3A5E28) : rgb(0x3E8A2A));
        return;
    }

    if (id == "space") {
        fillRect(cr, 0, 0, W, H, rgb(0x070A1E), late ? rgb(0x2A0E3A) : rgb(0x0E1E48));
        for (int i = 0; i < 5; ++i)
            glow(cr, rng.range(0, W), rng.range(0, H * 0.7), rng.range(250, 500),
                 withAlpha(hsv(rng.range(late ? 260 : 190, late ? 340 : 260), 0.7, 0.8), 0.22));
        for (int i = 0; i < 500; ++i) {
            const double r = rng.range(0.6, 2.4);
            ellipse(cr, rng.range(0, W), rng.range(0, H), r, r);
            setColor(cr, {1, 1, rng.range(0.8, 1), rng.range(0.3, 1)});
            cairo_fill(cr);
        }
        const double px = rng.range(W * 0.6, W * 0.9), py = H * 0.22, pr = 150;
        glow(cr, px, py, pr * 1.5, withAlpha(rgb(0x7AB8FF), 0.25));
        ellipse(cr, px, py, pr, pr);
        body(cr, late ? rgb(0xC86AA8) : rgb(0x4A8AD8), 3);
        setColor(cr, withAlpha(rgb(0xFFE0B0), 0.8));
        cairo_set_line_width(cr, 16);
        ellipse(cr, px, py, pr * 1.7, pr * 0.35);
        cairo_stroke(cr);
        ridge(cr, rng, H * 0.75, 40, rgb(0x8A8494), rgb(0x4A4456));
        for (int i = 0; i < 14; ++i) {
            const double cx = rng.range(0, W), cy = rng.range(H * 0.8, H), r = rng.range(30, 90);
            ellipse(cr, cx, cy, r, r * 0.3);
            setColor(cr, {0, 0, 0, 0.25});
            cairo_fill(cr);
            ellipse(cr, cx, cy - r * 0.04, r * 0.9, r * 0.24);
            setColor(cr, {1, 1, 1, 0.06});
            cairo_fill(cr);
        }
        return;
    }

    if (id == "underwater") {
        fillRect(cr, 0, 0, W, H, late ? rgb(0x0A2A4A) : rgb(0x3AB0D8),
                 late ? rgb(0x041628) : rgb(0x0E5A88));
        for (int i = 0; i < 7; ++i) {
            const double x = rng.range(0, W);
            cairo_move_to(cr, x - 40, 0);
            cairo_line_to(cr, x + 40, 0);
            cairo_line_to(cr, x + 260, H);
            cairo_line_to(cr, x + 60, H);
            cairo_close_path(cr);
            vertical(cr, 0, H, {1, 1, 1, late ? 0.08 : 0.16}, {1, 1, 1, 0});
        }
        ridge(cr, rng, H * 0.6, 50, withAlpha(rgb(0x2A6A7A), 0.7), withAlpha(rgb(0x1A4A5A), 0.9));
        ridge(cr, rng, H * 0.78, 25, rgb(0xE0C890), rgb(0xA8905A));
        return;
    }

    // Rooms.
    const double floorY = H * (id == "attic" ? 0.74 : 0.7);
    if (id == "kitchen") {
        wallPattern(cr, rng, floorY, late ? rgb(0xC8B488) : rgb(0xEDE3C8), 1);
        window(cr, W * 0.38, H * 0.08, 420, 300, skyTop, skyBottom, rgb(0xF4F1EA), false);
        cabinet(cr, W * 0.04, H * 0.05, 560, 230, rgb(0x7FA8B8));
        cabinet(cr, W * 0.66, H * 0.05, 620, 230, rgb(0x7FA8B8));
        fillRect(cr, 0, floorY, W, H - floorY, rgb(0xB8A07A), rgb(0x8A7252));
        setColor(cr, withAlpha(rgb(0x6A5A42), 0.6));
        for (double y = floorY, r = 0; y < H; y += 60, ++r)
            for (double x = (int(r) % 2) * 60; x < W; x += 120) cairo_rectangle(cr, x, y, 60, 60);
        cairo_fill(cr);
        cabinet(cr, 0, floorY - 250, W, 250, rgb(0x6A8F9E));
        fillRect(cr, -10, floorY - 280, W + 20, 36, rgb(0xE8E0D0), rgb(0xB8B0A0));
        shelf(cr, W * 0.06, H * 0.36, 520, rgb(0xA87A4A));
        shelf(cr, W * 0.68, H * 0.36, 560, rgb(0xA87A4A));
        return;
    }
    if (id == "attic") {
        fillRect(cr, 0, 0, W, floorY, rgb(0x7A5A3A), rgb(0x4A3422));
        planks(cr, rng, 0, floorY, rgb(0x8A6644), true);
        // Sloping roof beams from the top corners.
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
        window(cr, W / 2 - 150, H * 0.08, 300, 300, late ? rgb(0x1E2A55) : skyTop,
               late ? rgb(0x4A4A8A) : skyBottom, rgb(0x5A3E28), true);
        glow(cr, W / 2, H * 0.25, 600, {1, 0.9, 0.6, late ? 0.12 : 0.25});
        planks(cr, rng, floorY, H, rgb(0x9A7048), false);
        shelf(cr, W * 0.3, H * 0.45, 300, rgb(0x7A5A3A));
        shelf(cr, W * 0.58, H * 0.45, 300, rgb(0x7A5A3A));
        return;
    }
    if (id == "workshop") {
        wallPattern(cr, rng, floorY, late ? rgb(0x8A7050) : rgb(0xB8956A), 4);
        window(cr, W * 0.72, H * 0.08, 380, 260, skyTop, skyBottom, rgb(0x5A4A3A), false);
        shelf(cr, W * 0.05, H * 0.25, 700, rgb(0x7A5A3A));
        shelf(cr, W * 0.05, H * 0.45, 700, rgb(0x7A5A3A));
        fillRect(cr, 0, floorY, W, H - floorY, rgb(0x8A8A84), rgb(0x5A5A56));
        table(cr, W * 0.1, floorY - 120, W * 0.8, rgb(0x9A6A3A));
        return;
    }
    if (id == "library") {
        fillRect(cr, 0, 0, W, floorY, rgb(0x6A2E2A), rgb(0x3A1A18));
        bookshelf(cr, rng, W * 0.02, H * 0.04, 620, floorY - H * 0.04, rgb(0x7A4A2A));
        bookshelf(cr, rng, W * 0.68, H * 0.04, 620, floorY - H * 0.04, rgb(0x7A4A2A));
        window(cr, W * 0.4, H * 0.06, 400, 420, late ? rgb(0x14204A) : skyTop,
               late ? rgb(0x3A4A7A) : skyBottom, rgb(0x4A2A1A), false);
        planks(cr, rng, floorY, H, rgb(0x7A4E2E), false);
        rug(cr, W / 2, H * 0.88, 560, 110, rgb(0x8A2A2A));
        table(cr, W * 0.38, floorY - 60, W * 0.24, rgb(0x6A3A1E));
        return;
    }
    // toy_room
    wallPattern(cr, rng, floorY, late ? rgb(0x7A88C0) : rgb(0xF2C8D8), 2);
    window(cr, W * 0.1, H * 0.08, 360, 300, late ? rgb(0x14204A) : skyTop,
           late ? rgb(0x3A4A8A) : skyBottom, rgb(0xFFFFFF), false);
    shelf(cr, W * 0.55, H * 0.2, 700, rgb(0xF4E3C0));
    shelf(cr, W * 0.55, H * 0.42, 700, rgb(0xF4E3C0));
    baseboard(cr, floorY, rgb(0xFFFFFF));
    planks(cr, rng, floorY, H, rgb(0xD8A870), false);
    rug(cr, W * 0.5, H * 0.86, 700, 130, late ? rgb(0x4A6AB8) : rgb(0x5AB8A8));
}

void drawDecoration(cairo_t* cr, const Theme& theme, int variant, const Decoration& d) {
    Rng rng(d.seed);
    cairo_save(cr);
    cairo_translate(cr, d.x, d.y);
    cairo_rotate(cr, d.angle);
    drawPiece(cr, theme, variant, d.piece, d.size, rng);
    cairo_restore(cr);
}

void drawAtmosphere(cairo_t* cr, const Theme& theme, int variant) {
    const bool dark = theme.id == "space" || theme.id == "underwater";
    if (variant == 1 && !dark) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
        cairo_rectangle(cr, 0, 0, W, H);
        vertical(cr, 0, H, {1.0, 0.55, 0.25, 0.55}, {0.35, 0.25, 0.6, 0.55});
        cairo_restore(cr);
    } else if (!dark) {
        glow(cr, W * 0.3, H * 0.1, W * 0.6, {1, 0.97, 0.85, 0.18});
    }
    cairo_pattern_t* p =
        cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.38);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace content
