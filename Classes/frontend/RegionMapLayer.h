// RegionMapLayer: the level-select screen of one region: two taps start a level behind the loading
// overlay; back from it, the unlock show, the first region's rewards, the region stories.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/WeakRef.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Types.h"
#include "widgets/ModalHost.h"
#include "widgets/StoryLayer.h"

class AtlasSprite;
class AtlasSpriteManager;
class Button;
class LabelAtlas;
class LevelNode;
class LoadingScreen;
class MessageBox;
class Notification;
class RegionMapScene;
class Vondrel;

class RegionMapLayer : public Layer, public ModalHost {
 public:
  static constexpr float kSelectRadius = 25;
  static constexpr int kFireworksTag = 255;
  static constexpr int kStoryTag = 1;
  // The unlock fireworks' colour of each colour row.
  static constexpr tlColor3B kColors[] = {{212, 212, 212}, {255, 250, 0},  {255, 0, 0},
                                          {255, 135, 0},   {59, 255, 0},   {81, 0, 255}};

  static RegionMapLayer* node() = delete;
  // Autoreleased.
  static RegionMapLayer* layerWithAtlas(const std::string& atlas, int andID, const std::string& andMusic);
  bool initWithAtlas(const std::string& atlas, int andID, const std::string& andMusic);
  RegionMapLayer();
  ~RegionMapLayer() override;

  // The scene that shows the region, set by it each time the region is opened; the story scene
  // of a level returns to it. The layer outlives each such scene.
  void setHost(RegionMapScene* host);
  RegionMapScene* host() const { return host_.get(); }

  // The region's story at its turning point, the unlock show, the selected level, the locks.
  void onEnter() override;

  // Its boxes and viewers switch its touches off and on.
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  // The level launch: the overlay now, the story scene half a second later.
  void loadLevelPhase1(Object* sender);
  void loadLevelPhase2(float dt);
  // Re-applies the locks from the profile and notes the level whose unlock is still to be shown.
  void refreshRegion();
  void returnToWorld();
  void finishLevelUnlock();
  void addStoryPage(const std::string& file, Rect andRect, const std::string& withText);

  // Close handlers of the three region stories.
  void closeStory(Notification* n);
  void unlockRegion3(Notification* n);
  void rollCredits(Notification* n);

  void showUnlockMsg(Notification* n);
  void hideUnlockMsg();

  Vondrel* vondrel() const { return vondrel_; }
  AtlasSpriteManager* backgroundAtlas() const { return backgroundAtlas_; }
  std::vector<Ref<LevelNode>>& levelNodes() { return levelNodes_; }
  int regionID() const { return regionID_; }
  void setRegionID(int id) { regionID_ = id; }
  const std::string& backgroundMusic() const { return backgroundMusic_; }
  LoadingScreen* loadingScreen() const { return loadingScreen_.get(); }
  Button* returnToWorldButton() const { return returnToWorld_.get(); }
  LabelAtlas* lblGnomes() const { return lblGnomes_; }
  MessageBox* unlockMessage() const { return unlockMessage_.get(); }
  StoryLayer* story() const { return story_.get(); }
  // The selected level, by its index in levelNodes.
  int lvlindex() const { return lvlindex_; }
  void setLvlindex(int index) { lvlindex_ = index; }
  int refreshingLvl() const { return refreshingLvl_; }
  bool msgBoxReturnToWorld() const { return msgBoxReturnToWorld_; }

 private:
  void openStory(const char* image, const std::vector<const char*>& texts, int storyBit, Selector onClose);
  void removeStory();
  void playUnlockShow(LevelNode* node);
  void grantProgressReward(int index);
  void grantRanchReward();
  void showMessage(const std::string& text);
  void pulse(LevelNode* node);
  void moveFigureTo(Point p);

  Vondrel* vondrel_ = nullptr;
  AtlasSpriteManager* backgroundAtlas_ = nullptr;
  AtlasSprite* background_ = nullptr;
  std::vector<Ref<LevelNode>> levelNodes_;
  Ref<LoadingScreen> loadingScreen_;
  int regionID_ = 0;
  std::string backgroundMusic_;
  AtlasSpriteManager* detailAtlas_ = nullptr;
  Ref<Button> returnToWorld_;
  AtlasSprite* gnomeSprite_ = nullptr;
  LabelAtlas* lblGnomes_ = nullptr;
  Ref<MessageBox> unlockMessage_;
  Ref<StoryLayer> story_;
  Ref<StoryPageList> pages_;
  int lvlindex_ = 0;
  int refreshingLvl_ = -1;
  bool msgBoxReturnToWorld_ = false;
  WeakRef<RegionMapScene> host_;
};
