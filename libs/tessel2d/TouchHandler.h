// Touch handlers: the dispatcher's wrappers around its delegates. A handler retains its delegate
// and answers, for each phase, whether the dispatch of that event stops here.
#pragma once

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "tessel2d/TouchDelegateProtocol.h"
#include "ui/Touch.h"

class TouchHandler : public Object {
 public:
  // Fails "Touch delegate may not be nil" for a missing delegate.
  bool initWithDelegate(Object* delegate, int priority);

  Object* delegate() const { return delegate_.get(); }
  void setDelegate(Object* delegate) { delegate_ = delegate; }
  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }

  // Each gets the dispatcher's remaining touches (which a handler may take touches out of) and
  // answers YES to stop the dispatch. The base fails "override".
  virtual bool tlTouchesBegan(TouchSet* touches, Event* event);
  virtual bool tlTouchesMoved(TouchSet* touches, Event* event);
  virtual bool tlTouchesEnded(TouchSet* touches, Event* event);
  virtual bool tlTouchesCancelled(TouchSet* touches, Event* event);

 private:
  Ref<Object> delegate_;
  int priority_ = 0;
};

// Hands whole sets to a standard delegate.
class StandardTouchHandler : public TouchHandler {
 public:
  static StandardTouchHandler* handlerWithDelegate(StandardTouchDelegate* delegate, int priority);
  bool initWithDelegate(StandardTouchDelegate* delegate, int priority);
  StandardTouchDelegate* standardDelegate() const { return standard_; }

  bool tlTouchesBegan(TouchSet* touches, Event* event) override;
  bool tlTouchesMoved(TouchSet* touches, Event* event) override;
  bool tlTouchesEnded(TouchSet* touches, Event* event) override;
  bool tlTouchesCancelled(TouchSet* touches, Event* event) override;

 private:
  StandardTouchDelegate* standard_ = nullptr;  // the retained delegate, seen through its protocol
};

// Hands single touches to a targeted delegate: it claims touches as they begin and receives
// only those afterwards; with swallowing, claimed touches are taken out of the set that later
// handlers see.
class TargetedTouchHandler : public TouchHandler {
 public:
  static TargetedTouchHandler* handlerWithDelegate(TargetedTouchDelegate* delegate, int priority,
                                                   bool swallowsTouches);
  bool initWithDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
  TargetedTouchDelegate* targetedDelegate() const { return targeted_; }

  bool swallowsTouches() const { return swallowsTouches_; }
  void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
  // The claimed touches that have not yet ended or been cancelled. The set retains them, so a
  // claimed touch's identity cannot pass to a new touch while the claim stands.
  const TouchSet& claimedTouches() const { return claimedTouches_; }

  bool tlTouchesBegan(TouchSet* touches, Event* event) override;
  bool tlTouchesMoved(TouchSet* touches, Event* event) override;
  bool tlTouchesEnded(TouchSet* touches, Event* event) override;
  bool tlTouchesCancelled(TouchSet* touches, Event* event) override;

 private:
  enum class Phase { Moved, Ended, Cancelled };
  void updateKnownTouches(TouchSet* touches, Event* event, Phase phase, bool unclaim);

  TargetedTouchDelegate* targeted_ = nullptr;  // the retained delegate, seen through its protocol
  bool swallowsTouches_ = false;
  TouchSet claimedTouches_;
};
