// ScrollingLayer: one background strip of the story world, a sequence of 256 x 256 tile images
// of which three are on show at a time and recycled as the camera passes them. BGTile is the
// one-sprite batch of one tile on show; BGTileSprite its sprite, which can be moved to a new image.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Layer.h"

class TextureAtlas;

class BGTileSprite : public AtlasSprite {
 public:
  static BGTileSprite* node() = delete;
  // The part of a tile image shown: its outer one-pixel border is left out.
  static constexpr Rect kTileRect{1, 1, 254, 254};

  // Draws from the atlas from now on, showing the tile rectangle of its image.
  BGTileSprite* updateAtlasData(TextureAtlas* atlas);
};

class BGTile : public AtlasSpriteManager {
 public:
  static BGTile* node() = delete;
  // A batch of capacity 1 on the image holding one sprite of the tile rectangle. An image that
  // cannot be loaded gives a tile that draws nothing.
  static BGTile* tileWithFile(const std::string& file);
  bool initWithFile(const std::string& file);
  ~BGTile() override;

  // Shows another image: the old one leaves the texture cache at once, so a strip keeps only the
  // three textures on show alive.
  BGTile* replaceTextureWithFile(const std::string& file);

  BGTileSprite* content() const { return content_.get(); }
  void setContent(BGTileSprite* content) { content_ = content; }

 private:
  using AtlasSpriteManager::initWithFile;
  Ref<BGTileSprite> content_;
};

class ScrollingLayer : public ColorLayer {
 public:
  // Tiles on show at once.
  static constexpr int kTilesShown = 3;

  static ScrollingLayer* node() = delete;
  // An empty strip that follows the world (rate 0). Making a strip starts a level's count of
  // gnomes collected afresh.
  static ScrollingLayer* layerWithTileSize(int tileSize);
  bool initWithTileSize(int tileSize);
  ~ScrollingLayer() override;

  void addTileToSequence(const std::string& image);
  // Shows the first three tiles of the sequence (fewer when it is shorter).
  void loadInitialTiles();
  // Follows the camera by the scroll rate and recycles the tile that has left the screen on the
  // left, at most one per call, while tiles beyond the three on show remain.
  void update(float dx, float cameraPos);
  float getLayerLength() const { return float(tileSize_) * float(numTiles_); }
  // The tiles on show fade out over a second (game over).
  void fadeOut();

  float scrollRate() const { return scrollRate_; }
  void setScrollRate(float rate) { scrollRate_ = rate; }
  int numTiles() const { return numTiles_; }
  int currTile() const { return currTile_; }
  int tileSize() const { return tileSize_; }
  const std::vector<std::string>& tileSequence() const { return tileSequence_; }
  // The tile in a slot 0..2, or nothing before it is loaded.
  BGTile* tile(int slot) const { return slot >= 0 && slot < kTilesShown ? tile_[slot].get() : nullptr; }

 private:
  // Where the strip's k-th tile stands: its centre, the tiles filling the band from y 280 to 480.
  Point tileCentre(double k) const;
  float tileScale() const { return float(tileSize_) / 254.0f; }

  float scrollRate_ = 0;
  Ref<BGTile> tile_[kTilesShown];
  std::vector<std::string> tileSequence_;
  int tileSize_ = 0;
  int currTile_ = 0;
  int numTiles_ = 0;
};
