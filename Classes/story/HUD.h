// HUD: the head-up display over the playing field. The story variant shows the score, the hero's
// health, the count-down, banners, bonus counters, alerts and the pause button; the puzzle variant
// the score, high score, coins, level, time and progress bars and a quit box. Both carry the five
// power buttons, turn taps on them into the powers' events, and follow the game's events.
#pragma once

#include <array>
#include <deque>
#include <functional>

#include "foundation/Ref.h"
#include "foundation/Value.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"
#include "widgets/ModalHost.h"

class AtlasSprite;
class AtlasSpriteManager;
class Button;
class LabelAtlas;
class MessageBox;
class Notification;
class PauseHost;
class PowerButton;
class ProgressBar;

class HUD : public Layer, public ModalHost {
 public:
  static constexpr int kPowers = 5;
  // The spacing of the power buttons and the width of a button's touch area.
  static constexpr int btnWidth = 64;
  static constexpr const char* kSheet = "HUD/HUD.png";
  static constexpr const char* kBonusSheet = "HUD/bonuses.png";
  static constexpr const char* kNumbers = "HUD/numbers.png";

  static HUD* hudWithStoryMode();
  static HUD* hudWithPuzzleMode();
  // A HUD needs its variant.
  static HUD* node() = delete;
  // Both read the profile: start its round first.
  bool initWithStoryMode();
  bool initWithPuzzleMode();
  ~HUD() override;

  // A number label of the HUD's character map.
  static LabelAtlas* numberLabel(const char* text);

  void setMyAtlas(AtlasSpriteManager* atlas) { myAtlas_ = atlas; }
  AtlasSpriteManager* myAtlas() const { return myAtlas_; }
  void setHealthBar(ProgressBar* bar);
  ProgressBar* healthBar() const { return healthBar_.get(); }
  void setHealthBar2(ProgressBar* bar);
  ProgressBar* healthBar2() const { return healthBar2_.get(); }
  // The story scene its pause button asks, set by that scene when it adds the HUD and cleared when
  // it lets the HUD go; the puzzle scene sets none.
  void setPauseHost(PauseHost* host) { pauseHost_ = host; }
  PauseHost* pauseHost() const { return pauseHost_; }

  // --- event handlers and direct calls; an element the variant lacks is left alone ---
  void showBonusSprite(Notification* n);
  // Asks the story scene for its pause panel.
  void pauseButtonPressed();
  // Inverts the visibility of every element, each on its own.
  void toggleHUD(Notification* n);
  void updateStoryBonusCounter(Notification* n);
  void displayStoryBonusHealth(Notification* n);
  void flashScore(Notification* n);
  void endLevel(Notification* n);
  void displayStartMatchingMsg(Notification* n);
  void startLevel(Notification* n);
  void abilityAvailable(int power);
  void flashPower(Notification* n);
  void toggleActionButtons(Notification* n);
  // The bar shows the fraction of the next whole point; a newly reached whole point pulses the
  // button.
  void updatePowerBar(float value, float andMax, int andPower);
  void updateScoreBar(float value, float andMax);
  void updateTimeBar(float value, float andMax);
  // Both health bars, never below empty.
  void updateHealthBar(Notification* n);
  void hideShakeAlert(Notification* n);
  void displayShakeAlert(Notification* n);
  void powerUnavailable(Notification* n);
  void skipCountdown();
  void showTimer(Notification* n);
  void updateTimer(Notification* n);
  void closeTutorialBoxInvokePower();
  // A plain box that names a button on show and waits for it leaves the game paused until that
  // button is tapped, or until it can no longer be tapped.
  void closeTutorialBox();
  // Opens a tutorial box and pauses the game until it is closed. The button a box has the player
  // tap, its own or the one on show a plain box names, holds a point while the box is up. A box
  // that comes while another lesson holds the game waits its turn.
  void tutorial(Notification* n);
  // Whether a lesson holds the game paused: a box is up, or the game waits for a lesson's button.
  bool holdsGame() const { return tutorialBox_ || lessonButton_ >= 0; }
  // The level is being left: boxes still to come are dropped, an open one closed, and a game a
  // lesson holds goes on, so that the scene returned to is not frozen.
  void dropLessons();
  void attention(Notification* n);
  void updateAbilityDisplay(float dt);
  void updatePuzzleHUD(Notification* n);
  void updateStopTimeTimer(float dt);
  void displayStopTimeTimer(Notification* n);
  void updateStoryHUD(Notification* n);
  void closeMsgBox();
  void returnToMenu();
  void displayReturnToMenuMsgBox();

  // Its boxes and viewers switch its touches off and on.
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }

  // --- touches: the HUD's buttons first, then the power buttons ---
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  // Every power button back to its size; never claims the touch.
  bool powerButtonsTouchesEnded(Point p);
  // Posts the power's event for an unlocked button under the point; a locked one lets the touch
  // through.
  bool powerButtonsTouchesBegan(Point p);
  // The power whose button the paused game waits for since a lesson box's OK, or -1.
  int awaitedPower() const { return tutorialBox_ ? -1 : lessonButton_; }
  void initPowerButtons();

  // --- what the tests and the story scene read ---
  LabelAtlas* lblScore() const { return lblScore_; }
  AtlasSprite* scoreImg() const { return scoreImg_; }
  LabelAtlas* lblHighScore() const { return lblHighScore_; }
  LabelAtlas* lblGold() const { return lblGold_; }
  LabelAtlas* lblLevel() const { return lblLevel_; }
  LabelAtlas* lblAbility(int power) const { return lblAbilities_[power]; }
  AtlasSpriteManager* xAtlas() const { return xAtlas_; }
  ProgressBar* nextLevelBar() const { return nextLevelBar_.get(); }
  PowerButton* powerButton(int power) const { return powerButtons_[power].get(); }
  ProgressBar* powerBar(int power) const { return powerBars_[power].get(); }
  LabelAtlas* lblTimer() const { return lblTimer_; }
  AtlasSprite* hourGlass() const { return hourGlass_; }
  AtlasSprite* timerFrame() const { return timerFrame_; }
  Button* timerSkipBtn() const { return timerSkipBtn_.get(); }
  AtlasSprite* startLevelBanner() const { return startLevel_; }
  AtlasSprite* endLevelBanner() const { return endLevel_; }
  Button* pauseBtn() const { return pauseBtn_.get(); }
  Button* mainMenuBtn() const { return mainMenuBtn_.get(); }
  MessageBox* mainMenuMsg() const { return mainMenuMsg_.get(); }
  MessageBox* tutorialBox() const { return tutorialBox_.get(); }
  AtlasSprite* attentionArrow() const { return attentionArrow_; }
  AtlasSprite* startMatching() const { return startMatching_; }
  AtlasSprite* xIcon() const { return xIcon_; }
  AtlasSprite* bonusPowerSprite() const { return bonusPowerSprite_; }
  AtlasSprite* bonusHealthSprite() const { return bonusHealthSprite_; }
  LabelAtlas* lblBonusCounter() const { return lblBonusCounter_; }
  AtlasSprite* shakeAlert() const { return shakeAlert_; }
  AtlasSpriteManager* bonusAtlas() const { return bonusAtlas_; }
  AtlasSprite* bonusSprite(int i) const { return bonusSprite_[i]; }
  LabelAtlas* lblStopTimeTimer() const { return lblStopTimeTimer_; }
  // The stop-time counter and the last whole points of each power, kept for the program's life.
  static int stopTimeCounter();
  static int lastWholeValue(int power);

 private:
  // The atlas pair every variant starts with.
  void buildAtlases();
  // A sprite of the HUD sheet in myAtlas at z, placed at p.
  AtlasSprite* sheetSprite(Rect rect, Point p, int z);
  // Shows or hides a power's button, label and bar.
  void setPowerVisible(int power, bool visible);
  // The power whose button's touch area holds the point, or -1.
  int powerButtonAt(Point p) const;
  // The power's pushed event, with its button.
  void pushPower(int power);
  // A power below one point gets one, shown at once; whether it did.
  bool giveLessonPoint(int power);
  // Whether the player can tap the power's button: on show and not locked.
  bool buttonUsable(int power) const;
  void openLesson(const Dictionary& info);
  void removeTutorialBox();
  // The glow and the arrow that mark the button the game waits for, still as the paused game.
  void markAwaitedButton(bool on);
  // The lesson is over: its marks go, the game goes on, `then` runs (the power the lesson
  // starts), and the next box that waited its turn opens.
  void endLesson(const std::function<void()>& then = nullptr);
  // A wait whose button can no longer be tapped ends: the game must never wait for nothing.
  void reviewWait();
  // The game goes on, and the power of the awaited button starts.
  void startAwaitedPower();

  LabelAtlas* lblScore_ = nullptr;
  AtlasSprite* scoreImg_ = nullptr;
  LabelAtlas* lblHighScore_ = nullptr;
  LabelAtlas* lblGold_ = nullptr;
  LabelAtlas* lblLevel_ = nullptr;
  std::array<LabelAtlas*, kPowers> lblAbilities_{};
  AtlasSpriteManager* myAtlas_ = nullptr;
  AtlasSpriteManager* xAtlas_ = nullptr;
  Ref<ProgressBar> healthBar_;
  Ref<ProgressBar> healthBar2_;
  Ref<ProgressBar> nextLevelBar_;
  std::array<Ref<PowerButton>, kPowers> powerButtons_;
  std::array<Ref<ProgressBar>, kPowers> powerBars_;
  LabelAtlas* lblTimer_ = nullptr;
  AtlasSprite* hourGlass_ = nullptr;
  AtlasSprite* timerFrame_ = nullptr;
  Ref<Button> timerSkipBtn_;
  AtlasSprite* startLevel_ = nullptr;
  AtlasSprite* endLevel_ = nullptr;
  Ref<Button> pauseBtn_;
  Ref<Button> mainMenuBtn_;
  Ref<MessageBox> mainMenuMsg_;
  Ref<MessageBox> tutorialBox_;
  // The button a plain lesson box waits for, from its opening until that button is tapped; -1 for
  // none.
  int lessonButton_ = -1;
  // Boxes that came while a lesson held the game, in order, as their events carried them.
  std::deque<Dictionary> lessonsToCome_;
  AtlasSprite* attentionArrow_ = nullptr;
  AtlasSprite* startMatching_ = nullptr;
  AtlasSprite* xIcon_ = nullptr;
  AtlasSprite* bonusPowerSprite_ = nullptr;
  AtlasSprite* bonusHealthSprite_ = nullptr;
  LabelAtlas* lblBonusCounter_ = nullptr;
  AtlasSprite* shakeAlert_ = nullptr;
  AtlasSpriteManager* bonusAtlas_ = nullptr;
  std::array<AtlasSprite*, 5> bonusSprite_{};
  LabelAtlas* lblStopTimeTimer_ = nullptr;
  PauseHost* pauseHost_ = nullptr;
};
