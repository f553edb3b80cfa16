// Drawing of picture views.
#include "ui/ImageView.h"

#include "ui/OverlayPainter.h"

ImageView* ImageView::imageViewWithImage(Image* image) {
  return construct<ImageView>([&](ImageView* v) { return v->initWithImage(image); });
}

bool ImageView::initWithImage(Image* image) {
  Size size = image ? image->size() : SizeZero;
  if (!initWithFrame(Rect(PointZero, size))) return false;
  image_ = image;
  // Pictures are decoration: touches go to what lies beneath.
  setUserInteractionEnabled(false);
  return true;
}

void ImageView::drawOverlay(OverlayPainter& painter) {
  View::drawOverlay(painter);
  painter.drawImage(image_.get(), bounds());
}
