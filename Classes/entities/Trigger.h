// Trigger: a point on the level's x axis with a band of hero heights; the world fires it once when
// the hero passes it (starting enemies and bosses, sounds, hints, the level's exit or a warp).
#pragma once

#include <string>

#include "foundation/Object.h"

class CappedLog;

class Trigger : public Object {
 public:
  // What a trigger does, as the level file names it.
  enum Type : int {
    kActivate = 1,
    kExit = 2,
    kSound = 3,
    kAlert = 4,
    kAttention = 5,
    kTutorial = 6,
    kBonus = 7,
    kBoss = 8,
  };

  // Acts for every hero height strictly between -480 and 960.
  static Trigger* triggerWithPos(float x, int type, const std::string& ID);
  // Nothing, with a line in `refusals` (the log of the level file's reading), when the band is
  // empty or inverted.
  static Trigger* triggerWithPos(float x, float ymin, float ymax, int type, const std::string& ID,
                                 CappedLog& refusals);
  bool initWithPos(float x, int andType, const std::string& andID);
  bool initWithPos(float x, float andYMin, float andYMax, int andType, const std::string& andID, CappedLog& refusals);
  ~Trigger() override;

  // An empty path changes nothing; otherwise the sound is kept and preloaded (music too).
  void setSound(const std::string& path, bool background);
  // A colour or power name in any case; any other name leaves the power as it was.
  void setPowerFlash(const std::string& name);
  // The power button a lesson box tells the player to tap, by the same names; any other name
  // leaves the box naming none.
  void setButton(const std::string& name);
  // After OK the game waits for that button, so that its power starts at the box's own moment.
  void setWaitsForButton(bool wait) { waitsForButton_ = wait; }
  void setTutorialText(const std::string& text) { tutorialText_ = text; }
  void setLevelWarp(const std::string& level) { levelWarp_ = level; }
  void setBgSound(bool bg) { bgSound_ = bg; }

  const std::string& ID() const { return ID_; }
  int type() const { return type_; }
  float xpos() const { return xpos_; }
  float ymin() const { return ymin_; }
  float ymax() const { return ymax_; }
  // Empty when the trigger has no sound, text or warp.
  const std::string& soundFile() const { return soundFile_; }
  bool bgSound() const { return bgSound_; }
  int powerFlash() const { return powerFlash_; }
  // -1 when the box names no button.
  int button() const { return button_; }
  bool waitsForButton() const { return waitsForButton_; }
  const std::string& tutorialText() const { return tutorialText_; }
  const std::string& levelWarp() const { return levelWarp_; }

 private:
  // Sets the trigger up; the caller has seen that the band's bounds are in order.
  void place(float x, float ymin, float ymax, int type, const std::string& ID);

  std::string ID_;
  int type_ = 0;
  float xpos_ = 0;
  float ymin_ = -480;
  float ymax_ = 960;
  std::string soundFile_;
  bool bgSound_ = false;
  int powerFlash_ = 0;
  int button_ = -1;
  bool waitsForButton_ = false;
  std::string tutorialText_;
  std::string levelWarp_;
};
