// Background strips: the tiles on show, their recycling as the camera moves, and the swap of a
// tile's image.
#include "world/ScrollingLayer.h"

#include "profile/Profile.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/TextureAtlas.h"
#include "tessel2d/TextureMgr.h"

// ---------------------------------------------------------------- BGTileSprite

BGTileSprite* BGTileSprite::updateAtlasData(TextureAtlas* atlas) {
  textureAtlas_ = atlas;
  Texture2D* texture = atlas ? atlas->texture() : nullptr;
  opacityModifyRGB_ = texture && texture->hasPremultipliedAlpha();
  // The new atlas holds no quad yet: this sprite's is its only one.
  insertInAtlasAtIndex(0);
  setTextureRect(kTileRect);
  dirty_ = true;
  return this;
}

// ---------------------------------------------------------------- BGTile

BGTile* BGTile::tileWithFile(const std::string& file) {
  return construct<BGTile>([&](BGTile* t) { return t->initWithFile(file); });
}

bool BGTile::initWithFile(const std::string& file) {
  if (!AtlasSpriteManager::initWithFile(file, 1)) return false;
  BGTileSprite* sprite = AtlasSprite::spriteWithRect<BGTileSprite>(BGTileSprite::kTileRect, this);
  if (!sprite) return false;
  content_ = sprite;
  addChild(sprite);
  return true;
}

BGTile::~BGTile() {
  removeAllChildrenWithCleanup(true);
  content_ = nullptr;
}

BGTile* BGTile::replaceTextureWithFile(const std::string& file) {
  if (textureAtlas_ && textureAtlas_->texture()) TextureMgr::sharedTextureMgr()->removeTexture(textureAtlas_->texture());
  // A batch always has an atlas: an image that cannot be loaded leaves one without a texture.
  Ref<TextureAtlas> atlas(TextureAtlas::textureAtlasWithFile(file, 1));
  if (!atlas) atlas = TextureAtlas::textureAtlasWithTexture(nullptr, 1);
  textureAtlas_ = atlas;
  updateBlendFunc();
  if (content_) content_->updateAtlasData(atlas);
  return this;
}

// ---------------------------------------------------------------- ScrollingLayer

ScrollingLayer* ScrollingLayer::layerWithTileSize(int tileSize) {
  return construct<ScrollingLayer>([&](ScrollingLayer* l) { return l->initWithTileSize(tileSize); });
}

bool ScrollingLayer::initWithTileSize(int tileSize) {
  if (!ColorLayer::initWithColor(tlColor4B{0, 0, 0, 0}, 320, 200)) return false;
  tileSize_ = tileSize;
  scrollRate_ = 0;
  currTile_ = 0;
  numTiles_ = 0;
  Profile::profileManager()->setRoundGnomes(0);
  return true;
}

ScrollingLayer::~ScrollingLayer() {
  removeAllChildrenWithCleanup(true);
  for (Ref<BGTile>& t : tile_) t = nullptr;
  tileSequence_.clear();
}

void ScrollingLayer::addTileToSequence(const std::string& image) {
  tileSequence_.push_back(image);
  numTiles_ = int(tileSequence_.size());
}

Point ScrollingLayer::tileCentre(double k) const {
  return Point(float((k + 0.5) * tileSize_), float(480 - tileSize_ / 2));
}

void ScrollingLayer::loadInitialTiles() {
  // A strip shorter than three tiles shows what it has; the world reports it.
  for (int k = 0; k < kTilesShown && k < numTiles_; k++) {
    if (tile_[k]) removeChild(tile_[k], true);
    BGTile* t = BGTile::tileWithFile(FileUtils::fullPathFromRelativePath(tileSequence_[size_t(k)]));
    tile_[k] = t;
    if (!t) continue;
    t->setPosition(tileCentre(k));
    t->setScale(tileScale());
    addChild(t, 1);
  }
  currTile_ = 0;
}

void ScrollingLayer::update(float dx, float cameraPos) {
  // Written straight into the position, as the world's camera moves every frame.
  position_.x += dx * scrollRate_;
  if (currTile_ + kTilesShown >= numTiles_) return;
  // The tile in slot currTile mod 3 has passed the screen's left edge once the part of the
  // camera's travel this strip shows exceeds the tiles before it.
  if ((double(cameraPos) - 161.0) * (1.0 - double(scrollRate_)) > double(tileSize_) * double(currTile_ + 1)) {
    BGTile* t = tile_[currTile_ % kTilesShown].get();
    if (t) {
      t->replaceTextureWithFile(FileUtils::fullPathFromRelativePath(tileSequence_[size_t(currTile_ + kTilesShown)]));
      t->setPosition(tileCentre(currTile_ + kTilesShown));
      t->setScale(tileScale());
    }
    currTile_++;
  }
}

void ScrollingLayer::fadeOut() {
  for (const Ref<BGTile>& t : tile_)
    if (t && t->content()) t->content()->runAction(FadeTo::actionWithDuration(1.0f, 0));
}
