// The level descriptor.
#include "frontend/LevelNode.h"

LevelNode* LevelNode::levelNodeWithFile(const std::string& lvlfile, int levelID, int regionID,
                                        const std::string& regionName, bool hasNextLevel) {
  return construct<LevelNode>(
      [&](LevelNode* n) { return n->initWithFile(lvlfile, levelID, regionID, regionName, hasNextLevel); });
}

bool LevelNode::initWithFile(const std::string& lvlfile, int levelID, int regionID, const std::string& regionName,
                             bool hasNextLevel) {
  if (!TesselNode::init()) return false;
  lvlfile_ = lvlfile;
  levelID_ = levelID;
  regionID_ = regionID;
  regionName_ = regionName;
  hasNextLevel_ = hasNextLevel;
  return true;
}
