// The standard and targeted touch handlers.
#include "tessel2d/TouchHandler.h"

#include "foundation/Assert.h"

bool TouchHandler::initWithDelegate(Object* delegate, int priority) {
  TL_ASSERT(delegate != nullptr, "Touch delegate may not be nil");
  delegate_ = delegate;
  priority_ = priority;
  return true;
}

bool TouchHandler::tlTouchesBegan(TouchSet*, Event*) {
  TL_ASSERT(false, "override");
  return false;
}
bool TouchHandler::tlTouchesMoved(TouchSet*, Event*) {
  TL_ASSERT(false, "override");
  return false;
}
bool TouchHandler::tlTouchesEnded(TouchSet*, Event*) {
  TL_ASSERT(false, "override");
  return false;
}
bool TouchHandler::tlTouchesCancelled(TouchSet*, Event*) {
  TL_ASSERT(false, "override");
  return false;
}

// ---------------------------------------------------------------- standard

StandardTouchHandler* StandardTouchHandler::handlerWithDelegate(StandardTouchDelegate* delegate, int priority) {
  // Held while initialising: a missing delegate fails an assertion, which must not leak it.
  Ref<StandardTouchHandler> h = Ref<StandardTouchHandler>::adopt(new StandardTouchHandler());
  if (!h->initWithDelegate(delegate, priority)) return nullptr;
  return autoreleased(h.detach());
}

bool StandardTouchHandler::initWithDelegate(StandardTouchDelegate* delegate, int priority) {
  if (!TouchHandler::initWithDelegate(dynamic_cast<Object*>(delegate), priority)) return false;
  standard_ = delegate;
  return true;
}

// A delegate without the phase's callback answers NO through the default body.
bool StandardTouchHandler::tlTouchesBegan(TouchSet* touches, Event* event) {
  return standard_->tlTouchesBegan(*touches, event);
}
bool StandardTouchHandler::tlTouchesMoved(TouchSet* touches, Event* event) {
  return standard_->tlTouchesMoved(*touches, event);
}
bool StandardTouchHandler::tlTouchesEnded(TouchSet* touches, Event* event) {
  return standard_->tlTouchesEnded(*touches, event);
}
bool StandardTouchHandler::tlTouchesCancelled(TouchSet* touches, Event* event) {
  return standard_->tlTouchesCancelled(*touches, event);
}

// ---------------------------------------------------------------- targeted

TargetedTouchHandler* TargetedTouchHandler::handlerWithDelegate(TargetedTouchDelegate* delegate, int priority,
                                                                 bool swallowsTouches) {
  Ref<TargetedTouchHandler> h = Ref<TargetedTouchHandler>::adopt(new TargetedTouchHandler());
  if (!h->initWithDelegate(delegate, priority, swallowsTouches)) return nullptr;
  return autoreleased(h.detach());
}

bool TargetedTouchHandler::initWithDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!TouchHandler::initWithDelegate(dynamic_cast<Object*>(delegate), priority)) return false;
  targeted_ = delegate;
  swallowsTouches_ = swallowsTouches;
  return true;
}
