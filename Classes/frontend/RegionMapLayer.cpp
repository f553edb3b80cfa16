// The region map: layout, entry (stories, unlock show, rewards), level selection and launch,
// the return from a level and the way back to the world map.
#include "frontend/RegionMapLayer.h"

#include <cmath>

#include "common/Events.h"
#include "frontend/CreditsScene.h"
#include "art/HUDArt.h"
#include "art/MapBackgroundArt.h"
#include "art/MapIconsArt.h"
#include "art/StoryPanelsArt.h"
#include "effects/ParticleEffects.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "frontend/LevelNode.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuScene.h"
#include "frontend/RegionMapScene.h"
#include "frontend/Vondrel.h"
#include "frontend/WorldMapScene.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "profile/Profile.h"
#include "profile/ProgressFlags.h"
#include "story/GameScene.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"

namespace {
float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Grows to 0.57 and shrinks back to 0.5, half a second each way, without end; it runs until
// stopAllActions is called on that node.
Action* pulseForever() {
  return RepeatForever::actionWithAction(
      Sequence::actions({ScaleTo::actionWithDuration(0.5f, 0.57f), ScaleTo::actionWithDuration(0.5f, 0.5f)}));
}
}  // namespace

RegionMapLayer::RegionMapLayer() = default;

RegionMapLayer* RegionMapLayer::layerWithAtlas(const std::string& atlas, int andID, const std::string& andMusic) {
  return construct<RegionMapLayer>([&](RegionMapLayer* l) { return l->initWithAtlas(atlas, andID, andMusic); });
}

bool RegionMapLayer::initWithAtlas(const std::string& atlas, int andID, const std::string& andMusic) {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  regionID_ = andID;
  backgroundMusic_ = andMusic;

  // A region whose file names no picture still works; it just shows nothing.
  backgroundAtlas_ = atlas.empty() ? AtlasSpriteManager::spriteManagerWithTexture(nullptr)
                                   : AtlasSpriteManager::spriteManagerWithFile(atlas);
  addChild(backgroundAtlas_, 0);
  background_ = AtlasSprite::spriteWithRect(MapBackgroundArt::kPicture, backgroundAtlas_);
  background_->setPosition(Point{160, 240});
  backgroundAtlas_->addChild(background_, 0);

  detailAtlas_ = AtlasSpriteManager::spriteManagerWithFile(MapIconsArt::kFile);
  addChild(detailAtlas_, 1);
  gnomeSprite_ = AtlasSprite::spriteWithRect(MapIconsArt::kGnome, detailAtlas_);
  gnomeSprite_->setPosition(Point{22, 456});
  gnomeSprite_->setScale(0.7f);
  detailAtlas_->addChild(gnomeSprite_);
  // The back button draws at z 3, above the figure at z 2 in the same atlas.
  returnToWorld_ = Button::buttonWithNormalRect(MapIconsArt::kRegionBack, MapIconsArt::kRegionBackPressed, detailAtlas_);
  returnToWorld_->setPosition(Point{160, 50});
  returnToWorld_->setScale(0.7f);
  returnToWorld_->setCallbackObject(this, SEL(RegionMapLayer::returnToWorld));
  detailAtlas_->addChild(returnToWorld_.get(), 3);
  vondrel_ = Vondrel::vondrelWithRect(MapIconsArt::kFigure, detailAtlas_);
  detailAtlas_->addChild(vondrel_, 2);

  // Shows the profile's currency at build time; refreshRegion updates it on each entry.
  lblGnomes_ = LabelAtlas::labelAtlasWithString(Format("%d", Profile::profileManager()->totalCurrency()),
                                                "HUD/numbers.png", 20, 26, '.');
  if (lblGnomes_) {
    lblGnomes_->setPosition(Point{47, 445});
    lblGnomes_->setAnchorPoint(Point{0, 0});
    lblGnomes_->setScale(0.7f);
    addChild(lblGnomes_, 4);
  }

  // One box serves both the reward messages and the region-unlocked message; its OK always goes to
  // hideUnlockMsg.
  unlockMessage_ = MessageBox::messageBoxWithOk("", Point{160, 240}, Size{250, 250}, "HUD/HUD.png", HUDArt::kPanel);
  addChild(unlockMessage_.get(), 4);
  unlockMessage_->setHost(this);
  unlockMessage_->setOkSelector(SEL(RegionMapLayer::hideUnlockMsg));
  unlockMessage_->setVisible(false);

  loadingScreen_ = LoadingScreen::node();
  if (loadingScreen_) {
    addChild(loadingScreen_.get(), 5);
    loadingScreen_->setVisible(false);
  }

  // The first level starts selected, and refreshingLvl_ -1 means no unlock show is pending.
  lvlindex_ = 0;
  refreshingLvl_ = -1;
  msgBoxReturnToWorld_ = false;
  // unlockRegion3 posts kRegionUnlocked, so the unlock message opens on this map right after the
  // story closes.
  NotificationCenter::defaultCenter()->addObserver(this, SEL(RegionMapLayer::showUnlockMsg), evt::kRegionUnlocked);
  return true;
}

RegionMapLayer::~RegionMapLayer() {
  // The observer and both hosts are cleared before the children go, so no late notification or
  // callback reaches this layer.
  NotificationCenter::defaultCenter()->removeObserver(this);
  if (unlockMessage_) unlockMessage_->setHost(nullptr);
  if (story_) story_->setHost(nullptr);
  removeAllChildrenWithCleanup(true);
  unlockMessage_ = nullptr;
  levelNodes_.clear();
  loadingScreen_ = nullptr;
  returnToWorld_ = nullptr;
  story_ = nullptr;
  pages_ = nullptr;
}

void RegionMapLayer::setHost(RegionMapScene* host) { host_ = host; }

// ---------------------------------------------------------------------------------------------
// Entering

void RegionMapLayer::onEnter() {
  Profile* profile = Profile::profileManager();

  // At most one story, at the region's turning points; each is shown once per profile.
  if (regionID_ == 2 && !profile->viewedStoryAlready(progress::kForestIntroStory)) {
    openStory(StoryPanelsArt::kForestIntro.path,
              {"After exiting his fathers kingdom, Vondrel is now on his own to explore the vast lands of the world.",
               "Lune assures Vondrel that if they work together they will overcome the dangers ahead.",
               "Vondrel's first test will be to travel through the Forest of Unrest in hopes of avoiding the vicious "
               "creature, Devuzar.",
               "Barlok, ruler of this great forest, doesn't take kindly to trespassers..."},
              progress::kForestIntroStory, SEL(RegionMapLayer::closeStory));
  } else if (regionID_ == 2 && profile->defeatedBossAlready(progress::kForestBoss) &&
             !profile->viewedStoryAlready(progress::kEndOfForestStory)) {
    openStory(StoryPanelsArt::kEndOfForest.path,
              {"Vondrel managed to defeat the great Devuzar using Lune's magic. However, the battle had "
               "repercussions...",
               "Vondrel, along with the unconcious Devuzar plummeted down a hole in the ground created by the sheer "
               "weight of the Devuzars collapse.",
               "Dusting off his hat, Vondrel got his bearings straight and looked around.",
               "It appeared that he had fallen into an abandoned dark mine shaft."},
              progress::kEndOfForestStory, SEL(RegionMapLayer::unlockRegion3));
  } else if (regionID_ == 3 && profile->defeatedBossAlready(progress::kMinesBoss) &&
             !profile->viewedStoryAlready(progress::kEndOfMinesStory)) {
    openStory(StoryPanelsArt::kEndOfMines.path,
              {"Vondrel destroyed the great Golem and ventured on towards the exit. A blinding light was growing "
               "stronger as he reached the opening.",
               "Finally reaching the outside, Vondrel was shocked by the firey sight ahead. What mysteries lie ahead "
               "at the Burning Village?"},
              progress::kEndOfMinesStory, SEL(RegionMapLayer::rollCredits));
  }

  // refreshingLvl_ holds what the last refreshRegion left: the highest-index level the profile has
  // unlocked whose node was still locked. That level plays its show, and in region 1 it may also
  // bring a reward.
  if (refreshingLvl_ >= 0 && size_t(refreshingLvl_) < levelNodes_.size()) {
    const int index = refreshingLvl_;
    playUnlockShow(levelNodes_[size_t(index)].get());
    if (regionID_ == 1) grantProgressReward(index);
  }

  // The selected level always shows unlocked and pulsing, with its number hidden; calling
  // stopAllActions first keeps a second pulse from stacking on an earlier one.
  if (size_t(lvlindex_) < levelNodes_.size()) {
    LevelNode* selected = levelNodes_[size_t(lvlindex_)].get();
    selected->setLocked(false);
    selected->setVisible(true);
    if (selected->lblLvlNumber()) selected->lblLvlNumber()->setVisible(false);
    selected->stopAllActions();
    pulse(selected);
  }

  // Runs after the show, so it hides the overlay left up by a launch, updates the currency and
  // recomputes refreshingLvl_ for the next entry.
  refreshRegion();
  Layer::onEnter();
}

void RegionMapLayer::openStory(const char* image, const std::vector<const char*>& texts, int storyBit,
                               Selector onClose) {
  // Pages are gathered in a fresh list, handed to the story layer, and then this layer's own
  // reference is dropped; texts beyond the number of quarters are left out.
  pages_ = StoryPageList::listWithPages();
  // One quarter of the story's picture per page, in reading order.
  for (size_t i = 0; i < texts.size() && i < std::size(StoryPanelsArt::kQuarters); ++i)
    addStoryPage(image, StoryPanelsArt::kQuarters[i], texts[i]);
  story_ = StoryLayer::layerWithPages(pages_.get());
  // Map touches stay off while the story shows; the story sits at z 5 under kStoryTag.
  setIsTouchEnabled(false);
  addChild(story_.get(), 5, kStoryTag);
  story_->setHost(this);
  // The story counts as seen as soon as it opens, so leaving during it does not show it again.
  Profile::profileManager()->markViewedStory(storyBit);
  // kCloseStory then runs onClose, which is closeStory, unlockRegion3 or rollCredits; each of
  // these removes the story.
  NotificationCenter::defaultCenter()->addObserver(this, onClose, evt::kCloseStory);
  pages_ = nullptr;
}

void RegionMapLayer::addStoryPage(const std::string& file, Rect andRect, const std::string& withText) {
  // Creates the list when none is open; a page that cannot be built is skipped.
  if (!pages_) pages_ = StoryPageList::listWithPages();
  if (StoryPage* page = StoryPage::pageWithPage(file, andRect, withText)) pages_->addPage(page);
}

void RegionMapLayer::playUnlockShow(LevelNode* node) {
  int row = node->colorIdx();
  if (row < 0 || row >= int(std::size(kColors))) {
    // The colour table has six rows; a level file naming another colour gets the first.
    LogFault("Level colour %d has no fireworks colour; the first is used", row);
    row = 0;
  }
  const tlColor3B c = kColors[row];
  Fireworks* fireworks = construct<Fireworks>([](Fireworks* f) { return f->initWithTotalParticles(35); });
  if (fireworks) {
    // Colour components run from 0 to 255 and are scaled to 0 to 1 for the particles: 255 gives
    // 1.0 and 51 gives 0.2.
    fireworks->resetRGBA(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    fireworks->setPosition(node->position());
    // Tagged so that finishLevelUnlock can remove it when the node's unlock animation calls back.
    addChild(fireworks, 2, kFireworksTag);
  }
  node->animatedUnlockWithCallback(this, SEL(RegionMapLayer::finishLevelUnlock));
}

// The index is 0-based: the third, fifth and ninth levels of the region bring the merchant, Puzzle
// Mode and the ranch. Each reward is guarded by its own flag, so it comes only once per profile.
void RegionMapLayer::grantProgressReward(int index) {
  Profile* profile = Profile::profileManager();
  bool granted = false;
  if (index == 2 && !profile->merchantUnlocked()) {
    profile->setMerchantUnlocked(true);
    showMessage("Congratulations! The merchant has been unlocked on the world map!");
    granted = true;
  } else if (index == 4 && !profile->puzzleModeUnlocked()) {
    profile->setPuzzleModeUnlocked(true);
    showMessage("Congratulations! Puzzle Mode has been unlocked!");
    granted = true;
  } else if (index == 8 && !profile->ranchUnlocked()) {
    profile->setRanchUnlocked(true);
    showMessage("Congratulations! Vondrels ranch has been unlocked! You have been given a FREE egg!");
    grantRanchReward();
    granted = true;
  }
  // A reward comes only during this one show: kept at once, it survives an abnormal end.
  if (granted) profile->saveProfile();
}

void RegionMapLayer::grantRanchReward() {
  Profile* profile = Profile::profileManager();
  ItemManager* catalogue = ItemManager::itemManager();
  // Picks one of the two eggs from a single random bit.
  const char* egg = (tl_random() % 2) ? "Trihorn Egg 1" : "Stump Crab Egg 1";
  // The 300 currency is added before the items are bought through addPowerupItemAndChargePlayer.
  profile->setTotalCurrency(profile->totalCurrency() + 300);
  for (const char* name : {egg, "Sweet Feed Bag (20)"}) {
    // A name missing from the catalogue is logged and skipped; the other item still comes.
    PowerupItem* item = catalogue->getItemByName(name);
    if (!item) {
      LogFault("Reward item %s is not in the catalogue", name);
      continue;
    }
    // A pen already full takes no egg, and nothing is charged for it.
    if (profile->addPowerupItemAndChargePlayer(item)) item->setPurchased(true);
  }
}

void RegionMapLayer::showMessage(const std::string& text) {
  unlockMessage_->setText(text);
  unlockMessage_->displayWithScaleEffect();
}

void RegionMapLayer::pulse(LevelNode* node) { node->runAction(pulseForever()); }

void RegionMapLayer::moveFigureTo(Point target) {
  // Faces left (scale x -1) when the target lies left of the figure and right otherwise, and
  // stands 20 above the target: moving from x 100 to a node at (60, 200), it faces left at (60,
  // 220).
  vondrel_->setScaleX(target.x - vondrel_->position().x < 0 ? -1.0f : 1.0f);
  vondrel_->setPosition(Point{target.x, target.y + 20});
}

// ---------------------------------------------------------------------------------------------
// Touches

bool RegionMapLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  // Nodes are tried in order, and the first unlocked one within kSelectRadius of the touch takes
  // it: touching the selected level launches it, and touching another level selects it. The back
  // button gets the touch only when no node is hit.
  const Point p = widgetTouchPoint(touches);
  for (size_t i = 0; i < levelNodes_.size(); ++i) {
    LevelNode* node = levelNodes_[i].get();
    const bool selected = int(i) == lvlindex_;
    // Unlocked, unselected nodes looked at so far show their numbers again.
    if (!selected && !node->locked() && node->lblLvlNumber()) node->lblLvlNumber()->setVisible(true);
    if (node->locked() || distance(node->position(), p) > kSelectRadius) continue;
    if (selected) {
      loadLevelPhase1(nullptr);
      return true;
    }
    if (node->lblLvlNumber()) node->lblLvlNumber()->setVisible(false);
    pulse(node);
    if (size_t(lvlindex_) < levelNodes_.size()) {
      LevelNode* previous = levelNodes_[size_t(lvlindex_)].get();
      // The previous selection drops back to icon scale, its pulse stops and its number shows
      // again.
      previous->setScale(LevelNode::kIconScale);
      previous->stopAllActions();
      if (previous->lblLvlNumber()) previous->lblLvlNumber()->setVisible(true);
    }
    moveFigureTo(node->position());
    lvlindex_ = int(i);
    return true;
  }
  return returnToWorld_->onTouchDown(p);
}

bool RegionMapLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  return returnToWorld_->onTouchMove(widgetTouchPoint(touches));
}

bool RegionMapLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  return returnToWorld_->onTouchUp(widgetTouchPoint(touches));
}

// ---------------------------------------------------------------------------------------------
// Launch and return

void RegionMapLayer::loadLevelPhase1(Object*) {
  // The overlay is switched on first and the build waits 0.5 s, so the overlay can appear before
  // the level scene is made.
  if (loadingScreen_) loadingScreen_->enable();
  // A second request while the first is pending changes nothing: the timer is already there.
  schedule(SEL(RegionMapLayer::loadLevelPhase2), 0.5f);
}

void RegionMapLayer::loadLevelPhase2(float) {
  // Unscheduled at once, so the build runs only once per request.
  unschedule(SEL(RegionMapLayer::loadLevelPhase2));
  if (size_t(lvlindex_) >= levelNodes_.size()) return;
  LevelNode* level = levelNodes_[size_t(lvlindex_)].get();
  if (GameScene* game = GameScene::sceneWithLevel(level)) {
    // The game scene is told which region scene to return to and is pushed, leaving the map's
    // scene beneath it.
    game->setRegionScene(host_.get());
    Director::sharedDirector()->pushScene(game);
  } else {
    // The level cannot be played (its reader said why): the player stays on the map.
    LogFault("Level %d of region %d is refused; the region map stays", level->levelID(), level->regionID());
    if (loadingScreen_) loadingScreen_->setVisible(false);
  }
  // The overlay stays up under the story scene until the return refreshes the region.
  if (loadingScreen_) loadingScreen_->stop();
}

void RegionMapLayer::refreshRegion() {
  if (loadingScreen_) loadingScreen_->setVisible(false);
  refreshingLvl_ = -1;
  Profile* profile = Profile::profileManager();
  for (size_t i = 0; i < levelNodes_.size(); ++i) {
    LevelNode* node = levelNodes_[i].get();
    // Levels are numbered from 1 and regions are named by their number as a string: node 0 of
    // region 2 asks isLevelUnlocked(1, "2").
    if (!profile->isLevelUnlocked(int(i) + 1, Format("%d", node->regionID()))) {
      // A node the profile has not unlocked is locked; an unlocked node that is still locked marks
      // a pending show, and the last such index is kept.
      node->setLocked(true);
    } else if (node->locked()) {
      refreshingLvl_ = int(i);
    }
  }
  if (lblGnomes_) lblGnomes_->setString(Format("%d", profile->totalCurrency()));
}

void RegionMapLayer::finishLevelUnlock() {
  // Called back by the node's unlock animation: no show is pending any more, and the fireworks are
  // removed.
  refreshingLvl_ = -1;
  removeChildByTag(kFireworksTag, true);
}

// A new world map scene replaces the current one, region map included.
void RegionMapLayer::returnToWorld() { Director::sharedDirector()->replaceScene(WorldMapScene::node()); }

// ---------------------------------------------------------------------------------------------
// Stories and the region-unlocked message

void RegionMapLayer::removeStory() {
  if (!story_) return;
  removeChild(story_.get(), true);
  story_ = nullptr;
}

void RegionMapLayer::closeStory(Notification*) { removeStory(); }

void RegionMapLayer::unlockRegion3(Notification*) {
  removeStory();
  Profile* profile = Profile::profileManager();
  // The third region opens with its first level.
  profile->unlockLevel(1, "3");
  // The third region's own world-map entry (positions count from 0).
  profile->regionsLocked().set("2", Value(false));
  NotificationCenter::defaultCenter()->postNotification(evt::kRegionUnlocked, this);
}

void RegionMapLayer::rollCredits(Notification*) {
  removeStory();
  // The credits run first; the main menu shows when they pop.
  Director::sharedDirector()->replaceScene(MenuScene::node());
  Director::sharedDirector()->pushScene(CreditsScene::node());
}

void RegionMapLayer::showUnlockMsg(Notification*) {
  unlockMessage_->setText("You have unlocked a new region");
  unlockMessage_->displayWithScaleEffect();
  // Set only here, so the OK of this message leads back to the world map, while the reward
  // messages just close.
  msgBoxReturnToWorld_ = true;
}

void RegionMapLayer::hideUnlockMsg() {
  unlockMessage_->setVisible(false);
  if (msgBoxReturnToWorld_) returnToWorld();
}
