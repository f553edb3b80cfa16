// BitmapFontConfiguration: a bitmap font's description read from a BMFont text file (".fnt"):
// the glyph records by character code, the line height and the kerning pairs. Parsed once per
// file name and shared by every label in that font for the rest of the program (FNTConfigLoadFile).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/Object.h"
#include "graphics/Geometry.h"

// One glyph: its rectangle in the page image (pixels from the top-left), the distance from the
// pen to its left edge, from the top of the line to its top edge, and the pen's advance.
struct bitmapFontDef {
  uint32_t charID = 0;
  Rect rect;
  int32_t xOffset = 0;
  int32_t yOffset = 0;
  int32_t xAdvance = 0;
};

// Character codes a font can hold; the records are indexed by code.
inline constexpr uint32_t kBitmapFontMaxChars = 2048;
// The largest page image side.
inline constexpr int32_t kBitmapFontMaxPageSide = 1024;

class BitmapFontConfiguration : public Object {
 public:
  static BitmapFontConfiguration* configurationWithFNTFile(const std::string& fntFile);
  // Never fails: a file that cannot be read, or is refused, leaves the font empty (no glyphs,
  // line height 0, no kerning), so its labels draw nothing.
  bool initWithFNTfile(const std::string& fntFile);

  // Reads a description from the bundle. A bad file (a value missing, without digits or out of
  // range, a second kerning count, more than one page ...) is refused whole with a log line
  // naming the file, the line and the fault. Returns whether it was accepted.
  bool parseConfigFile(const std::string& fntFile);
  bool parseConfigData(std::string_view text, const std::string& fntFile);

  // The page image's name from the first "page id=" line: the text between its first two
  // double quotes. "" (with a log line) when the line is missing or bad.
  static std::string pageFileFromData(std::string_view text, const std::string& fntFile);

  // The kerning amount for a pair, 0 when none.
  int32_t kerningAmount(uint16_t first, uint16_t second) const;

  // One line each; on a bad value they set `error` and return false.
  bool parseCharacterDefinition(std::string_view line, bitmapFontDef& charDef, std::string& error);
  bool parseCommonArguments(std::string_view line, std::string& error);
  bool parseKerningCapacity(std::string_view line, std::string& error);
  bool parseKerningEntry(std::string_view line, std::string& error);

  // Indexed by character code; a code the file does not define keeps an all-zero record.
  std::array<bitmapFontDef, kBitmapFontMaxChars> bitmapFontArray{};
  uint32_t commonHeight = 0;
  // Keyed by (first << 16 | second); absent when the file declares no kerning pairs.
  std::unique_ptr<std::unordered_map<uint32_t, int32_t>> kerningDictionary;

 private:
  void clear();
  // The page size of the last common line, which glyph rectangles must fit in.
  int32_t pageWidth_ = kBitmapFontMaxPageSide;
  int32_t pageHeight_ = kBitmapFontMaxPageSide;
};

// The shared configuration for a file name as the caller spells it, parsed on the first request.
BitmapFontConfiguration* FNTConfigLoadFile(const std::string& fntFile);
// Forgets every cached configuration (tests).
void FNTConfigPurgeCache();
