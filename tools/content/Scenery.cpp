/*
 * Paints the small decoration pieces of a picture with cairo, holds the table of scene themes
 * those pieces are listed in, and lays light, haze and weather over a scene. A decoration carries
 * its own seed, so drawDecoration builds a random generator from it, moves the origin to the
 * decoration's place and lets drawPiece paint around that origin. The themes table is constant
 * data, and its rows supply the theme and variant the drawing functions read. drawAtmosphere
 * blends with the pixels already on the surface, so the scene has to be painted before it runs.
 * drawWeather adds the rain streaks or snowflakes from a seed of its own.
 */
#include "tools/content/Scenery.h"

#include <cmath>

#include "tools/content/SceneParts.h"

namespace content {
namespace {

// Short names for the picture size, held as doubles so that W / 2 keeps its fraction.
constexpr double W = kPictureWidth;
constexpr double H = kPictureHeight;

// Paints one piece around the origin, with s as the unit: most shapes lie roughly between -0.5 * s
// and 0.5 * s, and negative y is up. Line widths, line cap and source colour are left changed on
// return, so the caller wraps the call in save and restore. Each look depends on the sequence of
// rng draws, so adding, removing or reordering a draw changes what an existing seed produces.
void drawPiece(cairo_t* cr, const Theme& theme, const Variant& variant, Piece piece, double s,
               Rng& rng) {
    const bool autumn = variant.autumn;
    // Evening and night share one flag, handed to greenFor for the plant pieces. Morning counts as
    // bright, like day.
    const bool dim = variant.light == Light::Evening || variant.light == Light::Night;
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new Piece without a drawing. Such a value would paint nothing.
    switch (piece) {
        case Piece::Bush: {
            contactShadow(cr, 0, s * 0.35, s * 0.55, s * 0.1, 0.3);
            // Fourteen overlapping blobs make up the crown. Angles from -pi to 0 have a sine of
            // zero or less, so with y down the blobs spread upwards from s * 0.25. The highest
            // centre is at 0.25 - 0.45 * 0.8 = -0.11 of s. Each blob asks for its own green, which
            // gives the crown its mottling.
            for (int i = 0; i < 14; ++i) {
                const double a = rng.range(-M_PI, 0), d = rng.range(0.1, 0.45) * s;
                ellipse(cr, std::cos(a) * d, s * 0.25 + std::sin(a) * d * 0.8, s * 0.2, s * 0.17);
                body(cr, greenFor(dim, rng, autumn), s * 0.012);
            }
            break;
        }
        // Grass asks for a non-autumn green even in autumn variants. One base green is drawn for
        // the tuft, and each blade shifts its hue by up to 12 either way, so the blades differ but
        // still belong together.
        case Piece::Grass: {
            const Color g = greenFor(dim, rng, false);
            for (int i = 0; i < 16; ++i) {
                const double x = rng.range(-0.4, 0.4) * s, h = rng.range(0.45, 0.9) * s;
                const double bend = rng.range(-0.25, 0.25) * s;
                // A blade is two curves: up one side to the tip and back down the other. The root
                // is 0.06 * s wide at y = 0.4 * s, and the tip is moved sideways by bend. With h =
                // 0.9 * s the tip reaches -0.5 * s, the upper limit of the piece.
                cairo_move_to(cr, x - s * 0.03, s * 0.4);
                cairo_curve_to(cr, x, s * 0.4 - h * 0.5, x + bend * 0.5, s * 0.4 - h * 0.8,
                               x + bend, s * 0.4 - h);
                cairo_curve_to(cr, x + bend * 0.4, s * 0.4 - h * 0.7, x + s * 0.03,
                               s * 0.4 - h * 0.4, x + s * 0.03, s * 0.4);
                cairo_close_path(cr);
                shade(cr, shiftHue(g, rng.range(-12, 12)));
            }
            break;
        }
        case Piece::Flower: {
            const Color stem = greenFor(dim, rng, false);
            setColor(cr, darker(stem, 0.2));
            cairo_set_line_width(cr, s * 0.05);
            cairo_move_to(cr, 0, s * 0.5);
            cairo_curve_to(cr, -s * 0.05, s * 0.2, s * 0.05, 0, 0, -s * 0.1);
            cairo_stroke(cr);
            // The leaf is placed by a local transform, which must be undone before the petals are
            // positioned from the piece's own origin.
            cairo_save(cr);
            cairo_translate(cr, 0, s * 0.25);
            cairo_rotate(cr, -0.6);
            leaf(cr, s * 0.25, stem);
            cairo_restore(cr);
            const Color petal =
                hsv(rng.pick(std::vector<double>{0, 50, 300, 330, 270, 20}), 0.55, 0.95);
            // Six petals stand 60 degrees apart around the head at -0.15 * s. Each has its own
            // save and restore, otherwise the rotations and shifts would add up from petal to
            // petal. A petal spans 0.01 to 0.25 of s from the middle, so the disc of radius 0.07
            // painted afterwards hides the inner ends.
            for (int i = 0; i < 6; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 0, -s * 0.15);
                cairo_rotate(cr, i * M_PI / 3);
                ellipse(cr, s * 0.13, 0, s * 0.12, s * 0.065);
                body(cr, petal, s * 0.01);
                cairo_restore(cr);
            }
            ellipse(cr, 0, -s * 0.15, s * 0.07, s * 0.07);
            body(cr, rgb(0xF2C12E), s * 0.01);
            break;
        }
        case Piece::Rock: {
            contactShadow(cr, 0, s * 0.3, s * 0.5, s * 0.1, 0.35);
            const int n = 9;
            // Nine points run over the upper half circle from pi to 2 * pi, in steps of pi / 8.
            // Dividing by n - 1 puts the last point exactly at the right end. The random radius
            // makes the outline uneven, and closing the path draws the underside along y = 0.3 *
            // s.
            for (int i = 0; i < n; ++i) {
                const double a = M_PI + i * M_PI / (n - 1);
                const double r = s * rng.range(0.35, 0.5);
                if (i == 0)
                    cairo_move_to(cr, std::cos(a) * r, s * 0.3 + std::sin(a) * r * 0.8);
                else
                    cairo_line_to(cr, std::cos(a) * r, s * 0.3 + std::sin(a) * r * 0.8);
            }
            cairo_close_path(cr);
            const Color stone = theme.id == "space"        ? rgb(0x6B6478)
                                : theme.id == "beach"      ? rgb(0xA89482)
                                : theme.id == "underwater" ? rgb(0x5E7A7A)
                                                           : rgb(0x8C8C88);
            body(cr, shiftHue(lighter(stone, rng.range(0, 0.2)), rng.range(-10, 10)), s * 0.015);
            break;
        }
        case Piece::Jar: {
            contactShadow(cr, 0, s * 0.42, s * 0.35, s * 0.07, 0.35);
            const Color glass = hsv(rng.range(0, 360), 0.35, 0.75, 0.9);
            // Back to front: the glass, then the contents inset by 0.05 * s at the sides, then the
            // lid. The lid ends at -0.24 * s while the glass starts at -0.25 * s, so the small
            // overlap leaves no gap between them.
            roundRect(cr, -s * 0.25, -s * 0.25, s * 0.5, s * 0.68, s * 0.08);
            body(cr, glass, s * 0.012);
            roundRect(cr, -s * 0.2, -s * 0.05, s * 0.4, s * 0.42, s * 0.05);
            shade(cr, hsv(rng.range(0, 360), 0.6, 0.7));
            roundRect(cr, -s * 0.28, -s * 0.36, s * 0.56, s * 0.12, s * 0.03);
            body(cr, hsv(rng.range(0, 360), 0.5, 0.6), s * 0.012);
            break;
        }
        case Piece::Books: {
            contactShadow(cr, 0, s * 0.4, s * 0.5, s * 0.08, 0.35);
            // y is the top of the stack so far and moves up by each book's height. With heights of
            // 0.12 and 0.15 of s it goes from 0.4 to 0.28 to 0.13, so each book rests on the one
            // before, whatever its thickness.
            double y = s * 0.4;
            const int n = rng.integer(2, 5);
            for (int i = 0; i < n; ++i) {
                const double h = s * rng.range(0.1, 0.16), w = s * rng.range(0.6, 0.9);
                const double dx = rng.range(-0.08, 0.08) * s;
                cairo_rectangle(cr, -w / 2 + dx, y - h, w, h);
                body(cr, hsv(rng.range(0, 360), rng.range(0.4, 0.7), rng.range(0.4, 0.75)),
                     s * 0.01);
                // The pale strip near the right edge stands for the pages. It leaves 0.01 * s of
                // cover at the side and a fifth of the book's height above and below.
                cairo_rectangle(cr, w / 2 + dx - s * 0.05, y - h * 0.8, s * 0.04, h * 0.6);
                setColor(cr, rgb(0xF1EBDD));
                cairo_fill(cr);
                y -= h;
            }
            break;
        }
        case Piece::Crate: {
            contactShadow(cr, 0, s * 0.42, s * 0.5, s * 0.08, 0.4);
            const Color wood = lighter(rgb(0xA0703A), rng.range(0, 0.15));
            cairo_rectangle(cr, -s * 0.4, -s * 0.3, s * 0.8, s * 0.72);
            body(cr, wood, s * 0.015);
            setColor(cr, darker(wood, 0.45));
            cairo_set_line_width(cr, s * 0.012);
            // Three lines split the front into four equal boards: its height of 0.72 * s is four
            // times 0.18, and the lines fall at -0.12, 0.06 and 0.24 of s. They are collected in
            // one path and stroked together after the loop.
            for (int i = 1; i < 4; ++i) {
                cairo_move_to(cr, -s * 0.4, -s * 0.3 + i * s * 0.18);
                cairo_line_to(cr, s * 0.4, -s * 0.3 + i * s * 0.18);
            }
            cairo_stroke(cr);
            // The diagonal brace is stroked after the board lines so that it lies across them. Its
            // ends are inset by 0.04 * s from the edges of the front.
            cairo_move_to(cr, -s * 0.36, -s * 0.26);
            cairo_line_to(cr, s * 0.36, s * 0.38);
            setColor(cr, darker(wood, 0.2));
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            break;
        }
        case Piece::Cloth: {
            // A crumpled tea towel: soft wavy edges, woven stripes, a few folds.
            const Color c = hsv(rng.range(0, 360), rng.range(0.25, 0.55), rng.range(0.7, 0.92));
            // A shift of 120 to 240 degrees keeps the stripe's hue at least a third of the colour
            // circle away from the cloth, so the stripes stay visible for any base hue.
            const Color stripe = shiftHue(darker(c, 0.25), rng.range(120, 240));
            // The edge offsets are drawn once, before the lambda. outline() is called three times
            // and has to give the same shape for the fill, the clip and the hem; drawing random
            // numbers inside it would make the three disagree.
            const double k[4] = {rng.range(-0.06, 0.06), rng.range(-0.06, 0.06),
                                 rng.range(-0.06, 0.06), rng.range(-0.06, 0.06)};
            auto outline = [&] {
                cairo_move_to(cr, -s * 0.48, -s * 0.3);
                cairo_curve_to(cr, -s * 0.2, -s * (0.36 + k[0]), s * 0.15, -s * (0.24 + k[1]),
                               s * 0.46, -s * 0.32);
                cairo_curve_to(cr, s * (0.52 + k[2]), -s * 0.1, s * 0.4, s * 0.1, s * 0.48,
                               s * 0.3);
                cairo_curve_to(cr, s * 0.15, s * (0.36 + k[3]), -s * 0.2, s * 0.24, -s * 0.46,
                               s * 0.33);
                cairo_curve_to(cr, -s * 0.52, s * 0.1, -s * 0.4, -s * 0.1, -s * 0.48, -s * 0.3);
                cairo_close_path(cr);
            };
            outline();
            shade(cr, c);
            // The clip holds stripes and folds inside the wavy outline. A cairo clip can be
            // narrowed but not widened again, so it is set between save and restore.
            cairo_save(cr);
            outline();
            cairo_clip(cr);
            // The stripes run from -0.5 to 0.5 of s, past the hem at both ends, and the clip trims
            // them to the edge.
            for (double x : {-0.36, -0.3, 0.28, 0.34}) {
                cairo_rectangle(cr, s * x, -s * 0.5, s * 0.035, s);
            }
            setColor(cr, withAlpha(stripe, 0.85));
            cairo_fill(cr);
            setColor(cr, withAlpha(darker(c, 0.35), 0.45));
            cairo_set_line_width(cr, s * 0.02);
            // Folds start within 0.2 * s of the middle, which keeps them between the two pairs of
            // stripes. They are also longer than the cloth is high and depend on the clip for
            // their ends.
            for (int i = 0; i < 3; ++i) {
                const double x = rng.range(-0.2, 0.2) * s;
                cairo_move_to(cr, x, -s * 0.35);
                cairo_curve_to(cr, x + s * 0.08, -s * 0.1, x - s * 0.08, s * 0.1, x + s * 0.03,
                               s * 0.35);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            // The outline is built again because cairo_clip consumed the path. Stroking it after
            // the restore matters: with the clip still active, the outer half of the line would be
            // cut away.
            outline();
            setColor(cr, darker(c, 0.5));
            cairo_set_line_width(cr, s * 0.012);
            cairo_stroke(cr);
            break;
        }
        case Piece::Scarf: {
            const Color c = hsv(rng.range(0, 360), rng.range(0.35, 0.65), rng.range(0.55, 0.85));
            const double w = piece == Piece::Scarf ? 0.16 : 0.32;
            cairo_move_to(cr, -s * 0.5, -s * w);
            cairo_curve_to(cr, -s * 0.2, -s * (w + 0.2), s * 0.1, s * 0.1, s * 0.5, -s * w * 0.5);
            cairo_line_to(cr, s * 0.5, s * w * 1.2);
            cairo_curve_to(cr, s * 0.1, s * (w + 0.3), -s * 0.2, -s * 0.0, -s * 0.5, s * w);
            cairo_close_path(cr);
            body(cr, c, s * 0.012);
            setColor(cr, withAlpha(lighter(c, 0.5), 0.6));
            cairo_set_line_width(cr, s * 0.03);
            cairo_move_to(cr, -s * 0.45, 0);
            cairo_curve_to(cr, -s * 0.15, -s * 0.12, s * 0.1, s * 0.2, s * 0.45, s * 0.1);
            cairo_stroke(cr);
            if (piece == Piece::Scarf) {
                setColor(cr, darker(c, 0.3));
                cairo_set_line_width(cr, s * 0.015);
                // Six fringe threads start on the right-hand end of the scarf. Their y runs from
                // -0.08 to 0.17 of s, inside that edge's span of -0.08 (-0.16 * 0.5) to 0.192
                // (0.16 * 1.2). A change to w has to keep the two in step.
                for (int i = 0; i < 6; ++i) {
                    cairo_move_to(cr, s * 0.5, -s * 0.08 + i * s * 0.05);
                    cairo_line_to(cr, s * 0.58, -s * 0.06 + i * s * 0.05);
                }
                cairo_stroke(cr);
            }
            break;
        }
        case Piece::Bubbles: {
            for (int i = 0; i < 9; ++i) {
                const double r = s * rng.range(0.04, 0.14);
                const double x = rng.range(-0.35, 0.35) * s, y = rng.range(-0.45, 0.45) * s;
                ellipse(cr, x, y, r, r);
                setColor(cr, {0.85, 0.95, 1.0, 0.18});
                // The preserving fill keeps the ellipse as the current path, so the rim below is
                // stroked on the same shape without building it again.
                cairo_fill_preserve(cr);
                setColor(cr, {0.9, 0.97, 1.0, 0.75});
                // The rim grows with the bubble but is at least 1.5 units wide, which keeps small
                // bubbles visible. The floor applies up to r = 12.5: a radius of 10 would give 1.2
                // and gets 1.5, while a radius of 20 gets 2.4.
                cairo_set_line_width(cr, std::max(1.5, r * 0.12));
                cairo_stroke(cr);
                // The highlight is offset towards the upper left by 0.35 of the radius on both
                // axes, and stays inside the bubble as everything about it scales with r.
                ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.2, r * 0.15);
                setColor(cr, {1, 1, 1, 0.85});
                cairo_fill(cr);
            }
            break;
        }
        case Piece::Seaweed: {
            // Three separate blades, each with its own green, root position and phase, so they do
            // not sway in parallel.
            for (int k = 0; k < 3; ++k) {
                const Color c = hsv(rng.range(90, 160), 0.6, rng.range(0.35, 0.6));
                const double x0 = rng.range(-0.25, 0.25) * s, ph = rng.range(0, 6);
                cairo_move_to(cr, x0 - s * 0.04, s * 0.5);
                // This pass goes up the left edge from root to tip. The sine gives the sway, and
                // the factor 1 - t narrows the blade as it rises.
                for (int i = 0; i <= 10; ++i) {
                    const double t = i / 10.0;
                    cairo_line_to(cr, x0 + std::sin(t * 6 + ph) * s * 0.08 - s * 0.04 * (1 - t),
                                  s * 0.5 - t * s);
                }
                // The same steps in reverse come down the right edge, so the path goes round the
                // blade instead of crossing it. Both edges use the same sine, so the width depends
                // on t alone: 0.09 * s at the root, 0.045 halfway, and zero at the tip where the
                // edges meet.
                for (int i = 10; i >= 0; --i) {
                    const double t = i / 10.0;
                    cairo_line_to(cr, x0 + std::sin(t * 6 + ph) * s * 0.08 + s * 0.05 * (1 - t),
                                  s * 0.5 - t * s);
                }
                cairo_close_path(cr);
                body(cr, c, s * 0.008);
            }
            break;
        }
        case Piece::Coral: {
            const Color c = hsv(rng.pick(std::vector<double>{350, 15, 30, 300, 280}), 0.6, 0.9);
            // Round caps fill the notches where branches meet at an angle. The setting is not
            // reset here and lasts until the caller's restore.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // One branch still to be drawn: its start point, direction in radians, length and
            // stroke width.
            struct B {
                double x, y, a, len, w;
            };
            // An explicit stack takes the place of recursion. The trunk starts at the bottom of
            // the piece and points up, since -pi / 2 is upwards when y grows down.
            std::vector<B> stack = {{0, s * 0.5, -M_PI / 2, s * 0.35, s * 0.09}};
            // Branch lengths fall as 0.35, 0.245, 0.17, 0.12 and 0.084 of s, and the last of these
            // no longer splits. That makes 1 + 2 + 4 + 8 + 16 = 31 branches, under the limit of
            // 40. A slower shrink or a lower split threshold can reach the limit, and the branches
            // left on the stack would then not be drawn.
            for (int guard = 0; !stack.empty() && guard < 40; ++guard) {
                // Taken as a copy, because pop_back ends the life of the element and the pushes
                // below may move the vector's storage.
                B b = stack.back();
                stack.pop_back();
                const double x1 = b.x + std::cos(b.a) * b.len, y1 = b.y + std::sin(b.a) * b.len;
                setColor(cr, darker(c, 0.35));
                // A darker stroke 3 units wider goes down first, and the coloured one over it
                // leaves a rim of 1.5 units on each side. The rim is a fixed width and does not
                // scale with s.
                cairo_set_line_width(cr, b.w + 3);
                cairo_move_to(cr, b.x, b.y);
                cairo_line_to(cr, x1, y1);
                cairo_stroke(cr);
                setColor(cr, c);
                cairo_set_line_width(cr, b.w);
                cairo_move_to(cr, b.x, b.y);
                cairo_line_to(cr, x1, y1);
                cairo_stroke(cr);
                // Both children start at this branch's end and turn away on opposite sides by
                // separately drawn angles, which keeps the coral from being symmetrical. The one
                // pushed last is taken next, so one side is finished before the other begins.
                if (b.len > s * 0.1) {
                    stack.push_back({x1, y1, b.a - rng.range(0.3, 0.6), b.len * 0.7, b.w * 0.75});
                    stack.push_back({x1, y1, b.a + rng.range(0.3, 0.6), b.len * 0.7, b.w * 0.75});
                }
            }
            break;
        }
        case Piece::SnowPile: {
            // Two curves meeting at the top centre give a double hump on a flat base at 0.35 * s.
            // The gradient spans -0.3 to 0.35 of s, the highest control point to the base, so the
            // whole pile falls within it.
            cairo_move_to(cr, -s * 0.5, s * 0.35);
            cairo_curve_to(cr, -s * 0.45, -s * 0.1, -s * 0.1, -s * 0.25, 0, -s * 0.15);
            cairo_curve_to(cr, s * 0.15, -s * 0.3, s * 0.45, -s * 0.05, s * 0.5, s * 0.35);
            cairo_close_path(cr);
            vertical(cr, -s * 0.3, s * 0.35, rgb(0xFFFFFF), rgb(0xC9D8EE));
            break;
        }
        case Piece::Sparkle: {
            glow(cr, 0, 0, s * 0.4, {1, 1, 0.9, 0.5});
            // One narrow spike is turned by quarter turns to make a four-pointed star. The bases
            // all cross the origin, so the spikes join there without a separate centre, and the
            // soft glow is laid down before them.
            for (int i = 0; i < 4; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 2);
                cairo_move_to(cr, 0, -s * 0.45);
                cairo_line_to(cr, s * 0.05, 0);
                cairo_line_to(cr, -s * 0.05, 0);
                cairo_close_path(cr);
                setColor(cr, {1, 1, 0.95, 0.95});
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Asteroid: {
            const int n = 11;
            for (int i = 0; i < n; ++i) {
                // The step is a full circle divided by n, without the n - 1 used for the rock: the
                // last point must stop short of the first, and closing the path supplies the
                // remaining side. Scaling y by 0.8 flattens the body.
                const double a = i * 2 * M_PI / n, r = s * rng.range(0.36, 0.48);
                if (i == 0)
                    cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r * 0.8);
                else
                    cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r * 0.8);
            }
            cairo_close_path(cr);
            body(cr, hsv(rng.range(20, 40), 0.2, rng.range(0.45, 0.6)), s * 0.015);
            // The craters are translucent black, so they darken whichever body colour was drawn
            // and need no colour of their own.
            for (int i = 0; i < 4; ++i) {
                const double r = s * rng.range(0.04, 0.09);
                ellipse(cr, rng.range(-0.2, 0.2) * s, rng.range(-0.15, 0.15) * s, r, r * 0.8);
                setColor(cr, {0, 0, 0, 0.25});
                cairo_fill(cr);
            }
            break;
        }
        case Piece::Planet: {
            const Color c = hsv(rng.range(0, 360), 0.5, 0.8);
            ellipse(cr, 0, 0, s * 0.32, s * 0.32);
            body(cr, c, s * 0.01);
            // The bands are plain rectangles wider than the planet, and clipping them to the disc
            // gives them their round ends. The restore must come before the ring, which reaches
            // 0.5 * s while the disc ends at 0.32 * s.
            cairo_save(cr);
            ellipse(cr, 0, 0, s * 0.32, s * 0.32);
            cairo_clip(cr);
            for (int i = -2; i <= 2; ++i) {
                cairo_rectangle(cr, -s * 0.4, i * s * 0.12 - s * 0.03, s * 0.8, s * 0.05);
            }
            setColor(cr, withAlpha(darker(c, 0.3), 0.5));
            cairo_fill(cr);
            cairo_restore(cr);
            setColor(cr, withAlpha(lighter(shiftHue(c, 40), 0.3), 0.85));
            cairo_set_line_width(cr, s * 0.04);
            ellipse(cr, 0, 0, s * 0.5, s * 0.12);
            cairo_stroke(cr);
            break;
        }
        case Piece::Leaves: {
            for (int i = 0; i < 7; ++i) {
                cairo_save(cr);
                // Rotating first turns the axes, so the shift that follows pushes the leaf
                // outwards along its own direction. In the other order every leaf would be
                // displaced to the right.
                cairo_rotate(cr, rng.range(0, 2 * M_PI));
                cairo_translate(cr, rng.range(0, 0.12) * s, 0);
                // In an autumn variant the short circuit skips the chance draw, so the same seed
                // leads to a different random sequence than in the other variants.
                leaf(cr, s * rng.range(0.3, 0.45), greenFor(dim, rng, autumn || rng.chance(0.2)));
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Gear: {
            const Color c = rng.chance(0.5) ? rgb(0x8E99A4) : rgb(0xB7862E);
            const int teeth = 10;
            // Twenty arcs of 18 degrees alternate between the outer radius for a tooth and the
            // inner one for a gap. cairo_arc joins the current point to the start of the new arc
            // with a straight line, and those lines become the flanks of the teeth.
            for (int i = 0; i < teeth * 2; ++i) {
                const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
                const double r = i % 2 ? s * 0.38 : s * 0.48;
                cairo_arc(cr, 0, 0, r, a0, a1);
            }
            cairo_close_path(cr);
            // Without a new sub-path, cairo would draw a line from the rim to the start of the
            // inner circle. The inner circle runs the opposite way to the rim, so under cairo's
            // default winding rule it cuts a hole.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, s * 0.14, 2 * M_PI, 0);
            body(cr, c, s * 0.015);
            break;
        }
        case Piece::Blocks: {
            const int n = rng.integer(1, 3);
            for (int i = 0; i < n; ++i) {
                // Subtracting (n - 1) / 2.0 centres the row: three blocks sit at -0.32, 0 and 0.32
                // of s, two at -0.16 and 0.16. The comparison acts as 0 or 1, so the block with
                // index 1 is raised by 0.3 * s, exactly one block height.
                const double bx = (i - (n - 1) / 2.0) * s * 0.32, by = s * 0.2 - (i == 1) * s * 0.3;
                roundRect(cr, bx - s * 0.15, by - s * 0.15, s * 0.3, s * 0.3, s * 0.03);
                const Color c = hsv(rng.pick(std::vector<double>{0, 45, 120, 210, 280}), 0.65, 0.9);
                body(cr, c, s * 0.012);
                roundRect(cr, bx - s * 0.09, by - s * 0.09, s * 0.18, s * 0.18, s * 0.02);
                setColor(cr, withAlpha(lighter(c, 0.6), 0.9));
                cairo_set_line_width(cr, s * 0.02);
                cairo_stroke(cr);
            }
            break;
        }
        case Piece::Fruit: {
            // Oranges, plums and limes: no fruit of the item catalogue.
            const double hues[] = {28, 32, 285, 300, 90};
            for (int i = 0; i < 6; ++i) {
                const double r = s * rng.range(0.12, 0.18);
                // Each fruit is placed independently and may overlap the ones before it. Centres
                // stay between y = 0 and 0.3 * s, which gives a low heap.
                ellipse(cr, rng.range(-0.3, 0.3) * s, s * 0.3 - rng.range(0, 0.3) * s, r, r);
                // The upper bound 4 is the last index of hues, so it has to change together with
                // the list.
                body(cr, hsv(hues[rng.integer(0, 4)], 0.75, 0.85), s * 0.01);
            }
            break;
        }
        case Piece::Paper: {
            // The sheets turn about a shared centre by up to 0.4 radians and are painted in order,
            // so the last one lies on top and the corners of the others show behind it.
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, rng.range(-0.4, 0.4));
                cairo_rectangle(cr, -s * 0.3, -s * 0.38, s * 0.6, s * 0.76);
                body(cr, rgb(0xF5EFDF), s * 0.008);
                setColor(cr, withAlpha(rgb(0x6A7A8A), 0.6));
                cairo_set_line_width(cr, s * 0.012);
                for (int l = 0; l < 6; ++l) {
                    cairo_move_to(cr, -s * 0.22, -s * 0.25 + l * s * 0.1);
                    // Lines of writing share a left margin at -0.22 * s but end at random points,
                    // at most 0.22 * s to the right, which is within the sheet's half width of
                    // 0.3.
                    cairo_line_to(cr, s * rng.range(0.05, 0.22), -s * 0.25 + l * s * 0.1);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Pot: {
            contactShadow(cr, 0, s * 0.45, s * 0.3, s * 0.06, 0.35);
            // The leaves are painted before the pot and start at its rim, so the pot covers
            // whatever hangs below that height.
            for (int i = 0; i < 7; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 0, -s * 0.05);
                // A turn of -pi / 2 points the local x axis upwards, and the spread of 1.1
                // radians, about 63 degrees, stays under a quarter turn, so this axis never dips
                // below the horizontal.
                cairo_rotate(cr, -M_PI / 2 + rng.range(-1.1, 1.1));
                leaf(cr, s * rng.range(0.3, 0.45), greenFor(dim, rng, false));
                cairo_restore(cr);
            }
            cairo_move_to(cr, -s * 0.24, -s * 0.05);
            cairo_line_to(cr, s * 0.24, -s * 0.05);
            cairo_line_to(cr, s * 0.17, s * 0.45);
            cairo_line_to(cr, -s * 0.17, s * 0.45);
            cairo_close_path(cr);
            body(cr, rgb(0xC0643A), s * 0.012);
            break;
        }
        case Piece::Mushrooms: {
            for (int i = 0; i < 3; ++i) {
                // k scales stem and cap together while the foot stays at 0.45 * s. The cap is
                // centred on the top of the stem, at 0.15 of s for k = 1 and 0.27 for k = 0.6, and
                // is painted second to hide the stem's upper edge.
                const double x = (i - 1) * s * 0.25, k = rng.range(0.6, 1.0);
                cairo_rectangle(cr, x - s * 0.04 * k, s * 0.45 - s * 0.3 * k, s * 0.08 * k,
                                s * 0.3 * k);
                body(cr, rgb(0xEDE3D0), s * 0.008);
                ellipse(cr, x, s * 0.45 - s * 0.3 * k, s * 0.14 * k, s * 0.08 * k);
                body(cr, hsv(rng.range(20, 40), 0.6, 0.6), s * 0.008);
            }
            break;
        }
        case Piece::Shells: {
            for (int i = 0; i < 4; ++i) {
                const double x = rng.range(-0.3, 0.3) * s, y = rng.range(0, 0.3) * s;
                const double r = s * rng.range(0.07, 0.12);
                // The first curve arches over the top and the second bows slightly below the
                // baseline. A cubic with both control points at one height reaches three quarters
                // of it, so 1.6 * r gives a shell about 1.2 * r high.
                cairo_move_to(cr, x - r, y);
                cairo_curve_to(cr, x - r, y - r * 1.6, x + r, y - r * 1.6, x + r, y);
                cairo_curve_to(cr, x + r * 0.3, y + r * 0.3, x - r * 0.3, y + r * 0.3, x - r, y);
                body(cr, hsv(rng.range(10, 40), 0.3, 0.95), s * 0.008);
            }
            break;
        }
        case Piece::Candy: {
            for (int i = 0; i < 5; ++i) {
                const double x = rng.range(-0.3, 0.3) * s, y = rng.range(-0.2, 0.3) * s;
                const Color c = hsv(rng.range(0, 360), 0.6, 0.95);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // Half a turn is enough, because the sweet looks the same after a rotation of 180
                // degrees.
                cairo_rotate(cr, rng.range(0, M_PI));
                // The two wrapper ends form one path and are painted together. Their points touch
                // the oval at 0.09 * s, its horizontal radius, and the oval painted afterwards
                // covers the joins.
                cairo_move_to(cr, -s * 0.16, -s * 0.05);
                cairo_line_to(cr, -s * 0.09, 0);
                cairo_line_to(cr, -s * 0.16, s * 0.05);
                cairo_close_path(cr);
                cairo_move_to(cr, s * 0.16, -s * 0.05);
                cairo_line_to(cr, s * 0.09, 0);
                cairo_line_to(cr, s * 0.16, s * 0.05);
                cairo_close_path(cr);
                body(cr, c, s * 0.008);
                ellipse(cr, 0, 0, s * 0.09, s * 0.06);
                body(cr, c, s * 0.008);
                cairo_restore(cr);
            }
            break;
        }
        case Piece::Bottles: {
            for (int i = 0; i < 3; ++i) {
                const double x = (i - 1) * s * 0.22, h = s * rng.range(0.5, 0.8);
                const Color c = hsv(rng.pick(std::vector<double>{120, 30, 200, 0}), 0.5, 0.6, 0.9);
                // Both parts are measured from the base at 0.45 * s and overlap by 0.05 * h. For h
                // = 0.6 * s the body starts at 0.06 and the neck ends at 0.09 of s, so no gap can
                // open at other heights.
                roundRect(cr, x - s * 0.08, s * 0.45 - h * 0.65, s * 0.16, h * 0.65, s * 0.03);
                cairo_rectangle(cr, x - s * 0.03, s * 0.45 - h, s * 0.06, h * 0.4);
                body(cr, c, s * 0.01);
            }
            break;
        }
        case Piece::Yarn: {
            const Color c = hsv(rng.range(0, 360), 0.55, 0.85);
            ellipse(cr, 0, 0, s * 0.3, s * 0.3);
            body(cr, c, s * 0.012);
            setColor(cr, darker(c, 0.3));
            cairo_set_line_width(cr, s * 0.015);
            // The ellipses keep the ball's full width and change in height from 0.06 to 0.26 of s,
            // so the strands meet at the left and right edges and none leaves the ball of radius
            // 0.3.
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, 0, 0, s * 0.3, s * (0.06 + i * 0.05));
                cairo_stroke(cr);
            }
            cairo_move_to(cr, s * 0.25, s * 0.15);
            cairo_curve_to(cr, s * 0.45, s * 0.3, s * 0.2, s * 0.45, s * 0.5, s * 0.45);
            cairo_stroke(cr);
            break;
        }
        case Piece::Lantern: {
            // The glow is painted first and spreads wider than the lantern. The dark caps come
            // last and overlap the glass by 0.01 * s at top and bottom, which hides its edges.
            glow(cr, 0, 0, s * 0.6, withAlpha(rgb(0xFFC34A), 0.35));
            roundRect(cr, -s * 0.16, -s * 0.25, s * 0.32, s * 0.5, s * 0.04);
            body(cr, rgb(0xFFD77A), s * 0.015);
            cairo_rectangle(cr, -s * 0.2, -s * 0.32, s * 0.4, s * 0.08);
            cairo_rectangle(cr, -s * 0.2, s * 0.24, s * 0.4, s * 0.08);
            body(cr, rgb(0x3A3A40), s * 0.01);
            break;
        }
        case Piece::Hay: {
            contactShadow(cr, 0, s * 0.42, s * 0.55, s * 0.08, 0.35);
            const Color c = hsv(rng.range(40, 50), 0.55, 0.85);
            roundRect(cr, -s * 0.5, -s * 0.15, s, s * 0.58, s * 0.08);
            body(cr, c, s * 0.012);
            setColor(cr, withAlpha(darker(c, 0.35), 0.7));
            cairo_set_line_width(cr, s * 0.01);
            // All straws go into one path with a single stroke. The colour is translucent, and
            // separate strokes would look darker wherever two straws cross.
            for (int i = 0; i < 22; ++i) {
                const double x = rng.range(-0.45, 0.45) * s, y = rng.range(-0.1, 0.38) * s;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + rng.range(-0.08, 0.08) * s, y + s * 0.05);
            }
            cairo_stroke(cr);
            // Two straps are painted over the straws and use the same top and height as the bale,
            // so they run from edge to edge.
            for (double x : {-0.25, 0.25})
                cairo_rectangle(cr, x * s - s * 0.02, -s * 0.15, s * 0.04, s * 0.58);
            setColor(cr, rgb(0x9A6A3A));
            cairo_fill(cr);
            break;
        }
        case Piece::Log: {
            contactShadow(cr, 0, s * 0.32, s * 0.55, s * 0.07, 0.35);
            const Color bark = hsv(rng.range(20, 30), 0.5, rng.range(0.35, 0.5));
            roundRect(cr, -s * 0.5, s * 0.04, s * 0.9, s * 0.28, s * 0.1);
            body(cr, bark, s * 0.012);
            // The cut face is centred on the right end of the trunk. Its vertical radius of 0.14 *
            // s is half the trunk's thickness of 0.28, so the two line up at top and bottom.
            ellipse(cr, s * 0.4, s * 0.18, s * 0.09, s * 0.14);
            body(cr, rgb(0xD9B27A), s * 0.01);
            ellipse(cr, s * 0.4, s * 0.18, s * 0.04, s * 0.07);
            setColor(cr, withAlpha(rgb(0x8A6238), 0.8));
            cairo_set_line_width(cr, s * 0.01);
            cairo_stroke(cr);
            break;
        }
        case Piece::Barrel: {
            contactShadow(cr, 0, s * 0.45, s * 0.35, s * 0.06, 0.4);
            const Color wood = hsv(rng.range(22, 32), 0.55, rng.range(0.5, 0.65));
            // The staves bulge because the control points lie further out than the corners. Three
            // quarters of the difference counts at the middle: 0.26 + 0.75 * 0.1 = 0.335 of s at
            // the widest point.
            cairo_move_to(cr, -s * 0.26, -s * 0.4);
            cairo_curve_to(cr, -s * 0.36, -s * 0.1, -s * 0.36, s * 0.15, -s * 0.26, s * 0.44);
            cairo_line_to(cr, s * 0.26, s * 0.44);
            cairo_curve_to(cr, s * 0.36, s * 0.15, s * 0.36, -s * 0.1, s * 0.26, -s * 0.4);
            cairo_close_path(cr);
            body(cr, wood, s * 0.012);
            for (double y : {-0.28, 0.3}) {
                cairo_rectangle(cr, -s * 0.32, y * s, s * 0.64, s * 0.05);
            }
            setColor(cr, rgb(0x4A4A50));
            cairo_fill(cr);
            break;
        }
        case Piece::Cushion: {
            const Color c = hsv(rng.range(0, 360), rng.range(0.3, 0.55), rng.range(0.6, 0.85));
            contactShadow(cr, 0, s * 0.32, s * 0.45, s * 0.06, 0.3);
            // Four curves run clockwise from the upper left corner. The top bows up and the sides
            // bow out, while the bottom bows up into the shape, which leaves the lower corners
            // drawn out into points.
            cairo_move_to(cr, -s * 0.42, -s * 0.2);
            cairo_curve_to(cr, -s * 0.1, -s * 0.3, s * 0.1, -s * 0.3, s * 0.42, -s * 0.2);
            cairo_curve_to(cr, s * 0.5, 0, s * 0.5, s * 0.15, s * 0.42, s * 0.32);
            cairo_curve_to(cr, s * 0.1, s * 0.25, -s * 0.1, s * 0.25, -s * 0.42, s * 0.32);
            cairo_curve_to(cr, -s * 0.5, s * 0.15, -s * 0.5, 0, -s * 0.42, -s * 0.2);
            cairo_close_path(cr);
            body(cr, c, s * 0.012);
            ellipse(cr, 0, s * 0.04, s * 0.04, s * 0.03);
            setColor(cr, darker(c, 0.4));
            cairo_fill(cr);
            break;
        }
        case Piece::Bread: {
            contactShadow(cr, 0, s * 0.3, s * 0.45, s * 0.06, 0.3);
            const Color crust = hsv(rng.range(28, 36), 0.65, rng.range(0.7, 0.85));
            for (int i = 0; i < rng.integer(1, 3); ++i) {
                const double x = (i - 1) * s * 0.22, k = rng.range(0.75, 1.0);
                // The centre rises with the loaf's size so that its underside stays put: 0.3 -
                // 0.16 * k plus the radius 0.16 * k is 0.3 of s for every k. Loaves of different
                // sizes therefore stand on the same line.
                ellipse(cr, x, s * (0.3 - 0.16 * k), s * 0.24 * k, s * 0.16 * k);
                body(cr, crust, s * 0.01);
                setColor(cr, withAlpha(lighter(crust, 0.4), 0.8));
                cairo_set_line_width(cr, s * 0.015);
                // Three slanted cuts, spaced 0.08 * s apart around the loaf's centre. Their height
                // depends on k, which keeps them on the crust of a small loaf too.
                for (int c = -1; c <= 1; ++c) {
                    cairo_move_to(cr, x + c * s * 0.08 - s * 0.03, s * (0.3 - 0.26 * k));
                    cairo_line_to(cr, x + c * s * 0.08 + s * 0.03, s * (0.3 - 0.1 * k));
                }
                cairo_stroke(cr);
            }
            break;
        }
        case Piece::Dishes: {
            contactShadow(cr, 0, s * 0.36, s * 0.45, s * 0.06, 0.3);
            const Color c = hsv(rng.range(180, 230), rng.range(0.1, 0.3), 0.92);
            for (int i = 0; i < rng.integer(3, 6); ++i) {
                // Plates are painted from the lowest up, each 0.05 * s higher, so a plate covers
                // the one beneath except for its front rim. Alternating two tints keeps the rims
                // apart.
                ellipse(cr, 0, s * (0.32 - i * 0.05), s * 0.38, s * 0.06);
                body(cr, i % 2 ? c : lighter(c, 0.3), s * 0.01);
            }
            break;
        }
    }
}

}  // namespace

// The table is a function-local static: it is built on the first call, and later calls return a
// reference to the same vector, so references to its themes stay valid while the program runs.
const std::vector<Theme>& themes() {
    using P = Piece;
    using L = Light;
    using Wt = Weather;
    // Short constructor for a variant. The arguments are positional, so setting mirror means
    // spelling out weather and autumn as well, as in v("dawn", L::Morning, Wt::Clear, false,
    // true).
    auto v = [](const char* id, Light light, Weather weather = Wt::Clear, bool autumn = false,
                bool mirror = false) {
        return Variant{id, light, weather, autumn, mirror};
    };
    // Rows are filled by position, so the order of values must match the members of Theme: id,
    // variants, two lists of pieces, a colour and a set of flags joined with |. Some rows add a
    // final true, and the rest leave that member at its default. Variant ids such as "sunny" recur
    // across themes, so an id identifies a variant only together with its theme. The ids "moon"
    // and "reef" are also compared as text in drawAtmosphere, so renaming them changes their
    // daylight.
    static const std::vector<Theme> all = {
        {"kitchen",
         {v("sunny", L::Day), v("breakfast", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("supper", L::Evening, Wt::Clear, false, true),
          v("winter", L::Morning, Wt::Snow), v("midnight", L::Night, Wt::Clear, false, true)},
         {P::Jar, P::Fruit, P::Pot, P::Bottles, P::Bread, P::Dishes},
         {P::Jar, P::Cloth, P::Fruit, P::Pot, P::Bread, P::Dishes},
         rgb(0xD9C7A0),
         kKitchen | kFood},
        {"garden",
         {v("spring", L::Day), v("dawn", L::Morning, Wt::Clear, false, true),
          v("autumn", L::Day, Wt::Clear, true), v("sunset", L::Evening, Wt::Clear, false, true),
          v("rain", L::Day, Wt::Rain), v("moonlit", L::Night, Wt::Clear, false, true)},
         {P::Bush, P::Flower, P::Rock, P::Grass, P::Pot},
         {P::Grass, P::Bush, P::Flower, P::Rock},
         rgb(0x5E9E3A),
         kGarden | kTool,
         true},
        {"beach",
         {v("sunny", L::Day), v("morning", L::Morning, Wt::Clear, false, true),
          v("foggy", L::Day, Wt::Fog), v("sunset", L::Evening, Wt::Clear, false, true),
          v("storm", L::Day, Wt::Rain), v("night", L::Night, Wt::Clear, false, true)},
         {P::Shells, P::Rock, P::Grass, P::Crate, P::Cloth},
         {P::Rock, P::Grass, P::Cloth, P::Crate},
         rgb(0xE8CF9A),
         kSea | kToy,
         true},
        {"attic",
         {v("dusty", L::Day), v("daybreak", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("candlelit", L::Evening, Wt::Clear, false, true),
          v("snowed_in", L::Morning, Wt::Snow), v("midnight", L::Night, Wt::Clear, false, true)},
         {P::Crate, P::Books, P::Cloth, P::Lantern, P::Yarn, P::Barrel},
         {P::Cloth, P::Books, P::Crate, P::Yarn, P::Cushion},
         rgb(0x8A6A48),
         kToy | kClothes | kTreasure | kStudy},
        {"forest",
         {v("summer", L::Day), v("morning", L::Morning, Wt::Fog, false, true),
          v("autumn", L::Day, Wt::Clear, true, true), v("dusk", L::Evening, Wt::Clear, true),
          v("rain", L::Day, Wt::Rain, false, true), v("moonlight", L::Night)},
         {P::Bush, P::Mushrooms, P::Rock, P::Grass, P::Flower, P::Log},
         {P::Grass, P::Bush, P::Rock, P::Log},
         rgb(0x4E7A34),
         kForest | kGarden,
         true},
        {"moon",
         {v("landing", L::Day), v("earthrise", L::Morning, Wt::Clear, false, true),
          v("craters", L::Day, Wt::Clear, false, true), v("nebula", L::Evening),
          v("eclipse", L::Evening, Wt::Clear, false, true), v("far_side", L::Night)},
         {P::Asteroid, P::Rock, P::Crate},
         {P::Asteroid, P::Rock},
         rgb(0x8A8494),
         kTravel | kTool | kTreasure,
         true},
        {"reef",
         {v("coral", L::Day), v("lagoon", L::Morning, Wt::Clear, false, true),
          v("murky", L::Day, Wt::Fog), v("twilight", L::Evening, Wt::Clear, false, true),
          v("deep", L::Evening), v("abyss", L::Night, Wt::Clear, false, true)},
         {P::Seaweed, P::Coral, P::Rock, P::Shells, P::Barrel},
         {P::Seaweed, P::Coral, P::Rock},
         rgb(0x2E7F9A),
         kSea | kTreasure,
         true},
        {"workshop",
         {v("busy", L::Day), v("sunrise", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("after_hours", L::Evening, Wt::Clear, false, true),
          v("frosty", L::Morning, Wt::Snow), v("night", L::Night, Wt::Clear, false, true)},
         {P::Gear, P::Crate, P::Jar, P::Paper, P::Barrel},
         {P::Crate, P::Cloth, P::Gear, P::Jar, P::Paper},
         rgb(0x8C7A62),
         kTool | kStudy},
        {"library",
         {v("quiet", L::Day), v("morning", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("dusk", L::Evening, Wt::Clear, false, true),
          v("winter", L::Morning, Wt::Snow), v("lamplight", L::Night, Wt::Clear, false, true)},
         {P::Books, P::Paper, P::Lantern, P::Pot},
         {P::Books, P::Paper, P::Pot, P::Cushion},
         rgb(0x7A4E32),
         kStudy | kTreasure | kMusic},
        {"winter_town",
         {v("snowy", L::Day, Wt::Snow), v("frosty_morning", L::Morning, Wt::Clear, false, true),
          v("blizzard", L::Day, Wt::Snow, false, true), v("evening", L::Evening),
          v("foggy", L::Day, Wt::Fog, false, true), v("holiday_night", L::Night, Wt::Snow)},
         {P::SnowPile, P::Lantern, P::Crate, P::Barrel},
         {P::SnowPile, P::Crate, P::Barrel},
         rgb(0xDCE6F2),
         kWinter | kClothes | kToy,
         true},
        {"market",
         {v("morning", L::Morning), v("market_day", L::Day, Wt::Clear, false, true),
          v("harvest", L::Day, Wt::Clear, true), v("evening", L::Evening, Wt::Clear, false, true),
          v("rain", L::Day, Wt::Rain), v("night", L::Night, Wt::Clear, false, true)},
         {P::Fruit, P::Crate, P::Pot, P::Jar, P::Barrel, P::Bread},
         {P::Fruit, P::Cloth, P::Crate, P::Barrel, P::Bread},
         rgb(0xC08A4A),
         kFood | kKitchen | kClothes},
        {"toy_room",
         {v("playtime", L::Day), v("sunrise", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("bedtime", L::Evening, Wt::Clear, false, true),
          v("winter", L::Morning, Wt::Snow), v("night", L::Night, Wt::Clear, false, true)},
         {P::Blocks, P::Yarn, P::Books, P::Cushion},
         {P::Blocks, P::Cloth, P::Yarn, P::Cushion, P::Books},
         rgb(0xE0B8C8),
         kToy | kMusic},
        {"bedroom",
         {v("sunny", L::Day), v("waking_up", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("bedtime", L::Evening, Wt::Clear, false, true),
          v("winter", L::Morning, Wt::Snow), v("dreams", L::Night, Wt::Clear, false, true)},
         {P::Books, P::Cushion, P::Cloth, P::Pot, P::Yarn},
         {P::Cushion, P::Cloth, P::Books, P::Scarf},
         rgb(0xB8A0C8),
         kClothes | kStudy | kToy},
        {"living_room",
         {v("afternoon", L::Day), v("sunday", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("fireside", L::Evening, Wt::Clear, false, true),
          v("snowy", L::Morning, Wt::Snow), v("night", L::Night, Wt::Clear, false, true)},
         {P::Books, P::Cushion, P::Pot, P::Yarn, P::Lantern},
         {P::Cushion, P::Books, P::Pot, P::Cloth},
         rgb(0xA8886A),
         kStudy | kMusic | kClothes},
        {"cafe",
         {v("corner", L::Day), v("breakfast", L::Morning, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("evening", L::Evening, Wt::Clear, false, true),
          v("autumn", L::Day, Wt::Clear, true), v("closing", L::Night, Wt::Clear, false, true)},
         {P::Dishes, P::Bread, P::Jar, P::Pot, P::Bottles},
         {P::Dishes, P::Bread, P::Jar, P::Pot, P::Cloth},
         rgb(0xB88A5A),
         kFood | kKitchen},
        {"greenhouse",
         {v("sunny", L::Day), v("dawn", L::Morning, Wt::Clear, false, true),
          v("misty", L::Day, Wt::Fog), v("sunset", L::Evening, Wt::Clear, false, true),
          v("rain", L::Day, Wt::Rain), v("night", L::Night, Wt::Clear, false, true)},
         {P::Pot, P::Flower, P::Crate, P::Grass, P::Bush},
         {P::Pot, P::Flower, P::Bush, P::Crate},
         rgb(0x6A9A5A),
         kGarden | kTool},
        {"harbour",
         {v("sunny", L::Day), v("dawn", L::Morning, Wt::Clear, false, true),
          v("foggy", L::Day, Wt::Fog), v("sunset", L::Evening, Wt::Clear, false, true),
          v("storm", L::Day, Wt::Rain), v("lights", L::Night, Wt::Clear, false, true)},
         {P::Crate, P::Barrel, P::Rock, P::Cloth},
         {P::Crate, P::Barrel, P::Cloth},
         rgb(0x8A7A62),
         kSea | kTool | kTravel},
        {"campsite",
         {v("summer", L::Day), v("sunrise", L::Morning, Wt::Clear, false, true),
          v("autumn", L::Day, Wt::Clear, true), v("campfire", L::Evening, Wt::Clear, false, true),
          v("rain", L::Day, Wt::Rain), v("stars", L::Night, Wt::Clear, false, true)},
         {P::Log, P::Rock, P::Bush, P::Grass, P::Crate},
         {P::Log, P::Rock, P::Grass, P::Bush},
         rgb(0x5E7A3A),
         kForest | kTravel | kFood},
        {"castle",
         {v("great_hall", L::Day), v("morning", L::Morning, Wt::Clear, false, true),
          v("feast", L::Day, Wt::Clear, true), v("torchlit", L::Evening, Wt::Clear, false, true),
          v("winter", L::Morning, Wt::Snow), v("midnight", L::Night, Wt::Clear, false, true)},
         {P::Barrel, P::Crate, P::Books, P::Lantern, P::Cushion},
         {P::Barrel, P::Crate, P::Cloth, P::Books},
         rgb(0x8A8078),
         kTreasure | kMusic},
        {"barn",
         {v("sunny", L::Day), v("dawn", L::Morning, Wt::Clear, false, true),
          v("harvest", L::Day, Wt::Clear, true), v("sunset", L::Evening, Wt::Clear, false, true),
          v("rainy", L::Day, Wt::Rain), v("night", L::Night, Wt::Clear, false, true)},
         {P::Hay, P::Crate, P::Barrel, P::Log},
         {P::Hay, P::Crate, P::Barrel},
         rgb(0xB08A4A),
         kGarden | kTool | kFood},
    };
    return all;
}

// Paints one decoration at its place, angle and size. The generator is created from the
// decoration's own seed, so its random details do not depend on which others are drawn or in what
// order.
void drawDecoration(cairo_t* cr, const Theme& theme, const Variant& variant, const Decoration& d) {
    Rng rng(d.seed);
    cairo_save(cr);
    // Translation comes before rotation, so the piece turns about its own centre. Reversed, the
    // angle would swing it around the corner of the picture.
    cairo_translate(cr, d.x, d.y);
    cairo_rotate(cr, d.angle);
    drawPiece(cr, theme, variant, d.piece, d.size, rng);
    cairo_restore(cr);
}

// Tints the finished picture for the time of day, then adds rain gloom or fog, and darkens the
// edges last so that this falls over all the tints.
void drawAtmosphere(cairo_t* cr, const Theme& theme, const Variant& variant) {
    const bool dark = theme.id == "moon" || theme.id == "reef";
    // The blend operator is part of the saved state. Without the restore after the switch, soft
    // light or multiply would carry over into the fog and the edge darkening.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    switch (variant.light) {
        case Light::Day:
            // Daylight is a faint warm glow from the upper left. The moon and the reef go without
            // it, though the tints for the other times of day do apply to them.
            if (!dark) glow(cr, W * 0.3, H * 0.1, W * 0.6, {1, 0.97, 0.85, 0.16});
            break;
        case Light::Morning:
            // Soft light shifts the colours of the picture while keeping its light and dark
            // detail, where painting the gradient normally would lay a flat veil over it.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
            vertical(cr, 0, H, {1.0, 0.85, 0.55, 0.45}, {0.75, 0.8, 1.0, 0.3});
            break;
        case Light::Evening:
            cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
            vertical(cr, 0, H, {1.0, 0.55, 0.25, 0.55}, {0.35, 0.25, 0.6, 0.55});
            break;
        case Light::Night:
            // Multiplying can darken but not brighten. At the top, white turns into (0.64, 0.7,
            // 0.95) and a red value of 0.5 falls to 0.32, while blue is hardly reduced, which
            // gives the cold cast.
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            vertical(cr, 0, H, {0.64, 0.7, 0.95, 1}, {0.7, 0.72, 0.9, 1});
            break;
    }
    cairo_restore(cr);
    // Rain adds a second multiply on top of the tint for the time of day, so a rainy picture is
    // darker and slightly bluer at any hour. The streaks themselves come from drawWeather.
    if (variant.weather == Weather::Rain) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        setColor(cr, {0.82, 0.86, 0.92, 1});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Fog is a pale veil, thicker at the top (0.38) than at the bottom (0.12), so the foreground
    // stays clearer. A foggy variant of a theme without the outdoor flag gets no veil here.
    if (variant.weather == Weather::Fog && theme.outdoor) {
        cairo_rectangle(cr, 0, 0, W, H);
        vertical(cr, 0, H, {0.92, 0.94, 0.96, 0.38}, {0.92, 0.94, 0.96, 0.12});
    }
    // The gradient is fully clear up to 0.45 of the height from the centre and darkens to 0.34 at
    // 0.62 of the width. Cairo pads gradients by default, so points beyond the outer circle keep
    // that last value.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.34);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so this releases
    // just the one obtained when the pattern was created.
    cairo_pattern_destroy(p);
}

// Draws rain streaks or snowflakes over the whole picture; clear and foggy variants leave it
// untouched. The same seed gives the same drops or flakes.
void drawWeather(cairo_t* cr, const Variant& variant, std::uint64_t seed) {
    Rng rng(seed);
    if (variant.weather == Weather::Rain) {
        setColor(cr, {0.85, 0.9, 1.0, 0.22});
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 260; ++i) {
            // Drops fall down and to the left, by 0.3 of their length: one of 50 units ends 15
            // further left. Starting up to 100 beyond the right edge keeps that side from looking
            // bare, and starting above the top lets some streaks enter from outside.
            const double x = rng.range(0, W + 100), y = rng.range(-40, H), len = rng.range(25, 50);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - len * 0.3, y + len);
        }
        // One stroke for all the drops keeps the opacity even at 0.22, with no darker or brighter
        // spots where streaks cross.
        cairo_stroke(cr);
    } else if (variant.weather == Weather::Snow) {
        // Flakes vary in radius from 1.5 to 4, and their centres may lie right on the border, so
        // some are cut off by the edge of the picture.
        for (int i = 0; i < 160; ++i) {
            const double r = rng.range(1.5, 4);
            ellipse(cr, rng.range(0, W), rng.range(0, H), r, r);
        }
        setColor(cr, {1, 1, 1, 0.75});
        cairo_fill(cr);
    }
}

}  // namespace content
