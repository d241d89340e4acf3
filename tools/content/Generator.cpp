#include "tools/content/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tools/content/Items.h"
#include "tools/content/Parallel.h"
#include "tools/content/Scenery.h"

namespace content {
namespace {

constexpr int W = kPictureWidth;
constexpr int H = kPictureHeight;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // picture pixels, y down
    bool intersects(const Rect& o, int gap = 0) const {
        return x < o.x + o.w + gap && o.x < x + w + gap && y < o.y + o.h + gap && o.y < y + h + gap;
    }
};

struct Extents {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // relative to the item's centre
};

// One object drawn from the catalogue: a findable item or a distractor.
struct Thing {
    int kind = 0;
    double cx = 0, cy = 0, size = 0, angle = 0;
    Color color;
};

struct Item {
    Thing thing;
    Rect rect;                       // its picture f-k
    Rect tap;                        // its tap area
    std::vector<std::uint8_t> mask;  // its body's coverage inside rect, one byte a pixel
};

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Catalogue words that pieces of the theme's clutter could be taken for.
std::vector<std::string> lookalikeTerms(const Theme& theme) {
    std::vector<std::string> terms;
    for (Piece piece : theme.clutter) {
        switch (piece) {
            case Piece::Books:
                terms.push_back("book");
                break;
            case Piece::Shells:
                terms.push_back("seashell");
                break;
            case Piece::Bottles:
                terms.push_back("bottle");
                break;
            case Piece::Mushrooms:
                terms.push_back("mushroom");
                break;
            case Piece::Sparkle:
                terms.push_back("star");
                break;
            case Piece::Lantern:
                terms.push_back("lamp");
                break;
            default:
                break;
        }
    }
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
            return 0.75;
        default:
            return 1.0;
    }
}

void drawThingShape(cairo_t* cr, const Thing& t) {
    cairo_save(cr);
    cairo_translate(cr, t.cx, t.cy);
    cairo_rotate(cr, t.angle);
    cairo_scale(cr, t.size, t.size);
    catalogue()[t.kind].draw(cr, t.color);
    cairo_restore(cr);
}

// The object with a soft drop shadow, as it sits in the picture.
void drawThing(cairo_t* cr, const Thing& t) {
    // The group only needs the thing's own square, not the whole picture.
    cairo_save(cr);
    cairo_rectangle(cr, t.cx - t.size, t.cy - t.size, 2 * t.size, 2 * t.size);
    cairo_clip(cr);
    cairo_push_group(cr);
    drawThingShape(cr, t);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    const double k = t.size / 150.0;
    const double offsets[][3] = {{7, 9, 0.14}, {4, 5, 0.16}};
    for (auto& o : offsets) {
        cairo_save(cr);
        cairo_translate(cr, o[0] * k, o[1] * k);
        cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, o[2]);
        cairo_mask(cr, shape);
        cairo_restore(cr);
    }
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
}

// Where a drawing lands, found by drawing it into an alpha-only surface.
template <class Draw>
std::optional<Extents> inkExtents(double reach, Draw draw, int threshold) {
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
    if (x1 < 0) return std::nullopt;
    const double c = s / 2.0;
    return Extents{x0 - c, y0 - c, x1 + 1 - c, y1 + 1 - c};
}

// An alpha-only picture of `rect` with something drawn into it (picture coordinates).
template <class Draw>
std::vector<std::uint8_t> maskOf(const Rect& rect, Draw draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, rect.w, rect.h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -rect.x, -rect.y);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> mask(std::size_t(rect.w) * rect.h);
    for (int y = 0; y < rect.h; ++y)
        std::copy(data + y * stride, data + y * stride + rect.w, mask.begin() + y * rect.w);
    cairo_surface_destroy(surface);
    return mask;
}

int floorTo(int v, int step) {
    return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step;
}
int ceilTo(int v, int step) {
    return floorTo(v + step - 1, step);
}

struct Layout {
    const Theme* theme = nullptr;
    int variant = 0;
    std::uint64_t backgroundSeed = 0;
    std::vector<Decoration> back;    // behind the items
    std::vector<Thing> distractors;  // catalogue objects that are not asked for
    std::vector<Item> items;
    std::vector<Decoration> covers;  // over parts of items
    std::vector<Decoration> front;   // in front, clear of every item
};

// Everything behind the items.
void drawBase(cairo_t* cr, const Layout& layout) {
    drawBackground(cr, *layout.theme, layout.variant, layout.backgroundSeed);
    for (const Decoration& d : layout.back) drawDecoration(cr, *layout.theme, layout.variant, d);
    for (const Thing& t : layout.distractors) drawThing(cr, t);
}

// The items (when asked) and everything in front of them.
void drawTop(cairo_t* cr, const Layout& layout, bool withItems) {
    if (withItems)
        for (const Item& item : layout.items) drawThing(cr, item.thing);
    for (const Decoration& d : layout.covers) drawDecoration(cr, *layout.theme, layout.variant, d);
    for (const Decoration& d : layout.front) drawDecoration(cr, *layout.theme, layout.variant, d);
    drawAtmosphere(cr, *layout.theme, layout.variant);
}

// Share of the item's body that the covers hide.
double hiddenShare(const Item& item, const Layout& layout, const Decoration* extra) {
    const auto cover = maskOf(item.rect, [&](cairo_t* cr) {
        for (const Decoration& d : layout.covers)
            drawDecoration(cr, *layout.theme, layout.variant, d);
        if (extra) drawDecoration(cr, *layout.theme, layout.variant, *extra);
    });
    std::size_t body = 0, hidden = 0;
    for (std::size_t i = 0; i < cover.size(); ++i) {
        if (item.mask[i] < 128) continue;
        ++body;
        if (cover[i] >= 96) ++hidden;
    }
    return body ? double(hidden) / double(body) : 1.0;
}

Rect decorationBox(const Decoration& d) {
    const int r = int(std::ceil(d.size * 0.75));
    return {int(d.x) - r, int(d.y) - r, 2 * r, 2 * r};
}

Color itemColor(const ItemKind& kind, const Theme& theme, double difficulty, Rng& rng) {
    Color c = kind.hueJitter > 0 ? shiftHue(kind.color, rng.range(-kind.hueJitter, kind.hueJitter))
                                 : kind.color;
    c = rng.chance(0.5) ? lighter(c, rng.range(0, 0.15)) : darker(c, rng.range(0, 0.15));
    // Harder levels let items take on the colours of their surroundings.
    return mix(c, theme.dominant, difficulty * rng.range(0.1, 0.35));
}

Layout planLevel(std::uint64_t seed, int level) {
    Rng rng(seed * 0x9E3779B97F4A7C15ull + std::uint64_t(level) * 0xC2B2AE3D27D4EB4Full);
    Layout layout;
    const auto& all = themes();
    layout.theme = &all[(level - 1) % all.size()];
    layout.variant = ((level - 1) / int(all.size())) % 2;
    layout.backgroundSeed = rng.next();
    const Theme& theme = *layout.theme;
    const double t = (level - 1) / double(kLevelCount - 1);  // 0 easy .. 1 hard

    std::vector<int> kinds(catalogue().size());
    for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = int(i);
    rng.shuffle(kinds);
    // Kinds that the theme's own clutter resembles (a book in a room full of books)
    // are never asked for: they go to the end, among the distractors.
    const std::vector<std::string> lookalikes = lookalikeTerms(theme);
    std::stable_partition(kinds.begin(), kinds.end(), [&](int k) {
        return std::find(lookalikes.begin(), lookalikes.end(), catalogue()[k].term) ==
               lookalikes.end();
    });
    const int n = itemCount(level);
    const std::vector<int> distractorKinds(kinds.begin() + n, kinds.end());

    const int zoneTop = int(theme.zoneTop * H) + 30;
    const int margin = 28;
    Rng itemRng = rng.fork(1);
    for (int i = 0; i < n; ++i) {
        const ItemKind& kind = catalogue()[kinds[i]];
        Item item;
        item.thing.kind = kinds[i];
        item.thing.color = itemColor(kind, theme, t, itemRng);
        item.thing.angle = itemRng.range(-1, 1) * lerp(0.3, 1.2, t);
        double size = lerp(190, 120, t) * itemRng.range(0.88, 1.12);
        bool placed = false;
        for (int attempt = 0; attempt < 8 && !placed; ++attempt, size *= 0.9) {
            item.thing.size = size;
            Thing probe = item.thing;
            probe.cx = probe.cy = 0;
            const auto ink = inkExtents(
                size * 0.9, [&](cairo_t* cr) { drawThing(cr, probe); }, 0);
            const auto solid = inkExtents(
                size * 0.9, [&](cairo_t* cr) { drawThingShape(cr, probe); }, 40);
            if (!ink || !solid) break;
            for (int tries = 0; tries < 300 && !placed; ++tries) {
                const int cx = itemRng.integer(margin - int(ink->x0), W - margin - int(ink->x1));
                const int cy = itemRng.integer(zoneTop - int(ink->y0), H - margin - int(ink->y1));
                // The picture's rectangle, on the JPEG block grid so that its edges
                // match the picture beneath it.
                Rect r;
                r.x = floorTo(cx + int(std::floor(ink->x0)) - 3, 16);
                r.y = floorTo(cy + int(std::floor(ink->y0)) - 3, 16);
                r.w = ceilTo(cx + int(std::ceil(ink->x1)) + 3, 16) - r.x;
                r.h = ceilTo(cy + int(std::ceil(ink->y1)) + 3, 16) - r.y;
                if (r.x < 0 || r.y < 0 || r.x + r.w > W || r.y + r.h > H) continue;
                bool clear = true;
                for (const Item& other : layout.items)
                    clear = clear && !r.intersects(other.rect, 8);
                if (!clear) continue;
                item.thing.cx = cx;
                item.thing.cy = cy;
                item.rect = r;
                Rect tap;
                tap.x = std::max(r.x, cx + int(std::floor(solid->x0)) - 3);
                tap.y = std::max(r.y, cy + int(std::floor(solid->y0)) - 3);
                tap.w = std::min(r.x + r.w, cx + int(std::ceil(solid->x1)) + 3) - tap.x;
                tap.h = std::min(r.y + r.h, cy + int(std::ceil(solid->y1)) + 3) - tap.y;
                item.tap = tap;
                placed = true;
            }
        }
        if (!placed) continue;  // the picture is full; fewer items (checked by the caller)
        item.mask = maskOf(item.rect, [&](cairo_t* cr) { drawThingShape(cr, item.thing); });
        layout.items.push_back(std::move(item));
    }

    // Clutter behind the items: theme pieces and catalogue objects nobody asks for.
    Rng clutterRng = rng.fork(2);
    const int clutter = int(lerp(26, 60, t));
    for (int i = 0; i < clutter; ++i) {
        const double x = clutterRng.range(0, W);
        const double y = clutterRng.range(std::max(0.0, zoneTop - 60.0), H - 10.0);
        if (clutterRng.chance(lerp(0.28, 0.4, t)) && !distractorKinds.empty()) {
            Thing d;
            // Each kind at most once, so no object looks like it came in pairs.
            d.kind = distractorKinds[layout.distractors.size() % distractorKinds.size()];
            d.size = lerp(150, 120, t) * clutterRng.range(0.8, 1.2);
            d.cx = x;
            d.cy = y;
            d.angle = clutterRng.range(-1.2, 1.2);
            d.color = itemColor(catalogue()[d.kind], theme, t, clutterRng);
            layout.distractors.push_back(d);
        } else {
            const Piece piece = clutterRng.pick(theme.clutter);
            layout.back.push_back({piece, x, y, clutterRng.range(110, 260) * pieceScale(piece),
                                   clutterRng.range(-0.3, 0.3), clutterRng.next()});
        }
    }

    // Covers: pieces laid over an edge of an item, never hiding more than a fair share.
    Rng coverRng = rng.fork(3);
    const double fair = lerp(0.14, 0.32, t);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        if (!coverRng.chance(lerp(0.3, 0.85, t))) continue;
        const Item& item = layout.items[i];
        const double dir = coverRng.range(0, 2 * M_PI);
        Decoration d{coverRng.pick(theme.covers),
                     0,
                     0,
                     item.thing.size * coverRng.range(0.7, 1.0),
                     coverRng.range(-0.6, 0.6),
                     coverRng.next()};
        for (double reach = 0.5; reach < 1.3; reach += 0.15) {
            d.x = item.thing.cx + std::cos(dir) * item.thing.size * reach;
            d.y = item.thing.cy + std::sin(dir) * item.thing.size * reach;
            bool fine = true;
            for (const Item& other : layout.items) {
                if (!decorationBox(d).intersects(other.rect)) continue;
                if (hiddenShare(other, layout, &d) > fair) {
                    fine = false;
                    break;
                }
            }
            if (fine) {
                layout.covers.push_back(d);
                break;
            }
        }
    }

    // A few pieces in front of everything, clear of the items.
    Rng frontRng = rng.fork(4);
    const int front = int(lerp(4, 10, t));
    for (int i = 0, tries = 0; i < front && tries < 200; ++tries) {
        Decoration d{frontRng.pick(theme.clutter), frontRng.range(0, W),
                     frontRng.range(zoneTop, H),   frontRng.range(90, 170),
                     frontRng.range(-0.3, 0.3),    frontRng.next()};
        bool clear = true;
        for (const Item& item : layout.items)
            clear = clear && !decorationBox(d).intersects(item.rect, 4);
        if (!clear) continue;
        layout.front.push_back(d);
        ++i;
    }
    return layout;
}

// The picture without items (bg2) and the finished picture, sharing one base.
std::pair<cairo_surface_t*, cairo_surface_t*> renderScenes(const Layout& layout) {
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(empty);
    drawBase(cr, layout);
    cairo_destroy(cr);
    cairo_surface_t* finished = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cr = cairo_create(finished);
    cairo_set_source_surface(cr, empty, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawTop(cr, layout, true);
    cairo_destroy(cr);
    cr = cairo_create(empty);
    drawTop(cr, layout, false);
    cairo_destroy(cr);
    return {empty, finished};
}

Bytes panelPicture(const Item& item) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPanelPictureSize, kPanelPictureSize);
    cairo_t* cr = cairo_create(surface);
    Thing t = item.thing;
    const double w = item.tap.w, h = item.tap.h;
    const double scale = (kPanelPictureSize - 16) / std::max(w, h);
    // Centre the item's visible shape in the square.
    const double shapeCx = item.tap.x + w / 2.0, shapeCy = item.tap.y + h / 2.0;
    cairo_translate(cr, kPanelPictureSize / 2.0, kPanelPictureSize / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -shapeCx, -shapeCy);
    drawThing(cr, t);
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
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    Bytes png = encodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace

std::string levelNameTerm(int level) {
    const auto& all = themes();
    const Theme& theme = all[(level - 1) % all.size()];
    return "level_" + theme.id + "_" + theme.variants[((level - 1) / all.size()) % 2];
}

std::vector<std::string> allLevelNameTerms() {
    std::vector<std::string> terms;
    for (const Theme& theme : themes())
        for (const std::string& v : theme.variants) terms.push_back("level_" + theme.id + "_" + v);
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
    return std::min(20, 12 + (level - 1) * 9 / kLevelCount);
}

LevelFiles generateLevel(std::uint64_t seed, int level) {
    const Layout layout = planLevel(seed, level);
    LevelFiles out;
    out.index = level;
    game::DataLevel& data = out.data;
    data.index = level;
    data.isTextItems = isWordLevel(level);
    data.levelName = levelNameTerm(level);
    for (const Item& item : layout.items) {
        const Rect& r = item.rect;
        const Rect& tap = item.tap;
        data.imgPos.push_back({float(r.x), float(H - (r.y + r.h)), 0});
        data.imgSize.push_back({float(r.w), float(r.h), 0});
        data.btnPos.push_back({float(tap.x - r.x), float((r.y + r.h) - (tap.y + tap.h)), 0});
        data.btnSize.push_back({float(tap.w), float(tap.h), 0});
        data.item_text.push_back(catalogue()[item.thing.kind].term);
    }
    const std::string json = game::dataLevelToJson(data, 1);
    out.files.emplace_back("data.json", Bytes(json.begin(), json.end()));

    auto [background, finished] = renderScenes(layout);
    out.files.emplace_back("bg2.jpg", encodeJpeg(background, 0, 0, W, H, 88));
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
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
    cairo_surface_destroy(background);
    cairo_surface_destroy(finished);
    return out;
}

bool writeLevelFolder(const LevelFiles& level, const std::string& outDir) {
    const std::string folder = outDir + "/" + std::to_string(level.index);
    if (!platform::createFolder(folder)) {
        platform::log("level_content: cannot create the folder " + folder);
        return false;
    }
    for (const auto& [name, bytes] : level.files) {
        // Work files of the build, packed right after: no need to wait for the disk
        // as the game's own saves do.
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (bytes.empty() || !out) {
            platform::log("level_content: cannot write " + folder + "/" + name);
            return false;
        }
    }
    return true;
}

int generateLevels(std::uint64_t seed, const std::string& outDir, int first, int last, int jobs) {
    std::atomic<int> failures{0};
    parallelFor(first, last, jobs, [&](int level) {
        const LevelFiles files = generateLevel(seed, level);
        if (int(files.data.imgPos.size()) < 12) {
            platform::log("level_content: level " + std::to_string(level) + " holds only " +
                          std::to_string(files.data.imgPos.size()) + " items");
            ++failures;
            return;
        }
        if (!writeLevelFolder(files, outDir)) ++failures;
    });
    return failures;
}

}  // namespace content
