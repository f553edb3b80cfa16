// The message box: its three layouts, the host's touches while shown, the pop effect and the
// forwarding of touches to its buttons.
#include "widgets/MessageBox.h"

#include "art/HUDArt.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/IntervalAction.h"
#include "widgets/Button.h"
#include "widgets/TextBox.h"

namespace {
// Every box atlas carries the button art of the HUD sheet at its top-left corner, and a clear
// texel for the invisible hot button.
constexpr Rect kButtonRect = HUDArt::kButton;
constexpr Rect kButtonPressedRect = HUDArt::kButtonPressed;
constexpr Rect kHotTexel = HUDArt::kClearTexel;
// The panel art is 250 x 250 texels whatever rectangle the caller names.
constexpr float kPanelArtSize = 250;
constexpr int kPanelZ = 10;
constexpr int kButtonZ = 11;
}  // namespace

// Each factory passes construct an initializer lambda. The three differ only in the init they
// call, and all three inits end in initWithKind.
MessageBox* MessageBox::messageBoxWithOk(const std::string& message, Point withPosition, Size withSize,
                                         const std::string& withAtlasFile, Rect withRect) {
  return construct<MessageBox>(
      [&](MessageBox* b) { return b->initWithOk(message, withPosition, withSize, withAtlasFile, withRect); });
}

MessageBox* MessageBox::messageBoxWithOkCancel(const std::string& message, Point withPosition, Size withSize,
                                               const std::string& withAtlasFile, Rect withRect) {
  return construct<MessageBox>(
      [&](MessageBox* b) { return b->initWithOkCancel(message, withPosition, withSize, withAtlasFile, withRect); });
}

MessageBox* MessageBox::messageBoxWithHotRect(Rect hot, const std::string& text, Point withPosition, Size withSize,
                                              const std::string& withAtlasFile, Rect withRect) {
  return construct<MessageBox>([&](MessageBox* b) {
    return b->initWithHotRect(hot, text, withPosition, withSize, withAtlasFile, withRect);
  });
}

bool MessageBox::initWithOk(const std::string& message, Point withPosition, Size withSize,
                            const std::string& withAtlasFile, Rect withRect) {
  // Ok and OkCancel pass RectZero as the hot rectangle. initWithKind reads it only for HotRect.
  return initWithKind(Kind::Ok, RectZero, message, withPosition, withSize, withAtlasFile, withRect);
}

bool MessageBox::initWithOkCancel(const std::string& message, Point withPosition, Size withSize,
                                  const std::string& withAtlasFile, Rect withRect) {
  return initWithKind(Kind::OkCancel, RectZero, message, withPosition, withSize, withAtlasFile, withRect);
}

bool MessageBox::initWithHotRect(Rect hot, const std::string& text, Point withPosition, Size withSize,
                                 const std::string& withAtlasFile, Rect withRect) {
  return initWithKind(Kind::HotRect, hot, text, withPosition, withSize, withAtlasFile, withRect);
}

bool MessageBox::initWithKind(Kind kind, Rect hot, const std::string& message, Point position, Size size,
                              const std::string& atlasFile, Rect panel) {
  // Nearly clear: the layer is there to scale the box about its middle, not to be seen.
  if (!ColorLayer::initWithColor(tlColor4B{1, 1, 1, 1}, size.width, size.height)) return false;
  // Touches are on from the start, but each touch handler ignores them while the layer is hidden.
  isTouchEnabled_ = true;

  myAtlas_ = AtlasSpriteManager::spriteManagerWithFile(atlasFile);
  addChild(myAtlas_);

  // Panel scale is the box size over the fixed art size: a 200 x 150 box gives 0.8 x 0.6 on the
  // 250 x 250 art.
  const float panelScaleX = size.width / kPanelArtSize, panelScaleY = size.height / kPanelArtSize;
  background_ = AtlasSprite::spriteWithRect(panel, myAtlas_);
  background_->setPosition(position);
  background_->setScaleX(panelScaleX);
  background_->setScaleY(panelScaleY);
  // The buttons join this same batch at kButtonZ, one above the panel, so they are drawn over it.
  myAtlas_->addChild(background_, kPanelZ);

  // Buttons sit a quarter of the box's height below its centre: 62.5 units under it for a 250-high
  // box.
  const float buttonY = position.y - size.height / 4;
  auto makeButton = [&](Rect normal, Rect pressed, Point at, float scaleX, float scaleY) {
    Button* b = Button::buttonWithNormalRect(normal, pressed, myAtlas_);
    b->setPosition(at);
    b->setScaleX(scaleX);
    b->setScaleY(scaleY);
    myAtlas_->addChild(b, kButtonZ);
    return b;
  };
  // The label's scale follows the button's, shrunk by 0.8 and 0.82. A 250-square box, with buttons
  // at 0.8 x 0.82, gets labels at 0.64 x 0.67. It runs after makeButton has placed the button,
  // since setText puts the label where the button stands.
  auto labelButton = [](Button* b, const char* text) {
    b->setText(text);
    b->setTextScaleX(0.8f * b->scaleX());
    b->setTextScaleY(0.82f * b->scaleY());
  };
  float bh = 0;
  if (kind == Kind::HotRect) {
    // The hot button shows the clear texel both pressed and unpressed. It is scaled by the hot
    // rectangle's width and height, so its hit test, which uses picture size times scale about
    // hot.origin, grows with that rectangle.
    btnOK_ = makeButton(kHotTexel, kHotTexel, hot.origin, hot.size.width, hot.size.height);
    bh = hot.size.height;
  } else {
    // Panel-scaled buttons are 0.8 x 0.82 of the panel's scale. OkCancel moves OK left and Cancel
    // right by a fifth of the width, 50 units each for a 250-wide box; a lone OK stays centred.
    const float sx = 0.8f * panelScaleX, sy = 0.82f * panelScaleY;
    const float okX = kind == Kind::OkCancel ? position.x - size.width / 5 : position.x;
    btnOK_ = makeButton(kButtonRect, kButtonPressedRect, Point{okX, buttonY}, sx, sy);
    labelButton(btnOK_.get(), "OK");
    if (kind == Kind::OkCancel) {
      btnCancel_ = makeButton(kButtonRect, kButtonPressedRect, Point{position.x + size.width / 5, buttonY}, sx, sy);
      labelButton(btnCancel_.get(), "Cancel");
    }
    // bh is the height the buttons take: the button art's height times its vertical scale, or else
    // the hot rectangle's height.
    bh = kButtonRect.size.height * sy;
  }

  // The text fills the box above the buttons: its centre moves up by half of bh and its height
  // loses bh. It spans 0.9 of the width, and the third argument is the width over 11, truncated
  // (22 for 250).
  text_ = TextBox::textBoxWithPosition(Point{position.x, position.y + bh / 2},
                                       Size{0.9f * size.width, size.height - bh}, int(size.width / 11));
  addChild(text_.get(), 2);
  text_->setText(message);
  text_->setVAlign(TextBox::kVAlignCentre);
  return true;
}

// Detaches and cleans up every child, the batch holding the panel and buttons and the text box, as
// the box goes.
MessageBox::~MessageBox() { removeAllChildrenWithCleanup(true); }

void MessageBox::setOkSelector(Selector action) { btnOK_->setCallbackObject(parent_, action); }

void MessageBox::setCancelSelector(Selector action) {
  // Only OkCancel boxes have a Cancel button; btnOK_ exists for every kind.
  if (btnCancel_) btnCancel_->setCallbackObject(parent_, action);
}

void MessageBox::setText(const std::string& text) { text_->setText(text); }

void MessageBox::setVisible(bool visible) {
  if (visible) {
    // The host's touches are switched before the layer's own visibility changes.
    onShow();
  } else {
    onHide();
  }
  ColorLayer::setVisible(visible);
}

void MessageBox::onShow() {
  if (host_) host_->setHostTouchEnabled(false);
}

void MessageBox::onHide() {
  if (host_) host_->setHostTouchEnabled(true);
}

void MessageBox::displayWithScaleEffect() {
  setVisible(true);
  // The scale and the hop run side by side, each for 0.4 s. The hop's two moves cancel out, so the
  // box ends where it began, at scale 1.
  runAction(Sequence::actions({ScaleTo::actionWithDuration(0.2f, 1.2f), ScaleTo::actionWithDuration(0.2f, 1.0f)}));
  runAction(Sequence::actions(
      {MoveBy::actionWithDuration(0.2f, Point{-8, -12}), MoveBy::actionWithDuration(0.2f, Point{8, 12})}));
}

bool MessageBox::tlTouchesBegan(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  // One point is taken from the touch set, and every button gets that same point.
  const Point p = widgetTouchPoint(touches);
  bool used = btnOK_->onTouchDown(p);
  // Cancel's onTouchDown runs even when OK used the point, since it is called before the ||. This
  // lets each button reset its own tracking on every new touch.
  if (btnCancel_) used = btnCancel_->onTouchDown(p) || used;
  return used;
}

bool MessageBox::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  bool used = btnOK_->onTouchMove(p);
  if (btnCancel_) used = btnCancel_->onTouchMove(p) || used;
  return used;
}

bool MessageBox::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  // Cancel is asked only when OK did not act.
  if (btnOK_->onTouchUp(p)) return true;
  return btnCancel_ && btnCancel_->onTouchUp(p);
}
