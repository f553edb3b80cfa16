// The buy popup: its picture, the item's icon, name and text, and its two buttons, which answer
// through the merchant scene.
#include "store/PopupBuyLayer.h"

#include "art/MerchantBuyArt.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "widgets/Button.h"
#include "widgets/TextBox.h"

// The popup is built only through initWithItem, which refuses a null item before anything else is
// made.
PopupBuyLayer* PopupBuyLayer::layerWithItem(PowerupItem* item) {
  return construct<PopupBuyLayer>([&](PopupBuyLayer* l) { return l->initWithItem(item); });
}

bool PopupBuyLayer::initWithItem(PowerupItem* item) {
  if (!item || !Layer::init()) return false;
  isTouchEnabled_ = true;
  displayItem_ = item;

  // Both buttons are made from the background's sprite manager and added to it, so the picture and
  // the buttons come from the single sheet kPopupFile and draw in one batch.
  backgroundMgr_ = AtlasSpriteManager::spriteManagerWithFile(kPopupFile);
  background_ = AtlasSprite::spriteWithRect(MerchantBuyArt::kPopup, backgroundMgr_);
  background_->setPosition(Point{170, 310});
  backgroundMgr_->addChild(background_);
  btnBuy_ = Button::buttonWithNormalRect(MerchantBuyArt::kBuy, MerchantBuyArt::kBuyPressed, backgroundMgr_);
  btnBuy_->setPosition(Point{95, 225});
  btnBuy_->setCallbackObject(this, SEL(PopupBuyLayer::buyButtonPressed));
  backgroundMgr_->addChild(btnBuy_.get());
  btnCancel_ = Button::buttonWithNormalRect(MerchantBuyArt::kCancel, MerchantBuyArt::kCancelPressed, backgroundMgr_);
  btnCancel_->setPosition(Point{223, 225});
  btnCancel_->setCallbackObject(this, SEL(PopupBuyLayer::cancelButtonPressed));
  backgroundMgr_->addChild(btnCancel_.get());
  addChild(backgroundMgr_);

  // The icon uses the item manager's atlas, not the popup's sheet, so it needs a manager of its
  // own. It is cut by the item's saved rect and tilted 15 degrees to the left.
  iconMgr_ = AtlasSpriteManager::spriteManagerWithFile(ItemManager::itemManager()->atlasFile());
  icon_ = AtlasSprite::spriteWithRect(item->savedRect(), iconMgr_);
  icon_->setPosition(Point{78, 384});
  icon_->setRotation(-15);
  iconMgr_->addChild(icon_);
  addChild(iconMgr_);

  // If the font string cannot be built, the popup has no title and bmfTitle() stays null.
  bmfTitle_ = BitmapFontAtlas::bitmapFontAtlasWithString(item->name(), TextBox::kFont);
  if (bmfTitle_) {
    bmfTitle_->setPosition(Point{225, 404});
    bmfTitle_->setScale(0.6f);
    bmfTitle_->setRotation(14);
    bmfTitle_->setColor(tlColor3B{0, 0, 0});
    addChild(bmfTitle_);
  }

  // The description set here is the text that setMessage later replaces.
  text_ = TextBox::textBoxWithPosition(Point{160, 290}, Size{200, 40}, 29);
  text_->setText(item->description());
  text_->setHAlign(TextBox::kHAlignCentre);
  text_->setVAlign(TextBox::kVAlignCentre);
  addChild(text_.get());
  return true;
}

// Children are removed first. The Ref members are cleared only after that, so each button and the
// text box is still held while its parent lets go of it.
PopupBuyLayer::~PopupBuyLayer() {
  removeAllChildrenWithCleanup(true);
  displayItem_ = nullptr;
  btnBuy_ = nullptr;
  btnCancel_ = nullptr;
  text_ = nullptr;
}

void PopupBuyLayer::setMessage(const std::string& text) { text_->setText(text); }

// With no host, a press does nothing. The merchant scene clears this pointer in its destructor.
void PopupBuyLayer::buyButtonPressed() {
  if (host_) host_->buySelectedItem();
}

void PopupBuyLayer::cancelButtonPressed() {
  if (host_) host_->cancelSelectedItem();
}

bool PopupBuyLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // The result of Buy is kept in a variable so that Cancel is still offered the touch. Writing `a
  // || b` would skip Cancel whenever Buy took the touch.
  bool used = btnBuy_->onTouchDown(p);
  return btnCancel_->onTouchDown(p) || used;
}

bool PopupBuyLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // Both buttons see every move, for the same reason as in tlTouchesBegan.
  bool used = btnBuy_->onTouchMove(p);
  return btnCancel_->onTouchMove(p) || used;
}

bool PopupBuyLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // Either button may close this popup; the dispatcher keeps it alive until the call returns.
  bool used = btnBuy_->onTouchUp(p);
  return btnCancel_->onTouchUp(p) || used;
}
