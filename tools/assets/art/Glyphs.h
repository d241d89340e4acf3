#pragma once
// Icon glyphs. Each draws itself (fills and strokes) with the current source
// colour, centred on (cx, cy) within a square of side `s`.
#include <cairo.h>

namespace art::glyph {

void pause(cairo_t* cr, double cx, double cy, double s);
void play(cairo_t* cr, double cx, double cy, double s);
void magnifier(cairo_t* cr, double cx, double cy, double s);
void back(cairo_t* cr, double cx, double cy, double s);
void close(cairo_t* cr, double cx, double cy, double s);
void gear(cairo_t* cr, double cx, double cy, double s);
void info(cairo_t* cr, double cx, double cy, double s);
void plus(cairo_t* cr, double cx, double cy, double s);
void camera(cairo_t* cr, double cx, double cy, double s);
void wifi(cairo_t* cr, double cx, double cy, double s, int arcs);
void check(cairo_t* cr, double cx, double cy, double s);

}  // namespace art::glyph
