// Touch tracking and target-action dispatch of controls.
#include "ui/Control.h"

#include <algorithm>

namespace {
// Points added on every side of the bounds when tracking a pressed finger.
constexpr float kTouchSlop = 20;
}

void Control::setEnabled(bool on) {
  enabled_ = on;
  // Dropping the highlight keeps a disabled control from drawing as pressed, even mid-touch.
  if (!on) highlighted_ = false;
}

// Bits are OR-ed together: highlighted and selected give 1 | 4 = 5.
unsigned Control::state() const {
  unsigned s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

void Control::addTarget(Object* target, Selector action, ControlEvent event) {
  // Duplicates are judged on target, action and event together.
  for (const Target& t : targets_)
    if (t.target == target && t.action == action && t.event == event) return;
  targets_.push_back(Target{target, action, event});
}

void Control::removeTarget(Object* target) {
  std::erase_if(targets_, [target](const Target& t) { return t.target == target; });
}

void Control::sendActionsForControlEvent(ControlEvent event) {
  Ref<Control> keep(this);
  // The copied vector keeps the pass unchanged when an action adds or removes targets.
  for (const Target& t : std::vector<Target>(targets_)) {
    if (t.event != event) continue;
    Ref<Object> target(t.target);
    t.action.invoke(target, 0, this);
  }
}

bool Control::insideWithSlop(Point p) const {
  Rect b = bounds();
  // The test is half-open: for bounds 0..100 across, x from -20 counts as inside, and 120 does
  // not.
  return p.x >= b.minX() - kTouchSlop && p.x < b.maxX() + kTouchSlop && p.y >= b.minY() - kTouchSlop &&
         p.y < b.maxY() + kTouchSlop;
}

void Control::touchesBegan(const TouchSet& touches, Event*) {
  if (!enabled_) return;
  highlighted_ = true;
}

void Control::touchesMoved(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  if (!enabled_ || !t) return;
  // Sliding past the slop clears the highlight; sliding back sets it again.
  highlighted_ = insideWithSlop(t->locationInView(this));
}

void Control::touchesEnded(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  // The highlight is read before clearing, so the action fires only if the finger was still
  // counted as pressing when it lifted.
  bool wasPressed = highlighted_;
  highlighted_ = false;
  if (!enabled_ || !t || !wasPressed) return;
  if (insideWithSlop(t->locationInView(this))) sendActionsForControlEvent(ControlEvent::TouchUpInside);
}

void Control::touchesCancelled(const TouchSet&, Event*) { highlighted_ = false; }
