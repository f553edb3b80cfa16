// The merchant's item pages: layout and prices, picking an item, dragging and snapping pages,
// and buying or cancelling through the popup.
#include "store/ItemsLayer.h"

#include "common/Events.h"
#include "audio/SoundPlayer.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "profile/Profile.h"
#include "store/MerchantScene.h"
#include "store/PopupBuyLayer.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"

namespace {
constexpr const char* kPriceFont = "HUD/numbers.png";
constexpr const char* kMerchantAchievement = "86973";
}  // namespace

bool ItemsLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  ItemManager* catalogue = ItemManager::itemManager();
  inventoryMgr_ = catalogue->inventoryMgr();
  inventory_ = catalogue->inventory();
  itemPrices_.clear();
  currPage_ = 0;
  scrollingVX_ = 0;
  selectedItem_ = nullptr;
  locked_ = false;
  pickedUp_ = false;
  numPages_ = 0;
  popup_ = nullptr;
  loadItems();
  return true;
}

ItemsLayer::~ItemsLayer() {
  // The catalogue's batch outlives this layer: the next merchant takes it in again.
  if (inventoryMgr_ && inventoryMgr_->parent() == this) removeChild(inventoryMgr_.get(), true);
  removeAllChildrenWithCleanup(true);
  popup_ = nullptr;
  inventoryMgr_ = nullptr;
  inventory_.clear();
  itemPrices_.clear();
}

void ItemsLayer::loadItems() {
  const int count = int(inventory_.size());
  numPages_ = count / kItemsPerPage + (count % kItemsPerPage != 0 ? 1 : 0);
  for (int i = 0; i < count; ++i) {
    PowerupItem* item = inventory_[size_t(i)].get();
    const Point at = kInvSlots[i % kItemsPerPage];
    item->setPosition(Point{at.x + 320.0f * float(i / kItemsPerPage), at.y + 15});
    item->setScale(kItemScale);
    LabelAtlas* price = LabelAtlas::labelAtlasWithString(Format("%d", item->cost()), kPriceFont, 20, 26, '.');
    if (!price) continue;
    price->setPosition(Point{item->position().x - 30, item->position().y - 45});
    price->setScale(0.75f);
    addChild(price, 3);
    itemPrices_.emplace_back(price);
  }
  if (inventoryMgr_) {
    // A merchant that left without tidying up would still hold it.
    if (inventoryMgr_->parent()) inventoryMgr_->parent()->removeChild(inventoryMgr_.get(), true);
    addChild(inventoryMgr_.get(), 1);
  }
}

bool ItemsLayer::selectItemUnderPoint(Point p) {
  for (int k = 0; k < kItemsPerPage; ++k) {
    const int index = kItemsPerPage * currPage_ + k;
    if (index >= int(inventory_.size())) continue;
    PowerupItem* item = inventory_[size_t(index)].get();
    const float dx = item->position().x - 320.0f * float(currPage_) - p.x;
    const float dy = item->position().y - p.y;
    if (dx * dx + dy * dy >= kSelectRadiusSquared) continue;
    // An owned item is hit but cannot be chosen.
    if (!item->purchased()) {
      selectedItem_ = item;
      item->setScale(kSelectedScale);
    }
    return true;
  }
  return false;
}

void ItemsLayer::unlockScrolling() { scrollingVX_ = 0; }

// ---------------------------------------------------------------- touches

bool ItemsLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  // A page still moving takes no new touch.
  if (scrollingVX_ != 0 || locked_) return false;
  const Point p = widgetTouchPoint(touches);
  touchPt_ = p;
  scrollingVX_ = 0;
  selectItemUnderPoint(p);
  return false;
}

bool ItemsLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (locked_) return false;
  const Point p = widgetTouchPoint(touches);
  scrollingVX_ = int(p.x - touchPt_.x);
  if (pickedUp_) {
    setPosition(Point{float(scrollingVX_) - 320.0f * float(currPage_), 0});
    if (selectedItem_) {
      selectedItem_->setScale(kItemScale);
      selectedItem_ = nullptr;
    }
  } else if (scrollingVX_ > kDragThreshold || scrollingVX_ < -kDragThreshold) {
    // The page follows from here on, measured from this point.
    touchPt_ = p;
    pickedUp_ = true;
  }
  return false;
}

bool ItemsLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (locked_) return false;
  pickedUp_ = false;
  const Point p = widgetTouchPoint(touches);
  if (selectedItem_) {
    selectedItem_->setScale(kItemScale);
    locked_ = true;
    unlockScrolling();
    popup_ = PopupBuyLayer::layerWithItem(selectedItem_);
    if (parent_) parent_->addChild(popup_.get(), 6, MerchantScene::kPopupTag);
    popup_->setHost(host_);
    return true;
  }
  scrollingVX_ = int(p.x - touchPt_.x);
  if (scrollingVX_ < kDragThreshold && scrollingVX_ > -kDragThreshold) {
    setPosition(pagePosition());
    // Nothing is moving any more: the next touch is a new one.
    unlockScrolling();
    return false;
  }
  if (scrollingVX_ < 0) {
    if (currPage_ < numPages_ - 1) ++currPage_;
  } else if (currPage_ > 0) {
    --currPage_;
  }
  stopAllActions();
  runAction(Sequence::actions({MoveTo::actionWithDuration(kPageMoveDuration, pagePosition()),
                               CallFunc::actionWithTarget(this, SEL(ItemsLayer::unlockScrolling))}));
  touchPt_ = p;
  SoundPlayer::sharedPlayer()->playEffect(MerchantScene::kPageSwipeSound);
  return true;
}

// ---------------------------------------------------------------- buying

void ItemsLayer::buySelectedItem() {
  Profile* profile = Profile::profileManager();
  if (selectedItem_ && !profile->hasRoomFor(selectedItem_)) {
    // Refused before any charge; the choice stays, so another Buy says the same.
    SoundPlayer::sharedPlayer()->playEffect(MerchantScene::kErrorSound);
    if (popup_) popup_->setMessage(kPenFullText);
    return;
  }
  if (selectedItem_ && profile->totalCurrency() >= selectedItem_->cost()) {
    SoundPlayer::sharedPlayer()->playEffect(MerchantScene::kPurchaseSound);
    profile->addPowerupItemAndChargePlayer(selectedItem_);
    selectedItem_->setPurchased(true);
    locked_ = false;
    cancelSelectedItem();
    NotificationCenter::defaultCenter()->postNotification(evt::kUnlockAchievement, this,
                                                          Dictionary{{key::kAchievement, kMerchantAchievement}});
    return;
  }
  SoundPlayer::sharedPlayer()->playEffect(MerchantScene::kErrorSound);
  if (host_) host_->flashMoney();
  selectedItem_ = nullptr;
}

void ItemsLayer::cancelSelectedItem() {
  locked_ = false;
  // The popup may be the one whose button led here: it is kept until this call is over.
  Ref<PopupBuyLayer> closing = popup_;
  if (parent_) parent_->removeChildByTag(MerchantScene::kPopupTag, true);
  popup_ = nullptr;
  selectedItem_ = nullptr;
}
