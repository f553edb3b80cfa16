// BakedFont: the glyph boxes and advances of the baked bitmap font's text file (.fnt), for the
// painters that place text and the content tests that measure where it lands.
#pragma once

#include <map>
#include <string>

namespace content {

struct BakedFont {
  // As the file gives them: the box's offset from the pen (y down from the line's top), its size,
  // and how far the pen moves.
  struct Glyph {
    int xoffset = 0, yoffset = 0, width = 0, height = 0, advance = 0;
  };
  int lineHeight = 0;
  std::map<int, Glyph> glyphs;

  // The font in `path`; one with no line height (0) when the file cannot be read.
  static BakedFont read(const std::string& path);
};

}  // namespace content
