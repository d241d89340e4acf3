#pragma once
// Drawing helpers over Cairo shared by the item catalogue and the scenery.
#include <cairo.h>

namespace content {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color rgb(int hex, double alpha = 1.0);
Color hsv(double hueDegrees, double saturation, double value, double alpha = 1.0);
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);  // towards white
Color darker(Color c, double t);   // towards black
Color withAlpha(Color c, double alpha);
// Rotates the hue of a colour by `degrees`, keeping saturation and value.
Color shiftHue(Color c, double degrees);

void setColor(cairo_t* cr, Color c);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path with a soft top-left lit gradient of `c` and outlines it
// in a darker tone; the path is consumed.
void body(cairo_t* cr, Color c, double outline = 0.025);
// Same, without outline.
void shade(cairo_t* cr, Color c);
// A vertical gradient between two colours over y0..y1 filling the current path.
void vertical(cairo_t* cr, double y0, double y1, Color top, Color bottom);
// A soft elliptic shadow (dark centre fading out), for objects resting on a surface.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

}  // namespace content
