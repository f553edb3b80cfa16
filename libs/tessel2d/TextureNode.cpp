// The texture node's texture, colour and drawing.
#include "tessel2d/TextureNode.h"

#include "tessel2d/TexturedDrawScope.h"

bool TextureNode::init() {
  if (!TesselNode::init()) return false;
  opacity_ = 255;
  color_ = tlWHITE;
  // Stored directly: the transform anchor follows once a texture gives the node its size.
  anchorPoint_ = Point(0.5f, 0.5f);
  blendFunc_ = tlBlendFunc{TL_BLEND_SRC, TL_BLEND_DST};
  return true;
}

void TextureNode::setOpacity(GLubyte opacity) {
  opacity_ = opacity;
  if (opacityModifyRGB_) color_ = tlColor3B{opacity, opacity, opacity};
}

void TextureNode::setTexture(Texture2D* texture) {
  texture_ = texture;
  if (!texture) return;
  setContentSize(texture->contentSize());
  if (!texture->hasPremultipliedAlpha()) blendFunc_ = tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  opacityModifyRGB_ = texture->hasPremultipliedAlpha();
}

void TextureNode::draw() {
  if (!texture_) return;
  TexturedDrawScope scope(blendFunc_, tlColor4B{color_.r, color_.g, color_.b, opacity_});
  texture_->drawAtPoint(PointZero);
}
