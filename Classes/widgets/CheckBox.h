// CheckBox: an on/off widget, a box picture with a pressed look and a check-mark sprite of the
// same batch shown while checked. It follows the widget touch protocol of Button.h.
#pragma once

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"
#include "widgets/Button.h"

class AtlasSpriteManager;

class CheckBox : public AtlasSprite {
 public:
  static CheckBox* node() = delete;
  // Autoreleased; neither the box nor its check mark is added to the manager.
  static CheckBox* checkBoxWithNormalRect(Rect normal, Rect andPressedRect, Rect andCheckmarkRect,
                                          AtlasSpriteManager* spriteManager);
  bool initWithNormalRect(Rect normal, Rect andPressedRect, Rect andCheckmarkRect, AtlasSpriteManager* spriteManager);
  ~CheckBox() override;

  // Puts the check mark into the box's batch just above the box; add the box first.
  void addCheckmark();
  void setPosition(Point p) override;
  // No call-back.
  void setChecked(bool checked);
  bool checked() const { return checked_; }
  void setPressed(bool pressed);
  bool pressed() const { return pressed_; }
  void setCallbackObject(Object* target, Selector andSelector) { callback_.set(target, andSelector); }
  void callBack() { callback_.call(); }

  // The widget touch protocol; the box does not look at its own visibility.
  bool onTouchDown(Point p);
  bool onTouchMove(Point p);
  // Toggles, then calls back with the new value set.
  bool onTouchUp(Point p);

  AtlasSprite* checkSprite() const { return checkSprite_.get(); }

 private:
  bool hitTest(Point p) const;

  bool pressed_ = false;
  // The current touch went down on the box.
  bool tracking_ = false;
  bool checked_ = false;
  Ref<AtlasSprite> checkSprite_;
  Rect btnRect_[2];
  WidgetCallback callback_;
};
