// Action: the contract every action keeps (start on a node, step, update, done, stop, copy), and
// FiniteTimeAction, the base of every action that has a duration.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Object.h"

class ActionManager;
class TesselNode;

class Action : public Object {
 public:
  // A new autoreleased plain action.
  static Action* action();

  Action() = default;
  // No target, tag -1.
  virtual bool init();

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The node the action works on while running; null before the start and after `stop`.
  TesselNode* target() const { return target_; }
  // The node the action was started with; kept after `stop` so the manager still finds its list.
  TesselNode* originalTarget() const { return originalTarget_; }

  // Binds the node (not retained). Subclasses call this first, then capture their start state.
  virtual void startWithTarget(TesselNode* target);
  // Time step in seconds since the previous tick.
  virtual void step(float dt);
  // Normalised time: 0 at the start, 1 at the end (easing may take it outside).
  virtual void update(float t);
  virtual bool isDone() const;
  // Unbinds the target. Stopping twice, or stopping an action never started, touches no node.
  virtual void stop();

  // A new action built from the construction parameters, never started; the caller owns it.
  virtual Action* copyWithZone() const;
  // The action that undoes this one, autoreleased; null where the class has none.
  virtual Action* reverse();

  std::string description() const override;

 protected:
  TesselNode* originalTarget_ = nullptr;
  TesselNode* target_ = nullptr;
  int tag_ = -1;

 private:
  friend class ActionManager;
  // The manager's count of the tick that last stepped this action: it steps an action at most
  // once a tick, wherever in its lists the action turns up again.
  uint64_t steppedInTick_ = 0;
};

class FiniteTimeAction : public Action {
 public:
  float duration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }

  FiniteTimeAction* copyWithZone() const override;
  // Null here; each family says what its reverse is.
  FiniteTimeAction* reverse() override;

 protected:
  float duration_ = 0;
};
