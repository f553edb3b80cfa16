// Level triggers: bands, sounds and the power names of hints and lesson boxes.
#include "entities/Trigger.h"

#include "common/GameTypes.h"
#include "audio/SoundPlayer.h"
#include "foundation/CappedLog.h"
#include "foundation/StringUtil.h"

Trigger* Trigger::triggerWithPos(float x, int type, const std::string& ID) {
  return construct<Trigger>([&](Trigger* t) { return t->initWithPos(x, type, ID); });
}

Trigger* Trigger::triggerWithPos(float x, float ymin, float ymax, int type, const std::string& ID,
                                 CappedLog& refusals) {
  return construct<Trigger>([&](Trigger* t) { return t->initWithPos(x, ymin, ymax, type, ID, refusals); });
}

bool Trigger::initWithPos(float x, int andType, const std::string& andID) {
  place(x, -480, 960, andType, andID);
  return true;
}

bool Trigger::initWithPos(float x, float andYMin, float andYMax, int andType, const std::string& andID,
                          CappedLog& refusals) {
  // Written so that a NaN bound is refused too: no hero height could ever lie inside it.
  if (!(andYMin < andYMax)) {
    refusals.fault("Attempting to create an invalid trigger");
    return false;
  }
  place(x, andYMin, andYMax, andType, andID);
  return true;
}

void Trigger::place(float x, float ymin, float ymax, int type, const std::string& ID) {
  ID_ = ID;
  type_ = type;
  xpos_ = x;
  ymin_ = ymin;
  ymax_ = ymax;
}

Trigger::~Trigger() = default;

void Trigger::setSound(const std::string& path, bool background) {
  if (path.empty()) return;
  soundFile_ = path;
  bgSound_ = background;
  SoundPlayer::sharedPlayer()->preloadEffect(path);
}

namespace {

// The power a colour or power name stands for, in any case; -1 for any other name.
int powerNamed(const std::string& name) {
  const std::string n = str::upper(name);
  if (n == "YELLOW" || n == "CROUCH" || n == "DUCK") return kPowerDuck;
  if (n == "RED" || n == "STOPTIME" || n == "FREEZETIME") return kPowerStopTime;
  if (n == "ORANGE" || n == "INVINCIBLE") return kPowerInvincibility;
  if (n == "GREEN" || n == "JUMP") return kPowerJump;
  if (n == "BLUE" || n == "SHOOT") return kPowerShoot;
  return -1;
}

}  // namespace

void Trigger::setPowerFlash(const std::string& name) {
  const int power = powerNamed(name);
  if (power >= 0) powerFlash_ = power;
}

void Trigger::setButton(const std::string& name) { button_ = powerNamed(name); }
