// The puzzle-only mode: its tutorial, its clock and levels, its shows, its coins and its endings.
#include "puzzle/PuzzleModeScene.h"

#include <cmath>

#include "common/Events.h"
#include "art/PuzzleModeArt.h"
#include "art/PuzzleTutorialArt.h"
#include "audio/SoundPlayer.h"
#include "board/GemPuzzle.h"
#include "effects/ParticleEffects.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "frontend/MenuScene.h"
#include "profile/Profile.h"
#include "puzzle/Coin.h"
#include "puzzle/GameOverScene.h"
#include "story/HUD.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d/Transition.h"
#include "ui/Touch.h"

namespace {

// Sheet for the level-up sprite and the time-out banner, both in myAtlas_.
constexpr const char* kSheetFile = "PuzzleMode/puzzlemode.png";
constexpr const char* kSkyFile = "nightsky.png";
constexpr const char* kFontFile = "Fonts/markerfelt.fnt";
constexpr const char* kExplosionSound[3] = {"Sounds/Puzzle/Score_Expl1.caf", "Sounds/Puzzle/Score_Expl2.caf",
                                            "Sounds/Puzzle/Score_Expl3.caf"};
// Tracks picked by levelUpChangeMusic: [0] from level 10, [1] from 15, [2] from 20.
constexpr const char* kMusicLevels[3] = {"Sounds/Backgrounds/Vondrel_PuzzleMusic2.caf",
                                         "Sounds/Backgrounds/Vondrel_PuzzleMusic3.caf",
                                         "Sounds/Backgrounds/Vondrel_PuzzleMusic4.caf"};

// Each level spans 200 points more than its number times 50.
constexpr int kThresholdStep = 200;
// Seconds added per matched piece: a 4-piece match adds 20, clamped to maxTime_ by modifyTimer.
constexpr float kTimeBonusPerMatch = 5;
// Length of the tile transition from this scene to the game-over screen.
constexpr float kTransitionTime = 1.0f;
// The coin flies here when collected, off the top of the screen.
constexpr Point kCoinExit{63, 550};
// Applied to each coin when it spawns in spawnCoin.
constexpr float kCoinScale = 1.2f;
// The coin's own sequence (slide, wait, blink, flag) and its flight when collected.
constexpr int kCoinLifeTag = 1;
// Tag of the collected coin's flight. collectCoinAt treats a coin that runs an action with this
// tag as already taken.
constexpr int kCoinCollectTag = 2;

// One text per content page, in the order of PuzzleTutorialArt::kPages. displayTutorial adds the
// four after the header page.
const char* const kTutorialTexts[4] = {
    "Puzzle Mode works similar to   the puzzle in story mode, except your goal is to get as many points as "
    "possible before the time runs out.",
    "As matches are made, coins randomly appear which must be touched to collect.  At the end of puzzle mode, your "
    "coins are converted into golden gnomes which can be used at the merchant.",
    "Each match made fills up the bar of the corresponding piece. When the bar is filled and you recieve a power "
    "point, you press on the power button just like in story mode.",
    "Powers in puzzle mode work   much differently however, resulting in an explosion of all pieces of that "
    "corresponding color! Remember, by using your powers in puzzle mode, you will progress much faster.",
};

SoundPlayer* sound() { return SoundPlayer::sharedPlayer(); }
Profile* profile() { return Profile::profileManager(); }
NotificationCenter* center() { return NotificationCenter::defaultCenter(); }

// A coin's worth by the level it drops at.
int coinValueForLevel(int level) {
  // Example: level 12 fails the first test and passes `level >= 10`, so the coin is worth 15.
  if (level >= 20) return 20;
  if (level >= 10) return 15;
  if (level >= 5) return 10;
  return 5;
}

// Divides by 2^31, so any tl_random result below 2^31 becomes a fraction in [0, 1). Used for the
// firework colour channels.
float randomUnit() { return static_cast<float>(tl_random()) / 2147483648.0f; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The sky and the coin touches

bool PuzzleModeLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  // If the sky texture fails to load, the layer works without a background.
  background_ = Sprite::spriteWithFile(kSkyFile);
  if (background_) {
    background_->setPosition(Point{160, -6.35f});
    background_->setScale(2);
    // The doubled sky turns 1 degree per second forever around a point just below the screen's
    // bottom edge.
    background_->runAction(RepeatForever::actionWithAction(RotateBy::actionWithDuration(1, 1)));
    addChild(background_);
  }
  return true;
}

bool PuzzleModeLayer::implementsStandardTouch(StandardOptional op) const {
  // Only touch-began is handled; moved and ended touches are not asked.
  return op == StandardOptional::TouchesBegan;
}

// Every touch is claimed. Its view point is converted to GL space, the space coin positions use,
// and then handed to the scene to test against the coins. host_ is set by startPuzzleMode and
// cleared in the scene's destructor.
bool PuzzleModeLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  Touch* touch = touches.anyObject();
  if (touch && host_)
    host_->collectCoinAt(Director::sharedDirector()->convertToGL(touch->locationInView(touch->view())));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Construction

PuzzleModeScene* PuzzleModeScene::sceneWithTutorial() {
  // Starts with the tutorial if it has not been seen; otherwise it goes straight to a game.
  return construct<PuzzleModeScene>([](PuzzleModeScene* s) { return s->initWithTutorial(); });
}

// Skips the tutorial check; used by the game-over screen's play-again button.
PuzzleModeScene* PuzzleModeScene::sceneAndStart() {
  return construct<PuzzleModeScene>([](PuzzleModeScene* s) { return s->initAndStart(); });
}

bool PuzzleModeScene::initWithTutorial() {
  if (!Scene::init()) return false;
  displayTutorial();
  return true;
}

bool PuzzleModeScene::initAndStart() {
  if (!Scene::init()) return false;
  startPuzzleMode();
  return true;
}

// The sound effects are unloaded only when startPuzzleMode ran and loaded them; a scene that only
// showed the tutorial has none to unload.
PuzzleModeScene::~PuzzleModeScene() {
  if (started_) {
    for (const char* path : {kCoinSound, kLevelUpSound, kExplosionSound[0], kExplosionSound[1], kExplosionSound[2]})
      sound()->unloadEffect(path);
  }
  // Host pointers are cut before the children are torn down, so neither the layer nor the board
  // can call back into a scene that is being destroyed.
  if (puzzlayer_) puzzlayer_->setHost(nullptr);
  if (puzzle_) puzzle_->setHost(nullptr);
  if (myAtlas_) myAtlas_->removeAllChildrenWithCleanup(true);
  removeAllChildrenWithCleanup(true);
  center()->removeObserver(this);
  for (auto& f : fireworks_) f = nullptr;
  puzzlayer_ = nullptr;
  puzzle_ = nullptr;
  hud_ = nullptr;
  coins_.clear();
  pages_ = nullptr;
  // Called last, once every sprite and atlas of this scene is released, so their textures count as
  // unused.
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

// ---------------------------------------------------------------------------------------------
// Tutorial

void PuzzleModeScene::displayTutorial() {
  // One profile bit per tutorial: after the first showing, every later start goes straight to a
  // game.
  if (profile()->viewedTutorialAlready(kTutorialBit)) {
    startPuzzleMode();
    return;
  }
  pages_ = TutorialPageList::listWithPages();
  // The header page carries no text; the four pages that follow carry kTutorialTexts in order.
  addTutorialPage(PuzzleTutorialArt::kHeaderSheet.path, PuzzleTutorialArt::kHeader, "", true);
  for (int i = 0; i < 4; ++i) {
    addTutorialPage(PuzzleTutorialArt::kPagesSheet.path, PuzzleTutorialArt::kPages[i], kTutorialTexts[i], false);
  }
  tutorial_ = TutorialLayer::layerWithPages(pages_.get());
  addChild(tutorial_, 5);
  // Seen once it is shown, whether or not the player reads to the end.
  profile()->markViewedTutorial(kTutorialBit);
  // The game starts only when the tutorial posts its close event, which closeTutorial handles.
  center()->addObserver(this, SEL(PuzzleModeScene::closeTutorial), evt::kCloseTutorial);
}

void PuzzleModeScene::addTutorialPage(const std::string& file, Rect andRect, const std::string& withText,
                                      bool withHeader) {
  pages_->addPage(TutorialPage::pageWithPage(file, andRect, withText, withHeader));
}

void PuzzleModeScene::closeTutorial(Notification*) {
  // One book, one game: a later close from anywhere starts nothing.
  center()->removeObserver(this, evt::kCloseTutorial);
  // Posted before the game starts, while the tutorial layer is still attached.
  center()->postNotification(evt::kHudToggle, this);
  if (tutorial_) removeChild(tutorial_, true);
  tutorial_ = nullptr;
  startPuzzleMode();
}

// ---------------------------------------------------------------------------------------------
// A game

void PuzzleModeScene::startPuzzleMode() {
  // The profile's puzzle stats are reset first: score, level and nextLevel all feed
  // puzzleModeMatch.
  profile()->initializeStatsPuzzleMode();
  // Marks that the sound effects are loaded and that cleanup must save the game.
  started_ = true;

  puzzlayer_ = PuzzleModeLayer::node();
  addChild(puzzlayer_.get(), 1, 1);
  puzzlayer_->setHost(this);
  puzzle_ = GemPuzzle::puzzleWithPuzzleMode();
  puzzle_->setPosition(Point{0, 0});
  addChild(puzzle_.get(), 1);
  puzzle_->setHost(this);
  hud_ = HUD::hudWithPuzzleMode();
  addChild(hud_.get(), 2);

  maxTime_ = kMaxTime;
  currentTime_ = kMaxTime;
  timeScale_ = 1;
  // Counts down currentTime_ until it runs out; see timerTick.
  schedule(SEL(PuzzleModeScene::timerTick), kTimerPeriod);

  // The board talks to the scene only through these events: a match, a combo, resume after a
  // pause, and quit. The destructor and onExit remove them.
  center()->addObserver(this, SEL(PuzzleModeScene::puzzleModeMatch), evt::kPzlModeMatch);
  center()->addObserver(this, SEL(PuzzleModeScene::comboFireworks), evt::kPzlModeCombo);
  center()->addObserver(this, SEL(PuzzleModeScene::resumePuzzleMode), evt::kPzlModeResume);
  center()->addObserver(this, SEL(PuzzleModeScene::quitPuzzleMode), evt::kPzlModeQuit);

  myAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kSheetFile);
  addChild(myAtlas_, 1);
  coinAtlas_ = AtlasSpriteManager::spriteManagerWithFile(Coin::kSheetFile);
  addChild(coinAtlas_, 3);
  coins_.clear();
  // There are no coins yet, so the first sweep unschedules itself. spawnCoin schedules it again
  // when the first coin appears.
  schedule(SEL(PuzzleModeScene::updateCoins), kCoinSweepPeriod);

  levelUp_ = AtlasSprite::spriteWithRect(PuzzleModeArt::kLevelUp, myAtlas_);
  levelUp_->setPosition(Point{150, 380});
  levelUp_->setScale(1);
  levelUp_->setVisible(false);
  myAtlas_->addChild(levelUp_, 3);
  // Starts hidden above its resting place; timerTick drops it to y 370 when time runs out.
  gameOverPopup_ = AtlasSprite::spriteWithRect(PuzzleModeArt::kTimeOut, myAtlas_);
  gameOverPopup_->setPosition(Point{160, 500});
  gameOverPopup_->setVisible(false);
  myAtlas_->addChild(gameOverPopup_, 3);

  // Labels are anchored at the bottom-left and hidden; popLabel shows one and fades it.
  auto makeLabel = [&](tlColor3B colour, Point at) {
    BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString("", kFontFile);
    label->setColor(colour);
    label->setScale(0.8f);
    label->setAnchorPoint(Point{0, 0});
    label->setPosition(at);
    label->setVisible(false);
    addChild(label, 5);
    return label;
  };
  bmfTimeBonus_ = makeLabel(tlColor3B{0, 255, 255}, Point{290, 293});
  bmfScoreBonus_ = makeLabel(tlColor3B{0, 255, 0}, Point{290, 315});

  // Firework i sits at x 50 + 50 i on the row y 350. Each is stopped at once and only restarted by
  // a combo or a level-up.
  for (int i = 0; i < kFireworks; ++i) {
    fireworks_[i] = construct<Fireworks>([](Fireworks* f) { return f->initWithTotalParticles(25); });
    fireworks_[i]->setPosition(Point{50.0f + 50.0f * static_cast<float>(i), 350});
    fireworks_[i]->stopSystem();
    addChild(fireworks_[i].get(), 4);
  }
  // The score where the current level began, the bottom of the HUD score bar.
  lastLevel_ = 0;

  for (const char* path : {kCoinSound, kLevelUpSound, kExplosionSound[0], kExplosionSound[1], kExplosionSound[2]})
    sound()->preloadEffect(path);
  // Loops the base track. correctVolumeSettings is called after each music start here and in
  // levelUpChangeMusic.
  sound()->playBackgroundMusic(kMusic, true);
  profile()->correctVolumeSettings();

  center()->postNotification(evt::kHudUpdate, this);
}

// The clock drains at timeScale_ plus the level per second: at level 3 with timeScale_ 1, a dt of
// 0.5 takes 2 from currentTime_. Higher levels therefore run out faster, and level-ups and matches
// refill the time.
void PuzzleModeScene::timerTick(float dt) {
  // Paused while the board is disabled; resumePuzzleMode clears the flag.
  if (puzzleDisabled_) return;
  currentTime_ -= (timeScale_ + static_cast<float>(profile()->puzzleLevel())) * dt;
  hud_->updateTimeBar(currentTime_, maxTime_);
  if (currentTime_ > 0) return;

  // Time is out: the banner drops in and bounces, and the game-over screen follows it.
  sound()->stopBackgroundMusic();
  sound()->playBackgroundMusic(kDeathMusic, false);
  gameOverPopup_->setVisible(true);
  const float x = gameOverPopup_->position().x;
  gameOverPopup_->runAction(Sequence::actions({
      FadeIn::actionWithDuration(0),
      MoveTo::actionWithDuration(0.2f, Point{x, 370}),
      ScaleTo::actionWithDuration(0.2f, 1.1f, 0.8f),
      ScaleTo::actionWithDuration(0.2f, 0.9f, 1.2f),
      ScaleTo::actionWithDuration(0.2f, 1.1f, 0.8f),
      ScaleTo::actionWithDuration(0.2f, 0.9f, 1.2f),
      ScaleTo::actionWithDuration(0.2f, 1.0f, 1.0f),
      DelayTime::actionWithDuration(1.0f),
      CallFunc::actionWithTarget(this, SEL(PuzzleModeScene::gameOver)),
  }));
  // Set after the banner starts, so the early return above stops every later tick from starting it
  // again.
  puzzleDisabled_ = true;
  center()->postNotification(evt::kPzlDisable);
}

void PuzzleModeScene::puzzleModeMatch(Notification* n) {
  Profile* p = profile();
  // The score was already raised by this match before the event was posted; every level test below
  // uses it.
  const int score = p->score();
  int threshold = p->nextLevel();
  const Dictionary& payload = n->userInfo();
  const auto matchCount = static_cast<int>(payload.intForKey(key::kMatchCount));
  const auto points = static_cast<int>(payload.intForKey(key::kPoints));
  const auto type = static_cast<int>(payload.intForKey(key::kType));
  const Point at{payload.floatForKey(key::kPosX), payload.floatForKey(key::kPosY)};

  popLabel(bmfScoreBonus_, Format("+%d", points), 0.7f);

  // Every threshold the score passed is a level, but one refill and one show for them all.
  int levelsGained = 0;
  bool musicLevel = false;
  // Example: threshold 200, level 1, score 520. The first pass sets the next threshold to 200 +
  // 200 + 50 = 450 and the level to 2. The second pass sets it to 450 + 200 + 100 = 750 and the
  // level to 3. The loop stops with lastLevel_ 450, and the score bar shows 70 of 300.
  while (score >= threshold) {
    const int next = threshold + kThresholdStep + 50 * p->puzzleLevel();
    p->setNextLevel(next);
    lastLevel_ = threshold;
    threshold = next;
    p->setPuzzleLevel(p->puzzleLevel() + 1);
    const int level = p->puzzleLevel();
    // Any level passed in this loop that starts a new track asks levelUpChangeMusic to switch the
    // music.
    if (level == 10 || level == 15 || level == 20 || level == 30) musicLevel = true;
    ++levelsGained;
  }
  if (levelsGained > 0) {
    // Refills the clock to the full kMaxTime, since modifyTimer clamps to maxTime_.
    modifyTimer(kMaxTime);
    center()->postNotification(evt::kHudUpdate);
    levelUpChangeMusic(musicLevel);
  }

  modifyTimer(kTimeBonusPerMatch * static_cast<float>(matchCount));
  // A coin drops at the match only when tl_random() % 5 is 1. Its worth follows the level reached
  // after any level-ups above.
  if (tl_random() % 5 == 1) spawnCoin(at);

  hud_->updateScoreBar(static_cast<float>(score - lastLevel_), static_cast<float>(threshold - lastLevel_));
  // The power bar for the matched piece's type, filled as the profile's ability points against a
  // maximum of 1.
  hud_->updatePowerBar(p->getAbilityPoints(type), 1.0f, type);
}

void PuzzleModeScene::comboFireworks(Notification* n) {
  const auto passes = n->userInfo().intForKey(key::kPasses);
  // passes picks a firework by index; any value outside 0..kFireworks-1 is ignored.
  if (passes < 0 || passes >= kFireworks) return;
  restartFirework(static_cast<int>(passes));
  sound()->playEffect(kExplosionSound[tl_random() % 3]);
}

void PuzzleModeScene::resumePuzzleMode(Notification*) { puzzleDisabled_ = false; }

// The label shows the amount asked, not the amount added. With currentTime_ 2 below maxTime_, a
// +15 shows "+15" but adds only 2.
void PuzzleModeScene::modifyTimer(float amount) {
  popLabel(bmfTimeBonus_, Format("+%.0f", amount), 1.0f);
  currentTime_ += amount;
  if (currentTime_ > maxTime_) currentTime_ = maxTime_;
  if (currentTime_ < 0) currentTime_ = 0;
}

void PuzzleModeScene::popLabel(BitmapFontAtlas* label, const std::string& text, float firstScale) {
  label->setVisible(true);
  label->setString(text);
  // Each show starts its pulse afresh; an earlier one still fading must not fade this one.
  label->stopAllActions();
  label->runAction(Sequence::actions({FadeIn::actionWithDuration(0), ScaleTo::actionWithDuration(0.4f, firstScale),
                                      ScaleTo::actionWithDuration(0.4f, 0.5f), FadeOut::actionWithDuration(0.4f)}));
}

// A random colour at 0.8 alpha each time, then the particle system is restarted.
void PuzzleModeScene::restartFirework(int i) {
  fireworks_[i]->resetRGBA(randomUnit(), randomUnit(), randomUnit(), 0.8f);
  fireworks_[i]->resetSystem();
}

void PuzzleModeScene::levelUpChangeMusic(bool musicLevel) {
  levelUp_->setVisible(true);
  levelUp_->stopAllActions();
  // The level-up sprite swells and shrinks twice over 2.5 seconds and then vanishes at once.
  levelUp_->runAction(Sequence::actions({FadeIn::actionWithDuration(0), ScaleTo::actionWithDuration(0.5f, 2.0f),
                                         ScaleTo::actionWithDuration(0.5f, 0.5f), ScaleTo::actionWithDuration(0.5f, 2.0f),
                                         ScaleTo::actionWithDuration(0.5f, 0.5f), ScaleTo::actionWithDuration(0.5f, 1.0f),
                                         FadeOut::actionWithDuration(0)}));
  for (int i = 0; i < kFireworks; ++i) restartFirework(i);

  if (musicLevel) {
    sound()->stopBackgroundMusic();
    const int level = profile()->puzzleLevel();
    auto unlock = [this](const char* achievement) {
      center()->postNotification(evt::kUnlockAchievement, this, Dictionary{{key::kAchievement, achievement}});
    };
    // Levels are tested from the highest down, so a jump straight to 30 gets the last track and
    // both of its unlocks. Level 15 changes the track and unlocks nothing.
    if (level >= 30) {
      sound()->playBackgroundMusic(kMusicLevels[2], true);
      unlock("87033");
      unlock("87023");
    } else if (level >= 20) {
      sound()->playBackgroundMusic(kMusicLevels[2], true);
      unlock("87023");
    } else if (level >= 15) {
      sound()->playBackgroundMusic(kMusicLevels[1], true);
    } else if (level >= 10) {
      sound()->playBackgroundMusic(kMusicLevels[0], true);
      unlock("87013");
    }
    profile()->correctVolumeSettings();
  }
  sound()->playEffect(kLevelUpSound);
}

// ---------------------------------------------------------------------------------------------
// Coins

void PuzzleModeScene::spawnCoin(Point p) {
  Coin* coin = Coin::coinWithType(coinValueForLevel(profile()->puzzleLevel()), p, coinAtlas_);
  coin->setScale(kCoinScale);
  coins_.emplace_back(coin);
  // updateCoins unschedules itself when it finds the list empty, so the sweep is restarted when
  // the list gets its first coin.
  if (coins_.size() == 1) schedule(SEL(PuzzleModeScene::updateCoins), kCoinSweepPeriod);
  coinAtlas_->addChild(coin, 20);

  // Beside the grid on the side it dropped: x 17 left of the middle, 303 right of it.
  const float side = std::trunc(p.x / 160.0f);
  FiniteTimeAction* blink = Sequence::actions({FadeTo::actionWithDuration(0.5f, 0), FadeIn::actionWithDuration(0.5f)});
  // About 7 seconds in all: a 0.5 s slide, a 3 s wait, 3 s of blinking and a 0.5 s fade. The last
  // step flags the coin for the sweep.
  Action* life = coin->runAction(Sequence::actions({
      MoveTo::actionWithDuration(0.5f, Point{160.0f + (side - 0.5f) * 286.0f, p.y}),
      DelayTime::actionWithDuration(3.0f),
      Repeat::actionWithAction(blink, 3),
      FadeTo::actionWithDuration(0.5f, 0),
      CallFunc::actionWithTarget(coin, SEL(Coin::flagDeleted)),
  }));
  // Tagged so that collectCoinAt can stop this life when the coin is taken.
  life->setTag(kCoinLifeTag);
}

// Flagged coins are removed from both the atlas and the list; erase returns the next iterator, so
// no coin is skipped. A coin is only ever freed here, never in the middle of its own actions.
void PuzzleModeScene::updateCoins(float) {
  if (coins_.empty()) {
    unschedule(SEL(PuzzleModeScene::updateCoins));
    return;
  }
  for (auto it = coins_.begin(); it != coins_.end();) {
    if ((*it)->flagged()) {
      coinAtlas_->removeChild(it->get(), true);
      it = coins_.erase(it);
    } else {
      ++it;
    }
  }
}

// Takes at most one coin per touch: the first one in list order within kCoinReach. Squared
// distances are compared, so no square root is needed.
void PuzzleModeScene::collectCoinAt(Point p) {
  for (const Ref<Coin>& ref : coins_) {
    Coin* coin = ref.get();
    // A coin that has faded out, or is already flying off, waits for the sweep: it is not there
    // to be collected (again).
    if (coin->flagged() || coin->getActionByTag(kCoinCollectTag)) continue;
    const float dx = coin->position().x - p.x, dy = coin->position().y - p.y;
    if (dx * dx + dy * dy > kCoinReach * kCoinReach) continue;

    sound()->playEffect(kCoinSound);
    // The coin's value is added at once, before its flight, so the HUD update shows it.
    profile()->setCurrencyFound(profile()->currencyFound() + coin->value());
    center()->postNotification(evt::kHudUpdate);
    // Its fading life ends here; it flies off in full view.
    coin->stopActionByTag(kCoinLifeTag);
    // The instant FadeIn undoes any half-done blink. The flight then flags the coin for the sweep
    // after 0.2 s.
    Action* flight = coin->runAction(Sequence::actions({FadeIn::actionWithDuration(0),
                                                        MoveTo::actionWithDuration(0.2f, kCoinExit),
                                                        CallFunc::actionWithTarget(coin, SEL(Coin::flagDeleted))}));
    flight->setTag(kCoinCollectTag);
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Endings

void PuzzleModeScene::gameOver() {
  // cleanup saves the best before the game-over screen is built, because that screen reads the
  // profile in its init.
  cleanup();
  Director::sharedDirector()->replaceScene(
      TurnOffTilesTransition::transitionWithDuration(kTransitionTime, GameOverScene::node()));
}

void PuzzleModeScene::quitPuzzleMode(Notification*) {
  // The coins of a game given up are not turned into gnomes.
  cleanup();
  Director::sharedDirector()->replaceScene(MenuScene::node());
}

// The started_ and ended_ guard makes the ending run once, whichever of gameOver, quit or the
// scene's own cleanup comes first. A scene that only showed the tutorial has nothing to stop or
// save.
void PuzzleModeScene::cleanup() {
  if (started_ && !ended_) {
    ended_ = true;
    sound()->stopBackgroundMusic();
    Profile* p = profile();
    // Only a strictly higher score is a new best; a tie leaves the flag clear.
    if (p->score() > p->puzzleHighScore()) {
      p->setPuzzleHighScore(p->score());
      p->setNewHighScore(true);
    }
    p->saveProfile();
    unschedule(SEL(PuzzleModeScene::updateCoins));
    unschedule(SEL(PuzzleModeScene::timerTick));
  }
  // While the scene is still running, the base cleanup is left to onExit.
  if (!isRunning()) Scene::cleanup();
}

void PuzzleModeScene::onExit() {
  // The base exit runs first, then the base cleanup stops this scene's timers and actions, then
  // the observers are removed.
  Scene::onExit();
  // Off the screen a game is over for good. Whatever keeps it a while longer must not let it
  // answer the next game's board and HUD: it would collect that game's coins and quit it twice.
  Scene::cleanup();
  center()->removeObserver(this);
}
