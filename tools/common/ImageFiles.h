// Writing Cairo surfaces as the bundle's image files: PNG, and BMP for the particle images.
// Both store straight (not premultiplied) alpha, as image editors write them.
#pragma once

#include <cairo.h>
#include <string>

namespace content {

// The surface must be CAIRO_FORMAT_ARGB32.
std::string pngBytes(cairo_surface_t* surface);
// A 32-bit bottom-up BMP with a version 4 header and explicit masks, alpha included.
std::string bmpBytes(cairo_surface_t* surface);

// Writes the surface to path, choosing the format from the suffix (".png" or ".bmp").
void writeImage(cairo_surface_t* surface, const std::string& path);

}  // namespace content
