// Instant actions: duration 0, their whole effect happens when they start (show, hide, toggle,
// place, and the call-backs into game code). Call-backs retain the object they call.
#pragma once

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "graphics/Geometry.h"
#include "tessel2d/Action.h"

class InstantAction : public FiniteTimeAction {
 public:
  // Duration 0.
  bool init() override;

  // Any step is update 1, which does nothing: the effect was the start.
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override;
  InstantAction* copyWithZone() const override;
  // A copy of itself unless the class says otherwise.
  FiniteTimeAction* reverse() override;
};

class Show : public InstantAction {
 public:
  static Show* action();
  void startWithTarget(TesselNode* target) override;
  Show* copyWithZone() const override;
  FiniteTimeAction* reverse() override;
};

class Hide : public InstantAction {
 public:
  static Hide* action();
  void startWithTarget(TesselNode* target) override;
  Hide* copyWithZone() const override;
  FiniteTimeAction* reverse() override;
};

class ToggleVisibility : public InstantAction {
 public:
  static ToggleVisibility* action();
  void startWithTarget(TesselNode* target) override;
  ToggleVisibility* copyWithZone() const override;
};

class Place : public InstantAction {
 public:
  static Place* actionWithPosition(Point position);
  bool initWithPosition(Point position);
  void startWithTarget(TesselNode* target) override;
  Place* copyWithZone() const override;

 private:
  Point position_;
};

// Calls a method taking no argument on the callback object, which it keeps alive.
class CallFunc : public InstantAction {
 public:
  static CallFunc* actionWithTarget(Object* target, Selector selector);
  bool initWithTarget(Object* target, Selector selector);

  // Nothing for a null callback object; raises "InvalidArgumentException" when the object does
  // not implement the method.
  virtual void execute();
  void startWithTarget(TesselNode* target) override;
  CallFunc* copyWithZone() const override;

  Object* targetCallback() const { return targetCallback_.get(); }
  const Selector& selector() const { return selector_; }

 protected:
  // The same class with the same object and method, not started; the caller owns it.
  virtual CallFunc* newOfSameClass() const;
  void checkImplemented() const;

  Ref<Object> targetCallback_;
  Selector selector_;
};

// Calls a method taking the node the action runs on.
class CallFuncN : public CallFunc {
 public:
  static CallFuncN* actionWithTarget(Object* target, Selector selector);
  void execute() override;

 protected:
  CallFunc* newOfSameClass() const override;
};

// Calls a method taking the node and an opaque pointer, passed through untouched and never freed.
class CallFuncND : public CallFuncN {
 public:
  // Raises "InvalidArgumentException" when the object does not implement the method, as the
  // call cannot be prepared for it.
  static CallFuncND* actionWithTarget(Object* target, Selector selector, void* data);
  bool initWithTarget(Object* target, Selector selector, void* data);

  void execute() override;
  CallFuncND* copyWithZone() const override;

  void* data() const { return data_; }

 private:
  void* data_ = nullptr;
};
