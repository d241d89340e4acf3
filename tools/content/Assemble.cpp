#include "tools/content/Assemble.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/core/DataLevel.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tools/content/Bare.h"
#include "tools/content/Levels.h"
#include "tools/content/Measure.h"
#include "tools/content/Panel.h"
#include "tools/content/Pictures.h"

namespace content {
namespace {

constexpr int W = kPictureWidth, H = kPictureHeight;
// How far from an item's silhouette its shadow and reflections may reach, in pixels.
constexpr int kZone = 128;
// Picture JPEG quality; the crops use the same, so that the blocks of a crop the item
// does not touch decode exactly as the picture's.
constexpr int kJpegQuality = 84;
// Changed pixels of nobody's that a rectangle may hold: specks of sampling noise and
// faint light bounced from further away, not a visible seam.
constexpr int kStrayAllowed = 64;
constexpr double kContrastMargin = 0.5;
// Pixels of a rectangle outside its item that differ from the picture without items
// by more than kSeamLevels once both are encoded: at most this share (a little under
// what the validator allows).
constexpr int kSeamLevels = 24;
constexpr double kSeamShareAllowed = 0.0025;

struct Rect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive, top row first
    bool empty() const { return x1 < x0 || y1 < y0; }
    void add(int x, int y) {
        if (empty()) {
            x0 = x1 = x;
            y0 = y1 = y;
            return;
        }
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

std::optional<platform::Image> load(const std::string& path) {
    const auto bytes = platform::readFile(path);
    if (!bytes) {
        platform::log("level_content: cannot read " + path);
        return std::nullopt;
    }
    auto image = platform::decodeImage(*bytes);
    if (!image) platform::log("level_content: " + path + " does not decode");
    return image;
}

// Grows r by `pad`, snaps it outward to the block grid and makes it at least `least`
// on each side, inside the picture.
Rect snapped(Rect r, int pad, int least) {
    r.x0 -= pad;
    r.y0 -= pad;
    r.x1 += pad;
    r.y1 += pad;
    auto grow = [](int& a, int& b, int size, int limit) {
        const int missing = size - (b - a + 1);
        if (missing > 0) {
            a -= missing / 2;
            b += missing - missing / 2;
        }
        if (a < 0) b -= a, a = 0;
        if (b > limit - 1) a -= b - (limit - 1), b = limit - 1;
        a = std::max(0, a);
    };
    grow(r.x0, r.x1, least, W);
    grow(r.y0, r.y1, least, H);
    r.x0 = r.x0 / kGrid * kGrid;
    r.y0 = r.y0 / kGrid * kGrid;
    r.x1 = std::min(W, (r.x1 / kGrid + 1) * kGrid) - 1;
    r.y1 = std::min(H, (r.y1 / kGrid + 1) * kGrid) - 1;
    return r;
}

struct Item {
    nlohmann::json desc;
    Rect silhouette, visible, rect;
    std::size_t silCount = 0, visCount = 0;
    bool alive = true;    // asked for in the level
    bool present = true;  // in the picture (asked or not): its rectangle must stay clear
    double covered = 0, contrast = 0;
};

}  // namespace

int idOf(const std::uint8_t* p) {
    if (p[3] < 128 || std::abs(int(p[1]) - 128) > 3) return -1;
    const int k = (int(p[0]) + 4) / 8 - 1;
    return k >= 0 && std::abs(int(p[0]) - (k + 1) * 8) <= 2 ? k : -1;
}

AssembleResult assembleLevel(const std::string& workDir, const std::string& outDir, int level) {
    AssembleResult result;
    const std::string tag = "level_content: level " + std::to_string(level) + ": ";
    const auto sceneBytes = platform::readFile(workDir + "/scene.json");
    auto scene = sceneBytes
                     ? nlohmann::json::parse(sceneBytes->begin(), sceneBytes->end(), nullptr, false)
                     : nlohmann::json();
    if (!sceneBytes || scene.is_discarded() || !scene.is_object() || !scene.contains("items") ||
        !scene["items"].is_array() || !scene.contains("name_term") ||
        !scene["name_term"].is_string()) {
        platform::log(tag + "scene.json is missing or broken in " + workDir);
        return result;
    }
    Renders r;
    const char* names[] = {"with", "without", "ids", "sil", "panel"};
    platform::Image* images[] = {&r.with, &r.without, &r.ids, &r.silhouettes, &r.panel};
    for (int i = 0; i < 5; ++i) {
        auto image = load(workDir + "/" + names[i] + ".png");
        if (!image) return result;
        *images[i] = std::move(*image);
    }
    for (int i = 0; i < 5; ++i) {
        platform::Image& image = *images[i];
        if (image.width == W && image.height == H) continue;
        // Low-resolution renders (the suite's quick level) are scaled up; ID pictures
        // keep their exact colours.
        image = (i == 2 || i == 3) ? resizeNearest(image, W, H) : resize(image, W, H);
    }

    std::vector<Item> items;
    for (const auto& d : scene["items"]) {
        Item item;
        item.desc = d;
        items.push_back(std::move(item));
    }
    const int n = int(items.size());
    std::vector<int> vis(std::size_t(W) * H), sil(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t p = std::size_t(y) * W + x;
            vis[p] = idOf(r.ids.pixel(x, y));
            sil[p] = idOf(r.silhouettes.pixel(x, y));
            if (vis[p] >= n) vis[p] = -1;
            if (sil[p] >= n) sil[p] = -1;
            if (sil[p] >= 0) {
                items[std::size_t(sil[p])].silhouette.add(x, y);
                ++items[std::size_t(sil[p])].silCount;
            }
            if (vis[p] >= 0) {
                items[std::size_t(vis[p])].visible.add(x, y);
                ++items[std::size_t(vis[p])].visCount;
            }
        }
    auto drop = [&](int k, const std::string& why) {
        if (!items[std::size_t(k)].alive) return;
        items[std::size_t(k)].alive = false;
        result.notes.push_back(items[std::size_t(k)].desc.value("kind", "?") + ": " + why);
    };
    for (int k = 0; k < n; ++k) {
        const Item& it = items[std::size_t(k)];
        if (!it.visCount) {
            drop(k, "not in view");
            continue;
        }
        const int longSide = std::max(it.visible.w(), it.visible.h());
        const int shortSide = std::min(it.visible.w(), it.visible.h());
        if (longSide < kMinVisibleLong || shortSide < kMinVisibleShort)
            drop(k, "shows only " + std::to_string(it.visible.w()) + "x" +
                        std::to_string(it.visible.h()) + " px");
    }

    // What the items change, and whose change each pixel is. A patch of changed pixels
    // (8-connected) that holds an item's visible pixels is that item's; a patch that
    // holds two items' is both items' (-2, they conflict); a patch apart from every
    // item (a shadow cut off by a cover, a reflection) goes to the item whose
    // silhouette box is nearest, within kZone.
    std::vector<std::uint8_t> changed(std::size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint8_t* a = r.with.pixel(x, y);
            const std::uint8_t* b = r.without.pixel(x, y);
            const int d =
                std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
            const std::size_t p = std::size_t(y) * W + x;
            changed[p] = d > kChangedThreshold || vis[p] >= 0;
        }
    std::vector<int> owner(std::size_t(W) * H, -1);
    std::vector<int> patch(std::size_t(W) * H, -1);
    std::vector<std::size_t> stack, members;
    int patches = 0;
    for (std::size_t start = 0; start < changed.size(); ++start) {
        if (!changed[start] || patch[start] >= 0) continue;
        const int id = patches++;
        int who = -1;
        Rect box;
        members.clear();
        stack.assign(1, start);
        patch[start] = id;
        while (!stack.empty()) {
            const std::size_t p = stack.back();
            stack.pop_back();
            members.push_back(p);
            const int x = int(p % W), y = int(p / W);
            box.add(x, y);
            if (vis[p] >= 0) who = (who == -1 || who == vis[p]) ? vis[p] : -2;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const std::size_t q = std::size_t(ny) * W + nx;
                    if (changed[q] && patch[q] < 0) {
                        patch[q] = id;
                        stack.push_back(q);
                    }
                }
        }
        if (who == -1) {
            int best = kZone + 1;
            for (int k = 0; k < n; ++k) {
                const Rect& sb = items[std::size_t(k)].silhouette;
                if (sb.empty()) continue;
                const int dx = std::max({0, sb.x0 - box.x1, box.x0 - sb.x1});
                const int dy = std::max({0, sb.y0 - box.y1, box.y0 - sb.y1});
                const int d = std::max(dx, dy);
                if (d < best) {
                    best = d;
                    who = k;
                } else if (d == best) {
                    who = -2;
                }
            }
        }
        for (const std::size_t p : members) owner[p] = who;
    }
    std::vector<Rect> zones(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Rect z = items[std::size_t(k)].silhouette;
        if (z.empty()) continue;
        z.x0 -= kZone, z.y0 -= kZone, z.x1 += kZone, z.y1 += kZone;
        zones[std::size_t(k)] = z;
    }
    for (std::size_t p = 0; p < owner.size(); ++p)
        if (owner[p] >= 0 && !zones[std::size_t(owner[p])].contains(int(p % W), int(p / W)))
            owner[p] = -1;  // reaches too far to be kept in one rectangle

    if (std::getenv("HO_ASSEMBLE_DEBUG")) {
        // What changed and whose it is: grey for nobody's, red where zones meet.
        platform::Image debug = r.without;
        for (std::size_t p = 0; p < changed.size(); ++p) {
            if (!changed[p]) continue;
            std::uint8_t* o = &debug.rgba[p * 4];
            const int who = owner[p];
            o[0] = who == -2 ? 255 : who == -1 ? 128 : std::uint8_t(60 + who * 37 % 190);
            o[1] = who < 0 ? (who == -1 ? 128 : 0) : std::uint8_t(255 - who * 53 % 200);
            o[2] = who < 0 ? (who == -1 ? 128 : 0) : 40;
        }
        platform::writeFile(workDir + "/changed.png", encodePng(debug));
    }

    // Rectangles: each item's silhouette and own changed pixels, on the block grid. An item whose
    // rectangle would hold another's change or overlap another's rectangle leaves,
    // the one in most conflicts first, until none are left.
    for (;;) {
        std::vector<int> conflicts(std::size_t(n), 0);
        for (int k = 0; k < n; ++k) {
            Item& it = items[std::size_t(k)];
            if (!it.present) continue;
            Rect own = it.visible;
            const Rect& z = zones[std::size_t(k)];
            for (int y = std::max(0, z.y0); y <= std::min(H - 1, z.y1); ++y)
                for (int x = std::max(0, z.x0); x <= std::min(W - 1, z.x1); ++x)
                    if (owner[std::size_t(y) * W + x] == k) own.add(x, y);
            if (own.empty()) {
                it.present = false;  // nothing of it shows
                continue;
            }
            it.rect = snapped(own, 2, kMinTapSize + 8);
            // The whole silhouette, its hidden part too, so that the mask tells how much
            // of the item is hidden and not only of the part near what shows; unless
            // that brings in changes of nobody's, which would show as a seam.
            if (!it.silhouette.empty()) {
                Rect whole = own;
                whole.add(it.silhouette.x0, it.silhouette.y0);
                whole.add(it.silhouette.x1, it.silhouette.y1);
                const Rect grown = snapped(whole, 2, kMinTapSize + 8);
                auto strays = [&](const Rect& rc) {
                    int count = 0;
                    for (int y = rc.y0; y <= rc.y1; ++y)
                        for (int x = rc.x0; x <= rc.x1; ++x) {
                            const std::size_t p = std::size_t(y) * W + x;
                            if (changed[p] && owner[p] != k) ++count;
                        }
                    return count;
                };
                if (strays(grown) <= strays(it.rect)) it.rect = grown;
            }
        }
        for (int k = 0; k < n; ++k) {
            const Item& it = items[std::size_t(k)];
            if (!it.present) continue;
            int stray = 0;
            for (int y = it.rect.y0; y <= it.rect.y1; ++y)
                for (int x = it.rect.x0; x <= it.rect.x1; ++x) {
                    const std::size_t p = std::size_t(y) * W + x;
                    if (!changed[p] || owner[p] == k) continue;
                    if (owner[p] >= 0 && items[std::size_t(owner[p])].present) {
                        ++conflicts[std::size_t(k)];
                        ++conflicts[std::size_t(owner[p])];
                    } else {
                        ++stray;
                    }
                }
            // Changes of nobody's inside the rectangle show as a seam once it is laid
            // over the picture: a few specks only, however large the rectangle.
            const int allowed = std::min(kStrayAllowed, it.rect.w() * it.rect.h() / 500);
            if (stray > allowed) conflicts[std::size_t(k)] += stray;
            for (int j = k + 1; j < n; ++j)
                if (items[std::size_t(j)].present && it.rect.overlaps(items[std::size_t(j)].rect)) {
                    conflicts[std::size_t(k)] += 1000;
                    conflicts[std::size_t(j)] += 1000;
                }
        }
        const auto worst = std::max_element(conflicts.begin(), conflicts.end());
        if (worst == conflicts.end() || *worst == 0) break;
        const int k = int(worst - conflicts.begin());
        drop(k, "its rectangle meets another item's change");
        items[std::size_t(k)].present = false;
    }

    // A rectangle whose pixels outside the item's own differ from the picture without
    // items once both are JPEG-encoded (a change below the change threshold that the
    // encoder sharpens, ringing on busy texture next to the item) would show a seam:
    // that item leaves.
    const auto bgDecoded = platform::decodeImage(encodeJpeg(r.without, 0, 0, W, H, kJpegQuality));
    for (int k = 0; k < n && bgDecoded; ++k) {
        Item& it = items[std::size_t(k)];
        if (!it.alive || !it.present) continue;
        const auto crop = platform::decodeImage(
            encodeJpeg(r.with, it.rect.x0, it.rect.y0, it.rect.w(), it.rect.h(), kJpegQuality));
        if (!crop) continue;
        int outside = 0, differing = 0;
        for (int y = it.rect.y0; y <= it.rect.y1; ++y)
            for (int x = it.rect.x0; x <= it.rect.x1; ++x) {
                const std::size_t p = std::size_t(y) * W + x;
                if (vis[p] == k || sil[p] == k || (changed[p] && owner[p] == k)) continue;
                ++outside;
                const std::uint8_t* a = crop->pixel(x - it.rect.x0, y - it.rect.y0);
                const std::uint8_t* b = bgDecoded->pixel(x, y);
                const int d =
                    std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d > kSeamLevels) ++differing;
            }
        if (outside && double(differing) / double(outside) > kSeamShareAllowed) {
            drop(k, "its rectangle would show a seam");
            it.present = false;
        }
    }

    // What the player sees: the picture without items, the item rectangles laid over it.
    platform::Image shown = r.without;
    for (const Item& it : items) {
        if (!it.alive) continue;
        for (int y = it.rect.y0; y <= it.rect.y1; ++y)
            std::copy_n(r.with.pixel(it.rect.x0, y), std::size_t(it.rect.w()) * 4,
                        shown.rgba.begin() + (std::size_t(y) * W + it.rect.x0) * 4);
    }
    const Bands bands = bandsFor(level);
    for (int k = 0; k < n; ++k) {
        Item& it = items[std::size_t(k)];
        if (!it.alive) continue;
        std::vector<std::uint8_t> mask(std::size_t(it.rect.w()) * it.rect.h(), 0);
        for (int y = 0; y < it.rect.h(); ++y)
            for (int x = 0; x < it.rect.w(); ++x) {
                const std::size_t p = std::size_t(y + it.rect.y0) * W + x + it.rect.x0;
                mask[std::size_t(y) * it.rect.w() + x] =
                    vis[p] == k ? kMaskVisible : (sil[p] == k ? kMaskCovered : 0);
            }
        const ItemFigures f = measureItem(
            it.rect.x0, it.rect.y0, it.rect.w(), it.rect.h(), mask, W, H,
            [&](int x, int y, double rgb[3]) {
                const std::uint8_t* p = shown.pixel(x, y);
                for (int c = 0; c < 3; ++c) rgb[c] = p[c] / 255.0;
            },
            [](int, int) { return true; });
        it.covered = f.covered;
        it.contrast = f.contrast;
        char figures[96];
        std::snprintf(figures, sizeof figures, "covered %.0f %%, contrast %.1f", f.covered * 100,
                      f.contrast);
        // The contrast a little inside its band: the validator measures the JPEG
        // pictures, whose colours differ from the render's by a fraction of a unit.
        if (f.covered < bands.coveredLow || f.covered > bands.coveredHigh ||
            f.contrast < bands.contrastLow + kContrastMargin ||
            f.contrast > bands.contrastHigh - kContrastMargin)
            drop(k, std::string("out of its bands: ") + figures);
    }
    // Harder levels hide more: while the level's mean share is under its band, the
    // least hidden items leave, as long as twelve stay.
    for (;;) {
        double sum = 0;
        int count = 0, least = -1;
        for (int k = 0; k < n; ++k) {
            const Item& it = items[std::size_t(k)];
            if (!it.alive) continue;
            sum += it.covered;
            ++count;
            if (least < 0 || it.covered < items[std::size_t(least)].covered) least = k;
        }
        if (!count || sum / count >= bands.coveredMeanLow || count <= 12) break;
        drop(least, "too little hidden for the level's mean");
    }
    int alive = 0;
    double coveredSum = 0;
    for (int k = 0; k < n; ++k) {
        if (!items[std::size_t(k)].alive) continue;
        if (alive == itemCount(level)) {
            drop(k, "beyond the level's item count");
            continue;
        }
        ++alive;
        coveredSum += items[std::size_t(k)].covered;
    }
    for (const std::string& note : result.notes) platform::log(tag + "leaves out " + note);
    result.items = alive;
    // The items that had to leave the picture (by their place in scene.json), for the
    // renderer: it takes them out of the scene and renders again.
    nlohmann::json leftOut = nlohmann::json::array();
    for (int k = 0; k < n; ++k)
        if (!items[std::size_t(k)].present) leftOut.push_back(k);
    platform::writeFile(workDir + "/left_out.json", leftOut.dump());
    if (alive < 12) {
        platform::log(tag + "only " + std::to_string(alive) + " items fit (12 at least)");
        return result;
    }
    if (coveredSum / alive < bands.coveredMeanLow) {
        platform::log(tag + "its items are hidden too little on average");
        return result;
    }

    // The folder.
    std::error_code ec;
    std::filesystem::remove_all(outDir, ec);
    if (!platform::createFolder(outDir)) {
        platform::log(tag + "cannot create " + outDir);
        return result;
    }
    bool written = true;
    auto write = [&](const std::string& name, const Bytes& bytes) {
        if (bytes.empty() || !platform::writeFile(outDir + "/" + name, bytes)) {
            platform::log(tag + "cannot write " + outDir + "/" + name);
            written = false;
        }
    };
    game::DataLevel data;
    data.index = level;
    data.isTextItems = isWordLevel(level);
    data.levelName = scene["name_term"].get<std::string>();
    nlohmann::json kept = nlohmann::json::array();
    write("bg2.jpg", encodeJpeg(r.without, 0, 0, W, H, kJpegQuality));
    int k1 = 0;
    for (int k = 0; k < n; ++k) {
        Item& it = items[std::size_t(k)];
        if (!it.alive) continue;
        const std::string num = std::to_string(++k1);
        const Rect& rc = it.rect;
        // The tap area: the visible part, grown to the smallest tap size, inside the rectangle.
        Rect tap = it.visible;
        auto widen = [](int& a, int& b, int lo, int hi) {
            const int missing = kMinTapSize - (b - a + 1);
            if (missing > 0) {
                a -= missing / 2;
                b += missing - missing / 2;
            }
            if (a < lo) b += lo - a, a = lo;
            if (b > hi) a -= b - hi, b = hi;
            a = std::max(a, lo);
        };
        widen(tap.x0, tap.x1, rc.x0, rc.x1);
        widen(tap.y0, tap.y1, rc.y0, rc.y1);
        data.imgPos.push_back({float(rc.x0), float(H - (rc.y1 + 1)), 0});
        data.imgSize.push_back({float(rc.w()), float(rc.h()), 0});
        data.btnPos.push_back({float(tap.x0 - rc.x0), float(rc.y1 - tap.y1), 0});
        data.btnSize.push_back({float(tap.w()), float(tap.h()), 0});
        data.item_text.push_back(it.desc.value("term", ""));
        write("f-" + num + ".jpg", encodeJpeg(r.with, rc.x0, rc.y0, rc.w(), rc.h(), kJpegQuality));

        platform::Image mask;
        mask.width = rc.w();
        mask.height = rc.h();
        mask.rgba.assign(std::size_t(rc.w()) * rc.h() * 4, 255);
        for (int y = 0; y < rc.h(); ++y)
            for (int x = 0; x < rc.w(); ++x) {
                const std::size_t p = std::size_t(y + rc.y0) * W + x + rc.x0;
                const std::uint8_t v = vis[p] == k                     ? kMaskBody
                                       : sil[p] == k                   ? kMaskHidden
                                       : (changed[p] && owner[p] == k) ? kMaskChanged
                                                                       : 0;
                std::uint8_t* o = &mask.rgba[(std::size_t(y) * rc.w() + x) * 4];
                o[0] = o[1] = o[2] = v;
            }
        write("m-" + num + ".png", encodePng(mask));

        // The panel picture: the item alone, as large as its cell allows.
        Rect s = it.silhouette;
        s.x0 = std::max(0, s.x0 - 3), s.y0 = std::max(0, s.y0 - 3);
        s.x1 = std::min(W - 1, s.x1 + 3), s.y1 = std::min(H - 1, s.y1 + 3);
        platform::Image alone = crop(r.panel, s.x0, s.y0, s.w(), s.h());
        for (int y = 0; y < s.h(); ++y)
            for (int x = 0; x < s.w(); ++x) {
                const int id = sil[std::size_t(y + s.y0) * W + x + s.x0];
                if (id >= 0 && id != k) alone.rgba[(std::size_t(y) * s.w() + x) * 4 + 3] = 0;
            }
        const platform::Image panel = panelPicture(alone, kPanelPictureSize);
        write("p-" + num + ".png", encodePng(panel));

        nlohmann::json d = it.desc;
        d["covered"] = std::round(it.covered * 1000) / 1000;
        d["contrast"] = std::round(it.contrast * 10) / 10;
        kept.push_back(d);
    }
    write("preview.png", encodePng(resize(shown, kPreviewWidth, kPreviewHeight)));
    // Where the set shows bare: the ID render paints the set black, loose things and
    // hangings blue, the items in their own colours; the sky is left transparent.
    {
        std::vector<Shows> shows(std::size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::uint8_t* p = r.ids.pixel(x, y);
                shows[std::size_t(y) * W + x] =
                    p[3] < 128                                                 ? Shows::Sky
                    : (idOf(p) >= 0 || (p[2] > 128 && p[0] < 64 && p[1] < 64)) ? Shows::Thing
                                                                               : Shows::Set;
            }
        const BareMap map = bareMap(shows, W, H);
        platform::Image picture;
        picture.width = map.width;
        picture.height = map.height;
        picture.rgba = map.rgba;
        write("bare.png", encodePng(picture));
    }
    const std::string json = game::dataLevelToJson(data, 1);
    write("data.json", Bytes(json.begin(), json.end()));
    scene["items"] = kept;
    scene["left_out"] = result.notes;
    const std::string sceneText = scene.dump(1);
    write("scene.json", Bytes(sceneText.begin(), sceneText.end()));
    result.ok = written;
    return result;
}

}  // namespace content
