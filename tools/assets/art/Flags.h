#pragma once
// The flag of a menu language, drawn flat into (0, 0, w, h).
#include <cairo.h>

#include <string_view>

namespace art {

void drawFlag(cairo_t* cr, std::string_view code, double w, double h);

}  // namespace art
