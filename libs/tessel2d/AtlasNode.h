// AtlasNode: the base of nodes that draw a grid of equal cells cut from one image (the
// character-map label, the tile-map atlas). It owns the TextureAtlas, knows the cell size, how
// many whole cells fit across and down the image and one cell's size in texture coordinates, and
// draws all quads in one call with a single colour. Subclasses fill the quads.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Ref.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/TextureAtlas.h"

class AtlasNode : public TesselNode, public TesselNodeRGBA, public TesselNodeTexture {
 public:
  template <class T = AtlasNode>
  static T* atlasWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
    return construct<T>([&](T* n) { return n->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender); });
  }
  static AtlasNode* node() = delete;
  // An image that cannot be loaded leaves the atlas without a texture: no cells, nothing drawn.
  virtual bool initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender);

  // --- colour: one colour for every quad ---
  GLubyte opacity() const override { return opacity_; }
  void setOpacity(GLubyte opacity) override;
  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B color) override { color_ = color; }
  bool implementsRGBA(RGBAOptional) const override { return true; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }
  bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }
  void setOpacityModifyRGB(bool modify) override { opacityModifyRGB_ = modify; }
  void updateOpacityModifyRGB();

  // --- texture ---
  TextureAtlas* textureAtlas() const { return textureAtlas_.get(); }
  void setTextureAtlas(TextureAtlas* atlas) { textureAtlas_ = atlas; }
  tlBlendFunc blendFunc() const override { return blendFunc_; }
  void setBlendFunc(tlBlendFunc blend) override { blendFunc_ = blend; }
  Texture2D* texture() const override;
  // The cell counts and steps are not recomputed.
  void setTexture(Texture2D* texture) override;
  void updateBlendFunc();

  void draw() override;
  // Raises "AtlasNode:Abstract": every subclass fills its quads here.
  virtual void updateAtlasValues();
  void calculateTexCoordsSteps();
  void calculateMaxItems();

  Ref<TextureAtlas> textureAtlas_;
  int32_t itemsPerRow = 0;
  int32_t itemsPerColumn = 0;
  float texStepX = 0;
  float texStepY = 0;
  int32_t itemWidth = 0;
  int32_t itemHeight = 0;
  tlBlendFunc blendFunc_;
  GLubyte opacity_ = 255;
  tlColor3B color_ = tlWHITE;
  bool opacityModifyRGB_ = false;

 protected:
  // Binds, colours and blends as `draw` does, for `n` quads of the atlas.
  void drawQuads(uint32_t n);
};
