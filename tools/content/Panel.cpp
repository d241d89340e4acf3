#include "tools/content/Panel.h"

#include <algorithm>
#include <cmath>

#include "tools/content/Pictures.h"

namespace content {
namespace {

// Turns long things onto the diagonal when they are at least this elongated.
constexpr double kTurnElongation = 2.4;
// A solid pixel is pale when its luminance is over this; see-through under kSolidAlpha.
constexpr double kPaleLuminance = 0.62;
constexpr int kSolidAlpha = 200;
constexpr double kBackdropShare = 0.4;  // of its solid pixels pale
constexpr double kGlassShare = 0.3;     // of its inner pixels see-through
constexpr double kPaleMean = 0.45;      // mean luminance of a thing that needs a backdrop

// The image turned by `angle` (radians, counter-clockwise on screen) about its middle,
// on a canvas large enough for all of it; bilinear, alpha premultiplied.
platform::Image turned(const platform::Image& src, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const int w = src.width, h = src.height;
    const int side = int(std::ceil(std::abs(w * c) + std::abs(h * s))) + 2;
    const int tall = int(std::ceil(std::abs(w * s) + std::abs(h * c))) + 2;
    platform::Image out;
    out.width = side;
    out.height = tall;
    out.rgba.assign(std::size_t(side) * tall * 4, 0);
    const double cx = w / 2.0, cy = h / 2.0, ox = side / 2.0, oy = tall / 2.0;
    for (int y = 0; y < tall; ++y)
        for (int x = 0; x < side; ++x) {
            // Screen counter-clockwise with y down: inverse rotation of the target point.
            const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
            const double sx = c * dx - s * dy + cx - 0.5, sy = s * dx + c * dy + cy - 0.5;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            double acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const int px = x0 + (k & 1), py = y0 + (k >> 1);
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                const double wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                const std::uint8_t* p = src.pixel(px, py);
                const double a = p[3] / 255.0 * wgt;
                for (int ch = 0; ch < 3; ++ch) acc[ch] += p[ch] * a;
                acc[3] += a;
            }
            std::uint8_t* o = &out.rgba[(std::size_t(y) * side + x) * 4];
            if (acc[3] <= 1e-6) continue;
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = std::uint8_t(std::clamp(acc[ch] / acc[3], 0.0, 255.0));
            o[3] = std::uint8_t(std::clamp(acc[3] * 255.0, 0.0, 255.0));
        }
    return out;
}

// The smallest box around the pixels with some alpha; the whole image when none.
void opaqueBox(const platform::Image& img, int& x0, int& y0, int& x1, int& y1) {
    x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] > 16) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = 0, y0 = 0, x1 = img.width - 1, y1 = img.height - 1;
}

}  // namespace

PanelLook panelLook(const platform::Image& alone) {
    PanelLook look;
    double n = 0, mx = 0, my = 0, solid = 0, pale = 0, inner = 0, clear = 0;
    auto alpha = [&](int x, int y) {
        return x < 0 || y < 0 || x >= alone.width || y >= alone.height ? 0 : alone.pixel(x, y)[3];
    };
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x) {
            const std::uint8_t* p = alone.pixel(x, y);
            if (p[3] <= 16) continue;
            n += 1;
            mx += x;
            my += y;
            if (p[3] >= kSolidAlpha) {
                solid += 1;
                const double lum = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
                if (lum > kPaleLuminance) pale += 1;
            }
            // Inside the outline (not its soft rim): see-through there is glass.
            if (alpha(x - 1, y) > 16 && alpha(x + 1, y) > 16 && alpha(x, y - 1) > 16 &&
                alpha(x, y + 1) > 16) {
                inner += 1;
                if (p[3] < kSolidAlpha) clear += 1;
            }
        }
    if (n < 4) return look;
    mx /= n, my /= n;
    double sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x) {
            if (alone.pixel(x, y)[3] <= 16) continue;
            sxx += (x - mx) * (x - mx);
            syy += (y - my) * (y - my);
            sxy += (x - mx) * (y - my);
        }
    const double tr = (sxx + syy) / 2,
                 det = std::sqrt(std::max(0.0, (sxx - syy) * (sxx - syy) / 4 + sxy * sxy));
    const double big = tr + det, small = std::max(1e-9, tr - det);
    look.elongation = std::sqrt(big / small);
    look.angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    look.paleShare = solid > 0 ? pale / solid : 0.0;
    look.clearShare = inner > 0 ? clear / inner : 0.0;
    return look;
}

platform::Image panelPicture(const platform::Image& alone, int size) {
    const PanelLook look = panelLook(alone);
    platform::Image item = alone;
    if (look.elongation >= kTurnElongation) {
        // The long axis onto the rising diagonal (lower left to upper right): -45
        // degrees in picture coordinates, whose y runs down.
        item = turned(alone, look.angle + M_PI / 4);
    }
    int x0, y0, x1, y1;
    opaqueBox(item, x0, y0, x1, y1);
    item = crop(item, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    const bool glass = look.clearShare >= kGlassShare;
    if (glass) {
        // Glass rendered alone is nearly all see-through: made denser it shows its own
        // tint and highlights.
        for (std::size_t p = 3; p < item.rgba.size(); p += 4)
            if (item.rgba[p] > 16)
                item.rgba[p] = std::uint8_t(std::min(255.0, 90.0 + item.rgba[p] * 0.8));
    }
    // The backdrop only behind what is pale (clear glass, a white vase): a dark thing
    // reads on the cream panel as it is.
    double lum = 0, weight = 0;
    for (std::size_t p = 0; p < item.rgba.size(); p += 4) {
        const double a = item.rgba[p + 3] / 255.0;
        lum += a * (0.2126 * item.rgba[p] + 0.7152 * item.rgba[p + 1] + 0.0722 * item.rgba[p + 2]) /
               255.0;
        weight += a;
    }
    const bool pale = weight > 0 && lum / weight > kPaleMean;
    const bool backdrop = pale && (glass || look.paleShare >= kBackdropShare);
    // A thing on a backdrop stays inside the disc; anything else fills the cell up to
    // a small margin.
    const int fit = backdrop ? int(size * 0.8) : size - 10;
    const double scale = double(fit) / std::max(item.width, item.height);
    const int pw = std::max(1, int(std::lround(item.width * scale)));
    const int ph = std::max(1, int(std::lround(item.height * scale)));
    const platform::Image scaled = resize(item, pw, ph);
    platform::Image panel;
    panel.width = panel.height = size;
    panel.rgba.assign(std::size_t(size) * size * 4, 0);
    if (backdrop) {
        // A soft slate disc, fading out towards its rim: no outline.
        const double r = size * 0.48, c = size / 2.0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / r;
                if (d >= 1) continue;
                const double a = 0.62 * std::min(1.0, (1 - d) / 0.35);
                std::uint8_t* o = &panel.rgba[(std::size_t(y) * size + x) * 4];
                o[0] = 70, o[1] = 82, o[2] = 98;
                o[3] = std::uint8_t(std::lround(a * 255));
            }
    }
    const int ox = (size - pw) / 2, oy = (size - ph) / 2;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const std::uint8_t* s = scaled.pixel(x, y);
            std::uint8_t* o = &panel.rgba[(std::size_t(y + oy) * size + x + ox) * 4];
            const double as = s[3] / 255.0, ad = o[3] / 255.0;
            const double a = as + ad * (1 - as);
            if (a <= 0) continue;
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = std::uint8_t(std::lround((s[ch] * as + o[ch] * ad * (1 - as)) / a));
            o[3] = std::uint8_t(std::lround(a * 255));
        }
    return panel;
}

}  // namespace content
