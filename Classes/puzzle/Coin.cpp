// The coin: its frames by value, its endless spin and its removal flag.
#include "puzzle/Coin.h"

#include "art/CoinsArt.h"
#include "tessel2d/IntervalAction.h"

Coin* Coin::coinWithType(int type, Point andPosition, AtlasSpriteManager* spriteManager) {
  return construct<Coin>([&](Coin* c) { return c->initWithType(type, andPosition, spriteManager); });
}

bool Coin::initWithType(int type, Point andPosition, AtlasSpriteManager* spriteManager) {
  // No picture of its own: the spin's first frame gives it one.
  if (!AtlasSprite::initWithRect(Rect{0, 0, 0, 0}, spriteManager)) return false;
  setPosition(andPosition);
  value_ = type;
  flagged_ = false;

  int block = -1;
  for (int i = 0; i < 4; ++i) {
    if (CoinsArt::kValues[i] == type) block = i;
  }
  if (block < 0) {
    // A value the sheet has no coin for looks like the smallest and is worth a single unit.
    block = 0;
    value_ = 1;
  }
  idleAnim_ = AtlasAnimation::animationWithName("idle", kFrameDelay);
  for (int f = 0; f < CoinsArt::kFrames; ++f) idleAnim_->addFrameWithRect(CoinsArt::coinFrame(block, f));
  addAnimation(idleAnim_.get());

  idleAction_ = RepeatForever::actionWithAction(Animate::actionWithAnimation(idleAnim_.get(), true));
  runAction(idleAction_.get());
  return true;
}

// The action manager holds a coin for as long as an action runs on it, so by now none does.
Coin::~Coin() = default;
