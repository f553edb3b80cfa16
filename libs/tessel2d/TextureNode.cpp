// The texture node's texture, colour and drawing.
#include "tessel2d/TextureNode.h"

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
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glColor4ub(color_.r, color_.g, color_.b, opacity_);

  bool customBlend = blendFunc_.src != TL_BLEND_SRC || blendFunc_.dst != TL_BLEND_DST;
  if (customBlend) glBlendFunc(blendFunc_.src, blendFunc_.dst);
  texture_->drawAtPoint(PointZero);
  if (customBlend) glBlendFunc(TL_BLEND_SRC, TL_BLEND_DST);

  glColor4ub(255, 255, 255, 255);
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}
