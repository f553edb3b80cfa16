// TouchDispatcher: the engine's single entry for touches. Hands every touch set of the GL view to
// the registered handlers in priority order (lower first; among equals the newest first).
#pragma once

#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "tessel2d/TouchDelegateProtocol.h"
#include "tessel2d/TouchHandler.h"

class TouchDispatcher : public Object, public EAGLTouchDelegate {
 public:
  // The one dispatcher, made on first use; the program keeps it until it ends.
  static TouchDispatcher* sharedDispatcher();

  void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
  void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
  // Raises "NSInvalidArgumentException" for a delegate that is already registered.
  void addHandler(TouchHandler* handler);
  // Nothing for nullptr or a delegate that is not registered.
  void removeDelegate(Object* delegate);
  void removeAllDelegates();
  // Moves the delegate's handler to the priority, as the newest of its new priority.
  void setPriority(int priority, Object* delegate);

  bool dispatchEvents() const { return dispatchEvents_; }
  void setDispatchEvents(bool on) { dispatchEvents_ = on; }

  // One phase from the GL view: each handler in turn (over a snapshot of the list) gets the
  // touches that remain, until one answers YES or none remain. Ignored while dispatch is off.
  void touchesBegan(const TouchSet& touches, Event* event) override;
  void touchesMoved(const TouchSet& touches, Event* event) override;
  void touchesEnded(const TouchSet& touches, Event* event) override;
  void touchesCancelled(const TouchSet& touches, Event* event) override;

  // The handlers in dispatch order (tests and diagnostics).
  const std::vector<Ref<TouchHandler>>& handlers() const { return touchHandlers_; }

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  TouchDispatcher();
  void dispatch(const TouchSet& touches, Event* event, Phase phase);

  std::vector<Ref<TouchHandler>> touchHandlers_;
  bool dispatchEvents_ = true;
};
