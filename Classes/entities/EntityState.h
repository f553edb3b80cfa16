// EntityState: one animation state of an entity type, read from its animation file: the frame
// animation and the action that plays it, the speed that goes with it, a sound, a timed transition
// and the things it spawns when it starts. Also the table of state names by state number.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/GameTypes.h"
#include "foundation/CappedLog.h"
#include "foundation/Ref.h"
#include "foundation/XMLParser.h"
#include "entities/ObjectSpawnInfo.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/IntervalAction.h"


// State names by state number; 19 (locked) and 20 (end) have none, so no file can fill them.
extern const std::array<std::string, kEntityStateCount> masterAnimNameTable;
// The state number of a name (exact, case-sensitive), or -1.
int stateNumberForName(const std::string& name);

class EntityState : public Object, private XMLParserDelegate {
 public:
  // "Never": a state without a timed transition keeps going.
  static constexpr float kNoTransition = 3.4028235e38f;

  // Reads one animation file (a bundle path), saying what it refuses in `refusals` (the log of
  // the reading that names the file). Nothing, with a line there, when there is no such file; a
  // malformed file gives the state as far as it was read.
  static EntityState* parseAnimationFromFile(const std::string& name, CappedLog& refusals);
  // The same reader over bytes already in memory, with a log of its own.
  static EntityState* parseAnimationFromData(std::string bytes);

  static EntityState* state();
  bool init();
  // Shares the frames, name and sound; gets its own action and its own spawn orders, since a
  // running action belongs to one node.
  bool initWithCopy(const EntityState* other);
  // The caller owns the copy.
  EntityState* copyWithZone() const;
  ~EntityState() override;

  // The entity this copy belongs to (not retained); spawn positions are relative to it.
  void setMyEntity(AtlasSprite* entity) { myEntity_ = entity; }
  AtlasSprite* myEntity() const { return myEntity_; }
  const std::string& animName() const { return animName_; }
  AtlasAnimation* anim() const { return anim_.get(); }
  // Speed(RepeatForever(Animate)) or Speed(Animate); none until the ANIMATION element closes.
  Speed* action() const { return action_.get(); }
  Point speed() const { return speed_; }
  void setSoundFile(const std::string& file) { soundFile_ = file; }
  // Empty when the state plays no sound.
  const std::string& soundFile() const { return soundFile_; }
  const std::vector<Ref<ObjectSpawnInfo>>& spawnInfo() const { return spawnInfo_; }
  int transition() const { return transition_; }
  float transitionTime() const { return transitionTime_; }

  // Plays the sound and posts one spawn event per spawn order, every time the state starts.
  void onStart();
  void onEnd() {}

 private:
  // `file` names the source in log lines.
  static EntityState* parseWith(XMLParser* parser, const std::string& file, CappedLog& refusals);
  void didStartElement(const std::string& name, const Dictionary& attributes) override;
  void didEndElement(const std::string& name) override;
  void resetReader();

  AtlasSprite* myEntity_ = nullptr;
  std::string animName_;
  Ref<AtlasAnimation> anim_;
  Ref<Speed> action_;
  Point speed_;
  std::string soundFile_;
  std::vector<Ref<ObjectSpawnInfo>> spawnInfo_;
  int transition_ = kStateIdle;
  float transitionTime_ = kNoTransition;

  // What the reader has seen of the frame being described; -1 where nothing was given.
  struct Reader {
    Rect frame{-1, -1, -1, -1};
    Point centre{-1, -1};
    bool loop = true;
  } reader_;
  // The file being read and its parser, while a parse is under way.
  std::string readingFile_;
  const XMLParser* reading_ = nullptr;
  CappedLog* refusals_ = nullptr;
};
