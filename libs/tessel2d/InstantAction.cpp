// Instant actions: their effects at start, copies and reverses, and the call-backs.
#include "tessel2d/InstantAction.h"

#include <utility>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "tessel2d/Support/ClassName.h"
#include "tessel2d/TesselNode.h"

namespace {

// Raises an InvalidArgumentException whose message names the object's class and the selector's
// name; it never returns, so nothing after a call to it runs.
[[noreturn]] void notImplemented(const Object* object, const Selector& selector) {
  raiseException("InvalidArgumentException",
                 Format("%s does not implement %s", tlClassName(object), std::string(selector.name())));
}

// Builds through construct, like the other factories here, and runs init, so the result has
// duration 0.
template <class T>
T* plainInstant() {
  return construct<T>([](T* a) { return a->init(); });
}

// Used by copyWithZone, whose result belongs to the caller; unlike plainInstant, it does not go
// through construct.
template <class T>
T* newInstant() {
  T* a = new T();
  a->init();
  return a;
}

}  // namespace

// ================================================================ InstantAction

bool InstantAction::init() {
  // Action::init runs first, so the duration of 0 set next is the value that stays.
  Action::init();
  duration_ = 0;
  return true;
}

// The dt is ignored, and isDone is always true, so one step finishes the action whatever time has
// passed.
void InstantAction::step(float) { update(1); }

void InstantAction::update(float) {}

bool InstantAction::isDone() const { return true; }

InstantAction* InstantAction::copyWithZone() const { return newInstant<InstantAction>(); }

// copyWithZone returns an object the caller owns, so it is wrapped in autoreleased before being
// handed out. ToggleVisibility relies on this, so its reverse is another toggle.
FiniteTimeAction* InstantAction::reverse() { return autoreleased(copyWithZone()); }

// ================================================================ visibility and place

Show* Show::action() { return plainInstant<Show>(); }

void Show::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  target->setVisible(true);
}

Show* Show::copyWithZone() const { return newInstant<Show>(); }

// A fresh Hide, not a copy of anything held by this action.
FiniteTimeAction* Show::reverse() { return Hide::action(); }

Hide* Hide::action() { return plainInstant<Hide>(); }

void Hide::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  target->setVisible(false);
}

Hide* Hide::copyWithZone() const { return newInstant<Hide>(); }

FiniteTimeAction* Hide::reverse() { return Show::action(); }

ToggleVisibility* ToggleVisibility::action() { return plainInstant<ToggleVisibility>(); }

void ToggleVisibility::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  // The visibility is read when the action starts, so running the toggle twice puts the node back
  // as it was.
  target->setVisible(!target->visible());
}

ToggleVisibility* ToggleVisibility::copyWithZone() const { return newInstant<ToggleVisibility>(); }

Place* Place::actionWithPosition(Point position) {
  return construct<Place>([&](Place* a) { return a->initWithPosition(position); });
}

bool Place::initWithPosition(Point position) {
  InstantAction::init();
  // The position is absolute; it is written to the node only when the action starts.
  position_ = position;
  return true;
}

void Place::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  target->setPosition(position_);
}

Place* Place::copyWithZone() const {
  auto* copy = new Place();
  // The copy is made with new and initWithPosition, not through construct, and carries the same
  // position.
  copy->initWithPosition(position_);
  return copy;
}

// ================================================================ call-backs

CallFunc* CallFunc::actionWithTarget(Object* target, Selector selector) {
  return construct<CallFunc>([&](CallFunc* a) { return a->initWithTarget(target, selector); });
}

bool CallFunc::initWithTarget(Object* target, Selector selector) {
  InstantAction::init();
  // Stored in a Ref, so the callback object stays alive as long as this action does.
  targetCallback_ = target;
  selector_ = selector;
  return true;
}

void CallFunc::checkImplemented() const {
  // Throws through notImplemented, so invoke is never reached for a method the object lacks.
  if (!selector_.isImplementedBy(targetCallback_.get())) notImplemented(targetCallback_.get(), selector_);
}

void CallFunc::execute() {
  // With no callback object there is nothing to call, so the check is skipped too.
  if (!targetCallback_) return;
  checkImplemented();
  selector_.invoke(targetCallback_.get());
}

void CallFunc::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  // The base start runs first, so target_ is already set when CallFuncN and CallFuncND pass the
  // node along.
  execute();
}

CallFunc* CallFunc::newOfSameClass() const {
  auto* copy = new CallFunc();
  copy->initWithTarget(targetCallback_.get(), selector_);
  return copy;
}

// Copies go through the virtual newOfSameClass, so a CallFuncN copy stays a CallFuncN without
// overriding copyWithZone.
CallFunc* CallFunc::copyWithZone() const { return newOfSameClass(); }

CallFuncN* CallFuncN::actionWithTarget(Object* target, Selector selector) {
  return construct<CallFuncN>([&](CallFuncN* a) { return a->initWithTarget(target, selector); });
}

void CallFuncN::execute() {
  if (!targetCallback_) return;
  checkImplemented();
  // Invoked with 0 and then the node the action runs on as the arguments.
  selector_.invoke(targetCallback_.get(), 0, target_);
}

CallFunc* CallFuncN::newOfSameClass() const {
  auto* copy = new CallFuncN();
  copy->initWithTarget(targetCallback_.get(), selector_);
  return copy;
}

CallFuncND* CallFuncND::actionWithTarget(Object* target, Selector selector, void* data) {
  // Refused before anything is allocated.
  if (!selector.isImplementedBy(target)) notImplemented(target, selector);
  return construct<CallFuncND>([&](CallFuncND* a) { return a->initWithTarget(target, selector, data); });
}

bool CallFuncND::initWithTarget(Object* target, Selector selector, void* data) {
  // The base init stores and retains the object and the selector. data_ is set before the check
  // runs.
  CallFunc::initWithTarget(target, selector);
  data_ = data;
  // The call is prepared from the method the object's class declares; there is none to prepare
  // from when it has no such method.
  checkImplemented();
  return true;
}

// Unlike its parents, it checks neither for a null object nor for the method again. The check was
// made when the action was built.
void CallFuncND::execute() { selector_.invoke(targetCallback_.get(), 0, target_, data_); }

CallFuncND* CallFuncND::copyWithZone() const {
  auto* copy = new CallFuncND();
  // The copy runs initWithTarget again, so the check repeats. The copy holds the same data
  // pointer, not a copy of what it points to.
  copy->initWithTarget(targetCallback_.get(), selector_, data_);
  return copy;
}
