// The puzzle game-over screen: its layout, the score count-up, the coins counted down into
// gnomes, and its four buttons.
#include "puzzle/GameOverScene.h"

#include <cstdint>

#include "common/Events.h"
#include "art/GameOverScreenArt.h"
#include "audio/SoundPlayer.h"
#include "effects/ParticleEffects.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "frontend/MenuScene.h"
#include "profile/Profile.h"
#include "puzzle/PuzzleModeScene.h"
#include "store/InAppStore.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/TextureMgr.h"
#include "widgets/Button.h"

namespace art = GameOverScreenArt;

namespace {

// The digit sheet used by every number label; numberLabel reads it as 20 by 26 glyph cells.
constexpr const char* kNumbersFile = "HUD/numbers.png";
// scoresTick adds 5 to a 0..100 counter each tick, so the score count takes 21 ticks, about two
// seconds.
constexpr float kScoreTick = 0.1f;
// Faster than any frame: the coins count down one a frame.
constexpr float kCoinTick = 0.001f;

Profile* profile() { return Profile::profileManager(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building the screen

GameOverLayer* GameOverLayer::node() { return TesselNode::node<GameOverLayer>(); }

// Runs once when the layer is built. It lays out the screen, starts the score count, then writes
// the game's gnomes to the profile before the count shows them. atlas1_ (z 3) holds the captions,
// strips and buttons. atlas2_ (z 0) holds the full background and the blink, so those are drawn
// beneath everything else.
bool GameOverLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  atlas1_ = AtlasSpriteManager::spriteManagerWithFile(kSheetFile);
  addChild(atlas1_, 3);
  atlas2_ = AtlasSpriteManager::spriteManagerWithFile(kSheetFile);
  addChild(atlas2_, 0);

  Profile* p = profile();
  // Both buttons sit on the bottom strip, at z 5 inside atlas1_.
  playAgain_ = makeButton(art::kPlayAgain, art::kPlayAgainPressed, Point{80, 30}, SEL(GameOverLayer::playAgain), 5);
  mainMenu_ = makeButton(art::kMainMenu, art::kMainMenuPressed, Point{240, 30}, SEL(GameOverLayer::mainMenu), 5);
  // The game has already raised the best to its score when it beat it: a best or a tie.
  if (p->score() >= p->puzzleHighScore()) {
    facebookBtn_ = makeButton(art::kFacebook, art::kFacebookPressed, Point{78, 341},
                              SEL(GameOverLayer::facebookBtnPressed), 5);
  }

  // The labels share the y values of the captions in buildCaptions (453 down to 361, 23 apart), so
  // each number lines up with its caption. The score label starts at the full score until the
  // first scoresTick resets it to 0.
  lblScore_ = numberLabel(p->score(), Point{120, 453});
  lblHighScore_ = numberLabel(p->puzzleHighScore(), Point{120, 430});
  lblLevel_ = numberLabel(p->puzzleLevel(), Point{60, 407});
  lblCurrencyFound_ = numberLabel(p->currencyFound(), Point{160, 384});
  lblCurrency_ = numberLabel(p->totalCurrency(), Point{170, 361});
  buildCaptions();
  buildBackground();

  // Loaded for coinsTick, which plays the sound once per gnome and unloads it when the coins run
  // out.
  SoundPlayer::sharedPlayer()->preloadEffect(kRollingSound);
  // counter_ is a percentage of the score to show; scoresTick raises it from 0 to 100.
  counter_ = 0;
  schedule(SEL(GameOverLayer::scoresTick), kScoreTick);

  // The gnomes are the player's from now on: stored at once, so that no ending of the program
  // before the next save can lose them.
  tmpGnomes_ = p->totalCurrency();
  // Whole gnomes only: 60 coins give 60 / 25 = 2 gnomes, and the 10 coins past the last full 25
  // add none. tmpGnomes_ keeps the old total so that coinsTick can count up to the stored one.
  p->setTotalCurrency(p->totalCurrency() + p->currencyFound() / kCoinsPerGnome);
  p->saveProfile();

  // Posts the score and level with the puzzle score event, for the leaderboard listener.
  NotificationCenter::defaultCenter()->postNotification(
      evt::kOpenFeintPuzzleScore, this, Dictionary{{key::kScore, p->score()}, {key::kLevel, p->puzzleLevel()}});

  // The store button goes in at z 0, below the other buttons' z 5 in the same atlas.
  storeBtn_ = makeButton(art::kStore, art::kStorePressed, Point{260, 400}, SEL(GameOverLayer::storeBtnPressed), 0);
  return true;
}

// The Ref holds on the buttons are dropped first; then the children are removed with cleanup.
GameOverLayer::~GameOverLayer() {
  playAgain_ = nullptr;
  mainMenu_ = nullptr;
  facebookBtn_ = nullptr;
  storeBtn_ = nullptr;
  removeAllChildrenWithCleanup(true);
}

// The rects index kSheetFile, because the button draws from atlas1_. setCallbackObject makes the
// button call `action` on this layer when it is released over itself.
Button* GameOverLayer::makeButton(Rect normal, Rect pressed, Point at, Selector action, int z) {
  Button* button = Button::buttonWithNormalRect(normal, pressed, atlas1_);
  button->setPosition(at);
  button->setCallbackObject(this, action);
  atlas1_->addChild(button, z);
  return button;
}

LabelAtlas* GameOverLayer::numberLabel(int value, Point at) {
  // The glyph cells start at '.', so the digits follow in character order. At scale 0.6 each glyph
  // shows 12 wide and about 15.6 tall.
  LabelAtlas* label = LabelAtlas::labelAtlasWithString(Format("%d", value), kNumbersFile, 20, 26, '.');
  label->setPosition(at);
  label->setScale(0.6f);
  addChild(label, 3);
  return label;
}

void GameOverLayer::buildCaptions() {
  auto caption = [&](Rect rect, Point at) {
    AtlasSprite* s = AtlasSprite::spriteWithRect(rect, atlas1_);
    // Anchored at the bottom-left, so x 5 is the left edge of each caption.
    s->setAnchorPoint(Point{0, 0});
    s->setPosition(at);
    atlas1_->addChild(s);
    return s;
  };
  finalScore_ = caption(art::kCaptionFinalScore, Point{5, 453});
  highScore_ = caption(art::kCaptionHighScore, Point{5, 430});
  level_ = caption(art::kCaptionLevel, Point{5, 407});
  coinsCollected_ = caption(art::kCaptionCoins, Point{5, 384});
  gnomeCollection_ = caption(art::kCaptionGnomes, Point{5, 361});
}

void GameOverLayer::buildBackground() {
  background_[0] = AtlasSprite::spriteWithRect(art::kBackground, atlas2_);
  background_[0]->setPosition(Point{160, 240});
  atlas2_->addChild(background_[0]);
  background_[1] = AtlasSprite::spriteWithRect(art::kStripSide, atlas1_);
  background_[1]->setPosition(Point{160, 78});
  // The side strip is the same art turned a quarter turn (270 degrees) and placed at y 78.
  background_[1]->setRotation(270);
  atlas1_->addChild(background_[1]);
  background_[2] = AtlasSprite::spriteWithRect(art::kStripBottom, atlas1_);
  background_[2]->setPosition(Point{160, 26});
  atlas1_->addChild(background_[2]);

  // Seen for a tenth of a second in every 3.1.
  blink_ = AtlasSprite::spriteWithRect(art::kBlink, atlas2_);
  blink_->setPosition(Point{163, 273});
  atlas2_->addChild(blink_, 2);
  blink_->runAction(RepeatForever::actionWithAction(
      Sequence::actions({FadeOut::actionWithDuration(0), DelayTime::actionWithDuration(3.0f),
                         FadeIn::actionWithDuration(0), DelayTime::actionWithDuration(0.1f)})));
}

// ---------------------------------------------------------------------------------------------
// Counting

void GameOverLayer::pulse(TesselNode* node, float to, float half) {
  node->runAction(Sequence::actions({ScaleTo::actionWithDuration(half, to), ScaleTo::actionWithDuration(half, 0.8f)}));
}

void GameOverLayer::scoresTick(float) {
  Profile* p = profile();
  // In 64 bits: a score beyond 21 million times 100 would not fit an int.
  lblScore_->setString(Format("%lld", static_cast<long long>(int64_t{p->score()} * counter_ / 100)));
  if (counter_ < 100) {
    counter_ += 5;
    return;
  }
  unschedule(SEL(GameOverLayer::scoresTick));
  pulse(lblScore_, 1.4f, 0.4f);
  // newHighScore is set by the puzzle scene's cleanup when the score beat the old best.
  // GameOverScene::onExit clears it.
  if (p->newHighScore()) pulse(lblHighScore_, 1.4f, 0.4f);
  tmpCoins_ = p->currencyFound();
  // Coins are counted down only after the score finishes. With no coins the count ends here and
  // lblCurrencyFound_ keeps the value it was built with.
  if (tmpCoins_ > 0) schedule(SEL(GameOverLayer::coinsTick), kCoinTick);
}

void GameOverLayer::coinsTick(float) {
  // The label is set before the check, so the last tick shows 0 before the count stops.
  lblCurrencyFound_->setString(Format("%d", tmpCoins_));
  if (tmpCoins_ <= 0) {
    unschedule(SEL(GameOverLayer::coinsTick));
    SoundPlayer::sharedPlayer()->unloadEffect(kRollingSound);
    return;
  }
  // A gnome lands on each multiple of 25 on the way down. From 60, the count passes 50 and 25,
  // giving 2 gnomes, the same as the integer division in init. From 50, the first tick already
  // adds one.
  if (tmpCoins_ % kCoinsPerGnome == 0) {
    // A one-particle gnome effect starts at y 600, at the same x as the middle of the background.
    GoldenGnome* gnome = construct<GoldenGnome>([](GoldenGnome* g) { return g->initWithTotalParticles(1); });
    gnome->setPosition(Point{160, 600});
    addChild(gnome, 2);
    ++tmpGnomes_;
    SoundPlayer::sharedPlayer()->playEffect(kRollingSound);
    lblCurrency_->setString(Format("%d", tmpGnomes_));
    pulse(lblCurrency_, 1.2f, 0.2f);
  }
  --tmpCoins_;
}

// Both timers are stopped, so a count left running cannot touch labels on a screen that is being
// replaced.
void GameOverLayer::stopCounting() {
  unschedule(SEL(GameOverLayer::scoresTick));
  unschedule(SEL(GameOverLayer::coinsTick));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GameOverLayer::playAgain() {
  stopCounting();
  Director::sharedDirector()->replaceScene(PuzzleModeScene::sceneAndStart());
}

void GameOverLayer::mainMenu() {
  stopCounting();
  Director::sharedDirector()->replaceScene(MenuScene::node());
}

void GameOverLayer::facebookBtnPressed() {
  stopCounting();
  NotificationCenter::defaultCenter()->postNotification(evt::kDelegateOpenFacebook, this,
                                                        Dictionary{{key::kMode, "puzzle"}});
  // Hidden after one press, but the pointer stays; the touch handlers still ask the hidden button.
  facebookBtn_->setVisible(false);
}

// The counts go on under the store.
void GameOverLayer::storeBtnPressed() { InAppStore::openStore(); }

// ---------------------------------------------------------------------------------------------
// Touches

bool GameOverLayer::implementsStandardTouch(StandardOptional op) const {
  return op == StandardOptional::TouchesBegan || op == StandardOptional::TouchesMoved ||
         op == StandardOptional::TouchesEnded;
}

// The touch is claimed only if some button took it down. Moved and ended touches return false,
// because the buttons track their own pressed state.
bool GameOverLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  bool any = false;
  // facebookBtn_ is null when there was no best score; the null check skips it.
  for (Button* b : {playAgain_.get(), mainMenu_.get(), facebookBtn_.get(), storeBtn_.get()}) {
    if (b && b->onTouchDown(p)) any = true;
  }
  return any;
}

bool GameOverLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  for (Button* b : {playAgain_.get(), mainMenu_.get(), facebookBtn_.get(), storeBtn_.get()}) {
    if (b) b->onTouchMove(p);
  }
  return false;
}

bool GameOverLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  // A button's action may replace the screen: the others are asked from a copy of the four.
  Ref<GameOverLayer> keep(this);
  const Ref<Button> buttons[] = {playAgain_, mainMenu_, facebookBtn_, storeBtn_};
  for (const Ref<Button>& b : buttons) {
    if (b) b->onTouchUp(p);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The scene

GameOverScene* GameOverScene::node() { return TesselNode::node<GameOverScene>(); }

bool GameOverScene::init() {
  if (!Scene::init()) return false;
  // The layer is held by content_ as well as by the scene's children.
  content_ = GameOverLayer::node();
  addChild(content_.get(), 1);
  return true;
}

GameOverScene::~GameOverScene() {
  removeAllChildrenWithCleanup(true);
  content_ = nullptr;
  // Textures are dropped only after the layer and its atlases are gone; before that the sheet is
  // still in use and would stay loaded.
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void GameOverScene::onExit() {
  // Clears the flag that scoresTick reads, so a later game-over screen does not pulse a best it
  // did not set.
  profile()->setNewHighScore(false);
  Scene::onExit();
}
