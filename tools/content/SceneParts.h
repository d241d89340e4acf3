#pragma once
// Parts the backgrounds and decoration pieces are painted from (picture pixels, y down).
#include <cairo.h>

#include "tools/content/Draw.h"
#include "tools/content/Rng.h"

namespace content {

void fillRect(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom);
void glow(cairo_t* cr, double x, double y, double r, Color c);
void sun(cairo_t* cr, double x, double y, double r, Color c);
void cloud(cairo_t* cr, Rng& rng, double x, double y, double s, Color c);
void clouds(cairo_t* cr, Rng& rng, int n, double y0, double y1, Color c);
// A rolling ridge from baseY down to the bottom of the picture.
void ridge(cairo_t* cr, Rng& rng, double baseY, double amp, Color top, Color bottom);
void tree(cairo_t* cr, Rng& rng, double x, double baseY, double h, Color trunk, Color leaves);
void pine(cairo_t* cr, double x, double baseY, double h, Color c, bool snow);
void planks(cairo_t* cr, Rng& rng, double y0, double y1, Color wood, bool vertical_);
void window(cairo_t* cr, double x, double y, double w, double h, Color skyTop, Color skyBottom,
            Color frame, bool round);
// A wall shelf whose top is at y.
void shelf(cairo_t* cr, double x, double y, double w, Color wood);
void wallPattern(cairo_t* cr, Rng& rng, double y1, Color base, int kind);
void baseboard(cairo_t* cr, double y, Color c);
void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Color c);
// A table whose top is at y - 10 (its legs reach y + 260).
void table(cairo_t* cr, double x, double y, double w, Color wood);
void cabinet(cairo_t* cr, double x, double y, double w, double h, Color c);
void bookshelf(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Color wood);
void house(cairo_t* cr, Rng& rng, double x, double baseY, double w, double h, Color wall,
           Color roof, bool lit);
void stall(cairo_t* cr, double x, double baseY, double w, Color awning, Color wood);
void leaf(cairo_t* cr, double len, Color c);
Color greenFor(bool dim, Rng& rng, bool autumn);

}  // namespace content
