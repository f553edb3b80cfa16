// MerchantScene: the shop where golden gnomes buy the catalogue's items. Pushed over the world map
// (or the ranch) and popped by its return button; the go-between of its three layers: the paged
// items, the overlay with the merchant and the money, and the buy popup while one is open.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Scene.h"

#include "store/ItemsLayer.h"
#include "store/MerchantHost.h"
#include "store/MerchantLayer.h"

class AtlasSprite;
class AtlasSpriteManager;

class MerchantScene : public Scene, public MerchantHost {
 public:
  static constexpr const char* kBackgroundFile = "Merchant/merchant_BG.png";
  static constexpr const char* kMusic = "Sounds/Backgrounds/Vondrel_Merchant.caf";
  static constexpr const char* kPageSwipeSound = "Sounds/Merchant/pageswipe.caf";
  static constexpr const char* kErrorSound = "Sounds/Merchant/error.caf";
  static constexpr const char* kPurchaseSound = "Sounds/Merchant/purchase.caf";
  // The open buy popup is the scene's child with this tag.
  static constexpr int kPopupTag = 7735;

  static MerchantScene* scene() { return node(); }
  static MerchantScene* node() { return TesselNode::node<MerchantScene>(); }
  bool init() override;
  ~MerchantScene() override;

  void onEnter() override;
  void onExit() override;

  void flashMoney() override;
  void cancelSelectedItem() override;
  void buySelectedItem() override;

  ItemsLayer* items() const { return items_.get(); }
  MerchantLayer* overlay() const { return overlay_.get(); }

 private:
  AtlasSpriteManager* backgroundMgr_ = nullptr;
  AtlasSprite* background_ = nullptr;
  Ref<ItemsLayer> items_;
  Ref<MerchantLayer> overlay_;
};
