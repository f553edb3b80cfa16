// TextureNode: a node that draws one whole texture with its own transform, tint, opacity and
// blend, in one GL call of its own. The base of Sprite and of the system-font Label.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"

class TextureNode : public TesselNode, public TesselNodeRGBA, public TesselNodeTexture {
 public:
  static TextureNode* node() = delete;
  bool init() override;

  // --- colour ---
  GLubyte opacity() const override { return opacity_; }
  // With opacityModifyRGB set (a premultiplied texture) the tint becomes (o, o, o).
  void setOpacity(GLubyte opacity) override;
  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B color) override { color_ = color; }
  bool implementsRGBA(RGBAOptional) const override { return true; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }
  bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }
  void setOpacityModifyRGB(bool modify) override { opacityModifyRGB_ = modify; }

  // --- texture ---
  Texture2D* texture() const override { return texture_.get(); }
  // Takes the texture's content size; a texture without premultiplied alpha switches the blend
  // to (source alpha, one minus source alpha).
  void setTexture(Texture2D* texture) override;
  tlBlendFunc blendFunc() const override { return blendFunc_; }
  void setBlendFunc(tlBlendFunc blend) override { blendFunc_ = blend; }

  // The picture at its content size, bottom-left at the node's origin; nothing without a texture.
  void draw() override;

  Ref<Texture2D> texture_;
  tlBlendFunc blendFunc_;
  GLubyte opacity_ = 255;
  tlColor3B color_ = tlWHITE;
  bool opacityModifyRGB_ = false;
};
