// Font and string drawing: a font by name and point size (names this machine lacks map to an
// installed family, DejaVu Sans last), measuring a string and drawing it word-wrapped into a
// rectangle of the current bitmap context. One point is one pixel.
#pragma once

#include <string>

#include "foundation/Object.h"
#include "graphics/Geometry.h"

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class LineBreakMode { WordWrap = 0, CharacterWrap = 1, Clip = 2 };

class Font : public Object {
 public:
  // Always a font: an unknown name falls back to DejaVu Sans. nullptr only when no font file can
  // be found at all.
  static Font* fontWithName(const std::string& name, float pointSize);

  const std::string& fontName() const { return name_; }
  float pointSize() const { return size_; }
  // The font file the name resolved to.
  const std::string& filePath() const { return path_; }
  // Distance from one baseline to the next, in pixels.
  float lineHeight() const;

  // The family fontconfig is asked for when the game names a font (exposed for tests).
  static std::string familyForName(const std::string& name, bool* bold);

 private:
  Font() = default;
  std::string name_, path_;
  float size_ = 0;
};

// The size of the string set on one line (a newline still starts a new line).
Size sizeWithFont(const std::string& text, Font* font);
// The size the string takes when wrapped to `width` (the height is not limited).
Size sizeWithFont(const std::string& text, Font* font, float width, LineBreakMode mode);
// Draws into the current context (graphics::pushContext) in a y-down user space: the rectangle's
// origin is its top-left corner. Lines that do not fit the rectangle's height are left out
// (the first line is always drawn). Returns the size used.
Size drawStringInRect(const std::string& text, const Rect& rect, Font* font, LineBreakMode mode, TextAlignment align);
