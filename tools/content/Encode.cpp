/*
 * Packs Cairo image surfaces into JPEG or PNG bytes held in memory. Both encoders report failure
 * as an empty result, so callers must test for that before using the bytes.
 */
#include "tools/content/Encode.h"

#include <turbojpeg.h>

namespace content {

// The rectangle must lie inside the surface, since the start pointer is offset by x and y without
// clipping. The full stride is passed on so that each row of the cut-out begins at the right
// pixel.
Bytes encodeJpeg(cairo_surface_t* surface, int x, int y, int w, int h, int quality) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return {};
    tjhandle handle = tjInitCompress();
    if (!handle) return {};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Cairo keeps pixels as native-endian 32-bit words: B, G, R, X in memory.
    const int rc =
        tjCompress2(handle, data + std::size_t(y) * stride + std::size_t(x) * 4, w, stride, h,
                    TJPF_BGRX, &out, &size, TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
    Bytes bytes;
    if (rc == 0) bytes.assign(out, out + size);
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo hands over the PNG in pieces, so each one is appended to the caller's vector.
    auto* bytes = static_cast<Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

Bytes encodePng(cairo_surface_t* surface) {
    Bytes bytes;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        return {};
    return bytes;
}

}  // namespace content
