// LevelNode: one level of a region map, as the story scene reads it: the level file, the level's
// number within its region, the region's number and name, and whether a next level follows.
#pragma once

#include <string>

#include "tessel2d/TesselNode.h"

class LevelNode : public TesselNode {
 public:
  // Autoreleased.
  static LevelNode* levelNodeWithFile(const std::string& lvlfile, int levelID, int regionID,
                                      const std::string& regionName, bool hasNextLevel);
  bool initWithFile(const std::string& lvlfile, int levelID, int regionID, const std::string& regionName,
                    bool hasNextLevel);

  const std::string& lvlfile() const { return lvlfile_; }
  // 1-based, within the region.
  int levelID() const { return levelID_; }
  // 1-based.
  int regionID() const { return regionID_; }
  const std::string& regionName() const { return regionName_; }
  // NO for the last level of its region.
  bool hasNextLevel() const { return hasNextLevel_; }

 private:
  std::string lvlfile_;
  int levelID_ = 0;
  int regionID_ = 0;
  std::string regionName_;
  bool hasNextLevel_ = false;
};
