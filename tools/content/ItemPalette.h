#pragma once
// Colours and the highlight that both halves of the item catalogue draw with.
#include <cairo.h>

#include "tools/content/Draw.h"

namespace content::palette {

inline const Color kGold = rgb(0xE8B923);
inline const Color kSteel = rgb(0xB8C2CC);
inline const Color kWood = rgb(0x9A6232);
inline const Color kWhite = rgb(0xF4F1EA);
inline const Color kDark = rgb(0x2B2B33);

// A soft white gleam on a rounded surface.
inline void shine(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
}

}  // namespace content::palette
