#pragma once
// Perceived colour difference: sRGB to CIELAB (D65) and the CIEDE2000 formula.
namespace content {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// r, g, b in 0..1, gamma encoded.
Lab labOf(double r, double g, double b);
double ciede2000(const Lab& x, const Lab& y);

}  // namespace content
