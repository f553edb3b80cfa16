// The level icon: its number label, its lock and its unlock pop.
#include "frontend/LevelNode.h"

#include "foundation/Format.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"

LevelNode::LevelNode() = default;

LevelNode* LevelNode::levelNodeWithRect(Rect rect, AtlasSpriteManager* spriteManager, const std::string& andLevelFile,
                                        Point atPosition, int withID) {
  return construct<LevelNode>(
      [&](LevelNode* n) { return n->initWithRect(rect, spriteManager, andLevelFile, atPosition, withID); });
}

bool LevelNode::initWithRect(Rect rect, AtlasSpriteManager* spriteManager, const std::string& andLevelFile,
                             Point atPosition, int withID) {
  // The base sprite is set up from the rectangle and manager first. If that fails, no field is
  // set.
  if (!AtlasSprite::initWithRect(rect, spriteManager)) return false;
  lvlfile_ = andLevelFile;
  setPosition(atPosition);
  locked_ = false;
  setScale(kIconScale);
  // The rectangle is kept so that loadSavedTexture can restore this picture later.
  savedRect_ = rect;
  colorIdx_ = 0;
  // The label shows the ID in decimal, drawn from HUD/numbers.png in 20 x 26 cells mapped from
  // '.'.
  lblLvlNumber_ = LabelAtlas::labelAtlasWithString(Format("%d", withID), "HUD/numbers.png", 20, 26, '.');
  if (lblLvlNumber_) {
    lblLvlNumber_->setPosition(atPosition);
    lblLvlNumber_->setScale(0.7f);
    lblLvlNumber_->setAnchorPoint(Point{0.5f, 0.33f});
  }
  return true;
}

// Stopping actions keeps a pending unlock sequence from calling back into a destroyed icon.
LevelNode::~LevelNode() { stopAllActions(); }

void LevelNode::setLocked(bool locked) {
  locked_ = locked;
  // The label is hidden and shown along with the icon.
  setVisible(!locked);
  if (lblLvlNumber_) lblLvlNumber_->setVisible(!locked);
}

void LevelNode::animatedUnlockWithCallback(Object* target, Selector func) {
  setLocked(false);
  // The icon scales by 1.25, takes its saved picture back, then scales by 0.8. Since 1.25 x 0.8 =
  // 1, it ends at kIconScale (0.5) before the target's action runs. The label is not scaled.
  runAction(Sequence::actions({ScaleBy::actionWithDuration(0.3f, 1.25f),
                               CallFunc::actionWithTarget(this, SEL(LevelNode::loadSavedTexture)),
                               ScaleBy::actionWithDuration(0.3f, 0.8f), CallFunc::actionWithTarget(target, func)}));
}

// This restores the rectangle given at init, whatever picture the icon showed meanwhile.
void LevelNode::loadSavedTexture() { setTextureRect(savedRect_); }
