// The sprite batch: keeping child k on quad k through insertion, removal and reordering, growing
// the atlas, and drawing every quad in one call.
#include "tessel2d/AtlasSpriteManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <vector>

#include "foundation/Assert.h"
#include "tessel2d/Grid.h"
#include "tessel2d/TextureAtlas.h"
#include "tessel2d/TexturedDrawScope.h"

namespace {
// A static cast: it depends on every child being an AtlasSprite, which addChild and
// addSpriteWithoutQuad assert.
AtlasSprite* spriteAt(const std::vector<Ref<TesselNode>>& children, size_t i) {
  return static_cast<AtlasSprite*>(children[i].get());
}
}  // namespace

AtlasSpriteManager* AtlasSpriteManager::spriteManagerWithFile(const std::string& path, uint32_t capacity) {
  return construct<AtlasSpriteManager>([&](AtlasSpriteManager* m) { return m->initWithFile(path, capacity); });
}

AtlasSpriteManager* AtlasSpriteManager::spriteManagerWithTexture(Texture2D* texture, uint32_t capacity) {
  return construct<AtlasSpriteManager>([&](AtlasSpriteManager* m) { return m->initWithTexture(texture, capacity); });
}

// Capacity is capped at kMaxQuads, and the child list reserves that many slots.
bool AtlasSpriteManager::initWithFile(const std::string& path, uint32_t capacity) {
  if (!TesselNode::init()) return false;
  blendFunc_ = tlBlendFunc{TL_BLEND_SRC, TL_BLEND_DST};
  capacity = std::min(capacity, TextureAtlas::kMaxQuads);
  textureAtlas_ = TextureAtlas::textureAtlasWithFile(path, capacity);
  // A missing picture must not take the game down with it: the batch just shows nothing.
  if (!textureAtlas_) textureAtlas_ = TextureAtlas::textureAtlasWithTexture(nullptr, capacity);
  if (!textureAtlas_) return false;
  // The default blend stays unless the texture lacks premultiplied alpha, in which case
  // source-alpha blending replaces it.
  updateBlendFunc();
  children_.reserve(capacity);
  return true;
}

// Unlike initWithFile, no empty atlas stands in here: a failed atlas fails init.
bool AtlasSpriteManager::initWithTexture(Texture2D* texture, uint32_t capacity) {
  if (!TesselNode::init()) return false;
  blendFunc_ = tlBlendFunc{TL_BLEND_SRC, TL_BLEND_DST};
  capacity = std::min(capacity, TextureAtlas::kMaxQuads);
  textureAtlas_ = TextureAtlas::textureAtlasWithTexture(texture, capacity);
  if (!textureAtlas_) return false;
  updateBlendFunc();
  children_.reserve(capacity);
  return true;
}

AtlasSpriteManager::~AtlasSpriteManager() {
  // A sprite may outlive its batch (a game object holding it, or one removed earlier): it must
  // not keep writing into the atlas that goes away with the batch.
  for (AtlasSprite* sprite : sprites_) {
    sprite->manager_ = nullptr;
    // Only sprites still pointing at this batch's atlas lose their atlas and index; a sprite
    // pointing at another atlas keeps it.
    if (sprite->textureAtlas_ == textureAtlas_.get()) {
      sprite->textureAtlas_ = nullptr;
      sprite->atlasIndex_ = kAtlasIndexNone;
    }
  }
}

void AtlasSpriteManager::registerSprite(AtlasSprite* sprite) {
  // Registering and forgetting keep sprites_ and each sprite's manager_ back-pointer in step.
  sprites_.insert(sprite);
  sprite->manager_ = this;
}

void AtlasSpriteManager::forgetSprite(AtlasSprite* sprite) {
  sprites_.erase(sprite);
  sprite->manager_ = nullptr;
}

// ---------------------------------------------------------------- texture

Texture2D* AtlasSpriteManager::texture() const { return textureAtlas_ ? textureAtlas_->texture() : nullptr; }

void AtlasSpriteManager::setTexture(Texture2D* texture) {
  textureAtlas_->setTexture(texture);
  updateBlendFunc();
}

void AtlasSpriteManager::updateBlendFunc() {
  Texture2D* t = texture();
  if (t && !t->hasPremultipliedAlpha()) blendFunc_ = tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void AtlasSpriteManager::increaseAtlasCapacity() {
  uint32_t capacity = textureAtlas_->capacity();
  // Growth is by about a third: capacity 30 becomes 31 * 4 / 3 = 41, capacity 0 becomes 1. At
  // kMaxQuads the size cannot grow and the assertion fails.
  uint32_t quantity = std::min((capacity + 1) * 4 / 3, TextureAtlas::kMaxQuads);
  bool grown = quantity > capacity && textureAtlas_->resizeCapacity(quantity);
  TL_ASSERT(grown, "XXX: AltasSpriteManager#increateAtlasCapacity SHALL handle this assert");
}

// ---------------------------------------------------------------- children

uint32_t AtlasSpriteManager::indexForNewChildAtZ(int z) const {
  // Children are sorted by z.
  auto it = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int at, const Ref<TesselNode>& c) { return at < c->zOrder(); });
  // Upper bound puts a new child after every sibling of equal z: z orders [0, 0, 1, 2] and new z 1
  // give index 3.
  return uint32_t(it - children_.begin());
}

TesselNode* AtlasSpriteManager::addChild(TesselNode* child, int z, int tag) {
  TL_ASSERT(child != nullptr, "Argument must be non-nil");
  auto* sprite = dynamic_cast<AtlasSprite*>(child);
  TL_ASSERT(sprite != nullptr, "AtlasSpriteManager only supports AtlasSprites as children");
  TL_ASSERT(child->parent() == nullptr, "child already added. It can't be added again");

  // Whatever batch it was made for, the sprite's quad now lives in this batch's atlas.
  if (sprite->manager_ != this) {
    if (sprite->manager_) sprite->manager_->forgetSprite(sprite);
    registerSprite(sprite);
  }
  // Whatever atlas the sprite pointed at before, its quad now goes into this batch's atlas.
  sprite->textureAtlas_ = textureAtlas_.get();

  // The atlas grows before the insert when it is full, so the insert always has room.
  if (textureAtlas_->totalQuads() == textureAtlas_->capacity()) increaseAtlasCapacity();
  uint32_t index = indexForNewChildAtZ(z);
  // The quad is inserted before the node joins the children, so child k and quad k line up again
  // after the loop below.
  sprite->insertInAtlasAtIndex(index);
  TesselNode::addChild(child, z, tag);

  // Children after the new one moved up one slot: inserting at 2 among five sprites, those at 3..5
  // held indices 2..4 and now take 3..5.
  for (size_t i = size_t(index) + 1; i < children_.size(); ++i) {
    AtlasSprite* later = spriteAt(children_, i);
    TL_ASSERT(later->atlasIndex_ == i - 1, "AtlasSpriteManager: index failed");
    later->atlasIndex_ = uint32_t(i);
  }
  return this;
}

void AtlasSpriteManager::removeChild(TesselNode* child, bool cleanup) {
  auto* sprite = dynamic_cast<AtlasSprite*>(child);
  // Anything that is not a sprite of this batch is ignored without error.
  if (!sprite) return;
  bool isChild = std::any_of(children_.begin(), children_.end(),
                             [child](const Ref<TesselNode>& c) { return c.get() == child; });
  if (!isChild) return;

  // The extra reference keeps the sprite alive through the node removal, which may drop the last
  // reference, until this function ends.
  Ref<AtlasSprite> keep(sprite);
  uint32_t index = sprite->atlasIndex_;
  sprite->atlasIndex_ = kAtlasIndexNone;
  TesselNode::removeChild(child, cleanup);
  // Removing the quad shifts every later quad down one; the loop then moves each later child's
  // index down to match.
  textureAtlas_->removeQuadAtIndex(index);

  for (size_t j = index; j < children_.size(); ++j) {
    AtlasSprite* later = spriteAt(children_, j);
    TL_ASSERT(later->atlasIndex_ == j + 1, "AtlasSpriteManager: index failed");
    later->atlasIndex_ = uint32_t(j);
  }
}

void AtlasSpriteManager::removeChildAtIndex(uint32_t index, bool cleanup) {
  // An index past the last child is ignored.
  if (index < children_.size()) removeChild(children_[index].get(), cleanup);
}

void AtlasSpriteManager::removeAllChildrenWithCleanup(bool cleanup) {
  // Indices are cleared first, so the removed sprites stop writing into the atlas.
  for (size_t i = 0; i < children_.size(); ++i) spriteAt(children_, i)->atlasIndex_ = kAtlasIndexNone;
  TesselNode::removeAllChildrenWithCleanup(cleanup);
  // A batch whose construction failed has no atlas, and its subclass's teardown still lands here.
  if (textureAtlas_) textureAtlas_->removeAllQuads();
}

void AtlasSpriteManager::reorderChild(TesselNode* child, int z) {
  TL_ASSERT(child != nullptr, "Child must be non-nil");
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const Ref<TesselNode>& c) { return c.get() == child; });
  if (it == children_.end()) return;
  auto* sprite = static_cast<AtlasSprite*>(child);

  TesselNode::reorderChild(child, z);
  // After the base reorder the child's new position p is found; its quad moves from its old index
  // to p, and every child between the two renumbers (old 1, p 4: children 1 to 4 take indices 1 to
  // 4).
  uint32_t p = uint32_t(std::find_if(children_.begin(), children_.end(),
                                     [child](const Ref<TesselNode>& c) { return c.get() == child; }) -
                        children_.begin());
  uint32_t old = sprite->atlasIndex_;
  if (old == p) return;
  textureAtlas_->insertQuadFromIndex(old, p);
  for (uint32_t k = std::min(old, p); k <= std::max(old, p); ++k) spriteAt(children_, k)->atlasIndex_ = k;
}

void AtlasSpriteManager::removeChildren(const std::vector<TesselNode*>& children, bool cleanup) {
  const uint32_t total = textureAtlas_ ? textureAtlas_->totalQuads() : 0;
  // One mark per quad slot, set for each slot whose sprite is being removed.
  std::vector<bool> closed(total, false);
  std::vector<TesselNode*> sprites;
  for (TesselNode* child : children) {
    auto* sprite = dynamic_cast<AtlasSprite*>(child);
    // Sprites that are not children of this batch, or have no quad, are skipped.
    if (!sprite || sprite->parent() != this || sprite->atlasIndex_ == kAtlasIndexNone) continue;
    // An index at or beyond the quad count marks no slot.
    if (sprite->atlasIndex_ < total) closed[sprite->atlasIndex_] = true;
    sprite->atlasIndex_ = kAtlasIndexNone;
    sprites.push_back(sprite);
  }
  if (sprites.empty()) return;
  TesselNode::removeChildren(sprites, cleanup);

  // The quads left keep their order, closed up from the front, and the children the quads' places.
  tlV3F_C4B_T2F_Quad* quads = textureAtlas_->quads();
  // Compaction keeps the order: with five quads and slots 1 and 3 marked, quads 0, 2 and 4 move to
  // 0, 1 and 2, and the two trailing quads are removed.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < total; ++i) {
    if (closed[i]) continue;
    if (kept != i) quads[kept] = quads[i];
    ++kept;
  }
  while (textureAtlas_->totalQuads() > kept) textureAtlas_->removeQuadAtIndex(textureAtlas_->totalQuads() - 1);
  // The remaining children, in order, take the compacted slots.
  for (size_t k = 0; k < children_.size(); ++k) spriteAt(children_, k)->atlasIndex_ = uint32_t(k);
}

void AtlasSpriteManager::reorderChildren(const std::vector<std::pair<TesselNode*, int>>& moves) {
  TesselNode::reorderChildren(moves);
  // Child k owns quad k: the quads take the children's new order.
  const size_t n = children_.size();
  bool moved = false;
  // When every child already sits on its own quad, nothing moves.
  for (size_t k = 0; k < n && !moved; ++k) moved = spriteAt(children_, k)->atlasIndex_ != k;
  if (!moved) return;
  tlV3F_C4B_T2F_Quad* quads = textureAtlas_->quads();
  // The snapshot is needed because writing quads in place would overwrite quads not yet moved.
  const std::vector<tlV3F_C4B_T2F_Quad> before(quads, quads + n);
  for (size_t k = 0; k < n; ++k) {
    AtlasSprite* sprite = spriteAt(children_, k);
    // Each child pulls its old quad into its new slot: children now ordered B (was 1), A (was 0)
    // give quads[0] = old 1 and quads[1] = old 0.
    quads[k] = before[sprite->atlasIndex_];
    sprite->atlasIndex_ = uint32_t(k);
  }
}

// The sprite is registered with this batch but not added as a child.
AtlasSprite* AtlasSpriteManager::createSpriteWithRect(Rect rect) { return AtlasSprite::spriteWithRect(rect, this); }

// ---------------------------------------------------------------- drawing

void AtlasSpriteManager::draw() {
  // Dirty sprites are repositioned before the texture check, so the quads stay current even while
  // there is no texture.
  if (!textureAtlas_ || textureAtlas_->totalQuads() == 0) return;
  for (const Ref<TesselNode>& child : children_) {
    auto* sprite = static_cast<AtlasSprite*>(child.get());
    if (sprite->dirty_) sprite->updatePosition();
  }
  // Without a texture the quads would come out as solid boxes of their vertex colours.
  if (!texture()) return;
  // Each sprite's colour and opacity ride in its quad's vertex colours.
  TexturedDrawScope scope(blendFunc_);
  // One draw for every quad in the atlas; only the blend is set here.
  textureAtlas_->drawQuads();
}

// Children are not visited: sprites reach the screen only through the atlas drawn in draw.
void AtlasSpriteManager::visit() {
  if (!visible_) return;
  glPushMatrix();
  // With an active grid the ancestors' transforms are applied inside the grid's capture before
  // this node's own transform; the push and pop enclose all of it.
  bool gridActive = grid_ && grid_->active();
  if (gridActive) {
    grid_->beforeDraw();
    transformAncestors();
  }
  transform();
  draw();
  if (gridActive) grid_->afterDraw(camera());
  glPopMatrix();
}

// ---------------------------------------------------------------- tile layers

void AtlasSpriteManager::addQuadFromSprite(AtlasSprite* sprite, uint32_t index) {
  // Puts a sprite's quad at a given slot without making it a child, then writes its corners at
  // once.
  TL_ASSERT(sprite != nullptr, "Argument must be non-nil");
  TL_ASSERT(dynamic_cast<AtlasSprite*>(sprite) != nullptr, "AtlasSpriteManager only supports AtlasSprites as children");
  if (sprite->manager_ != this) {
    if (sprite->manager_) sprite->manager_->forgetSprite(sprite);
    registerSprite(sprite);
  }
  sprite->textureAtlas_ = textureAtlas_.get();
  // Grows until the index fits and one more quad has room: capacity 10 and index 12 grows to 14.
  while (index >= textureAtlas_->capacity() || textureAtlas_->totalQuads() >= textureAtlas_->capacity())
    increaseAtlasCapacity();
  sprite->insertInAtlasAtIndex(index);
  sprite->updatePosition();
}

// Makes the sprite a child with z used as its atlas index, without inserting any quad; the quad
// comes from addQuadFromSprite.
AtlasSpriteManager* AtlasSpriteManager::addSpriteWithoutQuad(AtlasSprite* sprite, int z, int tag) {
  TL_ASSERT(sprite != nullptr, "Argument must be non-nil");
  TL_ASSERT(dynamic_cast<AtlasSprite*>(sprite) != nullptr, "AtlasSpriteManager only supports AtlasSprites as children");
  if (sprite->manager_ != this) {
    if (sprite->manager_) sprite->manager_->forgetSprite(sprite);
    registerSprite(sprite);
  }
  sprite->textureAtlas_ = textureAtlas_.get();
  sprite->setAtlasIndex(static_cast<uint32_t>(z));
  TesselNode::addChild(sprite, z, tag);
  return this;
}
