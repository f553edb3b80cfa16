// BitmapFontAtlas: one line of text in a bitmap font. The label is a sprite batch on the font's
// page image; each character is an AtlasSprite child (tag = its index in the text) showing the
// glyph's rectangle. Character sprites are kept and reused by position when the text changes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Ref.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontConfiguration.h"
#include "tessel2d/TesselProtocols.h"

class BitmapFontAtlas : public AtlasSpriteManager, public TesselNodeLabel, public TesselNodeRGBA {
 public:
  template <class T = BitmapFontAtlas>
  static T* bitmapFontAtlasWithString(const std::string& text, const std::string& fntFile) {
    return construct<T>([&](T* l) { return l->initWithString(text, fntFile); });
  }
  static BitmapFontAtlas* node() = delete;
  // Fails when the description names no usable page image or the batch cannot be made.
  virtual bool initWithString(const std::string& text, const std::string& fntFile);

  // Keeps the text, hides every character sprite, then lays the text out.
  void setString(const std::string& text) override;
  const std::string& string() const { return string_; }

  // --- colour: passed to every character sprite, shown or not ---
  GLubyte opacity() const override { return opacity_; }
  void setOpacity(GLubyte opacity) override;
  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B color) override;
  bool implementsRGBA(RGBAOptional) const override { return true; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }
  bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }
  void setOpacityModifyRGB(bool modify) override;

  // A new anchor lays the text out again; the same anchor does nothing.
  void setAnchorPoint(Point p) override;

  // Places one sprite per character (codes past what a font holds show as empty glyphs).
  void createFontChars();
  int32_t kerningAmountForFirst(uint16_t first, uint16_t second) const;
  // The full path of the page image the description names, inside the bundle; "" when none.
  static std::string atlasNameFromFntFile(const std::string& fntFile);

  std::string string_;
  Ref<BitmapFontConfiguration> configuration;
  GLubyte opacity_ = 255;
  tlColor3B color_ = tlWHITE;
  bool opacityModifyRGB_ = false;
};
