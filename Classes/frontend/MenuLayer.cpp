// The main menu: layout, locks, greeting, idle animations and the button actions.
#include "frontend/MenuLayer.h"

#include "common/Events.h"
#include "art/ButtonWipeArt.h"
#include "art/MenuArt.h"
#include "art/StumpCrabArt.h"
#include "effects/PointZoomFadeOutTransition.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "frontend/ProfileLayer.h"
#include "frontend/WorldMapScene.h"
#include "profile/Profile.h"
#include "puzzle/PuzzleModeScene.h"
#include "ranch/RanchScene.h"
#include "store/InAppStore.h"
#include "story/OptionScene.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/EaseAction.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Transition.h"
#include "widgets/Button.h"

namespace {
constexpr const char* kFont = "Fonts/markerfelt.fnt";
// The crab starts at (420, −100), outside the 320 x 480 screen at the lower right, and walks in
// from there.
constexpr Point kCrabStart{420, -100};
constexpr float kCrabScale = 1.5f;

struct ButtonSpec {
  Rect normal, pressed;
  Point position;
  Selector action;
};

// Takes 0.6 s in all: 0.3 s to scale `to`, then 0.3 s to `back`.
FiniteTimeAction* pop(float to, float back) {
  return Sequence::actions({ScaleTo::actionWithDuration(0.3f, to), ScaleTo::actionWithDuration(0.3f, back)});
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// MenuWipe

MenuWipe* MenuWipe::wipeWithDelay(Rect rect, AtlasSpriteManager* spriteManager, float withDelay) {
  return construct<MenuWipe>([&](MenuWipe* w) { return w->initWithDelay(rect, spriteManager, withDelay); });
}

// A shine stays invisible for withDelay seconds, appears at once, plays its frames at 0.08 s each,
// vanishes at once, and repeats. With a delay of 4, it reappears every 4 s plus the length of the
// animation.
bool MenuWipe::initWithDelay(Rect rect, AtlasSpriteManager* spriteManager, float withDelay) {
  if (!AtlasSprite::initWithRect(rect, spriteManager)) return false;
  wipeAnim_ = AtlasAnimation::animationWithName("idle", 0.08f);
  for (const Rect& frame : ButtonWipeArt::kFrames) wipeAnim_->addFrameWithRect(frame);
  addAnimation(wipeAnim_.get());
  wipeSeq_ = RepeatForever::actionWithAction(Sequence::actions(
      {DelayTime::actionWithDuration(withDelay), FadeIn::actionWithDuration(0),
       Animate::actionWithAnimation(wipeAnim_.get(), true), FadeOut::actionWithDuration(0)}));
  runAction(wipeSeq_.get());
  return true;
}

// Actions are stopped before the sequence and animation they use are released.
MenuWipe::~MenuWipe() {
  stopAllActions();
  wipeSeq_ = nullptr;
  wipeAnim_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// MenuLayer: building

MenuLayer::MenuLayer() = default;

MenuLayer* MenuLayer::node() { return TesselNode::node<MenuLayer>(); }

bool MenuLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  enableTouch_ = true;

  Profile* profile = Profile::profileManager();
  // The profile is loaded only when no name is held yet.
  if (!profile->profileName()) profile->loadProfile();
  // No save slot yet: the player names a first profile before anything else.
  if (profile->profileIndex() == 0) {
    // The prompt is only created and held here; nothing in this file adds it to the layer.
    firstRunPrompt_ = Ref<ProfileLayer>::adopt(constructOwned<ProfileLayer>(
        [](ProfileLayer* p) { return p->initWithNewProfile(); }));
  }
  profile->correctVolumeSettings();

  backgroundMgr_ = AtlasSpriteManager::spriteManagerWithFile(MenuArt::kFile);
  addChild(backgroundMgr_, 0);
  background_ = AtlasSprite::spriteWithRect(MenuArt::kBackground, backgroundMgr_);
  background_->setPosition(Point{160, 240});
  background_->setScale(1.25f);
  backgroundMgr_->addChild(background_, 0);
  // The buttons must exist before buildShines, which reads the positions of the first three. The
  // locks must exist before refreshMenu, which shows or hides them.
  buildButtons();
  buildGreeting();

  profileFrame_ = AtlasSprite::spriteWithRect(MenuArt::kProfileFrame, backgroundMgr_);
  profileFrame_->setPosition(Point{160, 435});
  profileFrame_->setScaleX(1.3f);
  backgroundMgr_->addChild(profileFrame_, 1);
  puzzleModeLock_ = AtlasSprite::spriteWithRect(MenuArt::kLock, backgroundMgr_);
  puzzleModeLock_->setPosition(Point{135, 150});
  puzzleModeLock_->setRotation(25);
  backgroundMgr_->addChild(puzzleModeLock_, 4);
  ranchLock_ = AtlasSprite::spriteWithRect(MenuArt::kLock, backgroundMgr_);
  ranchLock_->setPosition(Point{135, 100});
  ranchLock_->setRotation(25);
  backgroundMgr_->addChild(ranchLock_, 4);
  // A lock is visible exactly when its mode is still locked.
  refreshMenu();

  // The profile list stays hidden until selectProfile.
  profileLyr_ = ProfileLayer::node();
  if (profileLyr_) {
    addChild(profileLyr_.get(), 2);
    profileLyr_->setHost(this);
    profileLyr_->setVisible(false);
  }
  buildShines();
  buildStumpCrab();
  return true;
}

void MenuLayer::buildButtons() {
  // The order must match the index constants: buttons_[kStory] and buttons_[kStore] are looked up
  // by index, and the first three entries (story, puzzle, ranch) receive the shines.
  const ButtonSpec specs[kButtonCount] = {
      {MenuArt::kStory, MenuArt::kStoryPressed, {84, 190}, SEL(MenuLayer::storyMode)},
      {MenuArt::kPuzzle, MenuArt::kPuzzlePressed, {84, 137}, SEL(MenuLayer::puzzleModePhase1)},
      {MenuArt::kRanch, MenuArt::kRanchPressed, {84, 85}, SEL(MenuLayer::vondrelsRanch)},
      {MenuArt::kOptions, MenuArt::kOptionsPressed, {84, 34}, SEL(MenuLayer::optionsMenu)},
      {MenuArt::kProfile, MenuArt::kProfilePressed, {115, 418}, SEL(MenuLayer::selectProfile)},
      {MenuArt::kDashboard, MenuArt::kDashboardPressed, {215, 418}, SEL(MenuLayer::launchOpenFeint)},
      {MenuArt::kStore, MenuArt::kStorePressed, {230, 60}, SEL(MenuLayer::launchStore)},
  };
  for (const ButtonSpec& entry : specs) {
    Button* b = Button::buttonWithNormalRect(entry.normal, entry.pressed, backgroundMgr_);
    b->setPosition(entry.position);
    b->setCallbackObject(this, entry.action);
    backgroundMgr_->addChild(b, 3);
    buttons_.emplace_back(b);
  }
  // The store button is tilted −10 degrees and pops once to 1.5 and back to 1.0.
  Button* store = buttons_[kStore].get();
  store->setRotation(-10);
  store->runAction(pop(1.5f, 1.0f));
}

void MenuLayer::buildGreeting() {
  Profile* profile = Profile::profileManager();
  // With no slot (index 0) or no name, the greeting reads "No profile found".
  std::string greeting = profile->profileIndex() != 0 && profile->profileName()
                             ? Format("Welcome %@!", *profile->profileName())
                             : std::string("No profile found");
  bmfProfileName_ = BitmapFontAtlas::bitmapFontAtlasWithString(greeting, kFont);
  // If the font cannot be built, there is no greeting and nothing more is set on it.
  if (!bmfProfileName_) return;
  bmfProfileName_->setColor(tlColor3B{255, 255, 255});
  bmfProfileName_->setPosition(Point{160, 450});
  addChild(bmfProfileName_, 0);
  bmfProfileName_->runAction(pop(1.5f, 0.7f));
}

void MenuLayer::buildShines() {
  wipeAtlas_ = AtlasSpriteManager::spriteManagerWithFile(ButtonWipeArt::kFile);
  addChild(wipeAtlas_, 1);
  // The staggered delays make the three shines fall out of step after the first cycle.
  const float delays[] = {4, 5, 6};
  for (int i = 0; i < 3; ++i) {
    MenuWipe* wipe = MenuWipe::wipeWithDelay(RectZero, wipeAtlas_, delays[i]);
    wipe->setPosition(buttons_[size_t(i)]->position());
    wipe->setScale(0.85f);
    wipeAtlas_->addChild(wipe, 0);
    menuWipes_.emplace_back(wipe);
  }
}

void MenuLayer::buildStumpCrab() {
  stumpCrabManager_ = AtlasSpriteManager::spriteManagerWithFile(StumpCrabArt::kFile);
  addChild(stumpCrabManager_, 1);
  // The crab starts on its first walk frame until the animation runs.
  stumpCrab_ = AtlasSprite::spriteWithRect(StumpCrabArt::kWalk[0].rect, stumpCrabManager_);
  stumpCrab_->setPosition(kCrabStart);
  stumpCrab_->setScale(kCrabScale);
  stumpCrabManager_->addChild(stumpCrab_);
  stumpCrabAnim_ = AtlasAnimation::animationWithName("walk", 0.1f);
  for (const StumpCrabArt::Frame& f : StumpCrabArt::kWalk) stumpCrabAnim_->addFrameWithRect(f.rect, f.centre);
  stumpCrab_->addAnimation(stumpCrabAnim_.get());
  resetStumpCrab();
}

// The profile layer's host is cleared before the children are removed, so it cannot call back into
// a menu that is being destroyed.
MenuLayer::~MenuLayer() {
  stopAllActions();
  stumpCrabAnim_ = nullptr;
  if (profileLyr_) profileLyr_->setHost(nullptr);
  removeAllChildrenWithCleanup(true);
  profileLyr_ = nullptr;
  firstRunPrompt_ = nullptr;
  buttons_.clear();
  menuWipes_.clear();
}

void MenuLayer::refreshMenu() {
  Profile* profile = Profile::profileManager();
  if (puzzleModeLock_) puzzleModeLock_->setVisible(!profile->puzzleModeUnlocked());
  if (ranchLock_) ranchLock_->setVisible(!profile->ranchUnlocked());
}

// Three actions run side by side. The move takes 10 s, then waits 2 s and calls this method again,
// a 12-second loop. The scale takes 8 s to 0.8, then 4 s to 0.1, then the crab hides, which also
// adds up to 12 s. The walk loops forever.
void MenuLayer::resetStumpCrab() {
  // Stopping everything first keeps the endless walk from stacking one more copy on each cycle.
  stumpCrab_->stopAllActions();
  stumpCrab_->setPosition(kCrabStart);
  stumpCrab_->setScale(kCrabScale);
  // Opacity is restored because the previous cycle ended with a fade-out.
  stumpCrab_->setOpacity(255);
  // It walks up into the distance, shrinking, and starts over every 12 s.
  stumpCrab_->runAction(Sequence::actions({EaseIn::actionWithAction(MoveTo::actionWithDuration(10, Point{160, 388}), 0.6f),
                                           DelayTime::actionWithDuration(2),
                                           CallFunc::actionWithTarget(this, SEL(MenuLayer::resetStumpCrab))}));
  stumpCrab_->runAction(Sequence::actions({EaseIn::actionWithAction(ScaleTo::actionWithDuration(8, 0.8f), 0.6f),
                                           ScaleTo::actionWithDuration(4, 0.1f), FadeOut::actionWithDuration(0)}));
  stumpCrab_->runAction(RepeatForever::actionWithAction(Animate::actionWithAnimation(stumpCrabAnim_.get(), true)));
}

// ---------------------------------------------------------------------------------------------
// Touches

bool MenuLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  // All three touch handlers ignore input while enableTouch_ is false, for example after
  // selectProfile.
  if (!enableTouch_) return false;
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  // The loop runs over a copy of buttons_, so a callback that changes the list does not disturb
  // it. The copy also holds each button, and every button receives the touch.
  for (const Ref<Button>& b : std::vector<Ref<Button>>(buttons_)) used = b->onTouchDown(p) || used;
  return used;
}

bool MenuLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!enableTouch_) return false;
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  for (const Ref<Button>& b : std::vector<Ref<Button>>(buttons_)) used = b->onTouchMove(p) || used;
  return used;
}

bool MenuLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (!enableTouch_) return false;
  const Point p = widgetTouchPoint(touches);
  // A button's action may replace the whole screen: the layer stays alive until the loop ends.
  Ref<MenuLayer> keep(this);
  bool used = false;
  for (const Ref<Button>& b : std::vector<Ref<Button>>(buttons_)) used = b->onTouchUp(p) || used;
  return used;
}

// ---------------------------------------------------------------------------------------------
// Button actions

void MenuLayer::storyMode() {
  if (!enableTouch_) return;
  const Point story = buttons_[kStory]->position();
  // The zoom is centred 50 points to the left of the story button.
  Director::sharedDirector()->replaceScene(PointZoomFadeOutTransition::transitionWithDuration(
      2.0f, WorldMapScene::node(), Point{story.x - 50, story.y}));
}

void MenuLayer::puzzleModePhase1() {
  if (!enableTouch_) return;
  // A locked mode only bumps its lock icon.
  if (!Profile::profileManager()->puzzleModeUnlocked()) {
    popLock(puzzleModeLock_);
    return;
  }
  // The overlay is shown first, and the heavy scene is built half a second later in phase 2.
  if (host_) host_->showLoadingScreen();
  schedule(SEL(MenuLayer::puzzleModePhase2), 0.5f);
}

void MenuLayer::puzzleModePhase2(float) {
  // Unscheduling straight away makes the scene switch run once, not every 0.5 s.
  unschedule(SEL(MenuLayer::puzzleModePhase2));
  Director::sharedDirector()->replaceScene(PuzzleModeScene::sceneWithTutorial());
}

void MenuLayer::vondrelsRanch() {
  if (!enableTouch_) return;
  if (!Profile::profileManager()->ranchUnlocked()) {
    popLock(ranchLock_);
    return;
  }
  if (host_) host_->showLoadingScreen();
  // Unlike puzzle mode, the ranch is built at once, without a delay after the overlay.
  Director::sharedDirector()->replaceScene(RanchScene::node());
}

void MenuLayer::optionsMenu() {
  if (!enableTouch_) return;
  // A failed options scene is ignored, and the menu stays.
  OptionScene* options = OptionScene::sceneWithMode(0);
  if (!options) return;
  Director::sharedDirector()->pushScene(MoveInBTransition::transitionWithDuration(0.2f, options));
}

void MenuLayer::selectProfile() {
  if (!enableTouch_) return;
  // The flag goes false before the profile layer is checked. If profileLyr_ is null, the menu's
  // handlers stay switched off.
  enableTouch_ = false;
  if (!profileLyr_) return;
  profileLyr_->setVisible(true);
  profileLyr_->refreshProfiles();
}

void MenuLayer::launchOpenFeint() {
  if (!enableTouch_) return;
  // Posts the launch event with this layer as sender. The menu does nothing more itself.
  NotificationCenter::defaultCenter()->postNotification(evt::kDelegateLaunchOpenFeint, this);
}

void MenuLayer::launchStore() { InAppStore::openStore(); }

void MenuLayer::popLock(AtlasSprite* lock) {
  if (!lock) return;
  // The bump takes one second in all: 0.5 s to 1.2, then 0.5 s back to 1.0.
  lock->runAction(Sequence::actions({ScaleTo::actionWithDuration(0.5f, 1.2f), ScaleTo::actionWithDuration(0.5f, 1.0f)}));
}
