// TextureAtlas: one texture and a growable array of quads that use it, with a fixed index list,
// drawn a prefix at a time in one indexed call. The store behind sprite batches and atlas nodes.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/Types.h"

class TextureAtlas : public Object {
 public:
  // 16-bit indices address 4 x 16,384 vertices.
  static constexpr uint32_t kMaxQuads = 16384;

  TextureAtlas() = default;

  static TextureAtlas* textureAtlasWithTexture(Texture2D* texture, uint32_t capacity);
  // The texture comes from the texture cache; nullptr when the image cannot be loaded.
  static TextureAtlas* textureAtlasWithFile(const std::string& file, uint32_t capacity);
  bool initWithTexture(Texture2D* texture, uint32_t capacity);
  bool initWithFile(const std::string& file, uint32_t capacity);

  uint32_t totalQuads() const { return totalQuads_; }
  uint32_t capacity() const { return capacity_; }
  Texture2D* texture() const { return texture_.get(); }
  void setTexture(Texture2D* texture) { texture_ = texture; }
  tlV3F_C4B_T2F_Quad* quads() const { return quads_; }
  // Takes over a malloc'd array of `capacity` quads (the old one is freed).
  void setQuads(tlV3F_C4B_T2F_Quad* quads);
  const GLushort* indices() const { return indices_; }

  // The caller enables texturing, the client arrays it wants and blending.
  void drawNumberOfQuads(uint32_t n);
  void drawQuads() { drawNumberOfQuads(totalQuads_); }

  // Quads added by growing are zero-filled; a capacity above kMaxQuads fails an assertion.
  bool resizeCapacity(uint32_t newCapacity);
  void removeAllQuads() { totalQuads_ = 0; }
  void removeQuadAtIndex(uint32_t index);
  void insertQuadFromIndex(uint32_t oldIndex, uint32_t newIndex);
  void insertQuad(const tlV3F_C4B_T2F_Quad& quad, uint32_t index);
  void updateQuad(const tlV3F_C4B_T2F_Quad& quad, uint32_t index);
  void initIndices();

  std::string description() const override;

 protected:
  ~TextureAtlas() override;

 private:
  uint32_t totalQuads_ = 0;
  uint32_t capacity_ = 0;
  tlV3F_C4B_T2F_Quad* quads_ = nullptr;
  GLushort* indices_ = nullptr;
  Ref<Texture2D> texture_;
};
