// LevelNode: one level icon on a region map, with its number label, and the level descriptor the
// story scene is started with (level file, level and region numbers, region name, whether a next
// level follows in the region).
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "tessel2d/AtlasSprite.h"

class LabelAtlas;

class LevelNode : public AtlasSprite {
 public:
  static constexpr float kIconScale = 0.5f;

  static LevelNode* node() = delete;
  // Autoreleased; neither the icon nor its label is added anywhere (RegionNode::addLevel does).
  static LevelNode* levelNodeWithRect(Rect rect, AtlasSpriteManager* spriteManager, const std::string& andLevelFile,
                                      Point atPosition, int withID);
  bool initWithRect(Rect rect, AtlasSpriteManager* spriteManager, const std::string& andLevelFile, Point atPosition,
                    int withID);
  LevelNode();
  ~LevelNode() override;

  // Icon and label show exactly while the level is playable.
  void setLocked(bool locked);
  bool locked() const { return locked_; }
  // Unlocks with a pop (up by 1.25, the icon's picture again, back down), then the target's action.
  void animatedUnlockWithCallback(Object* target, Selector func);
  void loadSavedTexture();

  const std::string& lvlfile() const { return lvlfile_; }
  void setLvlfile(const std::string& f) { lvlfile_ = f; }
  int levelID() const { return levelID_; }
  void setLevelID(int id) { levelID_ = id; }
  int regionID() const { return regionID_; }
  void setRegionID(int id) { regionID_ = id; }
  const std::string& regionName() const { return regionName_; }
  void setRegionName(const std::string& name) { regionName_ = name; }
  bool hasNextLevel() const { return hasNextLevel_; }
  void setHasNextLevel(bool next) { hasNextLevel_ = next; }
  int colorIdx() const { return colorIdx_; }
  void setColorIdx(int row) { colorIdx_ = row; }
  Rect savedRect() const { return savedRect_; }
  LabelAtlas* lblLvlNumber() const { return lblLvlNumber_.get(); }

 private:
  using AtlasSprite::initWithRect;

  std::string lvlfile_;
  bool locked_ = false;
  int levelID_ = 0;
  int regionID_ = 0;
  std::string regionName_;
  bool hasNextLevel_ = false;
  Rect savedRect_;
  int colorIdx_ = 0;
  Ref<LabelAtlas> lblLvlNumber_;
};
