// Registration of touch handlers by priority.
#include "tessel2d/TouchDispatcher.h"


#include "foundation/Assert.h"
#include "foundation/SharedInstance.h"
#include "ui/Touch.h"

namespace {
// The program keeps it for its whole life; tests start each from an empty one.
constinit SharedInstance<TouchDispatcher> gSharedDispatcher{shared::kEngine + 4};
}  // namespace

TouchDispatcher* TouchDispatcher::sharedDispatcher() {
  return gSharedDispatcher.get([] { return new TouchDispatcher(); });
}

// Room for eight handlers is set aside up front, so the first registrations do not reallocate.
TouchDispatcher::TouchDispatcher() { touchHandlers_.reserve(8); }

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
  addHandler(StandardTouchHandler::handlerWithDelegate(delegate, priority));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
  addHandler(TargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches));
}

// index counts the handlers whose priority is strictly lower. This keeps the list in ascending
// priority and puts the new handler ahead of any with equal priority. Example: adding priority 0
// to [-1, 0, 5] gives index 1, before the existing 0. A delegate that is already registered raises
// the exception.
void TouchDispatcher::addHandler(TouchHandler* handler) {
  size_t index = 0;
  for (const Ref<TouchHandler>& h : touchHandlers_) {
    if (h->priority() < handler->priority()) index++;
    if (h->delegate() == handler->delegate()) {
      raiseException("NSInvalidArgumentException", "Delegate already added to touch dispatcher.");
    }
  }
  touchHandlers_.insert(touchHandlers_.begin() + static_cast<std::ptrdiff_t>(index), Ref<TouchHandler>(handler));
}

// A null delegate is ignored, and so is an unregistered one. Only the first handler found with
// that delegate is removed.
void TouchDispatcher::removeDelegate(Object* delegate) {
  if (!delegate) return;
  for (auto it = touchHandlers_.begin(); it != touchHandlers_.end(); ++it) {
    if ((*it)->delegate() == delegate) {
      touchHandlers_.erase(it);
      return;
    }
  }
}

void TouchDispatcher::removeAllDelegates() { touchHandlers_.clear(); }

// A null delegate and a delegate that is not registered both raise. An unchanged priority returns
// without moving the handler.
void TouchDispatcher::setPriority(int priority, Object* delegate) {
  if (!delegate) raiseException("NSInvalidArgumentException", "Got nil touch delegate");
  auto it = touchHandlers_.begin();
  while (it != touchHandlers_.end() && (*it)->delegate() != delegate) ++it;
  if (it == touchHandlers_.end()) raiseException("NSInvalidArgumentException", "Touch delegate not found");
  if ((*it)->priority() == priority) return;

  // The local Ref keeps the handler alive across the erase. Erasing before addHandler means the
  // duplicate-delegate check does not find the handler itself, and the handler is re-inserted at
  // the place its new priority calls for.
  Ref<TouchHandler> handler = *it;
  handler->setPriority(priority);
  touchHandlers_.erase(it);
  addHandler(handler.get());
}

void TouchDispatcher::touchesBegan(const TouchSet& touches, Event* event) { dispatch(touches, event, Phase::Began); }
void TouchDispatcher::touchesMoved(const TouchSet& touches, Event* event) { dispatch(touches, event, Phase::Moved); }
void TouchDispatcher::touchesEnded(const TouchSet& touches, Event* event) { dispatch(touches, event, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const TouchSet& touches, Event* event) {
  dispatch(touches, event, Phase::Cancelled);
}

// With dispatchEvents_ off, every phase is dropped. Handlers run in list order, lowest priority
// first.
void TouchDispatcher::dispatch(const TouchSet& touches, Event* event, Phase phase) {
  if (!dispatchEvents_) return;
  // The snapshot keeps every handler (and so its delegate) alive until the event is delivered,
  // even when a callback removes it; handlers added meanwhile get the next event.
  std::vector<Ref<TouchHandler>> handlers = touchHandlers_;
  // Handlers get a pointer to this copy, so touches they take out of it are not passed to later
  // handlers. The caller's set is never modified.
  TouchSet remaining = touches;
  Ref<Event> keepEvent(event);
  for (const Ref<TouchHandler>& h : handlers) {
    bool stop = false;
    switch (phase) {
      case Phase::Began:
        stop = h->tlTouchesBegan(&remaining, event);
        break;
      case Phase::Moved:
        stop = h->tlTouchesMoved(&remaining, event);
        break;
      case Phase::Ended:
        stop = h->tlTouchesEnded(&remaining, event);
        break;
      case Phase::Cancelled:
        stop = h->tlTouchesCancelled(&remaining, event);
        break;
    }
    // Dispatch ends at the first handler that answers true, or once no touches are left.
    if (stop || remaining.empty()) break;
  }
}
