// ArtSheet: a bundle image the game reads by named rectangles (pixels from the image's top-left).
// The game, the art tool that paints the sheet and the content check read the same table.
#pragma once

#include <cstddef>
#include <string_view>

#include "graphics/Geometry.h"

struct ArtRect {
  const char* name;
  Rect rect;
};

struct ArtSheet {
  const char* path;  // bundle path
  int width;
  int height;
  const ArtRect* rects;
  size_t count;

  const ArtRect* begin() const { return rects; }
  const ArtRect* end() const { return rects + count; }
  // The rectangle of that name, or nullptr.
  const Rect* find(std::string_view name) const {
    for (const ArtRect& r : *this) {
      if (name == r.name) return &r.rect;
    }
    return nullptr;
  }
};

template <size_t N>
constexpr ArtSheet artSheet(const char* path, int width, int height, const ArtRect (&rects)[N]) {
  return ArtSheet{path, width, height, rects, N};
}
