// The HUD's two layouts, its event handlers with their short animations, the power-button row
// with its bars, the tutorial and quit boxes, and its touch handling.
#include "story/HUD.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/Events.h"
#include "common/GameTypes.h"
#include "art/BonusesArt.h"
#include "art/HUDArt.h"
#include "effects/ParticleEffects.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "foundation/SharedInstance.h"
#include "profile/Profile.h"
#include "story/PauseHost.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/TextureMgr.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/ProgressBar.h"

namespace {

// For the program's life, whichever HUD is on screen.
int gStopTimeCounter = 0;
// These keep, for each power, the whole part of its bar value at the last update. updatePowerBar
// compares against them to notice when the value crosses a whole number. They live at namespace
// scope, so a new HUD inherits them until initPowerButtons resets them.
int gLastWholeValue[HUD::kPowers] = {};
// forgetCounters is handed to countersState as its reset function, and every write to either
// counter in this file is preceded by countersState.changing().
void forgetCounters() {
  gStopTimeCounter = 0;
  for (int& v : gLastWholeValue) v = 0;
}
constinit SharedState countersState{shared::kGame + 40, &forgetCounters};

// Both tables are indexed by power number, 0 to kPowers - 1. They must stay in the same order as
// the power sheets from HUDArt::powerButton and the profile's power indices.
constexpr const char* kPushedEvents[HUD::kPowers] = {evt::kInvincibilityPushed, evt::kDuckPushed, evt::kJumpPushed,
                                                     evt::kShootPushed, evt::kFreezeTimePushed};
constexpr tlColor3B kBarColours[HUD::kPowers] = {
    {255, 150, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}};

// Where the attention arrow rests, unseen, between its uses; and how far below a power button's
// centre it stands, pointing up at the button a lesson waits for.
constexpr Point kArrowRest{170, 150};
// The button row is at y 270, so the arrow that marks an awaited button stands at y 208.
constexpr float kArrowBelowButton = 62;

constexpr const char* kQuitText = "Are you sure you want to quit? All progress for this game will be lost.";
// The trailing spaces separate this sentence from the lesson text it is put in front of.
constexpr const char* kExtraJumpText = "You have been given another jump power.  ";

// The button row: centres at 164 + btnWidth x (power - 2), bars 22 points further left.
float buttonX(int power) { return 164.0f + float(HUD::btnWidth * (power - 2)); }
// Power 2 is the middle of the row. Its button centre is at x 164 and its bar at x 142; each step
// of one power moves both by btnWidth.
float barX(int power) { return 142.0f + float(HUD::btnWidth * (power - 2)); }

std::string number(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  return text;
}

// The whole part of a float, toward zero, as the labels show it.
int whole(float v) { return int(std::trunc(v)); }

// To pulse to s in t: up to s and back to 1 in t each.
FiniteTimeAction* pulse(float s, float t) {
  // The pulse lasts 2t in all. For example, pulse(2.0f, 0.3f) grows to 2x in 0.3 s and is back to
  // 1x at 0.6 s.
  return Sequence::actions({ScaleTo::actionWithDuration(t, s), ScaleTo::actionWithDuration(t, 1.0f)});
}

// Both helpers do nothing on a null node, so elements that one layout never creates can be passed
// in freely.
void toggleVisible(TesselNode* node) {
  if (node) node->setVisible(!node->visible());
}

void show(TesselNode* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

int HUD::stopTimeCounter() { return gStopTimeCounter; }
// An index outside the powers reads 0 instead of indexing past the array.
int HUD::lastWholeValue(int power) { return isValidPower(power) ? gLastWholeValue[power] : 0; }

HUD* HUD::hudWithStoryMode() {
  return construct<HUD>([](HUD* h) { return h->initWithStoryMode(); });
}

HUD* HUD::hudWithPuzzleMode() {
  return construct<HUD>([](HUD* h) { return h->initWithPuzzleMode(); });
}

// Glyphs are cut from kNumbers in cells of 20 by 26, and the first cell is '.'. EndLevelLayer also
// uses this for its numbers.
LabelAtlas* HUD::numberLabel(const char* text) {
  return LabelAtlas::labelAtlasWithString(text, kNumbers, 20, 26, '.');
}

void HUD::setHealthBar(ProgressBar* bar) { healthBar_ = bar; }
void HUD::setHealthBar2(ProgressBar* bar) { healthBar2_ = bar; }

// ---------------------------------------------------------------- building

void HUD::buildAtlases() {
  // Two managers share one sheet. myAtlas_ at z 2 holds almost everything; xAtlas_ at z 3 exists
  // only so the unavailable mark draws over the buttons.
  myAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kSheet);
  addChild(myAtlas_, 2);
  // The unavailable icon has a batch of its own so it draws over every button.
  xAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kSheet);
  addChild(xAtlas_, 3);
}

AtlasSprite* HUD::sheetSprite(Rect rect, Point p, int z) {
  AtlasSprite* s = AtlasSprite::spriteWithRect(rect, myAtlas_);
  s->setPosition(p);
  myAtlas_->addChild(s, z);
  return s;
}

bool HUD::initWithStoryMode() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  buildAtlases();

  lblScore_ = numberLabel("0");
  lblScore_->setPosition(Point{100, 450});
  addChild(lblScore_, 0);
  scoreImg_ = sheetSprite(HUDArt::kScoreCaption, Point{50, 450}, 0);

  // This needs myAtlas_, so it must come after buildAtlases.
  initPowerButtons();

  // The health bars stand upright at the board's two sides and always show the same value.
  for (int side = 0; side < 2; ++side) {
    // The bars are at x 4 and 294. The foreground is stretched to 1.2 horizontally here, and
    // updateHealthBar passes the same 1.2 on every update.
    ProgressBar* bar = ProgressBar::progressBar(Point{side == 0 ? 4.0f : 294.0f, 0}, 255, 255, 255, Size{1.0f, 1.35f},
                                                myAtlas_, HUDArt::kHealthBarBack, HUDArt::kHealthBarFront);
    bar->fgBar()->setScaleX(1.2f);
    myAtlas_->addChild(bar->bgBar(), 2);
    myAtlas_->addChild(bar->fgBar(), 2);
    (side == 0 ? healthBar_ : healthBar2_) = bar;
  }

  timerFrame_ = sheetSprite(HUDArt::kPanel, Point{160, 400}, 5);
  timerFrame_->setScale(0.4f);
  // Each cycle is a half-turn in 0.7 s and a rest of 0.3 s, so the glass turns over once a second.
  hourGlass_ = sheetSprite(HUDArt::kHourGlass, Point{136, 413}, 5);
  hourGlass_->runAction(RepeatForever::actionWithAction(static_cast<IntervalAction*>(
      Sequence::actions({RotateBy::actionWithDuration(0.7f, 180), DelayTime::actionWithDuration(0.3f)}))));
  lblTimer_ = numberLabel("0");
  lblTimer_->setPosition(Point{155, 400});
  lblTimer_->setScale(1.0f);
  addChild(lblTimer_, 6);
  // The skip button shares its place with the start and end banners, but at z 6 it draws over them
  // at z 1.
  timerSkipBtn_ = Button::buttonWithNormalRect(HUDArt::kSkipButton, HUDArt::kSkipButtonPressed, myAtlas_);
  timerSkipBtn_->setPosition(Point{160, 375});
  timerSkipBtn_->setScale(0.5f);
  myAtlas_->addChild(timerSkipBtn_.get(), 6);
  timerSkipBtn_->setCallbackObject(this, SEL(HUD::skipCountdown));

  // Both banners start transparent. Only the actions in startLevel and endLevel make them visible,
  // and only for the length of the action.
  startLevel_ = sheetSprite(HUDArt::kStartBanner, Point{160, 375}, 1);
  startLevel_->setOpacity(0);
  endLevel_ = sheetSprite(HUDArt::kEndBanner, Point{160, 375}, 1);
  endLevel_->setOpacity(0);

  pauseBtn_ = Button::buttonWithNormalRect(HUDArt::kPauseButton, HUDArt::kPauseButtonPressed, myAtlas_);
  pauseBtn_->setPosition(Point{296, 444});
  myAtlas_->addChild(pauseBtn_.get(), 1);
  pauseBtn_->setCallbackObject(this, SEL(HUD::pauseButtonPressed));

  // This catches the displayed abilities up to the real points; see updateAbilityDisplay.
  schedule(SEL(HUD::updateAbilityDisplay), 0.1f);

  attentionArrow_ = sheetSprite(HUDArt::kAttentionArrow, kArrowRest, 2);
  attentionArrow_->setOpacity(0);
  startMatching_ = sheetSprite(HUDArt::kStartMatching, Point{160, 150}, 10);
  startMatching_->setOpacity(0);

  xIcon_ = AtlasSprite::spriteWithRect(HUDArt::kUnavailable, xAtlas_);
  xIcon_->setScale(1.5f);
  xIcon_->setOpacity(0);
  xAtlas_->addChild(xIcon_, 0);

  bonusPowerSprite_ = sheetSprite(HUDArt::kPowerBonusCaption, Point{160, 390}, 0);
  bonusPowerSprite_->setVisible(false);
  bonusHealthSprite_ = sheetSprite(HUDArt::kHealthBonusCaption, Point{160.5f, 409.5f}, 0);
  bonusHealthSprite_->setVisible(false);
  lblBonusCounter_ = numberLabel("0");
  lblBonusCounter_->setAnchorPoint(Point{0.5f, 0.5f});
  lblBonusCounter_->setPosition(Point{160, 360});
  lblBonusCounter_->setVisible(false);
  addChild(lblBonusCounter_, 0);

  shakeAlert_ = sheetSprite(HUDArt::kShakeAlert, Point{160, 350}, 10);
  shakeAlert_->setScale(1.5f);
  shakeAlert_->setOpacity(0);

  bonusAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kBonusSheet);
  addChild(bonusAtlas_, 9);
  // There are five banners to match the `% 5` in showBonusSprite. Index i uses
  // BonusesArt::banner(i).
  for (int i = 0; i < 5; ++i) {
    bonusSprite_[i] = AtlasSprite::spriteWithRect(BonusesArt::banner(i), bonusAtlas_);
    // Off screen to the left until a bonus flies in.
    bonusSprite_[i]->setPosition(Point{-160, 380});
    bonusAtlas_->addChild(bonusSprite_[i], 0);
  }

  // Every observer is removed at once in the destructor. The puzzle layout registers only three of
  // them.
  NotificationCenter* nc = NotificationCenter::defaultCenter();
  nc->addObserver(this, SEL(HUD::updateStoryHUD), evt::kHudUpdate);
  nc->addObserver(this, SEL(HUD::updateStoryBonusCounter), evt::kHudUpdateBonus);
  nc->addObserver(this, SEL(HUD::displayStoryBonusHealth), evt::kHudHealthBonus);
  nc->addObserver(this, SEL(HUD::flashScore), evt::kHudFlashScore);
  nc->addObserver(this, SEL(HUD::showTimer), evt::kHudShowTimer);
  nc->addObserver(this, SEL(HUD::updateTimer), evt::kHudUpdateTimer);
  nc->addObserver(this, SEL(HUD::updateHealthBar), evt::kHudUpdateHealthBar);
  nc->addObserver(this, SEL(HUD::toggleHUD), evt::kHudToggle);
  nc->addObserver(this, SEL(HUD::startLevel), evt::kHudStartLevel);
  nc->addObserver(this, SEL(HUD::displayStartMatchingMsg), evt::kHudStartMatching);
  nc->addObserver(this, SEL(HUD::endLevel), evt::kHudEndLevel);
  nc->addObserver(this, SEL(HUD::attention), evt::kHudAttention);
  nc->addObserver(this, SEL(HUD::tutorial), evt::kHudTutorialPopup);
  nc->addObserver(this, SEL(HUD::flashPower), evt::kPowerFlash);
  nc->addObserver(this, SEL(HUD::toggleActionButtons), evt::kPzlToggleActions);
  nc->addObserver(this, SEL(HUD::powerUnavailable), evt::kPzlPowerUnavailable);
  nc->addObserver(this, SEL(HUD::displayShakeAlert), evt::kHudDisplayShake);
  nc->addObserver(this, SEL(HUD::hideShakeAlert), evt::kHudHideShake);
  nc->addObserver(this, SEL(HUD::showBonusSprite), evt::kHudShowBonus);
  nc->addObserver(this, SEL(HUD::displayStopTimeTimer), evt::kHudStopTimeTimer);

  // Made last, the stop-time label stays hidden until displayStopTimeTimer shows it.
  lblStopTimeTimer_ = numberLabel("5");
  lblStopTimeTimer_->setColor(tlColor3B{255, 0, 0});
  lblStopTimeTimer_->setPosition(Point{150, 350});
  lblStopTimeTimer_->setVisible(false);
  addChild(lblStopTimeTimer_, 0);
  return true;
}

// The puzzle layout creates no timer, banners, arrow, bonus counters, shake alert, pause button or
// second health bar. Those members stay null, which the null checks in toggleHUD, the touch
// handlers and the update methods allow for.
bool HUD::initWithPuzzleMode() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  buildAtlases();
  Profile* profile = Profile::profileManager();

  auto caption = [&](Rect rect, Point p) { sheetSprite(rect, p, 0)->setAnchorPoint(Point{0, 0}); };
  auto label = [&](const std::string& text, Point p, float scale) {
    LabelAtlas* l = numberLabel(text.c_str());
    l->setPosition(p);
    l->setScale(scale);
    addChild(l, 0);
    return l;
  };
  // The score reads as score over the score needed for the next level, for example "120/300".
  // updatePuzzleHUD rewrites it in the same form.
  lblScore_ = label(number(profile->score()) + "/" + number(profile->nextLevel()), Point{100, 315}, 0.7f);
  caption(HUDArt::kScoreCaptionSmall, Point{35, 315});
  lblHighScore_ = label(number(profile->puzzleHighScore()), Point{120, 460}, 0.6f);
  caption(HUDArt::kHighScoreCaption, Point{0, 460});
  lblGold_ = label(number(profile->currencyFound()), Point{63, 440}, 0.6f);
  caption(HUDArt::kCoinsCaption, Point{0, 440});
  lblLevel_ = label(number(profile->puzzleLevel()), Point{60, 420}, 0.6f);
  caption(HUDArt::kLevelCaption, Point{0, 420});

  initPowerButtons();

  // The puzzle's time bar takes the health bar's place.
  healthBar_ = ProgressBar::progressBar(Point{32, 290}, 255, 255, 255, Size{1.0f, 0.7f}, myAtlas_,
                                        HUDArt::kTimeBarBack, HUDArt::kTimeBarFront);
  myAtlas_->addChild(healthBar_->bgBar(), 2);
  myAtlas_->addChild(healthBar_->fgBar(), 2);
  // The green bar starts empty, with its foreground at scaleX 0, and updateScoreBar fills it. The
  // bar above, at y 290, is held in healthBar_ and driven by updateTimeBar.
  nextLevelBar_ = ProgressBar::progressBar(Point{32, 302}, 0, 255, 0, Size{1.0f, 0.7f}, myAtlas_,
                                           HUDArt::kTimeBarBack, HUDArt::kTimeBarFront);
  nextLevelBar_->fgBar()->setScaleX(0);
  myAtlas_->addChild(nextLevelBar_->bgBar(), 2);
  myAtlas_->addChild(nextLevelBar_->fgBar(), 2);

  // The menu button only opens the confirmation box; leaving happens in returnToMenu, when the
  // box's OK is pressed.
  mainMenuBtn_ = Button::buttonWithNormalRect(HUDArt::kMenuButton, HUDArt::kMenuButtonPressed, myAtlas_);
  mainMenuBtn_->setPosition(Point{265, 445});
  mainMenuBtn_->setScale(0.6f);
  myAtlas_->addChild(mainMenuBtn_.get(), 5);
  mainMenuBtn_->setCallbackObject(this, SEL(HUD::displayReturnToMenuMsgBox));

  // A box calls its actions on its parent: it is added before they are set.
  mainMenuMsg_ = MessageBox::messageBoxWithOkCancel(kQuitText, Point{160, 240}, Size{250, 250}, kSheet, HUDArt::kPanel);
  addChild(mainMenuMsg_.get(), 3);
  mainMenuMsg_->setHost(this);
  // OK posts kPzlModeQuit. Cancel only hides the box again.
  mainMenuMsg_->setOkSelector(SEL(HUD::returnToMenu));
  mainMenuMsg_->setCancelSelector(SEL(HUD::closeMsgBox));
  mainMenuMsg_->setVisible(false);

  schedule(SEL(HUD::updateAbilityDisplay), 0.1f);

  xIcon_ = AtlasSprite::spriteWithRect(HUDArt::kUnavailable, xAtlas_);
  xIcon_->setScale(1.5f);
  xIcon_->setOpacity(0);
  xAtlas_->addChild(xIcon_, 0);

  NotificationCenter* nc = NotificationCenter::defaultCenter();
  nc->addObserver(this, SEL(HUD::updatePuzzleHUD), evt::kHudUpdate);
  nc->addObserver(this, SEL(HUD::toggleActionButtons), evt::kPzlToggleActions);
  nc->addObserver(this, SEL(HUD::powerUnavailable), evt::kPzlPowerUnavailable);
  return true;
}

// For each power this makes a button at (buttonX, 270), a count label just below it, and a bar at
// (barX, 255). The lock, glow and infinity images are added to the same manager so they draw with
// their button. The infinity mark is set only in story mode.
void HUD::initPowerButtons() {
  Profile* profile = Profile::profileManager();
  for (int p = 0; p < kPowers; ++p) {
    PowerButton* button = PowerButton::buttonWithPos(Point{buttonX(p), 270}, HUDArt::powerButton(p), myAtlas_);
    if (profile->mode() == kGameModeStory && profile->powerIsInfinite(p)) button->setInfinite(true);
    button->setPower(p);
    myAtlas_->addChild(button);
    myAtlas_->addChild(button->lockImg());
    myAtlas_->addChild(button->glowImg());
    myAtlas_->addChild(button->infImg());
    powerButtons_[p] = button;

    LabelAtlas* label = numberLabel("0");
    label->setPosition(Point{buttonX(p) + 2, 266});
    addChild(label, 2);
    lblAbilities_[p] = label;
  }
  // Each counter is reset before its bar is drawn. Take updatePowerBar(0, 1, p): v is 0 and the
  // last whole value is 0, and 0 - 0 < 1, so the bar starts empty without the pulse that says a
  // power is ready.
  for (int p = 0; p < kPowers; ++p) {
    const tlColor3B c = kBarColours[p];
    ProgressBar* bar = ProgressBar::progressBar(Point{barX(p), 255}, c.r, c.g, c.b, Size{0.6f, 0.3f}, myAtlas_,
                                                HUDArt::kPowerBarBack, HUDArt::kPowerBarFront);
    myAtlas_->addChild(bar->bgBar(), 2);
    myAtlas_->addChild(bar->fgBar(), 2);
    powerBars_[p] = bar;
    countersState.changing();
    gLastWholeValue[p] = 0;
    updatePowerBar(0, 1, p);
  }
}

// Observers are removed first, so no notification reaches a HUD that is half destroyed. The
// message boxes lose their host before they go, in case someone else still holds them.
HUD::~HUD() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  for (MessageBox* box : {mainMenuMsg_.get(), tutorialBox_.get()})
    if (box) box->setHost(nullptr);
  // The manager's children are removed before the layer's own children.
  if (myAtlas_) myAtlas_->removeAllChildrenWithCleanup(true);
  removeAllChildrenWithCleanup(true);
  timerSkipBtn_ = nullptr;
  pauseBtn_ = nullptr;
  mainMenuBtn_ = nullptr;
  for (auto& bar : powerBars_) bar = nullptr;
  for (auto& button : powerButtons_) button = nullptr;
  mainMenuMsg_ = nullptr;
  tutorialBox_ = nullptr;
  healthBar_ = nullptr;
  healthBar2_ = nullptr;
  nextLevelBar_ = nullptr;
  // This runs after every child has gone, so the HUD's sheets count as unused.
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

// ---------------------------------------------------------------- numbers

void HUD::updateStoryHUD(Notification*) {
  // Points are cut toward zero, so 3.8 reads "3". A locked power is hidden with its button, label
  // and bar together.
  Profile* profile = Profile::profileManager();
  if (lblScore_) lblScore_->setString(number(profile->score()));
  for (int p = 0; p < kPowers; ++p) {
    if (profile->powerIsLocked(p)) setPowerVisible(p, false);
    int points = whole(profile->getAbilityPoints(p));
    // An infinite power reads -1: its mark says it all.
    if (points < 0) {
      lblAbilities_[p]->setVisible(false);
    } else {
      lblAbilities_[p]->setString(number(points));
    }
  }
  // A power locked meanwhile hides its button: a wait for it ends.
  reviewWait();
}

// This layout shows the same score-over-target form that initWithPuzzleMode built, and does not
// check for infinite powers.
void HUD::updatePuzzleHUD(Notification*) {
  Profile* profile = Profile::profileManager();
  if (lblScore_) lblScore_->setString(number(profile->score()) + "/" + number(profile->nextLevel()));
  if (lblGold_) lblGold_->setString(number(profile->currencyFound()));
  if (lblLevel_) lblLevel_->setString(number(profile->puzzleLevel()));
  for (int p = 0; p < kPowers; ++p) lblAbilities_[p]->setString(number(whole(profile->getAbilityPoints(p))));
}

// The displayed ability only rises, at 2 points a second, toward the profile's points. It can pass
// them by one step. For example, with 3 points, 2.9 shown and dt 0.1, the next value shown is 3.1.
void HUD::updateAbilityDisplay(float dt) {
  Profile* profile = Profile::profileManager();
  for (int p = 0; p < kPowers; ++p) {
    float shown = profile->getDisplayAbility(p);
    if (profile->getAbilityPoints(p) > shown) profile->setDisplayAbility(p, shown + 2 * dt);
  }
}

// The fraction is current over maximum, with a negative result kept at 0. For example, 30 of 120
// gives 0.25. Both side bars always receive the same value.
void HUD::updateHealthBar(Notification* n) {
  const Dictionary& info = n->userInfo();
  float v = info.floatForKey(key::kCurrent) / info.floatForKey(key::kMax);
  if (v < 0) v = 0;
  if (healthBar_) healthBar_->scaleProgressBar(1.2f, v);
  if (healthBar2_) healthBar2_->scaleProgressBar(1.2f, v);
}

// The bar shows only the fractional part. A power is announced when the value reaches at least one
// whole point above the last whole part seen. For example, with last 1 and value 2.3, the bar
// shows 0.3 and 1.3 ≥ 1 pulses the button, and 2 is stored. Then 2.6 shows 0.6 with no pulse. A
// fall to 0.5 stores 0 without a pulse. An invalid power index is ignored.
void HUD::updatePowerBar(float value, float andMax, int andPower) {
  if (!isValidPower(andPower)) return;
  float v = value / andMax;
  int w = whole(v);
  powerBars_[andPower]->scaleProgressBar(1, v - float(w));
  if (v - float(gLastWholeValue[andPower]) >= 1) abilityAvailable(andPower);
  countersState.changing();
  gLastWholeValue[andPower] = w;
}

void HUD::updateScoreBar(float value, float andMax) {
  if (!nextLevelBar_) return;
  float f = value / andMax;
  // Here the fraction goes in the first argument of scaleProgressBar, while updatePowerBar and
  // updateHealthBar pass it second. A negative fraction shows as 0.
  nextLevelBar_->scaleProgressBar(f < 0 ? 0 : f, 1);
}

void HUD::updateTimeBar(float value, float andMax) {
  if (!healthBar_) return;
  float f = value / andMax;
  healthBar_->scaleProgressBar(f < 0 ? 0 : f, 1);
}

// ---------------------------------------------------------------- showing and hiding

void HUD::setPowerVisible(int power, bool visible) {
  // There is no range check: callers must pass a power from 0 to kPowers - 1.
  powerButtons_[power]->setVisible(visible);
  lblAbilities_[power]->setVisible(visible);
  powerBars_[power]->setVisible(visible);
}

// Each element flips from its own current state, so all of them have to start in the same state to
// stay in step. Locked powers are forced hidden instead of flipped, so a toggle can never show
// them.
void HUD::toggleHUD(Notification*) {
  Profile* profile = Profile::profileManager();
  toggleVisible(lblScore_);
  toggleVisible(scoreImg_);
  for (int p = 0; p < kPowers; ++p) {
    if (profile->powerIsLocked(p)) {
      setPowerVisible(p, false);
    } else {
      toggleVisible(lblAbilities_[p]);
      toggleVisible(powerButtons_[p].get());
      toggleVisible(powerBars_[p]->bgBar());
      toggleVisible(powerBars_[p]->fgBar());
    }
  }
  toggleVisible(hourGlass_);
  toggleVisible(lblTimer_);
  toggleVisible(timerFrame_);
  toggleVisible(timerSkipBtn_.get());
  for (ProgressBar* bar : {healthBar_.get(), healthBar2_.get()}) {
    if (!bar) continue;
    toggleVisible(bar->bgBar());
    toggleVisible(bar->fgBar());
  }
  toggleVisible(pauseBtn_.get());
  // Hiding the HUD also hides an awaited power button, and reviewWait then ends that wait.
  reviewWait();
}

// ---------------------------------------------------------------- count-down

void HUD::showTimer(Notification* n) {
  // When the notification carries a time, the label is updated before it is shown. Hiding the
  // count-down also hides the start-matching message.
  const Dictionary& info = n->userInfo();
  bool toggle = info.boolForKey(key::kToggle);
  if (info.has(key::kTime)) updateTimer(n);
  show(hourGlass_, toggle);
  show(lblTimer_, toggle);
  show(timerFrame_, toggle);
  show(timerSkipBtn_.get(), toggle);
  if (!toggle) show(startMatching_, false);
}

void HUD::updateTimer(Notification* n) {
  if (!lblTimer_) return;
  char text[16];
  // The time is cut toward zero and padded to two places, so 7.9 reads " 7".
  std::snprintf(text, sizeof text, "%2d", int(n->userInfo().doubleForKey(key::kTime)));
  lblTimer_->setString(text);
}

void HUD::skipCountdown() { NotificationCenter::defaultCenter()->postNotification(evt::kSkipTimer); }

// ---------------------------------------------------------------- banners and messages

void HUD::startLevel(Notification*) {
  // The banner appears at once, grows to 2x in 0.5 s, returns in 0.3 s and vanishes at once: 0.8 s
  // in all. The end banner does the same in 1.6 s.
  if (!startLevel_) return;
  startLevel_->runAction(Sequence::actions({FadeIn::actionWithDuration(0), ScaleTo::actionWithDuration(0.5f, 2.0f),
                                            ScaleTo::actionWithDuration(0.3f, 1.0f), FadeOut::actionWithDuration(0)}));
}

void HUD::endLevel(Notification*) {
  if (!endLevel_) return;
  endLevel_->runAction(Sequence::actions({FadeIn::actionWithDuration(0), ScaleTo::actionWithDuration(0.8f, 2.0f),
                                          ScaleTo::actionWithDuration(0.8f, 1.0f), FadeOut::actionWithDuration(0)}));
}

void HUD::displayStartMatchingMsg(Notification*) {
  if (!startMatching_) return;
  // The message pulses to 1.5x three times, waits 0.5 s and fades out over 0.4 s: 3.3 s in all.
  startMatching_->runAction(Sequence::actions(
      {FadeIn::actionWithDuration(0), ScaleTo::actionWithDuration(0.5f, 1.5f), ScaleTo::actionWithDuration(0.3f, 1.0f),
       ScaleTo::actionWithDuration(0.5f, 1.5f), ScaleTo::actionWithDuration(0.3f, 1.0f),
       ScaleTo::actionWithDuration(0.5f, 1.5f), DelayTime::actionWithDuration(0.5f), FadeOut::actionWithDuration(0.4f)}));
}

// The whole story HUD is refreshed first, so the pulse shows the new score.
void HUD::flashScore(Notification* n) {
  updateStoryHUD(n);
  if (lblScore_) lblScore_->runAction(pulse(2.0f, 0.3f));
}

void HUD::showBonusSprite(Notification*) {
  if (!bonusAtlas_) return;
  // The banner is put back off screen on the left before moving, so a banner used earlier starts
  // from the same place. It slides to the centre in 0.5 s, stays 0.5 s, and leaves off the right
  // edge at x 480.
  AtlasSprite* banner = bonusSprite_[tl_rand() % 5];
  banner->setPosition(Point{-160, 380});
  banner->runAction(Sequence::actions({MoveTo::actionWithDuration(0.5f, Point{160, 380}),
                                       DelayTime::actionWithDuration(0.5f),
                                       MoveTo::actionWithDuration(0.5f, Point{480, 380})}));
}

void HUD::attention(Notification*) {
  if (!attentionArrow_) return;
  // Stopping everything first makes a repeated call start over instead of adding moves on top of
  // the ones already running.
  attentionArrow_->stopAllActions();
  FiniteTimeAction* wiggle = Sequence::actions(
      {MoveBy::actionWithDuration(0.2f, Point{20, 0}), MoveBy::actionWithDuration(0.2f, Point{-20, 0})});
  // The arrow appears and moves to (170, 330), turns 90 degrees and wiggles 20 points three times
  // (1.2 s). It then vanishes, is turned back and returns to kArrowRest.
  attentionArrow_->runAction(Sequence::actions(
      {FadeIn::actionWithDuration(0), MoveTo::actionWithDuration(0.3f, Point{170, 330}),
       RotateTo::actionWithDuration(0, 90), Repeat::actionWithAction(wiggle, 3), FadeIn::actionWithDuration(0),
       FadeOut::actionWithDuration(0), RotateTo::actionWithDuration(0, 0),
       MoveTo::actionWithDuration(0, Point{170, 150})}));
  // Running beside the movement, the arrow alternates between its two frames every 0.2 s, six
  // times over (2.4 s).
  AtlasAnimation* flash = AtlasAnimation::animationWithName("flash", 0.2f);
  flash->addFrameWithRect(HUDArt::kAttentionArrow);
  flash->addFrameWithRect(HUDArt::kAttentionArrowFlash);
  attentionArrow_->runAction(Repeat::actionWithAction(Animate::actionWithAnimation(flash), 6));
}

void HUD::displayShakeAlert(Notification*) {
  if (!shakeAlert_) return;
  shakeAlert_->runAction(FadeIn::actionWithDuration(0));
  // The shake repeats until hideShakeAlert stops it.
  shakeAlert_->runAction(RepeatForever::actionWithAction(static_cast<IntervalAction*>(Sequence::actions(
      {MoveBy::actionWithDuration(0.1f, Point{-10, 0}), MoveBy::actionWithDuration(0.1f, Point{10, 0})}))));
}

void HUD::hideShakeAlert(Notification*) {
  if (!shakeAlert_) return;
  shakeAlert_->stopAllActions();
  shakeAlert_->runAction(FadeOut::actionWithDuration(0));
  // Stopped halfway through a shake it would stand off its place at the next alert.
  shakeAlert_->setPosition(Point{160, 350});
}

// ---------------------------------------------------------------- end-of-level bonus counters

void HUD::displayStoryBonusHealth(Notification* n) {
  // In the story layout the health caption and the count are shown together. The count pulses once
  // (0.6 s) and the caption twice (1.2 s).
  if (!lblBonusCounter_) return;
  lblBonusCounter_->setVisible(true);
  bonusHealthSprite_->setVisible(true);
  lblBonusCounter_->setString(number(Profile::profileManager()->healthBonusPoints()));
  updateStoryHUD(n);
  lblBonusCounter_->runAction(pulse(2.0f, 0.3f));
  bonusHealthSprite_->runAction(Repeat::actionWithAction(pulse(2.0f, 0.3f), 2));
}

void HUD::updateStoryBonusCounter(Notification* n) {
  if (!lblBonusCounter_) return;
  // The burst is skipped if its construction fails. Otherwise it takes 20 particles textured by
  // the matched piece type and sits at z -1, behind the HUD's other children.
  PuzzlePieceExplosion* burst = construct<PuzzlePieceExplosion>(
      [](PuzzlePieceExplosion* e) { return e->initWithTotalParticles(20); });
  if (burst) {
    burst->setPosition(Point{160, 380});
    burst->setTextureFromPieceType(int(n->userInfo().intForKey(key::kPieceType)));
    burst->resetSystem();
    burst->setStartSize(20);
    burst->setEndSize(20);
    addChild(burst, -1);
  }
  // The health caption gives way to the power caption, and the shared counter now shows the power
  // bonus.
  bonusHealthSprite_->setVisible(false);
  lblBonusCounter_->setVisible(true);
  bonusPowerSprite_->setVisible(true);
  lblBonusCounter_->setString(number(Profile::profileManager()->powerBonusPoints()));
  updateStoryHUD(n);
  lblBonusCounter_->runAction(pulse(2.0f, 0.2f));
}

// ---------------------------------------------------------------- stop-time counter

void HUD::displayStopTimeTimer(Notification* n) {
  // The count is taken from kTime, cut toward zero. A 0-second schedule makes the first tick come
  // on the next frame, and each tick then reschedules itself at 1 s.
  if (!lblStopTimeTimer_) return;
  countersState.changing();
  gStopTimeCounter = int(n->userInfo().doubleForKey(key::kTime));
  schedule(SEL(HUD::updateStopTimeTimer), 0);
  lblStopTimeTimer_->setVisible(true);
}

// The label shows the count before it is decremented, and hides once the count drops below 0. A
// start of 3 therefore shows 3, 2, 1 and 0 over four ticks. Each tick pops the number from 4x to
// 1x in 0.3 s.
void HUD::updateStopTimeTimer(float) {
  unschedule(SEL(HUD::updateStopTimeTimer));
  schedule(SEL(HUD::updateStopTimeTimer), 1.0f);
  lblStopTimeTimer_->setString(number(gStopTimeCounter));
  lblStopTimeTimer_->runAction(
      Sequence::actions({ScaleTo::actionWithDuration(0, 4.0f), ScaleTo::actionWithDuration(0.3f, 1.0f)}));
  if (--gStopTimeCounter < 0) {
    unschedule(SEL(HUD::updateStopTimeTimer));
    lblStopTimeTimer_->setVisible(false);
  }
}

// ---------------------------------------------------------------- power buttons

void HUD::abilityAvailable(int power) {
  // The button grows to 2x and back, over 0.8 s.
  if (isValidPower(power)) powerButtons_[power]->runAction(pulse(2.0f, 0.4f));
}

void HUD::flashPower(Notification* n) {
  // The notification's piece type is used directly as a power index, and an index out of range is
  // ignored.
  int power = int(n->userInfo().intForKey(key::kPieceType));
  if (isValidPower(power)) powerButtons_[power]->highlight();
}

void HUD::toggleActionButtons(Notification*) {
  Profile* profile = Profile::profileManager();
  for (int p = 0; p < kPowers; ++p) {
    // Powers locked in the profile keep their state. The others flip their lock, which can make an
    // awaited button unusable; reviewWait below handles that.
    if (!profile->powerIsLocked(p)) powerButtons_[p]->toggleLock();
  }
  reviewWait();
}

void HUD::powerUnavailable(Notification* n) {
  // If the object under kPowerButton is missing or is not a PowerButton, the cast gives null and
  // nothing is shown.
  auto* button = dynamic_cast<PowerButton*>(n->userInfo().objectForKey(key::kPowerButton));
  if (!button || !xIcon_) return;
  xIcon_->setPosition(button->position());
  // The mark fades in over the button in 0.2 s, stays for 0.3 s and vanishes at once.
  xIcon_->runAction(Sequence::actions(
      {FadeIn::actionWithDuration(0.2f), DelayTime::actionWithDuration(0.3f), FadeOut::actionWithDuration(0)}));
}

// Each button's hit box is btnWidth wide and 40 tall around its centre, with strict bounds, so a
// point exactly on an edge misses. The half width uses integer division. The first match wins, and
// -1 means no button.
int HUD::powerButtonAt(Point p) const {
  const float half = float(btnWidth / 2);
  for (int power = 0; power < kPowers; ++power) {
    const Point c = powerButtons_[power]->position();
    if (c.x - half < p.x && p.x < c.x + half && c.y - 20 < p.y && p.y < c.y + 20) return power;
  }
  return -1;
}

void HUD::pushPower(int power) {
  PowerButton* button = powerButtons_[power].get();
  // Receivers get the pressed button under kPowerButton.
  NotificationCenter::defaultCenter()->postNotification(kPushedEvents[power], this,
                                                        Dictionary{{key::kPowerButton, Value(button)}});
}

bool HUD::powerButtonsTouchesBegan(Point p) {
  const int power = powerButtonAt(p);
  // A locked button, or a touch outside every button, is not claimed, so the touch can pass on.
  if (power < 0 || powerButtons_[power]->locked()) return false;
  pushPower(power);
  return true;
}

bool HUD::powerButtonsTouchesEnded(Point) {
  // Every button's scale goes back to 1, cutting short any pulse in progress. The touch is never
  // claimed.
  for (auto& button : powerButtons_) button->setScale(1.0f);
  return false;
}

// ---------------------------------------------------------------- buttons and boxes

void HUD::pauseButtonPressed() {
  // After the scene's destructor the host is null and the button does nothing.
  if (pauseHost_) pauseHost_->showPauseMenu();
}

void HUD::displayReturnToMenuMsgBox() {
  // A box that is already open is not shown again, so repeated taps do not restart its scale
  // effect.
  if (mainMenuMsg_ && !mainMenuMsg_->visible()) mainMenuMsg_->displayWithScaleEffect();
}

void HUD::closeMsgBox() {
  if (mainMenuMsg_) mainMenuMsg_->setVisible(false);
}

void HUD::returnToMenu() { NotificationCenter::defaultCenter()->postNotification(evt::kPzlModeQuit, this); }

// A point is given only when the power has less than one, so it cannot climb to 2 or above. For
// example, 0.4 becomes 1.4, while 1.0 is refused. The displayed value is set to match, so there is
// no catch-up animation. The notification argument is not used by updateStoryHUD, so null is
// passed.
bool HUD::giveLessonPoint(int power) {
  Profile* profile = Profile::profileManager();
  const float points = profile->getAbilityPoints(power);
  if (points + 1 >= 2) return false;
  profile->setAbilityPoints(power, points + 1);
  profile->setDisplayAbility(power, points + 1);
  updateStoryHUD(nullptr);
  return true;
}

// A button is usable only if it is a valid power, unlocked in the profile, visible, and not locked
// on the button itself.
bool HUD::buttonUsable(int power) const {
  if (!isValidPower(power) || Profile::profileManager()->powerIsLocked(power)) return false;
  const PowerButton* button = powerButtons_[power].get();
  return button->visible() && !button->locked();
}

void HUD::tutorial(Notification* n) {
  // Two lessons in one pass of the world's triggers: one box at a time, each with its own wait.
  if (holdsGame()) {
    lessonsToCome_.push_back(n->userInfo());
    return;
  }
  openLesson(n->userInfo());
}

// Every lesson ends by pausing the director, and only endLesson resumes it.
void HUD::openLesson(const Dictionary& info) {
  std::string text = info.stringForKey(key::kText);
  int power = int(info.intForKey(key::kPower));
  // Only a plain box names a button, and only one the player can see counts; a box with a power
  // is closed by its own.
  const int button = power == 0 && info.has(key::kButton) ? int(info.intForKey(key::kButton)) : -1;
  const bool shown = isValidPower(button) && !Profile::profileManager()->powerIsLocked(button);
  MessageBox* box = nullptr;
  if (power == 0) {
    // The orb that fills the button may still be waiting for the board to come to rest.
    if (shown) giveLessonPoint(button);
    box = MessageBox::messageBoxWithOk(text, Point{160, 160}, Size{200, 200}, kSheet, HUDArt::kPanel);
    addChild(box, 3);
    box->setHost(this);
    box->setOkSelector(SEL(HUD::closeTutorialBox));
  } else {
    // The extra-point sentence is added only when a point was actually given.
    if (giveLessonPoint(power)) text = kExtraJumpText + text;
    // The box's OK is an invisible button over the power's own button.
    Rect hot{buttonX(power), 270, float(btnWidth), 40};
    box = MessageBox::messageBoxWithHotRect(hot, text, Point{160, 140}, Size{250, 210}, kSheet, HUDArt::kPanel);
    addChild(box, 3);
    box->setHost(this);
    box->setOkSelector(SEL(HUD::closeTutorialBoxInvokePower));
  }
  tutorialBox_ = box;
  // Set with the box up, so that the refresh of the point above cannot take it for a wait.
  lessonButton_ = shown && info.boolForKey(key::kWait) ? button : -1;
  Director::sharedDirector()->pause();
}

void HUD::removeTutorialBox() {
  if (tutorialBox_) removeChild(tutorialBox_.get(), true);
  tutorialBox_ = nullptr;
}

// With an invalid lessonButton_ nothing changes. Turned on, the arrow points up at (buttonX, 208);
// turned off, it goes back to its resting place, transparent.
void HUD::markAwaitedButton(bool on) {
  if (!isValidPower(lessonButton_)) return;
  powerButtons_[lessonButton_]->glowImg()->setOpacity(on ? 255 : 0);
  if (!attentionArrow_) return;
  // Whatever the arrow was doing for the world's attention gives way: it now points at the button.
  attentionArrow_->stopAllActions();
  attentionArrow_->setTextureRect(HUDArt::kAttentionArrow);
  attentionArrow_->setRotation(0);
  attentionArrow_->setPosition(on ? Point{buttonX(lessonButton_), 270 - kArrowBelowButton} : kArrowRest);
  attentionArrow_->setOpacity(on ? 255 : 0);
}

// The box is always removed. The wait is kept only if the button is still usable when OK is
// pressed.
void HUD::closeTutorialBox() {
  removeTutorialBox();
  // The lesson's power starts at the box's own moment of the world, however soon or late its
  // button is tapped: the danger is laid for that moment. The glow and the arrow stand still, as
  // everything does while the game is paused, and mark the button to tap. A button the same pass
  // of triggers locked or hid (an exit, a warp) cannot be tapped: the game goes on at once.
  if (lessonButton_ >= 0 && buttonUsable(lessonButton_)) {
    markAwaitedButton(true);
    return;
  }
  lessonButton_ = -1;
  endLesson();
}

// markAwaitedButton reads lessonButton_, so it must run before the reset. The director resumes
// before `then`, so a power pushed by `then` starts in a running game. A queued lesson opens only
// if nothing holds the game once `then` has run.
void HUD::endLesson(const std::function<void()>& then) {
  if (awaitedPower() >= 0) markAwaitedButton(false);
  lessonButton_ = -1;
  Director::sharedDirector()->resume();
  if (then) then();
  if (lessonsToCome_.empty() || holdsGame()) return;
  // The entry is moved out before it is popped, and openLesson gets the copy.
  const Dictionary next = std::move(lessonsToCome_.front());
  lessonsToCome_.pop_front();
  openLesson(next);
}

void HUD::reviewWait() {
  const int awaited = awaitedPower();
  // A wait for a button the player can no longer use ends here, and the game goes on.
  if (awaited >= 0 && !buttonUsable(awaited)) endLesson();
}

// The queue is cleared first, so the endLesson below cannot open the next lesson.
void HUD::dropLessons() {
  lessonsToCome_.clear();
  if (!holdsGame()) return;
  removeTutorialBox();
  endLesson();
}

void HUD::startAwaitedPower() {
  // The power is copied because endLesson sets lessonButton_ to -1 before running the callback.
  const int power = lessonButton_;
  endLesson([this, power] { pushPower(power); });
}

void HUD::closeTutorialBoxInvokePower() {
  removeTutorialBox();
  // The box is closed and the game resumed before the jump event is posted. The event carries no
  // dictionary.
  endLesson([this] { NotificationCenter::defaultCenter()->postNotification(evt::kJumpPushed, this); });
}

// ---------------------------------------------------------------- touches

bool HUD::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // The menu and skip buttons are always offered the touch, and both of them are offered it.
  bool pressed = mainMenuBtn_ && mainMenuBtn_->onTouchDown(p);
  if (timerSkipBtn_ && timerSkipBtn_->onTouchDown(p)) pressed = true;
  // While the game is paused only the skip and menu buttons work; while it waits for a lesson's
  // button, that button and the pause button too.
  if (Director::sharedDirector()->isPaused()) {
    const int awaited = awaitedPower();
    // In a plain pause, and whenever one of those two buttons took the touch, nothing else is
    // tried.
    if (pressed || awaited < 0) return pressed;
    if (pauseBtn_ && pauseBtn_->onTouchDown(p)) return true;
    // During a wait, a tap on any other power button, or on an awaited button that is no longer
    // usable, is refused.
    if (powerButtonAt(p) != awaited || !buttonUsable(awaited)) return false;
    startAwaitedPower();
    return true;
  }
  // While the game runs, power buttons are tried only when no button took the touch.
  if (pauseBtn_ && pauseBtn_->onTouchDown(p)) pressed = true;
  return pressed || powerButtonsTouchesBegan(p);
}

bool HUD::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // Every button sees the move, but the move is never claimed.
  for (Button* b : {pauseBtn_.get(), mainMenuBtn_.get(), timerSkipBtn_.get()}) {
    if (b) b->onTouchMove(p);
  }
  return false;
}

bool HUD::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  for (Button* b : {pauseBtn_.get(), mainMenuBtn_.get(), timerSkipBtn_.get()}) {
    if (b && b->onTouchUp(p)) used = true;
  }
  // The power-button release, which resets their scale, runs only when none of the three buttons
  // took the touch.
  return used || powerButtonsTouchesEnded(p);
}
