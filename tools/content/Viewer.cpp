/*
 * Rebuilds one level as a single PNG from the entries of its zip archive. viewLevel needs both
 * data.json and bg2.jpg before it draws anything; the background's own surface then serves as the
 * canvas. Item pictures go on in index order, so a later one covers an earlier one where they
 * overlap. toSurface converts each decoded image for Cairo, and its caller must destroy the
 * surface it returns.
 */
#include "tools/content/Viewer.h"

#include <cairo.h>

#include <optional>
#include <string_view>

#include "game/core/DataLevel.h"
#include "platform/image/Image.h"
#include "platform/log/Log.h"
#include "platform/zip/Zip.h"
#include "tools/content/Levels.h"
#include "tools/content/Packer.h"

namespace content {
namespace {

// An RGBA image as a Cairo surface (premultiplied BGRA words).
cairo_surface_t* toSurface(const platform::Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // ARGB32 stores colours already multiplied by alpha, rounded down here: red 200 at
            // alpha 128 becomes 200 * 128 / 255 = 100.
            const unsigned a = p[3];
            // The stride counts bytes and may include row padding, so it is added before the cast
            // to 32-bit words.
            auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            *out =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    // Cairo cannot see direct writes to the pixels and must be told of them before it draws from
    // the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

bool viewLevel(const std::string& serverDir, int level, const std::string& passphrase,
               const std::string& outPath, bool boxes) {
    const std::string archive = serverDir + "/app-glimpa/" + std::to_string(level) + ".zip";
    const std::string password = archivePassword(passphrase);
    const std::string dir = std::to_string(level) + "/";
    auto image = [&](const std::string& name) -> std::optional<platform::Image> {
        const auto bytes = platform::readZipEntry(archive, dir + name, password);
        if (!bytes) return std::nullopt;
        return platform::decodeImage(*bytes);
    };
    const auto json = platform::readZipEntry(archive, dir + "data.json", password);
    const auto data = json ? game::parseDataLevel(std::string_view(
                                 reinterpret_cast<const char*>(json->data()), json->size()))
                           : std::nullopt;
    const auto bg = image("bg2.jpg");
    if (!data || !bg) {
        platform::log("level_content: cannot read level " + std::to_string(level));
        return false;
    }
    cairo_surface_t* canvas = toSurface(*bg);
    cairo_t* cr = cairo_create(canvas);
    const double h = kPictureHeight;
    for (std::size_t i = 0; i < data->imgPos.size(); ++i) {
        const auto f = image("f-" + std::to_string(i + 1) + ".jpg");
        // An item without a readable picture is skipped along with its boxes, and the view still
        // succeeds.
        if (!f) continue;
        const auto& p = data->imgPos[i];
        const auto& s = data->imgSize[i];
        cairo_surface_t* item = toSurface(*f);
        // Description positions have y up from the bottom edge.
        cairo_set_source_surface(cr, item, p.x, h - p.y - s.y);
        cairo_paint(cr);
        // The context holds its own reference to the source surface, so ours can go now.
        cairo_surface_destroy(item);
        if (boxes) {
            const auto& bp = data->btnPos[i];
            const auto& bs = data->btnSize[i];
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgba(cr, 1, 0.9, 0, 0.9);
            cairo_rectangle(cr, p.x, h - p.y - s.y, s.x, s.y);
            cairo_stroke(cr);
            cairo_set_source_rgba(cr, 1, 0, 0, 0.9);
            // The tap area is offset from the item's bottom left corner: with p.y 100, bp.y 10 and
            // bs.y 30, its top edge lies at h - 140.
            cairo_rectangle(cr, p.x + bp.x, h - p.y - bp.y - bs.y, bs.x, bs.y);
            cairo_stroke(cr);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(canvas, outPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(canvas);
    if (!ok) platform::log("level_content: cannot write " + outPath);
    return ok;
}

}  // namespace content
