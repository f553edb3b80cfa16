// The push button: pressed look, press sound, text label, and the release call-back; the shared
// call-back and touch-point helpers of the widget touch protocol.
#include "widgets/Button.h"

#include "audio/SoundPlayer.h"
#include "foundation/Assert.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "ui/Touch.h"

namespace {
constexpr const char* kFont = "Fonts/markerfelt.fnt";
}

// ---------------------------------------------------------------- call-backs and touch points

void WidgetCallback::set(Object* target, Selector action) {
  target_ = WeakRef<Object>(target);
  action_ = action;
}

void WidgetCallback::call() const {
  Object* target = target_.get();
  if (!target || !action_.isImplementedBy(target)) return;
  // Copies: the action may destroy the widget, and with it this call-back.
  Ref<Object> keep(target);
  Selector action = action_;
  action.invoke(target);
}

Point widgetTouchPoint(const TouchSet& touches) {
  Touch* touch = touches.anyObject();
  if (!touch) return Point{-100000, -100000};
  return Director::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
}

bool widgetHitTest(Point p, Point position, Size size, float scaleX, float scaleY) {
  return p.x < position.x + size.width * scaleX / 2 && p.x > position.x - size.width * scaleX / 2 &&
         p.y < position.y + size.height * scaleY / 2 && p.y > position.y - size.height * scaleY / 2;
}

// ---------------------------------------------------------------- Button

Button* Button::buttonWithNormalRect(Rect normal, Rect andPressedRect, AtlasSpriteManager* spriteManager) {
  return construct<Button>([&](Button* b) { return b->initWithNormalRect(normal, andPressedRect, spriteManager); });
}

bool Button::initWithNormalRect(Rect normal, Rect andPressedRect, AtlasSpriteManager* spriteManager) {
  if (!AtlasSprite::initWithRect(normal, spriteManager)) return false;
  btnRect_[0] = normal;
  btnRect_[1] = andPressedRect;
  pressed_ = false;
  setAnchorPoint(Point{0.5f, 0.5f});
  setButtonSound(kDefaultSound);
  return true;
}

Button::~Button() {
  if (bmfText_ && parent_ && parent_->parent()) parent_->parent()->removeChild(bmfText_.get(), true);
}

bool Button::hitTest(Point p) const { return widgetHitTest(p, position_, btnRect_[0].size, scaleX_, scaleY_); }

bool Button::onTouchDown(Point p) {
  if (!visible_) return false;
  tracking_ = hitTest(p);
  setPressed(tracking_);
  if (pressed_ && !currentSound_.empty()) SoundPlayer::sharedPlayer()->playEffect(currentSound_);
  return pressed_;
}

bool Button::onTouchMove(Point p) {
  // Only the touch that went down on the button drives it: sliding off releases the look,
  // sliding back presses it again; a touch that began elsewhere never presses it.
  if (!visible_ || !tracking_) return false;
  setPressed(hitTest(p));
  return true;
}

bool Button::onTouchUp(Point) {
  // The last down or move decided; the release point is not tested again.
  if (!visible_) return false;
  tracking_ = false;
  if (!pressed_) return false;
  setPressed(false);
  callBack();
  return true;
}

void Button::setPressed(bool p) {
  if (p == pressed_) return;
  pressed_ = p;
  setTextureRect(btnRect_[p ? 1 : 0]);
  // The pressed label sits a fifth of its height lower, with the picture.
  if (bmfText_) bmfText_->setAnchorPoint(p ? Point{0.5f, 0.7f} : Point{0.5f, 0.5f});
}

void Button::callBack() { callback_.call(); }

void Button::setCallbackObject(Object* target, Selector andSelector) { callback_.set(target, andSelector); }

void Button::setText(const std::string& text) {
  TL_ASSERT(parent_ && parent_->parent(), "Button text error - button must be added to parent before setText call");
  TesselNode* holder = parent_->parent();
  if (bmfText_) {
    holder->removeChild(bmfText_.get(), true);
    bmfText_ = nullptr;
  }
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString(text, kFont);
  if (!label) return;
  bmfText_ = label;
  label->setPosition(position_);
  label->setAnchorPoint(Point{0.5f, 0.5f});
  holder->addChild(label, zOrder_ + 2);
}

void Button::setTextScale(float s) {
  if (bmfText_) bmfText_->setScale(s);
}

void Button::setTextScaleX(float s) {
  if (bmfText_) bmfText_->setScaleX(s);
}

void Button::setTextScaleY(float s) {
  if (bmfText_) bmfText_->setScaleY(s);
}

void Button::setTextColor(GLubyte r, GLubyte G, GLubyte B) {
  if (bmfText_) bmfText_->setColor(tlColor3B{r, G, B});
}

void Button::setVisible(bool visible) {
  if (bmfText_) bmfText_->setVisible(visible);
  AtlasSprite::setVisible(visible);
}

void Button::setButtonSound(const std::string& path) {
  currentSound_ = path;
  if (!path.empty()) SoundPlayer::sharedPlayer()->preloadEffect(path);
}
