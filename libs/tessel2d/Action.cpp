// The base behaviour of actions: binding to a target, the default step and update, copies and
// the description.
#include "tessel2d/Action.h"

#include "foundation/Format.h"
#include "foundation/Log.h"
#include "tessel2d/Support/ClassName.h"

Action* Action::action() {
  return construct<Action>([](Action* a) { return a->init(); });
}

bool Action::init() {
  originalTarget_ = nullptr;
  target_ = nullptr;
  tag_ = -1;
  return true;
}

void Action::startWithTarget(TesselNode* target) {
  originalTarget_ = target;
  target_ = target;
}

// The base step and update only log a fault, so every running subclass must override both.
void Action::step(float) { LogFault("[Action step]. override me"); }

void Action::update(float) { LogFault("[Action update]. override me"); }

// The tick stops and removes an action once isDone holds after its step, so a plain action lasts
// one step.
bool Action::isDone() const { return true; }

void Action::stop() { target_ = nullptr; }

Action* Action::copyWithZone() const {
  // Owned by the caller, not autoreleased; only the tag carries over, so the copy starts with no
  // target.
  Action* copy = new Action();
  copy->init();
  copy->setTag(tag_);
  return copy;
}

Action* Action::reverse() { return nullptr; }

std::string Action::description() const {
  // The class name, the address as eight hex digits, then the tag.
  return Format("<%s = %08X | Tag = %i>", tlClassName(this), tlAddress32(this), tag_);
}

FiniteTimeAction* FiniteTimeAction::copyWithZone() const {
  FiniteTimeAction* copy = new FiniteTimeAction();
  copy->init();
  copy->setTag(tag_);
  return copy;
}

FiniteTimeAction* FiniteTimeAction::reverse() { return nullptr; }
