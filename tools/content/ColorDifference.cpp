/*
 * Turns two gamma-encoded sRGB colours into Lab values and scores how far apart they look. labOf
 * undoes the gamma, forms XYZ relative to the white point and bends it with labF; ciede2000 takes
 * two such results and returns 0 for equal colours. The functions keep no state, so they can be
 * called in any order.
 */
#include "tools/content/ColorDifference.h"

#include <cmath>

namespace content {
namespace {

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The straight piece near zero avoids the cube root's endless slope there. Both pieces meet at t =
// (6/29)^3, where each gives 6/29.
double labF(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double degrees(double rad) {
    return rad * 180.0 / M_PI;
}
double radians(double deg) {
    return deg * M_PI / 180.0;
}

}  // namespace

Lab labOf(double r, double g, double b) {
    const double R = linear(r), G = linear(g), B = linear(b);
    // Dividing X and Z by the white point makes white come out as X = Y = Z = 1, hence L = 100 and
    // a = b = 0.
    const double X = (0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047;
    const double Y = 0.2126729 * R + 0.7151522 * G + 0.0721750 * B;
    const double Z = (0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883;
    const double fx = labF(X), fy = labF(Y), fz = labF(Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ciede2000(const Lab& x, const Lab& y) {
    const double C1 = std::hypot(x.a, x.b), C2 = std::hypot(y.a, y.b);
    const double Cm = (C1 + C2) / 2;
    const double Cm7 = std::pow(Cm, 7);
    const double G = 0.5 * (1 - std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7))));
    const double a1 = (1 + G) * x.a, a2 = (1 + G) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
    const double dL = y.L - x.L, dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        // Takes the short way round the hue circle: from 350 to 10 degrees is -340, which becomes
        // 20.
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double Lm = (x.L + y.L) / 2, cm = (c1 + c2) / 2;
    double hm = h1 + h2;
    // A grey has hue 0, so when either colour is grey the plain sum already is the other one's hue
    // and must not be halved.
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) > 180) hm += hm < 360 ? 360 : -360;
        hm /= 2;
    }
    const double T = 1 - 0.17 * std::cos(radians(hm - 30)) + 0.24 * std::cos(radians(2 * hm)) +
                     0.32 * std::cos(radians(3 * hm + 6)) - 0.20 * std::cos(radians(4 * hm - 63));
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double cm7 = std::pow(cm, 7);
    const double Rc = 2 * std::sqrt(cm7 / (cm7 + std::pow(25.0, 7)));
    const double Sl = 1 + 0.015 * (Lm - 50) * (Lm - 50) / std::sqrt(20 + (Lm - 50) * (Lm - 50));
    const double Sc = 1 + 0.045 * cm, Sh = 1 + 0.015 * cm * T;
    const double Rt = -std::sin(radians(2 * dTheta)) * Rc;
    const double l = dL / Sl, c = dC / Sc, h = dH / Sh;
    return std::sqrt(l * l + c * c + h * h + Rt * c * h);
}

}  // namespace content
