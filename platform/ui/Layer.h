// ViewLayer: the backing store of a view (its bounds in points); GLLayer: a layer whose contents are a
// GL drawable, with the drawable properties a GL context reads when it allocates storage from it.
#pragma once

#include "foundation/Object.h"
#include "ui/Geometry.h"

class ViewLayer : public Object {
 public:
  Rect bounds() const { return bounds_; }
  void setBounds(Rect r) { bounds_ = r; }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool o) { opaque_ = o; }
  // Pixels per point of the layer's own storage. The screen is drawn at 320 x 480 pixels and
  // scaled up when presented, so this stays 1.
  float contentsScale() const { return 1.0f; }

 private:
  Rect bounds_;
  bool opaque_ = false;
};

enum class ColorFormat { RGB565, RGBA8 };

struct DrawableProperties {
  bool retainedBacking = false;
  ColorFormat colorFormat = ColorFormat::RGBA8;
};

class GLLayer : public ViewLayer {
 public:
  const DrawableProperties& drawableProperties() const { return properties_; }
  void setDrawableProperties(const DrawableProperties& p) { properties_ = p; }

 private:
  DrawableProperties properties_;
};
