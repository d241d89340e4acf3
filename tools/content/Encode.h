#pragma once
// Encoding Cairo surfaces as the files of a level.
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace content {

using Bytes = std::vector<std::uint8_t>;

// A rectangle of an image surface (ARGB32 or RGB24) as JPEG; empty bytes on failure.
Bytes encodeJpeg(cairo_surface_t* surface, int x, int y, int w, int h, int quality);
// The whole surface as PNG (alpha kept for ARGB32); empty bytes on failure.
Bytes encodePng(cairo_surface_t* surface);

}  // namespace content
