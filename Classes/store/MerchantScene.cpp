// The merchant scene: its background, its layers, music and effects, and the calls its layers
// make on one another through it.
#include "store/MerchantScene.h"

#include "art/MerchantBGArt.h"
#include "audio/SoundPlayer.h"
#include "profile/Profile.h"
#include "store/ItemsLayer.h"
#include "store/MerchantLayer.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/TextureMgr.h"

// The background sits in its own sprite manager at z 1, the item pages at z 2 and the overlay at z
// 3, so the merchant, the borders and the money always draw over the sliding pages.
bool MerchantScene::init() {
  if (!Scene::init()) return false;
  backgroundMgr_ = AtlasSpriteManager::spriteManagerWithFile(kBackgroundFile);
  background_ = AtlasSprite::spriteWithRect(MerchantBGArt::kBackground, backgroundMgr_);
  background_->setPosition(Point{160, 240});
  backgroundMgr_->addChild(background_, 1);
  addChild(backgroundMgr_, 1);

  items_ = ItemsLayer::node();
  addChild(items_.get(), 2);
  // The items layer reaches the scene only through this host pointer. The overlay has none: the
  // scene calls it directly in flashMoney and buySelectedItem.
  items_->setHost(this);
  overlay_ = MerchantLayer::node();
  addChild(overlay_.get(), 3);

  // The same three effects are unloaded in the destructor, so each effect added here needs its
  // unload there.
  SoundPlayer* player = SoundPlayer::sharedPlayer();
  player->preloadEffect(kPageSwipeSound);
  player->preloadEffect(kErrorSound);
  player->preloadEffect(kPurchaseSound);
  return true;
}

MerchantScene::~MerchantScene() {
  SoundPlayer* player = SoundPlayer::sharedPlayer();
  player->unloadEffect(kPageSwipeSound);
  player->unloadEffect(kErrorSound);
  player->unloadEffect(kPurchaseSound);
  // Host pointers are cleared before the children go. An items layer or buy popup that something
  // else still holds then finds a null host instead of this destroyed scene. The popup is reached
  // through the items layer because it is not a member of the scene.
  if (items_) {
    items_->setHost(nullptr);
    if (PopupBuyLayer* popup = items_->popup()) popup->setHost(nullptr);
  }
  removeAllChildrenWithCleanup(true);
  items_ = nullptr;
  overlay_ = nullptr;
  // This runs after every child has been released, so the shop's sheets count as unused by then.
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void MerchantScene::onEnter() {
  SoundPlayer::sharedPlayer()->playBackgroundMusic(kMusic, true);
  Profile::profileManager()->correctVolumeSettings();
  Scene::onEnter();
}

void MerchantScene::onExit() { Scene::onExit(); }

void MerchantScene::flashMoney() { overlay_->flashMoney(); }

void MerchantScene::cancelSelectedItem() { items_->cancelSelectedItem(); }

// The purchase goes first so that updateCurrency reads the money as it stands after the purchase.
void MerchantScene::buySelectedItem() {
  items_->buySelectedItem();
  overlay_->updateCurrency();
}
