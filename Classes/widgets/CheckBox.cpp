// The check box: toggled by a press released on it, its mark following its value.
#include "widgets/CheckBox.h"

#include "tessel2d/AtlasSpriteManager.h"

CheckBox* CheckBox::checkBoxWithNormalRect(Rect normal, Rect andPressedRect, Rect andCheckmarkRect,
                                           AtlasSpriteManager* spriteManager) {
  return construct<CheckBox>([&](CheckBox* c) {
    return c->initWithNormalRect(normal, andPressedRect, andCheckmarkRect, spriteManager);
  });
}

bool CheckBox::initWithNormalRect(Rect normal, Rect andPressedRect, Rect andCheckmarkRect,
                                  AtlasSpriteManager* spriteManager) {
  if (!AtlasSprite::initWithRect(normal, spriteManager)) return false;
  btnRect_[0] = normal;
  btnRect_[1] = andPressedRect;
  pressed_ = false;
  checked_ = false;
  checkSprite_ = AtlasSprite::spriteWithRect(andCheckmarkRect, spriteManager);
  checkSprite_->setPosition(position_);
  checkSprite_->setVisible(false);
  return true;
}

CheckBox::~CheckBox() {
  if (checkSprite_ && checkSprite_->parent()) checkSprite_->parent()->removeChild(checkSprite_.get(), true);
}

void CheckBox::addCheckmark() {
  if (parent_) parent_->addChild(checkSprite_.get(), zOrder_ + 1);
}

void CheckBox::setPosition(Point p) {
  // The mark does not exist yet while the sprite itself is being set up.
  if (checkSprite_) checkSprite_->setPosition(p);
  AtlasSprite::setPosition(p);
}

void CheckBox::setChecked(bool checked) {
  checked_ = checked;
  checkSprite_->setVisible(checked);
}

void CheckBox::setPressed(bool pressed) {
  pressed_ = pressed;
  setTextureRect(btnRect_[pressed ? 1 : 0]);
}

bool CheckBox::hitTest(Point p) const { return widgetHitTest(p, position_, btnRect_[0].size, scaleX_, scaleY_); }

bool CheckBox::onTouchDown(Point p) {
  tracking_ = hitTest(p);
  setPressed(tracking_);
  return pressed_;
}

bool CheckBox::onTouchMove(Point p) {
  // As a button: the touch that went down on the box may leave it and come back.
  if (!tracking_) return false;
  setPressed(hitTest(p));
  return true;
}

bool CheckBox::onTouchUp(Point) {
  tracking_ = false;
  if (!pressed_) return false;
  setPressed(false);
  setChecked(!checked_);
  callBack();
  return true;
}
