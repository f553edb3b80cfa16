// The word-wrapping text box: line breaking by a width in characters and the layout of one label
// per line by the alignments.
#include "widgets/TextBox.h"

#include <GLES/gl.h>

#include "foundation/StringUtil.h"
#include "tessel2d/BitmapFontAtlas.h"

std::vector<std::string> TextBox::breakLines(const std::string& text, int width) {
  std::vector<std::string> lines;
  const std::u16string chars = str::toUTF16(text);
  const size_t n = chars.size();
  const size_t m = width > 0 ? size_t(width) : 1;
  size_t s = 0, b = 0;
  for (size_t i = 0; i < n; ++i) {
    const bool last = i == n - 1;
    if (chars[i] == u' ' || last) b = i + 1;
    if (i - s >= m || last) {
      // No space since the line began: the word is longer than a line, so it is cut there
      // (otherwise nothing would be taken and the line would never end).
      if (b == s) b = s + m;
      lines.push_back(str::fromUTF16(std::u16string_view(chars).substr(s, b - s)));
      s = b;
    }
  }
  return lines;
}

BitmapFontAtlas* TextBox::lineLabel(const std::string& line) {
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString(line, kFont);
  if (!label) return nullptr;
  label->setBlendFunc(tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
  label->setOpacityModifyRGB(false);
  return label;
}

TextBox* TextBox::textBoxWithPosition(Point position, Size andSize, int andLineWidth) {
  return construct<TextBox>([&](TextBox* t) { return t->initWithPosition(position, andSize, andLineWidth); });
}

bool TextBox::initWithPosition(Point position, Size andSize, int andLineWidth) {
  if (!Layer::init()) return false;
  setPosition(position);
  setContentSize(andSize);
  maxLineLength_ = andLineWidth;
  halign_ = kHAlignLeft;
  valign_ = kVAlignTop;
  alignAnchor_ = Point{0, 1};
  textColor_ = tlColor3B{0, 0, 0};
  return true;
}

TextBox::~TextBox() { removeAllChildrenWithCleanup(true); }

void TextBox::setText(const std::string& text) {
  myString_ = text;
  updateTextTips();
}

void TextBox::setHAlign(int halign) {
  halign_ = halign;
  alignAnchor_.x = halign == kHAlignCentre ? 0.5f : halign == kHAlignRight ? 1.0f : 0.0f;
  updateTextTips();
}

void TextBox::setVAlign(int valign) {
  valign_ = valign;
  alignAnchor_.y = valign == kVAlignCentre ? 0.5f : valign == kVAlignBottom ? 0.0f : 1.0f;
  updateTextTips();
}

void TextBox::updateTextTips() {
  for (const Ref<BitmapFontAtlas>& tip : tips_) removeChild(tip.get(), true);
  tips_.clear();

  const std::vector<std::string> lines = breakLines(myString_, maxLineLength_);
  const float ax = alignAnchor_.x, ay = alignAnchor_.y;
  const float w = contentSize_.width, h = contentSize_.height;
  for (size_t k = 0; k < lines.size(); ++k) {
    BitmapFontAtlas* label = lineLabel(lines[k]);
    if (!label) continue;
    label->setPosition(Point{(ax - 0.5f) * 0.9f * w, (ay - 0.5f) * 0.8f * h - 20.0f * float(k)});
    label->setScale(0.7f);
    label->setAnchorPoint(Point{ax, ay});
    label->setColor(textColor_);
    addChild(label, 0);
    tips_.emplace_back(label);
  }
  // Centred lines, 20 points apart, sit about the area's middle.
  if (valign_ == kVAlignCentre) {
    const float up = 10.0f * float(lines.size()) - 10.0f;
    for (const Ref<BitmapFontAtlas>& tip : tips_) {
      tip->setPosition(Point{tip->position().x, tip->position().y + up});
    }
  }
}
