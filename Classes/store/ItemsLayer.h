// ItemsLayer: the merchant's catalogue as pages of five items dragged sideways, each with its
// price beneath it. A lift-off on an item the player does not own opens the buy popup; buying
// charges the profile and marks the item owned.
#pragma once

#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"

#include "profile/PowerupItem.h"
#include "store/MerchantHost.h"
#include "store/PopupBuyLayer.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/LabelAtlas.h"

class ItemsLayer : public Layer {
 public:
  static constexpr int kItemsPerPage = 5;
  static constexpr float kItemScale = 0.75f;
  static constexpr float kSelectedScale = 0.6f;
  // Squared distance from an item's centre within which a touch picks it.
  static constexpr float kSelectRadiusSquared = 3200;
  // A finger must travel further than this before the page follows it.
  static constexpr int kDragThreshold = 7;
  static constexpr float kPageMoveDuration = 0.2f;
  // What the buy popup says in place of an egg's description while the pen has no room for it.
  static constexpr const char* kPenFullText = "Your pen is full: there is no room for another egg.";

  static ItemsLayer* node() { return TesselNode::node<ItemsLayer>(); }
  bool init() override;
  ~ItemsLayer() override;

  // The scene that holds the pages, set by it; the buy popup opens in that scene with the same host.
  void setHost(MerchantHost* host) { host_ = host; }
  MerchantHost* host() const { return host_; }

  void loadItems();
  bool selectItemUnderPoint(Point p);
  void unlockScrolling();
  void cancelSelectedItem();
  // Buys the chosen item when the player has the gnomes and the profile room for it; otherwise the
  // error sounds and the popup stays until Cancel, flashing the money or saying the pen is full.
  void buySelectedItem();

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  int numPages() const { return numPages_; }
  int currPage() const { return currPage_; }
  int scrollingVX() const { return scrollingVX_; }
  Point touchPt() const { return touchPt_; }
  bool pickedUp() const { return pickedUp_; }
  bool locked() const { return locked_; }
  PowerupItem* selectedItem() const { return selectedItem_; }
  PopupBuyLayer* popup() const { return popup_.get(); }
  const std::vector<Ref<PowerupItem>>& inventory() const { return inventory_; }
  const std::vector<Ref<LabelAtlas>>& itemPrices() const { return itemPrices_; }
  static Point slot(int k) { return kInvSlots[k]; }

 private:
  static constexpr Point kInvSlots[kItemsPerPage] = {{83, 423}, {224, 423}, {83, 334}, {224, 334}, {83, 240}};
  // Where the layer stands to show the current page.
  Point pagePosition() const { return Point{-320.0f * float(currPage_), 0}; }

  Ref<AtlasSpriteManager> inventoryMgr_;
  std::vector<Ref<PowerupItem>> inventory_;
  std::vector<Ref<LabelAtlas>> itemPrices_;
  int numPages_ = 0;
  PowerupItem* selectedItem_ = nullptr;
  int currPage_ = 0;
  int scrollingVX_ = 0;
  Point touchPt_;
  bool pickedUp_ = false;
  bool locked_ = false;
  Ref<PopupBuyLayer> popup_;
  MerchantHost* host_ = nullptr;
};
