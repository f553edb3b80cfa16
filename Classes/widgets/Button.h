// Button: the push button of every screen, and the touch protocol all widgets share: the layer
// holding widgets turns one touch into a GL point and hands it to each widget in turn.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "foundation/WeakRef.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"

class AtlasSpriteManager;
class BitmapFontAtlas;
class TouchSet;

// A widget's call-back: an action without arguments of a target the widget does not own. The
// call is skipped while the target is unset, gone, or lacks the action.
class WidgetCallback {
 public:
  void set(Object* target, Selector action);
  // The action may destroy the widget that holds this call-back: nothing of it is read after.
  void call() const;

 private:
  WeakRef<Object> target_;
  Selector action_;
};

// The GL point (origin bottom-left) of any one touch of the set, as layers pass it to their
// widgets; a point far off the screen for an empty set.
Point widgetTouchPoint(const TouchSet& touches);

class Button : public AtlasSprite {
 public:
  static constexpr const char* kDefaultSound = "Sounds/button_sound.caf";

  static Button* node() = delete;
  // Autoreleased; not added to the manager: the owner adds it.
  static Button* buttonWithNormalRect(Rect normal, Rect andPressedRect, AtlasSpriteManager* spriteManager);
  bool initWithNormalRect(Rect normal, Rect andPressedRect, AtlasSpriteManager* spriteManager);
  ~Button() override;

  // The widget touch protocol; each answers whether the button used the point.
  bool onTouchDown(Point p);
  bool onTouchMove(Point p);
  // Calls back as the very last thing it does.
  bool onTouchUp(Point p);

  void setPressed(bool p);
  bool pressed() const { return pressed_; }
  void callBack();
  void setCallbackObject(Object* target, Selector andSelector);

  // The label goes to the node holding the button's sprite manager, above the button, and stays
  // where the button stood: place the button first.
  void setText(const std::string& text);
  void setTextScale(float s);
  void setTextScaleX(float s);
  void setTextScaleY(float s);
  void setTextColor(GLubyte r, GLubyte G, GLubyte B);
  BitmapFontAtlas* text() const { return bmfText_.get(); }

  void setVisible(bool visible) override;
  // "" makes the button silent; a path is preloaded.
  void setButtonSound(const std::string& path);
  const std::string& buttonSound() const { return currentSound_; }

  Rect normalRect() const { return btnRect_[0]; }
  Rect pressedRect() const { return btnRect_[1]; }

 private:
  // Strictly inside the normal picture's size times the button's own scale, about its position.
  bool hitTest(Point p) const;

  bool pressed_ = false;
  // The current touch went down on the button: its moves may press and release it.
  bool tracking_ = false;
  Rect btnRect_[2];
  Ref<BitmapFontAtlas> bmfText_;
  WidgetCallback callback_;
  std::string currentSound_;
};

// The hit test Button and CheckBox share: strictly inside a w x h area scaled about `position`.
bool widgetHitTest(Point p, Point position, Size size, float scaleX, float scaleY);
