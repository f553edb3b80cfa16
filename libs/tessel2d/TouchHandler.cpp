// The standard and targeted touch handlers.
#include "tessel2d/TouchHandler.h"

#include "foundation/Assert.h"

// Both subclass inits pass their delegate through dynamic_cast<Object*>. A null delegate stays
// null through that cast, so it fails this assertion. delegate_ is a Ref, so the handler keeps the
// delegate for as long as it lives.
bool TouchHandler::initWithDelegate(Object* delegate, int priority) {
  TL_ASSERT(delegate != nullptr, "Touch delegate may not be nil");
  delegate_ = delegate;
  priority_ = priority;
  return true;
}

// Reached only when a subclass leaves this phase unoverridden. Answering NO lets the dispatch go
// on to the next handler.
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
  // When initialisation answers false, h releases the new handler as the function returns.
  if (!h->initWithDelegate(delegate, priority)) return nullptr;
  // detach gives up h's ownership without a release and autoreleased takes it over, so a caller
  // that wants to keep the handler must retain it.
  return autoreleased(h.detach());
}

bool StandardTouchHandler::initWithDelegate(StandardTouchDelegate* delegate, int priority) {
  if (!TouchHandler::initWithDelegate(dynamic_cast<Object*>(delegate), priority)) return false;
  // standard_ is a plain pointer; the same object stays alive through delegate_ in the base.
  standard_ = delegate;
  return true;
}

// A delegate without the phase's callback answers NO through the default body.
bool StandardTouchHandler::tlTouchesBegan(TouchSet* touches, Event* event) {
  // The delegate gets the whole remaining set, and its answer becomes the handler's, so a YES
  // stops the dispatch.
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

bool TargetedTouchHandler::tlTouchesBegan(TouchSet* touches, Event* event) {
  // Iterates over a copy, because swallowing removes touches from *touches while the loop runs.
  // Each touch is offered once, and a YES from the delegate claims it.
  for (const Ref<Touch>& touch : TouchSet(*touches)) {
    if (targeted_->tlTouchBegan(touch, event)) {
      claimedTouches_.add(touch);
      // Example: touches A and B arrive and the delegate claims only A. With swallowing, later
      // handlers see only B; without it they see both.
      if (swallowsTouches_) touches->remove(touch);
    }
  }
  // A targeted handler stops the dispatch only by emptying the set.
  return false;
}

bool TargetedTouchHandler::tlTouchesMoved(TouchSet* touches, Event* event) {
  updateKnownTouches(touches, event, Phase::Moved, false);
  return false;
}

bool TargetedTouchHandler::tlTouchesEnded(TouchSet* touches, Event* event) {
  updateKnownTouches(touches, event, Phase::Ended, true);
  return false;
}

bool TargetedTouchHandler::tlTouchesCancelled(TouchSet* touches, Event* event) {
  updateKnownTouches(touches, event, Phase::Cancelled, true);
  return false;
}

// Touches this handler never claimed are passed over; they stay in the set even when it swallows.
void TargetedTouchHandler::updateKnownTouches(TouchSet* touches, Event* event, Phase phase, bool unclaim) {
  for (const Ref<Touch>& touch : TouchSet(*touches)) {
    if (!claimedTouches_.contains(touch)) continue;
    switch (phase) {
      case Phase::Moved:
        targeted_->tlTouchMoved(touch, event);
        break;
      case Phase::Ended:
        targeted_->tlTouchEnded(touch, event);
        break;
      case Phase::Cancelled:
        targeted_->tlTouchCancelled(touch, event);
        break;
    }
    // Ended and Cancelled drop the claim, so claimedTouches_ stops retaining the touch; Moved
    // keeps it.
    if (unclaim) claimedTouches_.remove(touch);
    // When every touch left in the set is claimed here, the set empties, which is the only way a
    // targeted handler stops the dispatch.
    if (swallowsTouches_) touches->remove(touch);
  }
}
