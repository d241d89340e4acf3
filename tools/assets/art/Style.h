#pragma once
// The look shared by every UI picture: palette, rounded shapes, soft shadows,
// glossy "candy" button bodies and white glyphs with a drop shadow.
#include <cairo.h>

#include <functional>

namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // < 1 darker, > 1 lighter (clamped)

// A button colour: gradient from top to bottom, the dark lip and outline.
struct Tone {
    Rgb top, bottom, dark;
};

namespace tone {
inline constexpr Tone orange{hex(0xFFC453), hex(0xF08A1F), hex(0xAE520E)};
inline constexpr Tone green{hex(0x93E36C), hex(0x3DAA3A), hex(0x226F27)};
inline constexpr Tone blue{hex(0x74C8F7), hex(0x2F84D4), hex(0x1A5796)};
inline constexpr Tone red{hex(0xFF8E72), hex(0xDE4438), hex(0x962720)};
inline constexpr Tone purple{hex(0xC797F5), hex(0x8650D6), hex(0x532B93)};
inline constexpr Tone grey{hex(0xD9D2C8), hex(0xA79C8F), hex(0x6E6358)};
inline constexpr Tone gold{hex(0xFFE680), hex(0xF5A800), hex(0xA85F00)};
}  // namespace tone

inline constexpr Rgb kInk = hex(0x5B3A22);       // warm dark outline
inline constexpr Rgb kShadow = hex(0x3A210F);    // shadow colour
inline constexpr Rgb kCream = hex(0xFFF5DD);     // panel face, top
inline constexpr Rgb kCreamLow = hex(0xF5DDAE);  // panel face, bottom
inline constexpr Rgb kWood = hex(0xB77A45);      // panel rim
inline constexpr Rgb kWoodDark = hex(0x7A4923);

using Path = std::function<void(cairo_t*)>;

void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// A five-pointed star with its points at radius `outer`.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn = 0);

// Vertical linear gradient over [y0, y1].
cairo_pattern_t* vgrad(double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

// A blurred copy of `path`'s fill in `colour`, offset by (dx, dy).
void softShadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, double alpha,
                Rgb colour = kShadow);
// A glow: the blurred fill of `path` in `colour` with no offset.
void glow(cairo_t* cr, const Path& path, double blur, double alpha, Rgb colour);

// A glossy button body of the given shape: shadow, dark lip below, gradient face,
// top highlight and outline. Pressed faces sit lower on a thinner lip and are a
// little darker. Returns the vertical shift of the face, so content can follow it.
double candy(cairo_t* cr, const std::function<void(cairo_t*, double dy)>& shape, double top,
             double bottom, Tone tone, bool pressed, double lip);

// Draws a glyph (a path-building function, filled or stroked inside) in white
// with a soft dark drop shadow.
void whiteGlyph(cairo_t* cr, const Path& glyph, Rgb shadowColour);

}  // namespace art
