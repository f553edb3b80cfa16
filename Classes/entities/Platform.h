// Platform: a ledge, a horizontal surface from left to right at height y that the hero and the
// enemies stand on. Ledges spawned at run time are also sprites of the ledge atlas.
#pragma once

#include "tessel2d/AtlasSprite.h"

class AtlasSpriteManager;

class Platform : public AtlasSprite {
 public:
  static Platform* node() = delete;
  // An invisible ledge (the level's ledges and the world's end ledge).
  static Platform* platformWithHeight(float y, float left, float right);
  // A ledge shown as a sprite of the manager's texture; the caller places, scales and adds it.
  static Platform* platformWithAtlas(float y, float left, float right, AtlasSpriteManager* manager, Rect rect);

  bool initWithHeight(float y, float andLeft, float andRight);
  // The first keyword takes the height.
  bool initWithAtlas(float y, float andLeft, float andRight, AtlasSpriteManager* withAtlas, Rect andRect);

  float y() const { return y_; }
  float left() const { return left_; }
  float right() const { return right_; }
  // The node stands strictly inside the span and strictly above the top.
  bool isBeneath(const TesselNode* node) const;

 private:
  float left_ = 0;
  float right_ = 0;
  float y_ = 0;
};
