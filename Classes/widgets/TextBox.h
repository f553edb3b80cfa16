// TextBox: a block of word-wrapped text in the game's bitmap font, one label per line, placed in
// an area by a horizontal and a vertical alignment. Its line breaking is the page viewers' too.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Types.h"

class BitmapFontAtlas;

class TextBox : public Layer {
 public:
  enum HAlign { kHAlignLeft = 0, kHAlignCentre = 1, kHAlignRight = 2 };
  enum VAlign { kVAlignTop = 3, kVAlignCentre = 4, kVAlignBottom = 5 };
  static constexpr const char* kFont = "Fonts/markerfelt.fnt";

  // The lines of `text` for a width of `width` characters (16-bit units): a line ends after the
  // last space seen when the count reaches the width, or at the text's end; a word with no space
  // to break at within the width is cut at the width.
  static std::vector<std::string> breakLines(const std::string& text, int width);
  // A line label as the text box and the page viewers make them: alpha-blended, colour kept
  // apart from opacity. nullptr when the font cannot be loaded.
  static BitmapFontAtlas* lineLabel(const std::string& line);

  static TextBox* node() = delete;
  // Autoreleased. The position is the area's centre, the size its extent.
  static TextBox* textBoxWithPosition(Point position, Size andSize, int andLineWidth);
  bool initWithPosition(Point position, Size andSize, int andLineWidth);
  ~TextBox() override;

  void setText(const std::string& text);
  const std::string& text() const { return myString_; }
  void setHAlign(int halign);
  void setVAlign(int valign);
  // Takes effect at the next layout.
  void setColor(tlColor3B color) { textColor_ = color; }
  void updateTextTips();

  int halign() const { return halign_; }
  int valign() const { return valign_; }
  int maxLineLength() const { return maxLineLength_; }
  Point alignAnchor() const { return alignAnchor_; }
  const std::vector<Ref<BitmapFontAtlas>>& tips() const { return tips_; }

 private:
  std::string myString_;
  std::vector<Ref<BitmapFontAtlas>> tips_;
  int maxLineLength_ = 0;
  Point alignAnchor_{0, 1};
  int valign_ = kVAlignTop;
  int halign_ = kHAlignLeft;
  tlColor3B textColor_{0, 0, 0};
};
