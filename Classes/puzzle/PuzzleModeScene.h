// PuzzleModeScene: the timed puzzle-only mode. The gem board alone against a draining clock:
// matches score and add time, score thresholds raise the level (a full clock, a faster drain, new
// music at some levels), matches drop coins to touch, and the time-out leads to the game-over
// screen. PuzzleModeLayer: the turning night sky behind it all, and the touches that collect coins.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/PuzzleHost.h"
#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "profile/ProgressFlags.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "widgets/TutorialLayer.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Coin;
class Fireworks;
class GemPuzzle;
class HUD;
class Notification;
class PuzzleModeScene;
class Sprite;

class PuzzleModeLayer : public Layer {
 public:
  static PuzzleModeLayer* node() { return TesselNode::node<PuzzleModeLayer>(); }
  bool init() override;

  // The scene whose coins the touches collect, set by that scene.
  void setHost(PuzzleModeScene* host) { host_ = host; }
  PuzzleModeScene* host() const { return host_; }

  // Collects the first coin of the scene within reach of the touch; claims every touch it sees.
  bool implementsStandardTouch(StandardOptional op) const override;
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;

  Sprite* background() const { return background_; }

 private:
  Sprite* background_ = nullptr;
  PuzzleModeScene* host_ = nullptr;
};

class PuzzleModeScene : public Scene, public PuzzleHost {
 public:
  static constexpr float kMaxTime = 200;
  static constexpr float kTimerPeriod = 0.25f;
  static constexpr float kCoinSweepPeriod = 0.5f;
  static constexpr float kCoinReach = 30;
  static constexpr int kFireworks = 10;
  // The viewed-tutorial bit of this mode's pages.
  static constexpr int kTutorialBit = progress::kPuzzleModeTutorial;

  static constexpr const char* kMusic = "Sounds/Backgrounds/Vondrel_PuzzleMusic1.caf";
  static constexpr const char* kDeathMusic = "Sounds/DeathMusic.caf";
  static constexpr const char* kCoinSound = "Sounds/Puzzle/coin_colct.caf";
  static constexpr const char* kLevelUpSound = "Sounds/LevelUp.caf";

  static PuzzleModeScene* node() = delete;
  // Autoreleased. From the main menu: the tutorial pages on a profile's first visit, then a game.
  static PuzzleModeScene* sceneWithTutorial();
  // From the game-over screen: a game at once.
  static PuzzleModeScene* sceneAndStart();
  bool initWithTutorial();
  bool initAndStart();
  ~PuzzleModeScene() override;

  // The tutorial, shown before the first game of a profile.
  void displayTutorial();
  void addTutorialPage(const std::string& file, Rect andRect, const std::string& withText, bool withHeader);
  void closeTutorial(Notification* n);

  void startPuzzleMode();
  void timerTick(float dt);
  void puzzleModeMatch(Notification* n);
  void comboFireworks(Notification* n);
  void resumePuzzleMode(Notification* n);
  // The HUD's quit box was answered yes: back to the main menu.
  void quitPuzzleMode(Notification* n);
  void modifyTimer(float amount);
  void levelUpChangeMusic(bool musicLevel);
  void spawnCoin(Point p);
  void updateCoins(float dt);
  // Called by the time-out banner at its end: on to the game-over screen.
  void gameOver();
  // The end-of-game bookkeeping: music off, the best score recorded, the profile saved, the clock
  // and the coin sweep stopped. Called by the game's own endings while the scene still runs, it
  // leaves the nodes alone; called by the director as it ends or is purged (the scene no longer
  // runs then), it also does the engine's clean-up, which breaks the scene's timer cycles.
  void cleanup() override;
  // A scene off the screen keeps nothing running: no action or timer may hold it alive.
  void onExit() override;

  // The board's pause flag: set while a power clear runs, and for good once the time is out.
  bool puzzleDisabled() const override { return puzzleDisabled_; }
  void setPuzzleDisabled(bool disabled) override { puzzleDisabled_ = disabled; }

  const std::vector<Ref<Coin>>& coins() const { return coins_; }
  AtlasSpriteManager* coinAtlas() const { return coinAtlas_; }
  AtlasSpriteManager* myAtlas() const { return myAtlas_; }
  PuzzleModeLayer* puzzlayer() const { return puzzlayer_.get(); }
  GemPuzzle* puzzle() const { return puzzle_.get(); }
  HUD* hud() const { return hud_.get(); }
  TutorialLayer* tutorial() const { return tutorial_; }
  float currentTime() const { return currentTime_; }
  float maxTime() const { return maxTime_; }
  int lastLevel() const { return lastLevel_; }
  AtlasSprite* levelUp() const { return levelUp_; }
  AtlasSprite* gameOverPopup() const { return gameOverPopup_; }
  Fireworks* fireworks(int i) const { return fireworks_[i].get(); }
  BitmapFontAtlas* bmfTimeBonus() const { return bmfTimeBonus_; }
  BitmapFontAtlas* bmfScoreBonus() const { return bmfScoreBonus_; }

 private:
  friend class PuzzleModeLayer;
  // A touch at p collects the first coin within reach that is neither gone nor already flying off.
  void collectCoinAt(Point p);
  // A pop-up label shows `text` and runs its pulse afresh.
  void popLabel(BitmapFontAtlas* label, const std::string& text, float firstScale);
  void restartFirework(int i);

  Ref<PuzzleModeLayer> puzzlayer_;
  Ref<GemPuzzle> puzzle_;
  Ref<HUD> hud_;
  float currentTime_ = 0;
  float maxTime_ = 0;
  float timeScale_ = 0;
  bool puzzleDisabled_ = false;
  std::vector<Ref<Coin>> coins_;
  AtlasSpriteManager* myAtlas_ = nullptr;
  AtlasSpriteManager* coinAtlas_ = nullptr;
  AtlasSprite* levelUp_ = nullptr;
  AtlasSprite* gameOverPopup_ = nullptr;
  std::array<Ref<Fireworks>, kFireworks> fireworks_;
  BitmapFontAtlas* bmfTimeBonus_ = nullptr;
  BitmapFontAtlas* bmfScoreBonus_ = nullptr;
  Ref<TutorialPageList> pages_;
  TutorialLayer* tutorial_ = nullptr;
  int lastLevel_ = 0;
  // A game has started (the profile holds its numbers), and its end has been recorded.
  bool started_ = false;
  bool ended_ = false;
};
