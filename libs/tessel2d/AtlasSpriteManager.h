// AtlasSpriteManager: a batch of atlas sprites over one texture. It owns a TextureAtlas with one
// quad per child sprite (child k owns quad k), recomputes the quads of sprites that changed since
// the last frame and draws them all in one GL call.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/TextureAtlas.h"

// The capacity a batch gets when none is given.
inline constexpr uint32_t kDefaultSpriteManagerCapacity = 29;

class AtlasSpriteManager : public TesselNode, public TesselNodeTexture {
 public:
  static AtlasSpriteManager* node() = delete;
  // Each returns a plain AtlasSpriteManager, whatever class it is called through.
  static AtlasSpriteManager* spriteManagerWithFile(const std::string& path,
                                                   uint32_t capacity = kDefaultSpriteManagerCapacity);
  static AtlasSpriteManager* spriteManagerWithTexture(Texture2D* texture,
                                                      uint32_t capacity = kDefaultSpriteManagerCapacity);

  // An image that cannot be loaded gives a batch without a texture, which draws nothing.
  virtual bool initWithFile(const std::string& path, uint32_t capacity);
  virtual bool initWithTexture(Texture2D* texture, uint32_t capacity);
  // Sprites this batch knew lose their pointer to its atlas and their index.
  ~AtlasSpriteManager() override;

  TextureAtlas* textureAtlas() const { return textureAtlas_.get(); }
  void setTextureAtlas(TextureAtlas* atlas) { textureAtlas_ = atlas; }

  // --- texture interface ---
  tlBlendFunc blendFunc() const override { return blendFunc_; }
  void setBlendFunc(tlBlendFunc blend) override { blendFunc_ = blend; }
  Texture2D* texture() const override;
  void setTexture(Texture2D* texture) override;
  // A texture without premultiplied alpha switches the blend to (source alpha, one minus source alpha).
  void updateBlendFunc();

  // Grows the atlas to (capacity + 1) x 4 / 3 quads, never past what 16-bit indices address.
  void increaseAtlasCapacity();

  // --- children: atlas sprites only, child k owning quad k ---
  using TesselNode::addChild;
  TesselNode* addChild(TesselNode* child, int z, int tag) override;
  void removeChild(TesselNode* child, bool cleanup) override;
  void removeChildAtIndex(uint32_t index, bool cleanup);
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(TesselNode* child, int z) override;
  // The quads follow in the same pass: what leaves closes up, what moves takes its new place.
  void removeChildren(const std::vector<TesselNode*>& children, bool cleanup) override;
  void reorderChildren(const std::vector<std::pair<TesselNode*, int>>& moves) override;
  // A new autoreleased sprite of this batch, not added.
  AtlasSprite* createSpriteWithRect(Rect rect);

  // For tile layers: writes the sprite's quad at the index without making it a child.
  void addQuadFromSprite(AtlasSprite* sprite, uint32_t index);
  // For tile layers: makes the sprite a child driving the existing quad `z`, inserting no quad.
  AtlasSpriteManager* addSpriteWithoutQuad(AtlasSprite* sprite, int z, int tag);
  // Where a child of that z goes: the number of children whose z is not greater.
  uint32_t indexForNewChildAtZ(int z) const;

  // Dirty sprites write their quads, then one draw of all quads.
  void draw() override;
  // Children are not visited: they exist only as quads.
  void visit() override;

  Ref<TextureAtlas> textureAtlas_;
  tlBlendFunc blendFunc_;

 private:
  friend class AtlasSprite;
  void registerSprite(AtlasSprite* sprite);
  void forgetSprite(AtlasSprite* sprite);

  // Every sprite made for or added to this batch, alive.
  std::unordered_set<AtlasSprite*> sprites_;
};
