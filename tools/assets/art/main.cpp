// ho_art_kit OUT_DIR [--catalogue FILE]: draws every UI picture of the game into
// OUT_DIR/<name>.png; with --catalogue it also writes the Markdown list of them.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/assets/art/Pictures.h"

// Paints each picture from art::pictures() on its own ARGB32 surface and saves it as a PNG in the
// output directory, then writes the catalogue text if that was asked for. Bad usage returns 2, and
// a directory that cannot be made returns 1 at once. Failed writes are only counted, so the
// remaining pictures are still tried, and they turn the final result into 1.
int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--catalogue")) {
        std::fprintf(stderr, "usage: ho_art_kit OUT_DIR [--catalogue FILE]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "ho_art_kit: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const art::Picture& p : art::pictures()) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(s);
        p.draw(cr, p.width, p.height);
        cairo_destroy(cr);
        const std::string file = (out / (p.name + ".png")).string();
        const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
        cairo_surface_destroy(s);
        if (st != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "ho_art_kit: cannot write %s: %s\n", file.c_str(),
                         cairo_status_to_string(st));
            ++failures;
        }
    }
    if (argc == 4) {
        std::ofstream md(argv[3]);
        md << art::catalogue();
        // A file that could not be opened leaves the stream failed, so this test covers opening
        // too.
        if (!md) {
            std::fprintf(stderr, "ho_art_kit: cannot write %s\n", argv[3]);
            ++failures;
        }
    }
    // Cairo allows this call only when no cairo objects remain, so it has to come after the loop.
    cairo_debug_reset_static_data();  // leaves leak checkers a clean exit
    return failures == 0 ? 0 : 1;
}
