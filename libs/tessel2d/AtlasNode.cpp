// The atlas node: cell arithmetic over the image and single-colour drawing of the atlas.
#include "tessel2d/AtlasNode.h"

#include <GLES/gl.h>

#include <algorithm>

#include "foundation/Assert.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TexturedDrawScope.h"
#include "tessel2d/TextureAtlas.h"

bool AtlasNode::initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
  if (!TesselNode::init()) return false;
  itemWidth = tileWidth;
  itemHeight = tileHeight;
  opacity_ = 255;
  color_ = tlWHITE;
  opacityModifyRGB_ = false;
  blendFunc_ = tlBlendFunc{TL_BLEND_SRC, TL_BLEND_DST};
  uint32_t capacity = std::min(uint32_t(itemsToRender > 0 ? itemsToRender : 0), TextureAtlas::kMaxQuads);
  textureAtlas_ = TextureAtlas::textureAtlasWithFile(tile, capacity);
  // A map that cannot be loaded still makes the node: without a texture it has no cells.
  if (!textureAtlas_) textureAtlas_ = TextureAtlas::textureAtlasWithTexture(nullptr, capacity);
  if (!textureAtlas_) return false;
  updateBlendFunc();
  updateOpacityModifyRGB();
  calculateMaxItems();
  calculateTexCoordsSteps();
  return true;
}

void AtlasNode::calculateMaxItems() {
  // A cell without size or a map without a picture holds no cells (rather than dividing by zero).
  Texture2D* t = texture();
  Size size = t ? t->contentSize() : SizeZero;
  itemsPerColumn = itemHeight > 0 ? int32_t(size.height / float(itemHeight)) : 0;
  itemsPerRow = itemWidth > 0 ? int32_t(size.width / float(itemWidth)) : 0;
}

void AtlasNode::calculateTexCoordsSteps() {
  Texture2D* t = texture();
  texStepX = t && t->pixelsWide() ? float(itemWidth) / float(t->pixelsWide()) : 0;
  texStepY = t && t->pixelsHigh() ? float(itemHeight) / float(t->pixelsHigh()) : 0;
}

void AtlasNode::setOpacity(GLubyte opacity) {
  opacity_ = opacity;
  if (opacityModifyRGB_) color_ = tlColor3B{opacity, opacity, opacity};
}

void AtlasNode::updateOpacityModifyRGB() {
  Texture2D* t = texture();
  opacityModifyRGB_ = t && t->hasPremultipliedAlpha();
}

Texture2D* AtlasNode::texture() const { return textureAtlas_ ? textureAtlas_->texture() : nullptr; }

void AtlasNode::setTexture(Texture2D* texture) {
  textureAtlas_->setTexture(texture);
  updateBlendFunc();
  updateOpacityModifyRGB();
}

void AtlasNode::updateBlendFunc() {
  Texture2D* t = texture();
  if (t && !t->hasPremultipliedAlpha()) blendFunc_ = tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void AtlasNode::updateAtlasValues() { raiseException("AtlasNode:Abstract", "updateAtlasValue not overriden"); }

void AtlasNode::draw() {
  if (textureAtlas_) drawQuads(textureAtlas_->totalQuads());
}

void AtlasNode::drawQuads(uint32_t n) {
  // No picture: untextured quads would show as solid boxes.
  if (!texture()) return;
  // One colour for every quad, whatever colours the vertices hold.
  TexturedDrawScope scope(blendFunc_, tlColor4B{color_.r, color_.g, color_.b, opacity_});
  textureAtlas_->drawNumberOfQuads(n);
}
