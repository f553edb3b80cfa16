// ImageView: a view that shows a picture stretched over its bounds.
#pragma once

#include "foundation/Ref.h"
#include "graphics/Image.h"
#include "ui/View.h"

class ImageView : public View {
 public:
  // Sized to the picture, at the origin. A missing picture gives an empty view.
  static ImageView* imageViewWithImage(Image* image);
  bool initWithImage(Image* image);

  Image* image() const { return image_.get(); }
  void setImage(Image* image) { image_ = image; }

  void drawOverlay(OverlayPainter& painter) override;

 private:
  Ref<Image> image_;
};
