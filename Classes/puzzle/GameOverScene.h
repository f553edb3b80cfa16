// GameOverScene: the screen after a timed-out puzzle game. It counts the score up, turns the
// game's coins into golden gnomes (25 coins to a gnome), sends the score to the leaderboard,
// offers a Facebook post for a best score, and leads to another game, the main menu or the store.
// GameOverLayer: the screen's picture, numbers, buttons and counting.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"

class AtlasSprite;
class AtlasSpriteManager;
class Button;
class LabelAtlas;

class GameOverLayer : public Layer {
 public:
  static constexpr const char* kSheetFile = "PuzzleMode/gameOverScreen.png";
  static constexpr const char* kRollingSound = "Sounds/score_rolling.caf";
  static constexpr int kCoinsPerGnome = 25;

  static GameOverLayer* node();
  // Builds the screen, books the game's gnomes and starts the count.
  bool init() override;
  ~GameOverLayer() override;

  void scoresTick(float dt);
  void coinsTick(float dt);

  void playAgain();
  void mainMenu();
  void facebookBtnPressed();
  void storeBtnPressed();

  // The four buttons share one touch, each of them asked.
  bool implementsStandardTouch(StandardOptional op) const override;
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  LabelAtlas* lblScore() const { return lblScore_; }
  LabelAtlas* lblHighScore() const { return lblHighScore_; }
  LabelAtlas* lblLevel() const { return lblLevel_; }
  LabelAtlas* lblCurrencyFound() const { return lblCurrencyFound_; }
  LabelAtlas* lblCurrency() const { return lblCurrency_; }
  Button* playAgainBtn() const { return playAgain_.get(); }
  Button* mainMenuBtn() const { return mainMenu_.get(); }
  Button* facebookBtn() const { return facebookBtn_.get(); }
  Button* storeBtn() const { return storeBtn_.get(); }
  AtlasSprite* blink() const { return blink_; }
  int counter() const { return counter_; }
  int tmpCoins() const { return tmpCoins_; }
  int tmpGnomes() const { return tmpGnomes_; }

 private:
  void buildBackground();
  void buildCaptions();
  LabelAtlas* numberLabel(int value, Point at);
  Button* makeButton(Rect normal, Rect pressed, Point at, Selector action, int z);
  void stopCounting();
  // A label grows and settles at 0.8 of its size.
  static void pulse(TesselNode* node, float to, float half);

  AtlasSpriteManager* atlas1_ = nullptr;
  AtlasSpriteManager* atlas2_ = nullptr;
  AtlasSprite* background_[3] = {};
  AtlasSprite* blink_ = nullptr;
  AtlasSprite* finalScore_ = nullptr;
  AtlasSprite* highScore_ = nullptr;
  AtlasSprite* level_ = nullptr;
  AtlasSprite* coinsCollected_ = nullptr;
  AtlasSprite* gnomeCollection_ = nullptr;
  LabelAtlas* lblScore_ = nullptr;
  LabelAtlas* lblHighScore_ = nullptr;
  LabelAtlas* lblLevel_ = nullptr;
  LabelAtlas* lblCurrencyFound_ = nullptr;
  LabelAtlas* lblCurrency_ = nullptr;
  Ref<Button> playAgain_;
  Ref<Button> mainMenu_;
  Ref<Button> facebookBtn_;
  Ref<Button> storeBtn_;
  int counter_ = 0;
  int tmpCoins_ = 0;
  int tmpGnomes_ = 0;
};

class GameOverScene : public Scene {
 public:
  static GameOverScene* node();
  bool init() override;
  ~GameOverScene() override;
  // The best score is news only on this screen.
  void onExit() override;

  GameOverLayer* content() const { return content_.get(); }

 private:
  Ref<GameOverLayer> content_;
};
