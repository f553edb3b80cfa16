// MenuLayer: the main menu, hub of the game: seven buttons, the locks, the greeting, the hidden
// profiles screen and the idle shines and stump crab. MenuWipe: one shine.
#pragma once

#include <vector>

#include "foundation/Ref.h"
#include "frontend/MenuHost.h"
#include "frontend/ProfileHost.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/Layer.h"

class Action;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Button;
class ProfileLayer;

class MenuWipe : public AtlasSprite {
 public:
  static MenuWipe* node() = delete;
  static MenuWipe* wipeWithDelay(Rect rect, AtlasSpriteManager* spriteManager, float withDelay);
  // Sweeps once every delay + 0.4 s, starting after the delay; between sweeps it shows its own
  // empty rectangle.
  bool initWithDelay(Rect rect, AtlasSpriteManager* spriteManager, float withDelay);
  ~MenuWipe() override;

 private:
  Ref<AtlasAnimation> wipeAnim_;
  Ref<Action> wipeSeq_;
};

class MenuLayer : public Layer, public ProfileHost {
 public:
  // The buttons in the order of the menu's table.
  enum ButtonIndex { kStory, kPuzzle, kRanch, kOptions, kProfile, kDashboard, kStore, kButtonCount };

  static MenuLayer* node();
  bool init() override;
  MenuLayer();
  ~MenuLayer() override;

  // The scene the menu stands in, set by it; without one no loading overlay shows.
  void setHost(MenuHost* host) { host_ = host; }
  MenuHost* host() const { return host_; }

  // Each lock shows exactly while its mode is locked.
  void refreshMenu() override;
  void resetStumpCrab();

  // Button actions; all but the store's do nothing while the profiles screen is up.
  void storyMode();
  void puzzleModePhase1();
  void puzzleModePhase2(float dt);
  void vondrelsRanch();
  void optionsMenu();
  void selectProfile();
  void launchOpenFeint();
  void launchStore();

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  BitmapFontAtlas* bmfProfileName() const override { return bmfProfileName_; }
  bool enableTouch() const { return enableTouch_; }
  void setEnableTouch(bool on) override { enableTouch_ = on; }
  ProfileLayer* profileLyr() const override { return profileLyr_.get(); }
  ProfileLayer* firstRunPrompt() const { return firstRunPrompt_.get(); }
  const std::vector<Ref<Button>>& buttons() const { return buttons_; }
  AtlasSprite* puzzleModeLock() const { return puzzleModeLock_; }
  AtlasSprite* ranchLock() const { return ranchLock_; }
  AtlasSprite* stumpCrab() const { return stumpCrab_; }
  const std::vector<Ref<MenuWipe>>& menuWipes() const { return menuWipes_; }

 private:
  void buildButtons();
  void buildGreeting();
  void buildShines();
  void buildStumpCrab();
  void popLock(AtlasSprite* lock);

  AtlasSpriteManager* backgroundMgr_ = nullptr;
  AtlasSprite* background_ = nullptr;
  std::vector<Ref<Button>> buttons_;
  BitmapFontAtlas* bmfProfileName_ = nullptr;
  AtlasSprite* profileFrame_ = nullptr;
  bool enableTouch_ = true;
  AtlasSprite* puzzleModeLock_ = nullptr;
  AtlasSprite* ranchLock_ = nullptr;
  Ref<ProfileLayer> profileLyr_;
  // The first-run naming prompt: no part of the node tree, kept while the menu lives.
  Ref<ProfileLayer> firstRunPrompt_;
  AtlasSpriteManager* wipeAtlas_ = nullptr;
  std::vector<Ref<MenuWipe>> menuWipes_;
  AtlasSpriteManager* stumpCrabManager_ = nullptr;
  AtlasSprite* stumpCrab_ = nullptr;
  Ref<AtlasAnimation> stumpCrabAnim_;
  MenuHost* host_ = nullptr;
};
