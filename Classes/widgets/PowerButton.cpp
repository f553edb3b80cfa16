// The power button and its lock, glow and infinity overlays.
#include "widgets/PowerButton.h"

#include "art/HUDArt.h"
#include "tessel2d/Action.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"

PowerButton* PowerButton::buttonWithPos(Point pos, Rect rect, AtlasSpriteManager* manager) {
  return construct<PowerButton>([&](PowerButton* b) { return b->initWithPos(pos, rect, manager); });
}

bool PowerButton::initWithPos(Point pos, Rect rect, AtlasSpriteManager* manager) {
  if (!AtlasSprite::initWithRect(rect, manager)) return false;
  // Placed before the overlays exist; each overlay is then given the same point.
  setPosition(pos);
  locked_ = false;
  infinite_ = false;

  lockImg_ = AtlasSprite::spriteWithRect(HUDArt::kPowerLock, manager);
  lockImg_->setPosition(pos);
  // The lock shows at three quarters size and stays hidden until toggleLock.
  lockImg_->setScale(0.75f);
  lockImg_->setVisible(false);

  glowImg_ = AtlasSprite::spriteWithRect(HUDArt::kPowerGlow, manager);
  glowImg_->setPosition(pos);
  // The glow starts fully clear. glowAction_ makes it opaque, plays the two glow frames four
  // times, then clears it again, and is kept for every highlight.
  glowImg_->setOpacity(0);
  AtlasAnimation* glow = AtlasAnimation::animationWithName("glow", 0.2f);
  glow->addFrameWithRect(HUDArt::kPowerGlow);
  glow->addFrameWithRect(HUDArt::kPowerGlow2);
  glowImg_->addAnimation(glow);
  glowAction_ = Sequence::actions({FadeTo::actionWithDuration(0, 255),
                                   Repeat::actionWithAction(Animate::actionWithAnimation(glow), 4),
                                   FadeTo::actionWithDuration(0, 0)});

  infImg_ = AtlasSprite::spriteWithRect(HUDArt::kPowerInfinite, manager);
  infImg_->setPosition(Point{pos.x + 20, pos.y + 2});
  infImg_->setVisible(false);
  return true;
}

PowerButton::~PowerButton() = default;

void PowerButton::highlight() {
  // Stopping first restarts a glow already running instead of stacking a second. While the glow
  // plays, it pulses to 1.2 and back over 0.8 s.
  glowImg_->stopAllActions();
  glowImg_->runAction(Spawn::actions(
      {glowAction_.get(),
       Sequence::actions({ScaleTo::actionWithDuration(0.4f, 1.2f), ScaleTo::actionWithDuration(0.4f, 1.0f)})}));
}

void PowerButton::setInfinite(bool infinite) {
  infinite_ = infinite;
  infImg_->setVisible(infinite);
}

void PowerButton::toggleLock() {
  locked_ = !locked_;
  lockImg_->setVisible(locked_);
}

void PowerButton::setVisible(bool visible) {
  // The infinity mark shows only while the button is both visible and infinite; the lock and the
  // glow are left as they are.
  AtlasSprite::setVisible(visible);
  // The mark may not exist yet while the sprite itself is being set up.
  if (infImg_) infImg_->setVisible(visible && infinite_);
}
