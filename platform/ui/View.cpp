// View tree, geometry conversion and hit testing.
#include "ui/View.h"

#include "foundation/Format.h"
#include "ui/Window.h"

View::~View() {
  for (auto& v : subviews_) v->superview_ = nullptr;
}

bool View::initWithFrame(Rect frame) {
  layer_ = Ref<ViewLayer>::adopt(newLayer());
  setFrame(frame);
  return true;
}

View* View::viewWithFrame(Rect frame) {
  return construct<View>([&](View* v) { return v->initWithFrame(frame); });
}

void View::setFrame(Rect frame) {
  bool resized = frame.size != frame_.size;
  frame_ = frame;
  bounds_.size = frame.size;
  if (layer_) layer_->setBounds(bounds_);
  if (resized) needsLayout_ = true;
}

void View::setBounds(Rect bounds) {
  bool resized = bounds.size != bounds_.size;
  bounds_ = bounds;
  frame_.size = bounds.size;
  if (layer_) layer_->setBounds(bounds_);
  if (resized) needsLayout_ = true;
}

void View::setOpaque(bool on) {
  if (layer_) layer_->setOpaque(on);
}

Window* View::window() const {
  const View* v = this;
  while (v->superview_) v = v->superview_;
  return dynamic_cast<Window*>(const_cast<View*>(v));
}

bool View::isDescendantOfView(const View* view) const {
  for (const View* v = this; v; v = v->superview_)
    if (v == view) return true;
  return false;
}

void View::addSubview(View* view) {
  if (!view || view == this || isDescendantOfView(view)) return;
  Ref<View> keep(view);
  if (view->superview_) view->removeFromSuperview();
  subviews_.emplace_back(view);
  view->superview_ = this;
  view->needsLayout_ = true;
  if (window()) view->notifyMovedToWindow();
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  Ref<View> keep(this);
  bool hadWindow = window() != nullptr;
  std::erase_if(parent->subviews_, [this](const Ref<View>& v) { return v.get() == this; });
  superview_ = nullptr;
  if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
  didMoveToWindow();
  for (auto& v : std::vector<Ref<View>>(subviews_)) v->notifyMovedToWindow();
}

void View::layoutIfNeeded() {
  Ref<View> keep(this);
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
  }
  for (auto& v : std::vector<Ref<View>>(subviews_)) v->layoutIfNeeded();
}

Point View::originInWindow() const {
  // The window's own frame is its place on the screen, not an offset inside itself.
  Point p;
  for (const View* v = this; v->superview_; v = v->superview_) {
    p.x += v->frame_.origin.x - v->superview_->bounds_.origin.x;
    p.y += v->frame_.origin.y - v->superview_->bounds_.origin.y;
  }
  return p;
}

Point View::convertPointToView(Point p, const View* view) const {
  Point a = originInWindow();
  Point inWindow{p.x - bounds_.origin.x + a.x, p.y - bounds_.origin.y + a.y};
  if (!view) return inWindow;
  return view->convertPointFromView(inWindow, nullptr);
}

Point View::convertPointFromView(Point p, const View* view) const {
  Point inWindow = view ? view->convertPointToView(p, nullptr) : p;
  Point a = originInWindow();
  return Point{inWindow.x - a.x + bounds_.origin.x, inWindow.y - a.y + bounds_.origin.y};
}

bool View::pointInside(Point p) const { return bounds_.contains(p); }

View* View::hitTest(Point p) {
  if (hidden_ || !userInteractionEnabled_ || !pointInside(p)) return nullptr;
  // Later subviews lie on top.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View* v = it->get();
    Point q{p.x - bounds_.origin.x - v->frame_.origin.x + v->bounds_.origin.x,
            p.y - bounds_.origin.y - v->frame_.origin.y + v->bounds_.origin.y};
    if (View* hit = v->hitTest(q)) return hit;
  }
  return this;
}

std::string View::description() const {
  return Format("View (%.0f, %.0f, %.0f, %.0f)", frame_.origin.x, frame_.origin.y, frame_.size.width,
                frame_.size.height);
}
