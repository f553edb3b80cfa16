// LabelView: a view that shows a piece of text, wrapped to its width and centred vertically, in
// a font, colour and alignment of the caller's choice.
#pragma once

#include <string>

#include "graphics/Font.h"
#include "ui/View.h"

class LabelView : public View {
 public:
  static LabelView* labelWithFrame(Rect frame);

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  Color textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  const std::string& fontName() const { return fontName_; }
  float fontSize() const { return fontSize_; }
  void setFont(const std::string& name, float size);

  void drawOverlay(OverlayPainter& painter) override;

 private:
  std::string text_;
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  std::string fontName_;
  float fontSize_ = 17;
};
