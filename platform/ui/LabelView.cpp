// Drawing of text labels.
#include "ui/LabelView.h"

#include "ui/OverlayPainter.h"

LabelView* LabelView::labelWithFrame(Rect frame) {
  return construct<LabelView>([&](LabelView* l) { return l->initWithFrame(frame); });
}

void LabelView::setFont(const std::string& name, float size) {
  fontName_ = name;
  fontSize_ = size;
}

// The view's own content is drawn first, then the text over it. An empty font name keeps
// TextStyle's default font.
void LabelView::drawOverlay(OverlayPainter& painter) {
  View::drawOverlay(painter);
  TextStyle style;
  if (!fontName_.empty()) style.fontName = fontName_;
  style.fontSize = fontSize_;
  style.color = textColor_;
  style.alignment = alignment_;
  painter.drawText(text_, bounds(), style);
}
