// RanchScene: the ranch screen. RanchLayer holds all of it: the pen of eggs and critters rebuilt
// from the profile each time the screen comes up (aged by the time spent away), the pellets the
// player drops from the feed bags, the coins the critters pay out and the coin bar that turns them
// into golden gnomes, the growth of the animals, the all-fed message, the first-visit tutorial, and
// the ways out to the main menu and the merchant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "profile/Profile.h"
#include "profile/ProgressFlags.h"
#include "ranch/RanchHost.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TextureAtlas.h"
#include "widgets/ModalHost.h"
#include "widgets/TutorialLayer.h"

class AtlasSprite;
class AtlasSpriteManager;
class CappedLog;
class Button;
class Coin;
class CritterManager;
class Dictionary;
class LabelAtlas;
class MessageBox;
class Notification;
class ProgressBar;
class RanchCritter;
class SmokeEffect2;

class RanchLayer : public Layer, public RanchHost, public ModalHost {
 public:
  static constexpr const char* kMusic = "Sounds/Backgrounds/farm_music_mixdown.caf";
  static constexpr const char* kLevelUpSound = "Sounds/LevelUp.caf";
  static constexpr const char* kCoinSound = "Sounds/Puzzle/coin_colct.caf";
  static constexpr const char* kRanchSheet = "VondrelsRanch/ranchScene.png";
  // The viewed-tutorial bit of the ranch's pages.
  static constexpr int kTutorialBit = progress::kRanchTutorial;
  static constexpr float kStepInterval = 0.025f;
  static constexpr float kFeedingCheckInterval = 10;
  static constexpr float kCoinSweepInterval = 0.5f;
  // A touch this close to a coin (or a food icon) takes it.
  static constexpr float kTouchReach = 30;
  // Coin units to a golden gnome.
  static constexpr int kCoinsPerGnome = 25;
  // The pen's animals share one batch: each animal and its hunger sign take two quads, and two more
  // stay free for an animal that grows (its next stage joins before it leaves). The profile reads no
  // more animals than that.
  static constexpr size_t kMaxAnimals = Profile::kMaxCritters;
  static_assert(kMaxAnimals * 2 + 2 <= TextureAtlas::kMaxQuads, "the pen's animals fit its one batch");
  static constexpr const char* kAllFedText =
      "Great! You've fed all your critters! If you come back later they will be hungry again.";
  static constexpr const char* kLeaveText =
      "Are you sure you want to leave the ranch? All food on the ground will be lost.";

  static RanchLayer* node() { return TesselNode::node<RanchLayer>(); }
  RanchLayer();
  bool init() override;
  ~RanchLayer() override;

  // Music, volumes and a pen rebuilt from the profile, each time the screen comes up.
  void onEnter() override;
  // Remembers when the ranch was left (0 without animals). Left for the main menu, nothing of the
  // ranch runs on: no timer or action may keep it alive.
  void onExit() override;

  void refreshRanch();
  void update(float dt);
  void updateCritters(float dt);
  // Writes the animal's values into its profile entry (the store is written when the scene goes).
  void saveCritter(RanchCritter* critter);
  void sortCrittersByY();
  Rect getRanchDimensions() const override { return ranchDimensions_; }

  // The first-visit tutorial.
  void addTutorialPage(const std::string& image, Rect andRect, const std::string& withText, bool withHeader);
  void closeTutorial(Notification* n);

  // The buttons and their boxes.
  void displayReturnToMenuMsgBox();
  void returnToMenu();
  void closeMsgBox();
  void gotoMerchant();

  // Touches: coins, pellets and food types, then the buttons.
  bool implementsStandardTouch(StandardOptional op) const override;
  // Its boxes and viewers switch its touches off and on.
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  // Feeding, coins and growth.
  void spawnCoin(int value, Point andPosition);
  void updateCoins();
  void updateCoinBar();
  void removeFoodObject() override;
  void foodWasFound(RanchCritter* critter) override;
  void evolveCritter(RanchCritter* critter) override;
  // The all-fed check, a timer of the ranch.
  void doneFeedingCheck();
  void restartFeedingCheck() override;
  void closeInfoMsg();

  // What the screen holds.
  CritterManager* critterManager() const { return critterManager_.get(); }
  AtlasSpriteManager* ranchAtlas() const { return ranchAtlas_; }
  AtlasSpriteManager* critterAtlas() const { return critterAtlas_; }
  AtlasSpriteManager* coinAtlas() const { return coinAtlas_; }
  const std::vector<Ref<RanchCritter>>& critterList() const { return critterList_; }
  const FoodList& foodList() const { return foodList_; }
  const std::vector<Ref<Coin>>& coins() const { return coins_; }
  int64_t startTime() const { return startTime_; }
  int currentFoodType() const { return currentFoodType_; }
  SmokeEffect2* smokeEffect() const { return smokeEffect_; }
  Button* mainMenu() const { return mainMenu_.get(); }
  Button* merchantBtn() const { return merchantBtn_.get(); }
  MessageBox* mainMenuMsg() const { return mainMenuMsg_.get(); }
  MessageBox* infoMsg() const { return infoMsg_.get(); }
  AtlasSprite* sweetFoodIcon() const { return sweetFoodIcon_; }
  AtlasSprite* fillingFoodIcon() const { return fillingFoodIcon_; }
  ProgressBar* coinBar() const { return coinBar_.get(); }
  AtlasSprite* gnomeIcon() const { return gnomeIcon_; }
  LabelAtlas* gnomeLabel() const { return gnomeLabel_; }
  LabelAtlas* blandFoodLabel() const { return blandFoodLabel_; }
  LabelAtlas* tastyFoodLabel() const { return tastyFoodLabel_; }
  TutorialLayer* tutorial() const { return tutorial_; }

 private:
  void buildAtlases();
  void buildButtons();
  void buildMessageBoxes();
  void buildCounters();
  void buildTutorial();
  // Puts one saved animal into the pen; false (with a line in `refusals`) when its stage is unknown.
  bool loadCritter(const std::string& key, const Dictionary& entry, float y, float timeAway, CappedLog& refusals);
  // With its hunger sign at that z, or without it (the caller adds it).
  void addAnimal(RanchCritter* animal, std::optional<int> hungerIconZ);
  void removeAnimal(RanchCritter* animal);
  // Pellets and coins on the ground.
  void dropPellet(Point p);
  bool collectCoinAt(Point p);
  void selectFoodType(int type);

  Ref<CritterManager> critterManager_;
  Rect ranchDimensions_;
  AtlasSpriteManager* ranchAtlas_ = nullptr;
  AtlasSpriteManager* critterAtlas_ = nullptr;
  AtlasSpriteManager* coinAtlas_ = nullptr;
  AtlasSprite* background_ = nullptr;
  std::vector<Ref<RanchCritter>> critterList_;
  FoodList foodList_;
  int64_t startTime_ = 0;
  SmokeEffect2* smokeEffect_ = nullptr;
  Ref<Button> mainMenu_;
  Ref<Button> merchantBtn_;
  Ref<MessageBox> mainMenuMsg_;
  Ref<MessageBox> infoMsg_;
  std::vector<Ref<Coin>> coins_;
  int currentFoodType_ = 0;
  AtlasSprite* sweetFoodIcon_ = nullptr;
  AtlasSprite* fillingFoodIcon_ = nullptr;
  Ref<ProgressBar> coinBar_;
  AtlasSprite* gnomeIcon_ = nullptr;
  AtlasSprite* xIcon_ = nullptr;
  LabelAtlas* gnomeLabel_ = nullptr;
  LabelAtlas* blandFoodLabel_ = nullptr;
  LabelAtlas* tastyFoodLabel_ = nullptr;
  TutorialLayer* tutorial_ = nullptr;
  Ref<TutorialPageList> pages_;
  // Set on the way to the main menu: the exit then ends the layer's timers and actions for good.
  bool leaving_ = false;
};

class RanchScene : public Scene {
 public:
  static RanchScene* node() { return TesselNode::node<RanchScene>(); }
  bool init() override;
  // Leaving the ranch writes the profile to the store.
  ~RanchScene() override;

  RanchLayer* layer() const { return layer_.get(); }

 private:
  Ref<RanchLayer> layer_;
};
