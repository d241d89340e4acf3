/*
 * Builds hidden-object levels: a painted scene, objects to find in it, pieces that partly cover
 * them, and the files that describe the result. drawLevel fills one Layout in a fixed order,
 * because each step reads what earlier ones left: stage, back clutter, items, distractors, covers,
 * front pieces. Clutter and distractors are painted into a base picture, while items stay in the
 * Layout, so one base yields the scene both with and without them. Coverage is measured by drawing
 * into alpha-only surfaces, and tuneContrast then adjusts colours against the finished picture.
 * generateLevel repeats a drawing that misses its contrast band, and generateLevels spreads levels
 * over jobs and counts failures.
 */
#include "tools/content/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tools/content/Items.h"
#include "tools/content/Measure.h"
#include "tools/content/Parallel.h"
#include "tools/content/Scenery.h"

namespace content {
namespace {

constexpr int W = kPictureWidth;
constexpr int H = kPictureHeight;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // picture pixels, y down
    bool intersects(const Rect& o, int gap = 0) const {
        // Right and lower edges are exclusive. A box ending at x = 10 and one starting at 15 are
        // apart for gap 5 but count as touching for gap 6, provided they also meet vertically.
        return x < o.x + o.w + gap && o.x < x + w + gap && y < o.y + o.h + gap && o.y < y + h + gap;
    }
};

struct Extents {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // relative to the item's centre
};

// An object lying on its side counts as Rests too; the value tells what holds the thing, not its
// angle.
enum class Hold { Rests, Leans, Hangs };

const char* holdName(Hold h) {
    switch (h) {
        case Hold::Leans:
            return "leans";
        case Hold::Hangs:
            return "hangs";
        default:
            return "rests";
    }
}

// One object drawn from the catalogue: a findable item or a distractor.
struct Thing {
    // Index into catalogue(), which also gives the drawing function and the word for it.
    int kind = 0;
    double cx = 0, cy = 0, size = 0, angle = 0;
    Color color;
    Color light;             // the scene's colour around it, laid over it in part
    double lightAmount = 0;  // 0..1
    bool cord = false;       // hangs by a cord from (cx + cordX, cy + cordY)
    double cordX = 0, cordY = 0, cordEnd = 0;
    bool contact = false;  // rests: a soft shadow under its lowest point
    double contactY = 0, contactRx = 0;
};

// The mask holds rect.w * rect.h bytes, row by row, and shows the whole body before anything
// covers it. It must be taken again if the thing moves or turns; a change of colour leaves it
// valid as long as the shape stays the same.
struct Item {
    Thing thing;
    Hold hold = Hold::Rests;
    int surface = -1;  // index into the stage's surfaces, -1 when hanging
    // Picture y of the line it stands on, or of its lowest solid edge when it hangs. planCovers
    // uses it to put a cover nearer to the viewer than the item.
    double bottom = 0;
    Rect rect;                       // its picture f-k
    Rect tap;                        // its tap area
    std::vector<std::uint8_t> mask;  // its body's coverage inside rect, one byte a pixel
};

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Gives 0 for level 1 and 1 for level kLevelCount. The result is the t passed to the planning
// steps, and lerp does not clamp it, so levels outside that range would push sizes and limits past
// their ends.
double difficulty(int level) {
    return (level - 1) / double(kLevelCount - 1);
}

// Catalogue words that pieces of scenery could be taken for.
std::vector<std::string> pieceLooksLike(Piece piece) {
    // The words are compared letter by letter with the catalogue's terms, so a misspelt one
    // excludes nothing. A piece without a case here also excludes nothing, and its look-alikes may
    // then be asked for beside it.
    switch (piece) {
        case Piece::Books:
            return {"book", "envelope"};
        case Piece::Shells:
            return {"seashell", "snail"};
        case Piece::Bottles:
            return {"bottle"};
        case Piece::Mushrooms:
            return {"mushroom", "acorn"};
        case Piece::Sparkle:
            return {"star", "diamond"};
        case Piece::Lantern:
            return {"lamp", "light_bulb", "candle", "flashlight"};
        case Piece::Leaves:
            return {"feather"};
        case Piece::Fruit:
            return {"apple", "lemon", "cherry", "grapes", "pear"};
        case Piece::Paper:
            return {"envelope", "book"};
        case Piece::Pot:
            return {"cactus", "cup", "bucket"};
        case Piece::Jar:
            return {"cup", "bucket", "bottle"};
        case Piece::Blocks:
            return {"dice", "gift"};
        case Piece::Candy:
            return {"lollipop"};
        case Piece::Yarn:
            return {"football", "balloon"};
        case Piece::Gear:
            return {"clock"};
        case Piece::Cloth:
        case Piece::Scarf:
            return {"tshirt", "sock", "flag"};
        case Piece::Bread:
            return {"cheese", "donut"};
        case Piece::Dishes:
            return {"cup"};
        case Piece::Barrel:
            return {"bucket", "drum"};
        case Piece::Flower:
            return {"butterfly", "lollipop"};
        case Piece::Asteroid:
        case Piece::Planet:
            return {"moon", "football"};
        case Piece::Cushion:
            return {"pizza"};
        case Piece::Log:
            return {"bone"};
        default:
            return {};
    }
}

std::vector<std::string> clutterLooksLike(const Theme& theme) {
    std::vector<std::string> terms;
    // Both lists count, since back clutter is picked from one and the covers and front pieces from
    // the other. Duplicates are dropped while the order is kept, as the list is also written to
    // scene.json.
    for (const auto* list : {&theme.clutter, &theme.covers})
        for (Piece piece : *list)
            for (std::string& t : pieceLooksLike(piece))
                if (std::find(terms.begin(), terms.end(), t) == terms.end()) terms.push_back(t);
    return terms;
}

// Small things stay small: a lantern or a jar the size of a bush looks wrong.
double pieceScale(Piece piece) {
    switch (piece) {
        case Piece::Lantern:
        case Piece::Jar:
        case Piece::Bottles:
        case Piece::Candy:
        case Piece::Shells:
        case Piece::Mushrooms:
        case Piece::Yarn:
            return 0.6;
        case Piece::Fruit:
        case Piece::Books:
        case Piece::Blocks:
        case Piece::Bread:
        case Piece::Dishes:
        case Piece::Cushion:
            return 0.75;
        default:
            return 1.0;
    }
}

// Draws the bare body, without light, cord or shadows. Masks and solid extents use this one, so
// soft shadows do not count as part of the object.
void drawThingShape(cairo_t* cr, const Thing& t) {
    cairo_save(cr);
    cairo_translate(cr, t.cx, t.cy);
    cairo_rotate(cr, t.angle);
    cairo_scale(cr, t.size, t.size);
    catalogue()[t.kind].draw(cr, t.color);
    cairo_restore(cr);
}

// The object lit by the scene, with its cord or the shadow it casts where it rests.
void drawThing(cairo_t* cr, const Thing& t, bool props = true) {
    cairo_save(cr);
    // The clip keeps the group below from spanning the whole picture. It must still hold the cord,
    // which starts |cordY| above the centre: size 100 with cordY -70 gives a reach of 170.
    const double reach = t.size + (t.cord ? std::fabs(t.cordY) : 0);
    cairo_rectangle(cr, t.cx - reach, t.cy - reach, 2 * reach, 2 * reach);
    cairo_clip(cr);
    if (props && t.contact)
        contactShadow(cr, t.cx, t.cy + t.contactY, t.contactRx, t.contactRx * 0.16, 0.4);
    if (props && t.cord) {
        cairo_move_to(cr, t.cx + t.cordX, t.cy + t.cordY);
        cairo_line_to(cr, t.cx, t.cy + t.cordEnd);
        cairo_set_source_rgba(cr, 0.25, 0.18, 0.12, 0.9);
        cairo_set_line_width(cr, std::max(2.0, t.size * 0.025));
        cairo_stroke(cr);
    }
    cairo_push_group(cr);
    drawThingShape(cr, t);
    if (t.lightAmount > 0) {
        // Inside the group, ATOP tints just the pixels the object has painted. Without the group
        // the light would colour the scene behind it too. The cord and the contact shadow are
        // painted earlier and keep their own colours.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColor(cr, withAlpha(t.light, t.lightAmount));
        cairo_paint(cr);
    }
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // The two soft shadows are shifted in proportion to the object: at size 150 the wider one lies
    // 6 right and 8 down, at size 75 it lies 3 and 4.
    const double k = t.size / 150.0;
    const double offsets[][3] = {{6, 8, 0.12}, {3, 4, 0.14}};
    for (auto& o : offsets) {
        cairo_save(cr);
        cairo_translate(cr, o[0] * k, o[1] * k);
        cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, o[2]);
        cairo_mask(cr, shape);
        cairo_restore(cr);
    }
    // The object goes on last, over its own shadows; the same group pattern served as their mask.
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
}

// Where a drawing lands, found by drawing it into an alpha-only surface.
template <class Draw>
std::optional<Extents> inkExtents(double reach, Draw draw, int threshold) {
    // The drawing is centred in a square with a margin of 4 pixels beyond reach on each side. Ink
    // farther out is cut off and goes unmeasured, so reach must be generous.
    const int s = int(std::ceil(reach * 2)) + 8;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, s, s);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, s / 2.0, s / 2.0);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int x0 = s, y0 = s, x1 = -1, y1 = -1;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (data[y * stride + x] > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    cairo_surface_destroy(surface);
    // Nothing rose above the threshold. The callers then fall back on a plain box or on the solid
    // extents, so that later divisions and placements still have a size to work with.
    if (x1 < 0) return std::nullopt;
    const double c = s / 2.0;
    // The last inked pixel is included, hence the + 1. With reach 50 the side is 108 and the
    // centre 54, so ink in columns 44 to 63 gives -10 to 10.
    return Extents{x0 - c, y0 - c, x1 + 1 - c, y1 + 1 - c};
}

// An alpha-only picture of `rect` with something drawn into it (picture coordinates).
template <class Draw>
std::vector<std::uint8_t> maskOf(const Rect& rect, Draw draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, rect.w, rect.h);
    cairo_t* cr = cairo_create(surface);
    // Moves the rectangle's corner to the surface's origin, so draw can go on using picture
    // coordinates.
    cairo_translate(cr, -rect.x, -rect.y);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> mask(std::size_t(rect.w) * rect.h);
    // Cairo may pad its rows, so they are copied one at a time into a mask whose pixel (x, y) sits
    // at y * rect.w + x.
    for (int y = 0; y < rect.h; ++y)
        std::copy(data + y * stride, data + y * stride + rect.w, mask.begin() + y * rect.w);
    cairo_surface_destroy(surface);
    return mask;
}

int floorTo(int v, int step) {
    // Integer division rounds towards zero, so negative values need their own branch to round
    // down: -5 with step 16 gives -16, not 0.
    return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step;
}
int ceilTo(int v, int step) {
    return floorTo(v + step - 1, step);
}

// Mean colour of the picture in a square ring around a box, sampled sparsely.
Color ringColor(cairo_surface_t* picture, double x0, double y0, double x1, double y1) {
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    double sum[3] = {0, 0, 0};
    int n = 0;
    const int pad = 16;
    const int ax = std::max(0, int(x0) - pad), ay = std::max(0, int(y0) - pad);
    const int bx = std::min(W - 1, int(x1) + pad), by = std::min(H - 1, int(y1) + pad);
    for (int y = ay; y <= by; y += 3)
        for (int x = ax; x <= bx; x += 3) {
            // The ring reaches 16 pixels outside the box and 6 pixels into it. The middle is
            // skipped because the object will hide it, and the eye compares the object with what
            // stays around it.
            const bool inside = x > x0 + 6 && x < x1 - 6 && y > y0 + 6 && y < y1 - 6;
            if (inside) continue;
            const unsigned char* p = data + std::size_t(y) * stride + std::size_t(x) * 4;
            sum[0] += p[2];
            sum[1] += p[1];
            sum[2] += p[0];
            ++n;
        }
    // A box too far outside the picture yields no samples; mid grey stands in and avoids a
    // division by zero.
    if (!n) return {0.5, 0.5, 0.5, 1};
    return {sum[0] / n / 255.0, sum[1] / n / 255.0, sum[2] / n / 255.0, 1};
}

// Mean colour of a kind drawn in a colour, over its solid pixels.
Color meanColor(const Thing& probe) {
    const int s = 120;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s, s);
    cairo_t* cr = cairo_create(surface);
    // Place, angle, size and light are set to fixed values, so the result depends on the kind and
    // its colour alone and can be worked out before a spot is known.
    Thing t = probe;
    t.cx = t.cy = s / 2.0;
    t.size = s * 0.9;
    t.angle = 0;
    t.lightAmount = 0;
    drawThingShape(cr, t);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const unsigned char* p = data + std::size_t(y) * stride + std::size_t(x) * 4;
            // Soft edges are left out. Cairo stores colours multiplied by alpha, so they are
            // divided back: a stored 100 at alpha 200 means 127.5.
            if (p[3] < 200) continue;
            sum[0] += p[2] * 255.0 / p[3];
            sum[1] += p[1] * 255.0 / p[3];
            sum[2] += p[0] * 255.0 / p[3];
            ++n;
        }
    cairo_surface_destroy(surface);
    // A shape with no nearly opaque pixel at this size falls back on its nominal colour.
    if (!n) return probe.color;
    return {sum[0] / n / 255.0, sum[1] / n / 255.0, sum[2] / n / 255.0, 1};
}

double contrastOf(Color a, Color b) {
    return ciede2000(labOf(a.r, a.g, a.b), labOf(b.r, b.g, b.b));
}

// How much of the ring colour to lay over an item so that its contrast comes down
// to `target`, never more than `most`.
double lightFor(Color item, Color ring, double target, double most) {
    // An item that already blends in well enough needs no light.
    if (contrastOf(item, ring) <= target) return 0;
    double lo = 0, hi = most;
    // Even the strongest light allowed leaves the contrast above the target, so the caller gets
    // that limit and has to live with the rest.
    if (contrastOf(mix(item, ring, hi), ring) > target) return hi;
    // Halves the range 18 times, assuming that contrast falls as more ring colour is mixed in. The
    // upper end is known to meet the target at each step, which is why hi and not the midpoint is
    // returned.
    for (int i = 0; i < 18; ++i) {
        const double mid = (lo + hi) / 2;
        (contrastOf(mix(item, ring, mid), ring) > target ? lo : hi) = mid;
    }
    return hi;
}

// The state of one level while it is planned. theme and variant point into the shared theme list
// and are not owned. The lists are drawn in their stored order, so later entries lie over earlier
// ones.
struct Layout {
    const Theme* theme = nullptr;
    const Variant* variant = nullptr;
    int level = 0;
    std::uint64_t backgroundSeed = 0, weatherSeed = 0;
    Stage stage;
    std::vector<Decoration> back;    // behind the items, standing on surfaces
    std::vector<Thing> distractors;  // catalogue objects that are not asked for
    std::vector<Item> items;
    std::vector<Decoration> covers;  // in front of parts of items
    std::vector<Decoration> front;   // in front, clear of every item
    std::vector<std::string> clutterTerms;
};

// The items (when asked) and everything in front of them.
void drawTop(cairo_t* cr, const Layout& layout, bool withItems) {
    // Leaving the items out gives the picture that remains once they are found. The rest is drawn
    // the same way in both cases, with the same weatherSeed, so that the two pictures agree around
    // the items.
    if (withItems)
        for (const Item& item : layout.items) drawThing(cr, item.thing);
    for (const Decoration& d : layout.covers) drawDecoration(cr, *layout.theme, *layout.variant, d);
    for (const Decoration& d : layout.front) drawDecoration(cr, *layout.theme, *layout.variant, d);
    // The atmosphere goes over the items too, which is why contrast has to be measured on the
    // finished picture and not on the items' own colours.
    drawAtmosphere(cr, *layout.theme, *layout.variant);
    if (layout.theme->outdoor) drawWeather(cr, *layout.variant, layout.weatherSeed);
}

// Everything drawn over an item's rectangle: covers and front pieces.
std::vector<std::uint8_t> coverMask(const Rect& rect, const Layout& layout,
                                    const Decoration* extra) {
    // Atmosphere and weather are left out, so haze or rain does not count as hiding an item.
    // `extra` lets planCovers test a candidate before adding it to the layout.
    return maskOf(rect, [&](cairo_t* cr) {
        for (const auto* list : {&layout.covers, &layout.front})
            for (const Decoration& d : *list) drawDecoration(cr, *layout.theme, *layout.variant, d);
        if (extra) drawDecoration(cr, *layout.theme, *layout.variant, *extra);
    });
}

struct Hidden {
    double share = 1;
    int longSide = 0, shortSide = 0;  // the visible part's bounding box
};

// How much of the item's body the covers hide, and how much of it still shows.
Hidden hiddenShare(const Item& item, const Layout& layout, const Decoration* extra) {
    const auto cover = coverMask(item.rect, layout, extra);
    std::size_t body = 0, hidden = 0;
    int x0 = item.rect.w, y0 = item.rect.h, x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // A pixel belongs to the body from half coverage on and counts as hidden from 96 on.
        // drawLevel builds its visible masks with the same two limits, and they must change
        // together or the plan and the measurement disagree.
        if (item.mask[i] < 128) continue;
        ++body;
        if (cover[i] >= 96) {
            ++hidden;
            continue;
        }
        // Turns the running index back into a position: in a rectangle 64 wide, index 130 is x =
        // 2, y = 2.
        const int x = int(i % std::size_t(item.rect.w)), y = int(i / std::size_t(item.rect.w));
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    Hidden h;
    // With 5000 body pixels of which 1500 are covered the share is 0.3. An empty body counts as
    // fully hidden, so that a cover is refused rather than accepted on no evidence.
    h.share = body ? double(hidden) / double(body) : 1.0;
    if (x1 >= 0) {
        // These are the sides of one box around what still shows, including gaps between separate
        // visible parts. Both stay 0 when nothing shows.
        h.longSide = std::max(x1 - x0, y1 - y0) + 1;
        h.shortSide = std::min(x1 - x0, y1 - y0) + 1;
    }
    return h;
}

// Where a decoration's ink lies around its centre.
Extents decorationExtents(const Layout& layout, const Decoration& d) {
    // The copy keeps size, angle and seed, so what is measured is the very shape that will be
    // drawn; just its position moves to the origin.
    Decoration probe = d;
    probe.x = probe.y = 0;
    const auto e = inkExtents(
        d.size * 0.9,
        [&](cairo_t* cr) { drawDecoration(cr, *layout.theme, *layout.variant, probe); }, 60);
    return e ? *e : Extents{-d.size / 2, -d.size / 2, d.size / 2, d.size / 2};
}

Rect decorationBox(const Layout& layout, const Decoration& d) {
    const Extents e = decorationExtents(layout, d);
    return {int(d.x + e.x0), int(d.y + e.y0), int(e.x1 - e.x0) + 1, int(e.y1 - e.y0) + 1};
}

double depthAt(const Surface& s, double y) {
    // A shelf has no depth range, and returning early avoids dividing by zero. On a floor from y
    // 800 to 1000 with depths 0.6 and 1.0, y = 900 gives 0.8.
    if (s.y1 <= s.y0) return s.depth0;
    return lerp(s.depth0, s.depth1, std::clamp((y - s.y0) / (s.y1 - s.y0), 0.0, 1.0));
}

// A surface picked with a chance that follows its room: wide floors hold more
// than a narrow shelf.
const Surface& pickSurface(const Stage& stage, Rng& rng, int* index = nullptr) {
    double total = 0;
    // The weight is width times (1 + depth / 120). A shelf 600 wide weighs 600, while a floor as
    // wide and 240 deep weighs 1800 and is picked three times as often.
    for (const Surface& s : stage.surfaces) total += (s.x1 - s.x0) * (1 + (s.y1 - s.y0) / 120);
    double at = rng.range(0, total);
    for (std::size_t i = 0; i < stage.surfaces.size(); ++i) {
        const Surface& s = stage.surfaces[i];
        at -= (s.x1 - s.x0) * (1 + (s.y1 - s.y0) / 120);
        // The last surface also takes what rounding leaves over, so a pick is certain. The stage
        // must have at least one surface; callers check that first.
        if (at <= 0 || i + 1 == stage.surfaces.size()) {
            if (index) *index = int(i);
            return s;
        }
    }
    return stage.surfaces.back();
}

// Stands a decoration on a surface: its lowest ink a few pixels into the surface.
bool standOn(const Layout& layout, Decoration& d, const Surface& s, double bottom, Rng& rng) {
    const Extents e = decorationExtents(layout, d);
    // The range is narrowed by the ink's own extents, so the piece does not stick out past the
    // ends of the surface. If it is wider than the surface, d is left as it was and the caller
    // drops or retries it.
    const double lo = s.x0 - e.x0, hi = s.x1 - e.x1;
    if (hi < lo) return false;
    d.x = rng.range(lo, hi);
    d.y = bottom - e.y1 + 3;
    return true;
}

Color itemColor(const ItemKind& kind, Rng& rng) {
    Color c = kind.hueJitter > 0 ? shiftHue(kind.color, rng.range(-kind.hueJitter, kind.hueJitter))
                                 : kind.color;
    // The lightness varies even for kinds whose hue is fixed, so that two levels rarely show the
    // same tone.
    return rng.chance(0.5) ? lighter(c, rng.range(0, 0.12)) : darker(c, rng.range(0, 0.15));
}

// A place for a thing on the stage, as an item or a distractor.
struct Spot {
    Thing thing;
    Hold hold = Hold::Rests;
    int surface = -1;
    double bottom = 0;
    Rect rect, tap;
    Color ring;
};

// Finds places on one stage and remembers which hooks are taken. Items and distractors must go
// through the same Placer, or two things could hang from one hook. It keeps references to the
// layout, the base picture and the random generator, so these must outlive it.
class Placer {
  public:
    // The stage has to be drawn before this, since hookUsed_ gets its length from the hooks known
    // at this moment.
    Placer(Layout& layout, cairo_surface_t* base, Rng& rng)
        : layout_(layout), base_(base), rng_(rng), hookUsed_(layout.stage.hooks.size(), false) {}

    // Tries a few places and keeps the one whose natural contrast is closest to
    // `goal`; nothing when the picture has no room left.
    std::optional<Spot> place(int kind, double baseSize, double t, double goal,
                              const std::vector<Rect>& avoid, int gap) {
        // avoid holds rectangles already in use and gap the distance to keep from them. Each clear
        // spot is paired with each colouring, and the pair whose contrast lies nearest to goal
        // wins.
        const ItemKind& k = catalogue()[kind];
        // A few colourings of the kind: its own colour, lighter, darker, another hue.
        std::vector<Thing> looks;
        std::vector<Color> naturals;
        // Variants 0 and 3 are plain draws of the kind's colour, each with its own random shift; 1
        // and 2 are pushed towards white and black.
        for (int v = 0; v < 4; ++v) {
            Thing thing;
            thing.kind = kind;
            thing.color = itemColor(k, rng_);
            if (v == 1) thing.color = lighter(thing.color, 0.3);
            if (v == 2) thing.color = darker(thing.color, 0.3);
            looks.push_back(thing);
            // Worked out once per colouring, because it means drawing the shape and does not
            // depend on the spot.
            naturals.push_back(meanColor(thing));
        }
        // The shape at each way of holding it, measured once at a unit size.
        shapes_.clear();
        // The upright shape must stay first: propose falls back on the first standing shape when
        // no other way of holding is chosen.
        shapes_.push_back(unitShape(kind, rng_.range(-1, 1) * lerp(0.06, 0.2, t), Hold::Rests));
        if (k.support & kCanHang)
            shapes_.push_back(unitShape(kind, rng_.range(-0.12, 0.12), Hold::Hangs));
        if (k.support & kCanLean)
            shapes_.push_back(
                unitShape(kind, (rng_.chance(0.5) ? 1 : -1) * rng_.range(0.28, 0.45), Hold::Leans));
        if (k.support & kCanLie)
            shapes_.push_back(
                unitShape(kind, (rng_.chance(0.5) ? 1 : -1) * (M_PI / 2 + rng_.range(-0.08, 0.08)),
                          Hold::Rests));
        std::optional<Spot> best;
        double bestScore = 1e9;
        int found = 0;
        // Stops after six clear spots, or after 80 tries when the picture is crowded. Fewer clear
        // spots are fine; with none at all the result is empty.
        for (int attempt = 0; attempt < 80 && found < 6; ++attempt) {
            Spot spot;
            spot.thing = looks[0];
            if (!propose(spot, k, baseSize, t)) continue;
            // The whole rectangle has to fit into the picture, since it is later cut out of it as
            // the item's own image.
            bool clear = spot.rect.x >= 0 && spot.rect.y >= 0 && spot.rect.x + spot.rect.w <= W &&
                         spot.rect.y + spot.rect.h <= H;
            for (const Rect& r : avoid) clear = clear && !spot.rect.intersects(r, gap);
            if (!clear) continue;
            ++found;
            spot.ring = ringColor(base_, spot.rect.x, spot.rect.y, spot.rect.x + spot.rect.w,
                                  spot.rect.y + spot.rect.h);
            for (std::size_t v = 0; v < looks.size(); ++v) {
                // For a goal of 20, contrasts of 12 and 27 miss by 8 and 7, so the second wins
                // although it stands out more.
                const double score = std::fabs(contrastOf(naturals[v], spot.ring) - goal);
                if (score < bestScore) {
                    bestScore = score;
                    best = spot;
                    best->thing.color = looks[v].color;
                }
            }
        }
        // A hook is taken when its spot has won, not when it was merely tried. The spot carries no
        // hook number, so the hook is found again from the top of the cord: cy + cordY is the
        // hook's y.
        if (best && best->hold == Hold::Hangs) {
            for (std::size_t i = 0; i < layout_.stage.hooks.size(); ++i)
                if (std::fabs(layout_.stage.hooks[i].x - best->thing.cx) < 1 &&
                    std::fabs(layout_.stage.hooks[i].y - (best->thing.cy + best->thing.cordY)) < 1)
                    hookUsed_[i] = true;
        }
        return best;
    }

    Color natural(const Thing& t) const { return meanColor(t); }

  private:
    // Shapes are measured once at this size and scaled afterwards, which spares a new drawing for
    // each try.
    static constexpr double kUnit = 100;

    struct Shape {
        double angle;
        Hold hold;
        // solid is the body and decides where the thing stands and where it can be tapped. ink
        // also takes in soft shadows and decides how large the cut-out must be.
        Extents solid, ink;  // at size kUnit, resting (contact shadow included)
        double minSize;      // smallest size that still shows a fingertip's worth
    };

    static Shape unitShape(int kind, double angle, Hold hold) {
        Shape shape{angle, hold, {}, {}, 0};
        Thing probe;
        probe.kind = kind;
        probe.size = kUnit;
        probe.angle = angle;
        const auto solid = inkExtents(
            kUnit * 0.9, [&](cairo_t* cr) { drawThingShape(cr, probe); }, 40);
        shape.solid = solid ? *solid : Extents{-kUnit / 2, -kUnit / 2, kUnit / 2, kUnit / 2};
        // The shadow is switched on for the second measurement, so that ink includes it. Its
        // position and width come from the solid extents, which is why those are measured first.
        probe.contact = hold != Hold::Hangs;
        probe.contactY = shape.solid.y1 - 3;
        probe.contactRx = (shape.solid.x1 - shape.solid.x0) * 0.5;
        const auto ink = inkExtents(
            kUnit * 1.0, [&](cairo_t* cr) { drawThing(cr, probe); }, 0);
        shape.ink = ink ? *ink : shape.solid;
        const double longSide =
            std::max(shape.solid.x1 - shape.solid.x0, shape.solid.y1 - shape.solid.y0);
        const double shortSide =
            std::min(shape.solid.x1 - shape.solid.x0, shape.solid.y1 - shape.solid.y0);
        // Solves for the size at which both sides pass their visible minimum with room to spare,
        // so that a cover can still hide a part. A shape 50 across its short side at unit size
        // needs 3.2 times kMinVisibleShort.
        shape.minSize =
            kUnit * std::max(kMinVisibleLong * 1.55 / longSide, kMinVisibleShort * 1.6 / shortSide);
        return shape;
    }

    static Extents scaled(const Extents& e, double k) {
        return {e.x0 * k, e.y0 * k, e.x1 * k, e.y1 * k};
    }

    // Makes one random suggestion and leaves the checks against the picture's edges and other
    // things to place. It returns false if there is no surface to stand on or the shape is wider
    // than the surface picked.
    bool propose(Spot& spot, const ItemKind& k, double baseSize, double t) {
        (void)k;
        const Stage& stage = layout_.stage;
        Thing& th = spot.thing;
        th.cord = th.contact = false;
        const Shape* hang = nullptr;
        std::vector<const Shape*> standing;
        for (const Shape& s : shapes_) {
            if (s.hold == Hold::Hangs)
                hang = &s;
            else
                standing.push_back(&s);
        }
        std::vector<int> freeHooks;
        for (std::size_t i = 0; i < stage.hooks.size(); ++i)
            if (!hookUsed_[i]) freeHooks.push_back(int(i));
        // With a free hook, a kind that can hang does so in 45 of 100 tries; the other tries go on
        // to the surfaces below.
        if (hang && !freeHooks.empty() && rng_.chance(0.45)) {
            const Hook& hook = stage.hooks[std::size_t(rng_.pick(freeHooks))];
            // Size follows depth, is raised to the visible minimum and then capped: base 150 at
            // depth 0.5 gives 75, a minimum of 90 lifts it to 90, and 270 is the limit. The cap
            // comes last and wins over the minimum.
            th.size = std::min(std::max(baseSize * hook.depth, hang->minSize), baseSize * 1.8);
            th.angle = hang->angle;
            const double f = th.size / kUnit;
            const Extents solid = scaled(hang->solid, f);
            const double cord = th.size * 0.18;
            th.cx = hook.x;
            // Puts the body's top one cord length below the hook. With size 100, the hook at y 200
            // and solid.y0 = -40, cy is 258 and the top lies at 218.
            th.cy = hook.y + cord - solid.y0;
            th.cord = true;
            th.cordX = 0;
            th.cordY = -(th.cy - hook.y);
            // The cord runs a little into the body, which is painted over it, so no gap shows at
            // the joint.
            th.cordEnd = solid.y0 + th.size * 0.06;
            spot.hold = Hold::Hangs;
            spot.bottom = th.cy + solid.y1;
            Extents ink = scaled(hang->ink, f);
            // The measured ink has no cord, so its top is raised to just above the hook; otherwise
            // the cut-out would slice through the cord.
            ink.y0 = std::min(ink.y0, th.cordY - 3);
            return finish(spot, solid, ink);
        }
        if (stage.surfaces.empty()) return false;
        int si = 0;
        const Surface& s = pickSurface(stage, rng_, &si);
        const Shape* shape = standing[0];
        // Starts from the upright shape and lets the others replace it by chance, a later one
        // winning over an earlier. Leaning needs a wall behind the surface, and lying down becomes
        // more likely as t grows.
        for (const Shape* c : standing) {
            if (c->hold == Hold::Leans && s.wall && rng_.chance(0.4)) shape = c;
            if (c->hold == Hold::Rests && c != standing[0] && rng_.chance(lerp(0.15, 0.4, t)))
                shape = c;
        }
        // On a floor this is a random depth and also sets the size through depthAt; a shelf has a
        // single line.
        const double bottom = s.y1 > s.y0 ? rng_.range(s.y0, s.y1) : s.y0;
        th.size = std::min(std::max(baseSize * depthAt(s, bottom), shape->minSize), baseSize * 1.8);
        th.angle = shape->angle;
        spot.hold = shape->hold;
        const double f = th.size / kUnit;
        const Extents solid = scaled(shape->solid, f);
        const double lo = s.x0 - solid.x0, hi = s.x1 - solid.x1;
        if (hi < lo) return false;
        th.cx = rng_.range(lo, hi);
        // The body sinks 3 pixels into the surface so that it does not seem to float. contactY
        // takes the same 3 off again, which puts the shadow exactly on the line `bottom`.
        th.cy = bottom - solid.y1 + 3;
        th.contact = true;
        th.contactY = solid.y1 - 3;
        th.contactRx = (solid.x1 - solid.x0) * 0.5;
        spot.surface = si;
        spot.bottom = bottom;
        return finish(spot, solid, scaled(shape->ink, f));
    }

    // The picture rectangle (on the JPEG block grid, so its edges match the picture
    // beneath) and a tap area of at least a fingertip around the visible shape.
    static bool finish(Spot& spot, const Extents& solid, const Extents& ink) {
        const Thing& th = spot.thing;
        Rect tap;
        tap.x = int(std::floor(th.cx + solid.x0)) - 3;
        tap.y = int(std::floor(th.cy + solid.y0)) - 3;
        tap.w = int(std::ceil(solid.x1 - solid.x0)) + 6;
        tap.h = int(std::ceil(solid.y1 - solid.y0)) + 6;
        // Small shapes get a wider tap area, grown evenly on both sides: one that is 11 pixels
        // short moves 6 to the left and keeps 5 on the right.
        if (tap.w < kMinTapSize) {
            tap.x -= (kMinTapSize - tap.w + 1) / 2;
            tap.w = kMinTapSize;
        }
        if (tap.h < kMinTapSize) {
            tap.y -= (kMinTapSize - tap.h + 1) / 2;
            tap.h = kMinTapSize;
        }
        Rect r;
        // The cut-out has to enclose both the ink and the tap area, because the button's position
        // is stored relative to it. Edges move outwards to multiples of 16: 37 becomes 32 and 101
        // becomes 112, giving a width of 80.
        r.x = floorTo(std::min(int(th.cx + std::floor(ink.x0)) - 4, tap.x), 16);
        r.y = floorTo(std::min(int(th.cy + std::floor(ink.y0)) - 4, tap.y), 16);
        r.w = ceilTo(std::max(int(th.cx + std::ceil(ink.x1)) + 4, tap.x + tap.w), 16) - r.x;
        r.h = ceilTo(std::max(int(th.cy + std::ceil(ink.y1)) + 4, tap.y + tap.h), 16) - r.y;
        spot.rect = r;
        spot.tap = tap;
        return true;
    }

    Layout& layout_;
    cairo_surface_t* base_;
    Rng& rng_;
    std::vector<bool> hookUsed_;
    std::vector<Shape> shapes_;
};

// Kinds for a level: mostly ones that belong to the setting, a few odd ones, none
// that its clutter resembles and no two that look alike.
std::vector<int> chooseKinds(const Theme& theme, const std::vector<std::string>& clutterTerms,
                             int n, Rng& rng) {
    std::vector<int> fitting, odd;
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        const ItemKind& k = catalogue()[i];
        // Anything the clutter could be mistaken for is left out altogether, since a player
        // tapping such a piece would be wrong through no fault of their own.
        if (std::find(clutterTerms.begin(), clutterTerms.end(), k.term) != clutterTerms.end())
            continue;
        ((k.categories & theme.categories) ? fitting : odd).push_back(int(i));
    }
    rng.shuffle(fitting);
    rng.shuffle(odd);
    // At least one, and otherwise a sixth: 2 of 12, 3 of 20.
    const int oddWanted = std::max(1, n / 6);
    std::vector<int> chosen;
    // count is the length that chosen should reach, not how many to add. Kinds already chosen or
    // too similar to a chosen one are passed over.
    auto take = [&](const std::vector<int>& from, int count) {
        for (int k : from) {
            if (int(chosen.size()) >= count) return;
            if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
            bool clash = false;
            for (int c : chosen)
                clash = clash || lookAlike(catalogue()[k].term, catalogue()[c].term);
            if (!clash) chosen.push_back(k);
        }
    };
    take(fitting, n - oddWanted);
    take(odd, n);
    // Fills up from the fitting kinds if the odd ones ran out. The result can still be shorter
    // than n when too many kinds look alike.
    take(fitting, n);
    return chosen;
}

void planBack(Layout& layout, cairo_surface_t* base, Rng& rng, double t) {
    const Stage& stage = layout.stage;
    // pickSurface needs at least one surface.
    if (stage.surfaces.empty()) return;
    // This is the number of tries, from 42 to 60; pieces wider than the surface they drew are
    // simply dropped.
    const int count = int(lerp(42, 60, t));
    for (int i = 0; i < count; ++i) {
        const Surface& s = pickSurface(stage, rng);
        const double bottom = s.y1 > s.y0 ? rng.range(s.y0, s.y1) : s.y0;
        const Piece piece = rng.pick(layout.theme->clutter);
        // Braced initialisers are evaluated from left to right, so the random numbers are drawn in
        // a fixed order. Moving the calls into ordinary function arguments would lose that.
        Decoration d{piece,
                     0,
                     0,
                     rng.range(150, 260) * pieceScale(piece) * depthAt(s, bottom),
                     rng.range(-0.1, 0.1),
                     rng.next()};
        if (standOn(layout, d, s, bottom, rng)) layout.back.push_back(d);
    }
    // Farther pieces first, so nearer ones overlap them.
    std::stable_sort(layout.back.begin(), layout.back.end(),
                     [](const Decoration& a, const Decoration& b) {
                         // y is the centre, so 0.4 of the size is added to come close to the lower
                         // edge, which tells how near a piece stands.
                         return a.y + a.size * 0.4 < b.y + b.size * 0.4;
                     });
    // Painted into the base now, because the search for item places reads the colours around each
    // spot from it.
    cairo_t* cr = cairo_create(base);
    for (const Decoration& d : layout.back) drawDecoration(cr, *layout.theme, *layout.variant, d);
    cairo_destroy(cr);
}

void planItems(Layout& layout, cairo_surface_t* base, Placer& placer, const std::vector<int>& kinds,
               Rng& rng, double t) {
    const Bands bands = bandsFor(layout.level);
    std::vector<Rect> taken;
    for (int kind : kinds) {
        // Objects shrink from about 170 to 128 as levels get harder, with 8 percent of play either
        // way; depth and the minimum size then change this further.
        const double size = lerp(170, 128, t) * rng.range(0.92, 1.08);
        // The goal falls from 70 on the first level to just above the lower contrast limit on the
        // last, so that later items are put where they blend in by themselves.
        auto spot = placer.place(kind, size, t, lerp(70, bands.contrastLow + 4, t), taken, 10);
        // A second try with a smaller object and a narrower gap, for pictures that are already
        // crowded.
        if (!spot)
            spot = placer.place(kind, size * 0.8, t, lerp(70, bands.contrastLow + 4, t), taken, 6);
        // The item is left out, so a level can end up with fewer than it asked for; generateLevels
        // rejects those below 12.
        if (!spot) continue;
        Item item;
        item.thing = spot->thing;
        item.hold = spot->hold;
        item.surface = spot->surface;
        item.bottom = spot->bottom;
        item.rect = spot->rect;
        item.tap = spot->tap;
        // The scene's light on the item, enough to bring it into its contrast band.
        const Color natural = placer.natural(item.thing);
        // Moves from near the top of the band to near its bottom and gets there slightly before
        // the last level, as t is stretched by 1.1 and then capped.
        const double target =
            lerp(bands.contrastHigh - 8, bands.contrastLow + 6, std::min(1.0, t * 1.1));
        item.thing.light = spot->ring;
        // Some light is laid on even where contrast needs no lowering, so that the object looks
        // part of the scene.
        item.thing.lightAmount =
            std::max(lerp(0.06, 0.2, t), lightFor(natural, spot->ring, target, lerp(0.3, 0.6, t)));
        // The place is final here, so the mask stays valid while tuneContrast changes colour and
        // light.
        item.mask = maskOf(item.rect, [&](cairo_t* cr) { drawThingShape(cr, item.thing); });
        taken.push_back(item.rect);
        layout.items.push_back(std::move(item));
    }
    (void)base;
}

void planDistractors(Layout& layout, cairo_surface_t* base, Placer& placer,
                     const std::vector<int>& asked, Rng& rng, double t) {
    // Things that belong to the setting first, so the distractors fit the scene too;
    // none that looks like an asked item or like another distractor.
    std::vector<int> fitting, odd;
    // `asked` holds the chosen kinds even if one found no place. Similar kinds are excluded too,
    // or a distractor could pass for an item on the list.
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        const ItemKind& k = catalogue()[i];
        bool ok = std::find(asked.begin(), asked.end(), int(i)) == asked.end();
        for (int a : asked) ok = ok && !lookAlike(k.term, catalogue()[std::size_t(a)].term);
        if (ok) ((k.categories & layout.theme->categories) ? fitting : odd).push_back(int(i));
    }
    rng.shuffle(fitting);
    rng.shuffle(odd);
    std::vector<int> pool;
    // Fitting kinds enter the pool first, and the loop further down takes from the front, so odd
    // ones are used when the fitting ones run out.
    for (const auto* list : {&fitting, &odd})
        for (int k : *list) {
            bool clash = false;
            for (int p : pool)
                clash = clash || lookAlike(catalogue()[std::size_t(k)].term,
                                           catalogue()[std::size_t(p)].term);
            if (!clash) pool.push_back(k);
        }
    std::vector<Rect> taken;
    // The items' rectangles are avoided, so a distractor can neither hide under an item nor appear
    // in its cut-out.
    for (const Item& item : layout.items) taken.push_back(item.rect);
    const int count = std::min(int(pool.size()), int(lerp(7, 14, t)));
    cairo_t* cr = cairo_create(base);
    for (int i = 0; i < count; ++i) {
        // A goal of 20 at each level keeps distractors moderately visible. The gap of 0 lets them
        // stand right beside an item's rectangle.
        auto spot = placer.place(pool[std::size_t(i)], lerp(160, 128, t), t, 20, taken, 0);
        if (!spot) continue;
        Thing d = spot->thing;
        d.light = spot->ring;
        d.lightAmount = lerp(0.1, 0.4, t);
        taken.push_back(spot->rect);
        // Drawn into the base at once, so the next distractor's ring colour takes it into account
        // and it remains in the picture without items.
        drawThing(cr, d);
        layout.distractors.push_back(d);
    }
    cairo_destroy(cr);
}

// Covers: pieces standing on an item's surface just in front of it, each hiding a
// fair part of it and never more than the band allows of any item.
void planCovers(Layout& layout, Rng& rng, double t, bool again) {
    const Bands bands = bandsFor(layout.level);
    const double aim = lerp(0.08, 0.3, t);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const Item& item = layout.items[i];
        // Covers stand on a surface, so hanging items stay uncovered.
        if (item.hold == Hold::Hangs || item.surface < 0) continue;
        // The first round picks items by chance, from half of them up to each one at t = 1. A
        // repeat round ignores chance and takes just those that are still practically uncovered.
        if (again ? hiddenShare(item, layout, nullptr).share > 0.02
                  : !rng.chance(lerp(0.5, 1.0, t)))
            continue;
        const Surface& s = layout.stage.surfaces[std::size_t(item.surface)];
        // On a floor the cover stands 6 to 24 pixels nearer than the item, at most 10 past the
        // front edge. On a shelf there is no room in depth, so 2 pixels must do.
        const double front =
            s.y1 > s.y0 ? std::min(s.y1 + 10, item.bottom + rng.range(6, 24)) : item.bottom + 2;
        std::optional<Decoration> best;
        double bestMiss = 1e9;
        const Piece piece = rng.pick(layout.theme->covers);
        // Size, tilt, seed and side change with each try while the kind of piece stays. The cover
        // whose hidden share comes nearest to aim is kept.
        for (int tries = 0; tries < 8; ++tries) {
            Decoration d{
                piece,     0, 0, item.thing.size * rng.range(0.7, 1.05), rng.range(-0.08, 0.08),
                rng.next()};
            const Extents e = decorationExtents(layout, d);
            const double half = (item.tap.w) / 2.0;
            const double side = rng.chance(0.5) ? 1 : -1;
            // Puts the cover's centre near one edge of the tap area, so that it hides a side and
            // not the middle. With a tap area 160 wide and a cover 100 wide, the centres are 75 to
            // 115 apart.
            d.x = item.thing.cx + side * (half + (e.x1 - e.x0) * rng.range(-0.05, 0.35));
            d.y = front - e.y1 + 3;
            bool fine = true;
            double own = 0;
            const Rect box = decorationBox(layout, d);
            // A cover may also reach a neighbour, so each item whose rectangle it touches is
            // measured together with the covers placed so far. One item hidden too far, or left
            // with too small a visible part, rules the candidate out.
            for (const Item& other : layout.items) {
                if (!box.intersects(other.rect)) continue;
                const Hidden hidden = hiddenShare(other, layout, &d);
                const double share = hidden.share;
                if (&other == &item) own = share;
                if (share > bands.coveredHigh - 0.04 || hidden.longSide < kMinVisibleLong + 8 ||
                    hidden.shortSide < kMinVisibleShort + 6) {
                    fine = false;
                    break;
                }
            }
            // A cover that hides less than 2 percent of its own item would be of no use here and
            // is passed over.
            if (!fine || own < 0.02) continue;
            const double miss = std::fabs(own - aim);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = d;
            }
        }
        if (best) layout.covers.push_back(*best);
    }
}

void planFront(Layout& layout, Rng& rng, double t) {
    std::vector<const Surface*> floors;
    for (const Surface& s : layout.stage.surfaces)
        if (s.y1 > s.y0) floors.push_back(&s);
    if (floors.empty()) return;
    const int count = int(lerp(3, 8, t));
    // i counts the pieces placed and tries the attempts, so a full floor ends the loop after 120
    // attempts with fewer pieces.
    for (int i = 0, tries = 0; i < count && tries < 120; ++tries) {
        const Surface& s = *rng.pick(floors);
        const Piece piece = rng.pick(layout.theme->covers);
        // Keeps to the nearest 120 pixels of the floor, as these pieces are drawn over everything
        // that stands farther back.
        const double bottom = rng.range(std::max(s.y0, s.y1 - 120), s.y1);
        Decoration d{piece,
                     0,
                     0,
                     rng.range(120, 200) * pieceScale(piece) * depthAt(s, bottom),
                     rng.range(-0.1, 0.1),
                     rng.next()};
        if (!standOn(layout, d, s, bottom, rng)) continue;
        bool clear = true;
        const Rect box = decorationBox(layout, d);
        // Keeping 4 pixels clear of each item's rectangle means these pieces cannot change the
        // covered shares that planCovers has settled.
        for (const Item& item : layout.items) clear = clear && !box.intersects(item.rect, 4);
        if (!clear) continue;
        layout.front.push_back(d);
        ++i;
    }
}

Bytes panelPicture(const Item& item) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPanelPictureSize, kPanelPictureSize);
    cairo_t* cr = cairo_create(surface);
    Thing t = item.thing;
    t.lightAmount *= 0.5;  // the panel shows it a little clearer than the scene
    // Measured around the origin; the item's own centre is added back in the last translation
    // below.
    Thing probe = t;
    probe.cx = probe.cy = 0;
    const auto solid = inkExtents(
        t.size * 0.9, [&](cairo_t* c) { drawThingShape(c, probe); }, 40);
    const Extents e = solid ? *solid : Extents{-t.size / 2, -t.size / 2, t.size / 2, t.size / 2};
    const double w = e.x1 - e.x0, h = e.y1 - e.y0;
    // Leaves 8 pixels free on each side of the longer dimension.
    const double scale = (kPanelPictureSize - 16) / std::max(w, h);
    // Cairo applies these to a point in reverse: the centre of the solid shape moves to the
    // origin, is scaled there and ends in the middle of the picture.
    cairo_translate(cr, kPanelPictureSize / 2.0, kPanelPictureSize / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(t.cx + (e.x0 + e.x1) / 2), -(t.cy + (e.y0 + e.y1) / 2));
    // Without props, since a cord or a shadow would refer to a scene the panel does not show.
    drawThing(cr, t, false);
    cairo_destroy(cr);
    Bytes png = encodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

Bytes previewPicture(cairo_surface_t* finished) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPreviewWidth, kPreviewHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, double(kPreviewWidth) / W, double(kPreviewHeight) / H);
    cairo_set_source_surface(cr, finished, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source and would be
    // lost if another were set.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    Bytes png = encodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

// A grey picture of a mask (the red channel holds its value).
Bytes maskPicture(const std::vector<std::uint8_t>& mask, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // Pixels are written directly below, so Cairo must finish its own drawing first and be told of
    // the change afterwards with cairo_surface_mark_dirty.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = mask[std::size_t(y) * w + x];
            auto* p = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + x;
            *p = 0xFF000000u | (std::uint32_t(v) << 16) | (std::uint32_t(v) << 8) | v;
        }
    cairo_surface_mark_dirty(surface);
    Bytes png = encodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

// What holds things: the surfaces and every piece of scenery and clutter.
std::vector<std::uint8_t> supportMask(const Layout& layout) {
    const Rect all{0, 0, W, H};
    auto mask = maskOf(all, [&](cairo_t* cr) {
        for (const Surface& s : layout.stage.surfaces) {
            // A floor is marked from 4 pixels above its far edge to 20 below its near one, a shelf
            // from 4 above its line to 10 below. The slack takes in objects that are sunk slightly
            // into the surface.
            if (s.y1 > s.y0)
                cairo_rectangle(cr, s.x0, s.y0 - 4, s.x1 - s.x0, s.y1 - s.y0 + 24);
            else
                cairo_rectangle(cr, s.x0, s.y0 - 4, s.x1 - s.x0, 14);
        }
        cairo_fill(cr);
        for (const auto* list : {&layout.back, &layout.covers, &layout.front})
            for (const Decoration& d : *list) drawDecoration(cr, *layout.theme, *layout.variant, d);
        for (const Thing& t : layout.distractors) drawThingShape(cr, t);
    });
    // Turns soft edges into a plain yes or no, with the same limit of 96 that decides whether a
    // cover hides a pixel.
    for (auto& v : mask) v = v >= 96 ? 255 : 0;
    return mask;
}

// Draws the finished picture and measures every item as the validator will; items
// out of their contrast band get another colouring or more of the scene's light, and
// the picture is drawn again where they lie.
bool tuneContrast(Layout& layout, cairo_surface_t* base, cairo_surface_t* finished,
                  const std::vector<std::vector<std::uint8_t>>& visible) {
    const Bands bands = bandsFor(layout.level);
    // Aims 2.5 inside both limits, so that small later changes such as JPEG loss do not carry an
    // item over the edge.
    const double low = bands.contrastLow + 2.5, high = bands.contrastHigh - 2.5;
    std::vector<Rect> changed;
    // Passes 0 to 4 draw, measure and correct. Pass 5 just draws the last corrections, so the
    // caller has an up-to-date picture even though the level is reported as unfair.
    for (int pass = 0; pass < 6; ++pass) {
        cairo_t* cr = cairo_create(finished);
        if (pass > 0) {
            // After the first pass only the rectangles of changed items are redrawn; the rest of
            // the picture is already right.
            for (const Rect& r : changed) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_clip(cr);
        }
        cairo_set_source_surface(cr, base, 0, 0);
        // SOURCE replaces the old pixels with the base, wiping the item's former colours. OVER
        // must be set again before drawTop, whose soft edges have to blend.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        drawTop(cr, layout, true);
        cairo_destroy(cr);
        if (pass == 5) return false;
        changed.clear();
        cairo_surface_flush(finished);
        const unsigned char* data = cairo_image_surface_get_data(finished);
        const int stride = cairo_image_surface_get_stride(finished);
        auto pixel = [&](int x, int y, double rgb[3]) {
            const unsigned char* p = data + std::size_t(y) * stride + std::size_t(x) * 4;
            rgb[0] = p[2] / 255.0;
            rgb[1] = p[1] / 255.0;
            rgb[2] = p[0] / 255.0;
        };
        for (std::size_t i = 0; i < layout.items.size(); ++i) {
            Item& item = layout.items[i];
            // visible[i] belongs to items[i], so the list of items must not be reordered or
            // shortened between building the masks and this call.
            const ItemFigures f =
                measureItem(item.rect.x, item.rect.y, item.rect.w, item.rect.h, visible[i], W, H,
                            pixel, [](int, int) { return true; });
            const Color ring{f.ring[0], f.ring[1], f.ring[2], 1};
            Thing& th = item.thing;
            if (f.contrast < low && pass > 0) {
                // Its colours are its own (glass, steel, snow): a light or a shade laid
                // over it sets it apart from what lies around it.
                const bool brightRing = labOf(ring.r, ring.g, ring.b).L > 55;
                th.light = brightRing ? rgb(0x24222C) : rgb(0xFBF8EE);
                // Grows with each pass that is still too faint: 0.27, 0.39, 0.51, then 0.63.
                th.lightAmount = std::min(0.7, 0.15 + 0.12 * pass);
            } else if (f.contrast < low) {
                // Less of the scene's light, and the colouring that stands out most.
                th.lightAmount *= 0.3;
                // First correction: each option is judged under the reduced light, because that is
                // how it will be seen, and the one farthest from the ring colour is kept.
                const Color c = th.color;
                // Other hues only for things that come in any colour: no blue bananas.
                std::vector<Color> options = {c, lighter(c, 0.4), darker(c, 0.4)};
                if (catalogue()[std::size_t(th.kind)].hueJitter >= 60)
                    options.insert(options.end(), {shiftHue(c, 180), lighter(shiftHue(c, 120), 0.2),
                                                   darker(shiftHue(c, 240), 0.2)});
                double best = -1;
                for (const Color& o : options) {
                    Thing probe = th;
                    probe.color = o;
                    const double d =
                        contrastOf(mix(meanColor(probe), th.light, th.lightAmount), ring);
                    if (d > best) {
                        best = d;
                        th.color = o;
                    }
                }
            } else if (f.contrast > high) {
                // Uses the colour measured in the picture, which already includes the present
                // light and the atmosphere, so k is the further amount needed on top.
                const Color seen{f.item[0], f.item[1], f.item[2], 1};
                const double k = lightFor(seen, ring, high - 5, 0.7);
                th.light = mix(th.light, ring, 0.5);
                // Adds k as a share of what is still unlit: 0.2 with k = 0.5 becomes 0.6. The cap
                // leaves some of the object's own colour.
                th.lightAmount = std::min(0.85, th.lightAmount + (1 - th.lightAmount) * k);
            } else {
                continue;
            }
            changed.push_back(item.rect);
        }
        // Nothing was touched in this pass, so the picture just measured is the final one and each
        // item lies inside the narrowed band.
        if (changed.empty()) return true;
    }
    return false;
}

}  // namespace

int settingOf(int level) {
    // Levels count from 1 and walk through the themes in turn.
    return (level - 1) % int(themes().size());
}

int variantOf(int level) {
    // Moves on after one full round of themes and repeats after six. With ten themes, level 11 has
    // setting 0 and variant 1. Each theme therefore needs at least six variants.
    return ((level - 1) / int(themes().size())) % 6;
}

Bands bandsFor(int level) {
    // The four limits start at 18, 90, 0.16 and 0 on the first level and end at 5, 26, 0.42 and
    // 0.08 on the last.
    const double t = difficulty(level);
    return {lerp(18, 5, t), lerp(90, 26, t), lerp(0.16, 0.42, t), lerp(0.0, 0.08, t)};
}

std::string levelNameTerm(int level) {
    const Theme& theme = themes()[std::size_t(settingOf(level))];
    // Must be put together exactly as in allLevelNameTerms, or a level would carry a name that the
    // list of terms does not contain.
    return "level_" + theme.id + "_" + theme.variants[std::size_t(variantOf(level))].id;
}

std::vector<std::string> allLevelNameTerms() {
    std::vector<std::string> terms;
    for (const Theme& theme : themes())
        for (const Variant& v : theme.variants) terms.push_back("level_" + theme.id + "_" + v.id);
    return terms;
}

std::vector<std::string> allItemTerms() {
    std::vector<std::string> terms;
    for (const ItemKind& kind : catalogue()) terms.push_back(kind.term);
    return terms;
}

bool isWordLevel(int level) {
    return level % 3 == 0;
}

int itemCount(int level) {
    // Level 1 asks for 12. Integer division brings the last level to 20 once kLevelCount is nine
    // or more, and the cap holds for levels beyond it.
    return std::min(20, 12 + (level - 1) * 9 / kLevelCount);
}

namespace {

// One drawing of a level; false in `fair` when an item could not be brought into its
// contrast band (the caller draws the level again from another start).
LevelFiles drawLevel(std::uint64_t seed, int level, int attempt, bool& fair) {
    // Seed, level and attempt are mixed into one number, with unsigned overflow simply wrapping
    // round. The same three values start the same sequence, and a new attempt changes the whole
    // level.
    Rng rng(seed * 0x9E3779B97F4A7C15ull + std::uint64_t(level) * 0xC2B2AE3D27D4EB4Full +
            std::uint64_t(attempt) * 0xA24BAED4963EE407ull);
    Layout layout;
    layout.level = level;
    layout.theme = &themes()[std::size_t(settingOf(level))];
    layout.variant = &layout.theme->variants[std::size_t(variantOf(level))];
    layout.backgroundSeed = rng.next();
    layout.weatherSeed = rng.next();
    layout.clutterTerms = clutterLooksLike(*layout.theme);
    const double t = difficulty(level);

    // The base: background, clutter and distractors, everything behind the items.
    cairo_surface_t* base = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(base);
    // The stage returned here holds the surfaces and hooks that the planning steps below rely on.
    layout.stage = drawBackground(cr, *layout.theme, *layout.variant, layout.backgroundSeed);
    cairo_destroy(cr);
    // Each planning step gets a generator of its own, so drawing more or fewer numbers in one does
    // not shift those of the others.
    Rng backRng = rng.fork(2);
    planBack(layout, base, backRng, t);

    Rng kindRng = rng.fork(1);
    const std::vector<int> kinds =
        chooseKinds(*layout.theme, layout.clutterTerms, itemCount(level), kindRng);
    Rng placeRng = rng.fork(5);
    // The placer holds on to placeRng, so the distractors' places are drawn from it as well, while
    // distractorRng merely shuffles their kinds.
    Placer placer(layout, base, placeRng);
    planItems(layout, base, placer, kinds, placeRng, t);
    Rng distractorRng = rng.fork(6);
    planDistractors(layout, base, placer, kinds, distractorRng, t);
    Rng coverRng = rng.fork(3);
    planCovers(layout, coverRng, t, false);
    // Harder levels hide more: uncovered items get another try until the level's
    // mean share reaches its band.
    for (int round = 0; round < 2; ++round) {
        // Measures what the covers placed so far achieve, and allows at most two more rounds;
        // after that the level goes on with the share it has.
        double sum = 0;
        for (const Item& item : layout.items) sum += hiddenShare(item, layout, nullptr).share;
        if (layout.items.empty() ||
            sum / double(layout.items.size()) >= bandsFor(level).coveredMeanLow + 0.03)
            break;
        planCovers(layout, coverRng, t, true);
    }
    Rng frontRng = rng.fork(4);
    planFront(layout, frontRng, t);

    LevelFiles out;
    out.index = level;
    game::DataLevel& data = out.data;
    data.index = level;
    data.isTextItems = isWordLevel(level);
    data.levelName = levelNameTerm(level);
    for (const Item& item : layout.items) {
        const Rect& r = item.rect;
        const Rect& tap = item.tap;
        // The data counts y upwards from the bottom edge, while the layout counts downwards, so
        // the rectangle's lower edge is subtracted from H.
        data.imgPos.push_back({float(r.x), float(H - (r.y + r.h)), 0});
        data.imgSize.push_back({float(r.w), float(r.h), 0});
        // Relative to the lower left corner of the item's rectangle. A rectangle from y 96, 160
        // high, with a tap area from 110, 120 high, gives 256 - 230 = 26.
        data.btnPos.push_back({float(tap.x - r.x), float((r.y + r.h) - (tap.y + tap.h)), 0});
        data.btnSize.push_back({float(tap.w), float(tap.h), 0});
        data.item_text.push_back(catalogue()[std::size_t(item.thing.kind)].term);
    }
    // Can be written before the contrast is tuned, since tuning changes colours and light but no
    // positions or words.
    const std::string json = game::dataLevelToJson(data, 1);
    out.files.emplace_back("data.json", Bytes(json.begin(), json.end()));

    // What of each item shows and what the scenery covers.
    std::vector<std::vector<std::uint8_t>> visible(layout.items.size());
    // Each byte tells whether the pixel is outside the body (0), hidden or showing. The masks
    // serve tuneContrast and are saved as check pictures too.
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const Item& item = layout.items[i];
        const auto cover = coverMask(item.rect, layout, nullptr);
        visible[i].assign(item.mask.size(), 0);
        for (std::size_t p = 0; p < cover.size(); ++p)
            if (item.mask[p] >= 128) visible[i][p] = cover[p] >= 96 ? kMaskCovered : kMaskVisible;
    }

    // The picture without items (bg2) and the finished picture, sharing one base.
    cairo_surface_t* finished = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    // Has to come before drawTop paints into the base below; otherwise covers, atmosphere and
    // weather would be laid on twice in the finished picture.
    fair = tuneContrast(layout, base, finished, visible);
    cr = cairo_create(base);
    drawTop(cr, layout, false);
    cairo_destroy(cr);

    out.files.emplace_back("bg2.jpg", encodeJpeg(base, 0, 0, W, H, 86));
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        // Cut from the finished picture, so covers and weather are part of the item's image. The
        // file number is the item's place in the data lists plus one.
        const Rect& r = layout.items[i].rect;
        out.files.emplace_back("f-" + std::to_string(i + 1) + ".jpg",
                               encodeJpeg(finished, r.x, r.y, r.w, r.h, 92));
    }
    // Word levels carry the panel pictures too: the archive layout stays the same
    // for every level, and the words can be switched to pictures without new content.
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        out.files.emplace_back("p-" + std::to_string(i + 1) + ".png",
                               panelPicture(layout.items[i]));
    out.files.emplace_back("preview.png", previewPicture(finished));
    cairo_surface_destroy(base);
    cairo_surface_destroy(finished);

    nlohmann::json scene;
    scene["layout"] = layout.theme->id + "/" + layout.variant->id;
    scene["holds"] = nlohmann::json::array();
    for (const Item& item : layout.items) scene["holds"].push_back(holdName(item.hold));
    scene["distractors"] = nlohmann::json::array();
    for (const Thing& d : layout.distractors)
        scene["distractors"].push_back(catalogue()[std::size_t(d.kind)].term);
    scene["clutter_looks_like"] = layout.clutterTerms;
    const std::string sceneText = scene.dump(1);
    // The checks are kept apart from the level's files: they record how the scene was built and
    // what shows of each item, in the same item order.
    out.checks.emplace_back("scene.json", Bytes(sceneText.begin(), sceneText.end()));
    out.checks.emplace_back("support.png", maskPicture(supportMask(layout), W, H));
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        out.checks.emplace_back(
            "m-" + std::to_string(i + 1) + ".png",
            maskPicture(visible[i], layout.items[i].rect.w, layout.items[i].rect.h));
    return out;
}

}  // namespace

LevelFiles generateLevel(std::uint64_t seed, int level) {
    for (int attempt = 0;; ++attempt) {
        bool fair = false;
        LevelFiles files = drawLevel(seed, level, attempt, fair);
        // Four attempts at most. The last one is returned even if an item is still out of its
        // band, so the caller gets a level but no sign of that.
        if (fair || attempt == 3) return files;
    }
}

bool writeLevelFolder(const LevelFiles& level, const std::string& outDir) {
    const std::string folder = outDir + "/" + std::to_string(level.index);
    if (!platform::createFolder(folder)) {
        platform::log("level_content: cannot create the folder " + folder);
        return false;
    }
    for (const auto* list : {&level.files, &level.checks})
        for (const auto& [name, bytes] : *list) {
            // Work files of the build, packed right after: no need to wait for the disk
            // as the game's own saves do.
            std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            out.close();
            // The encoders report failure as empty bytes, so an empty file counts as an error. The
            // stream is tested after close, when buffered data has been written out. Files written
            // before the failure stay in the folder.
            if (bytes.empty() || !out) {
                platform::log("level_content: cannot write " + folder + "/" + name);
                return false;
            }
        }
    return true;
}

int generateLevels(std::uint64_t seed, const std::string& outDir, int first, int last, int jobs) {
    // Atomic, because levels may be finished by several jobs at once.
    std::atomic<int> failures{0};
    parallelFor(first, last, jobs, [&](int level) {
        const LevelFiles files = generateLevel(seed, level);
        // Too few items found a place. The level is counted as failed and nothing is written for
        // it.
        if (int(files.data.imgPos.size()) < 12) {
            platform::log("level_content: level " + std::to_string(level) + " holds only " +
                          std::to_string(files.data.imgPos.size()) + " items");
            ++failures;
            return;
        }
        if (!writeLevelFolder(files, outDir)) ++failures;
    });
    // The number of levels that failed, so 0 means that each one in the range was written.
    return failures;
}

}  // namespace content
