// The window: key-window state and turning pointer input into touches for the view under them.
#include "ui/Window.h"

#include <cmath>

#include "ui/Display.h"
#include "ui/OverlayPainter.h"

namespace {
Window* keyWindow_ = nullptr;  // not owned; cleared when that window goes away
// Taps closer than this in time and space count as one multi-tap.
constexpr double kMultiTapSeconds = 0.4;
constexpr float kMultiTapPoints = 20.0f;
}  // namespace

Window::~Window() {
  if (keyWindow_ == this) keyWindow_ = nullptr;
}

Window* Window::windowWithFrame(Rect frame) {
  return construct<Window>([&](Window* w) { return w->initWithFrame(frame); });
}

void Window::makeKeyAndVisible() {
  keyWindow_ = this;
  setHidden(false);
  if (Display* d = Display::shared()) d->show();
}

bool Window::isKeyWindow() const { return keyWindow_ == this; }
Window* Window::keyWindow() { return keyWindow_; }

// A second press on a pointer that already has a touch first ends that touch at the new location.
// Returns false, and records nothing, when no view is hit or when a single-touch view already
// holds a touch.
bool Window::pointerDown(uint64_t pointer, Point location, double timestamp) {
  if (active_.count(pointer)) pointerUp(pointer, location, timestamp);
  View* view = hitTest(location);
  if (!view) return false;
  if (!view->isMultipleTouchEnabled()) {
    for (auto& [id, t] : active_)
      if (t->view() == view) return false;  // a single-touch view ignores further fingers
  }
  // A press within 0.4 s and 20 points of the previous release continues its tap count. For
  // example, a release at (100, 100) with count 1 at t = 1.0, then a press at (110, 105) at t =
  // 1.3, is about 11.2 points away, so taps = 2. The initial lastTapTime_ of -1e9 makes a first
  // press count 1.
  float dx = location.x - lastTapLocation_.x, dy = location.y - lastTapLocation_.y;
  bool again = timestamp - lastTapTime_ <= kMultiTapSeconds && std::sqrt(dx * dx + dy * dy) <= kMultiTapPoints;
  int taps = again ? lastTapCount_ + 1 : 1;
  Ref<Touch> touch(Touch::touchBegan(this, view, location, taps, timestamp));
  // The touch is stored before delivery, so the event built in deliver lists it.
  active_[pointer] = touch;
  deliver(TouchPhase::Began, touch, timestamp);
  return true;
}

bool Window::pointerMoved(uint64_t pointer, Point location, double timestamp) {
  auto it = active_.find(pointer);
  if (it == active_.end()) return false;
  Ref<Touch> touch = it->second;
  Point old = touch->locationInView(nullptr);
  // An unchanged location delivers nothing but still reports the input as reaching a view.
  if (old == location) return true;
  touch->update(TouchPhase::Moved, location, timestamp);
  deliver(TouchPhase::Moved, touch, timestamp);
  return true;
}

bool Window::pointerUp(uint64_t pointer, Point location, double timestamp) {
  auto it = active_.find(pointer);
  if (it == active_.end()) return false;
  Ref<Touch> touch = it->second;
  touch->update(TouchPhase::Ended, location, timestamp);
  // Every release sets the reference for the next tap count, however long the press lasted.
  lastTapLocation_ = location;
  lastTapTime_ = timestamp;
  lastTapCount_ = touch->tapCount();
  deliver(TouchPhase::Ended, touch, timestamp);
  // The touch is erased only after delivery, so the ended touch is still in its own event's set.
  active_.erase(pointer);
  return true;
}

void Window::cancelAllTouches(double timestamp) {
  // The loop runs over a copy because each entry is erased from active_ inside it. Each later
  // event still lists the touches not yet cancelled.
  auto touches = active_;
  for (auto& [id, touch] : touches) {
    touch->update(TouchPhase::Cancelled, touch->locationInView(nullptr), timestamp);
    deliver(TouchPhase::Cancelled, touch, timestamp);
    active_.erase(id);
  }
}

void Window::deliver(TouchPhase phase, Touch* touch, double timestamp) {
  TouchSet all;
  // The event lists every active touch, while the handler's set holds only this one.
  for (auto& [id, t] : active_) all.add(t.get());
  Event* event = Event::eventWithTouches(all, timestamp);
  // Holding a Ref keeps the view alive for the handler's call even if the view leaves the tree.
  Ref<View> view(touch->view());
  TouchSet set{touch};
  switch (phase) {
    case TouchPhase::Began: view->touchesBegan(set, event); break;
    case TouchPhase::Moved: view->touchesMoved(set, event); break;
    case TouchPhase::Ended: view->touchesEnded(set, event); break;
    case TouchPhase::Cancelled: view->touchesCancelled(set, event); break;
    case TouchPhase::Stationary: break;
  }
}

// The topmost visible view that captures all touches takes any point inside the window. The result
// is its deepest hit view, or the capturing view itself when nothing inside it is hit.
View* Window::hitTest(Point p) {
  if (isHidden() || !pointInside(p)) return nullptr;
  auto views = subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    View* v = it->get();
    if (v->isHidden() || !v->capturesAllTouches()) continue;
    View* hit = v->hitTest(pointApplyAffineTransform(p, v->transformToSuperview().invert()));
    return hit ? hit : v;
  }
  return View::hitTest(p);
}

void Window::drawOverlays(int width, int height) {
  if (isHidden()) return;
  Ref<Window> keep(this);
  OverlayPainter painter(width, height);
  painter.concat(transformToSuperview());
  View::drawOverlay(painter);
  auto views = subviews();
  for (auto& v : views)
    if (!v->capturesAllTouches()) v->drawTree(painter);
  // Modal views are drawn after all others, each over its own backdrop fill. A second modal
  // therefore dims the first as well.
  for (auto& v : views) {
    if (!v->capturesAllTouches() || v->isHidden()) continue;
    painter.fillRect(bounds(), overlay::kBackdrop);
    v->drawTree(painter);
  }
}
