#pragma once
// The table of UI pictures: name, size in pixels (drawn at twice the layout
// size), what it is for, and how to draw it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Picture {
    std::string name;  // file name without ".png"
    int width;
    int height;
    std::string purpose;
    std::function<void(cairo_t*, double w, double h)> draw;
};

const std::vector<Picture>& pictures();

// The Markdown catalogue of every picture (name, size, purpose).
std::string catalogue();

}  // namespace art
