// MerchantLayer: the merchant's overlay over the item pages: his head with blinking eyes, the
// borders the pages slide under, the player's golden gnomes, the swipe hint shown to a player
// who has not touched the screen, and the return button.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"

#include "widgets/Button.h"

class AtlasSprite;
class AtlasSpriteManager;
class LabelAtlas;

class MerchantLayer : public Layer {
 public:
  static constexpr float kTickInterval = 0.2f;
  static constexpr float kSwipeDelay = 2.0f;

  static MerchantLayer* node() { return TesselNode::node<MerchantLayer>(); }
  bool init() override;
  ~MerchantLayer() override;

  void tick(float dt);
  void displaySwipeMsg();
  void updateCurrency();
  void flashMoney();
  void returnButtonPressed();

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  AtlasSprite* merchantHead() const { return merchantHead_; }
  AtlasSprite* merchantEyelidL() const { return merchantEyelidL_; }
  AtlasSprite* merchantEyelidR() const { return merchantEyelidR_; }
  AtlasSprite* swipe() const { return swipe_; }
  LabelAtlas* lblMoney() const { return lblMoney_; }
  Button* returnBtn() const { return returnBtn_.get(); }
  bool swipeDisplayed() const { return swipeDisplayed_; }
  float swipeTimer() const { return swipeTimer_; }

 private:
  // Whether the buy popup is open: the overlay then stays out of the way.
  bool popupOpen() const;
  // Closed for 0.1 s after every `open` seconds, for ever.
  static void blink(AtlasSprite* eyelid, float open);

  AtlasSpriteManager* backgroundMgr_ = nullptr;
  AtlasSprite* merchantHead_ = nullptr;
  AtlasSprite* merchantEyelidL_ = nullptr;
  AtlasSprite* merchantEyelidR_ = nullptr;
  AtlasSprite* borderLeft_ = nullptr;
  AtlasSprite* borderRight_ = nullptr;
  AtlasSprite* swipe_ = nullptr;
  LabelAtlas* lblMoney_ = nullptr;
  Ref<Button> returnBtn_;
  bool swipeDisplayed_ = false;
  float swipeTimer_ = kSwipeDelay;
};
