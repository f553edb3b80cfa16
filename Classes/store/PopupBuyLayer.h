// PopupBuyLayer: the merchant's buy confirmation for one item: its picture, name and description
// with Buy and Cancel, over the item pages until the purchase is made or cancelled.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"

#include "profile/PowerupItem.h"
#include "store/MerchantHost.h"
#include "widgets/Button.h"
#include "widgets/TextBox.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;

class PopupBuyLayer : public Layer {
 public:
  static constexpr const char* kPopupFile = "Merchant/merchant_buy.png";

  static PopupBuyLayer* node() = delete;
  static PopupBuyLayer* layerWithItem(PowerupItem* item);
  bool initWithItem(PowerupItem* item);
  ~PopupBuyLayer() override;

  // The scene that answers Buy and Cancel, set by whoever opens the popup.
  void setHost(MerchantHost* host) { host_ = host; }
  MerchantHost* host() const { return host_; }

  // Shows `text` in place of the item's description: why it cannot be bought.
  void setMessage(const std::string& text);

  void buyButtonPressed();
  void cancelButtonPressed();

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  PowerupItem* displayItem() const { return displayItem_.get(); }
  Button* btnBuy() const { return btnBuy_.get(); }
  Button* btnCancel() const { return btnCancel_.get(); }
  BitmapFontAtlas* bmfTitle() const { return bmfTitle_; }
  TextBox* text() const { return text_.get(); }
  AtlasSprite* icon() const { return icon_; }

 private:
  AtlasSpriteManager* backgroundMgr_ = nullptr;
  AtlasSprite* background_ = nullptr;
  Ref<Button> btnBuy_;
  Ref<Button> btnCancel_;
  Ref<PowerupItem> displayItem_;
  BitmapFontAtlas* bmfTitle_ = nullptr;
  Ref<TextBox> text_;
  AtlasSpriteManager* iconMgr_ = nullptr;
  AtlasSprite* icon_ = nullptr;
  MerchantHost* host_ = nullptr;
};
