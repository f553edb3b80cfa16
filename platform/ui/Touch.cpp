// Touches, touch sets and events.
#include "ui/Touch.h"

#include <algorithm>
#include <atomic>

#include "foundation/Format.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {
// Atomic, so touches created on any thread get distinct serials.
std::atomic<uint64_t> nextSerial{1};
}

Touch::~Touch() = default;

Touch* Touch::touchBegan(Window* window, View* view, Point windowLocation, int tapCount, double timestamp) {
  Touch* t = new Touch();
  t->window_ = window;
  t->view_ = view;
  t->location_ = windowLocation;
  // Until the first update, the previous location equals the current one.
  t->previous_ = windowLocation;
  t->tapCount_ = tapCount;
  t->timestamp_ = timestamp;
  t->serial_ = nextSerial.fetch_add(1);
  return autoreleased(t);
}

void Touch::update(TouchPhase phase, Point windowLocation, double timestamp) {
  // Each update shifts the old location into previous_, so the previous location always refers to
  // the last update.
  previous_ = location_;
  location_ = windowLocation;
  phase_ = phase;
  timestamp_ = timestamp;
}

Point Touch::locationInView(const View* view) const {
  // Locations are stored in window coordinates and converted on each call, so a view that moves
  // after the touch began still gets current coordinates.
  return view ? view->convertPointFromView(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFromView(previous_, nullptr) : previous_;
}

std::string Touch::description() const {
  static const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
  return Format("Touch #%d %s at (%.1f, %.1f) taps %d", static_cast<long long>(serial_),
                names[static_cast<int>(phase_)], location_.x, location_.y, tapCount_);
}

TouchSet::TouchSet(std::initializer_list<Touch*> touches) {
  for (Touch* t : touches) add(t);
}

bool TouchSet::contains(const Touch* t) const {
  return std::any_of(touches_.begin(), touches_.end(), [t](const Ref<Touch>& m) { return m.get() == t; });
}

void TouchSet::add(Touch* t) {
  // Null and already present touches are ignored, so each touch keeps the place of its first
  // addition.
  if (t && !contains(t)) touches_.emplace_back(t);
}

void TouchSet::remove(const Touch* t) {
  std::erase_if(touches_, [t](const Ref<Touch>& m) { return m.get() == t; });
}

Event* Event::eventWithTouches(const TouchSet& all, double timestamp) {
  Event* e = new Event();
  e->all_ = all;
  e->timestamp_ = timestamp;
  return autoreleased(e);
}

TouchSet Event::touchesForView(const View* view) const {
  TouchSet out;
  // Touches are matched by the view they began in, not the view now under them.
  for (const auto& t : all_)
    if (t->view() == view) out.add(t.get());
  return out;
}
