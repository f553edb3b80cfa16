// View tree, geometry conversion, hit testing and drawing of the tree.
#include "ui/View.h"

#include <algorithm>

#include "foundation/Format.h"
#include "ui/OverlayPainter.h"
#include "ui/Window.h"

View::~View() {
  // Children that outlive this view lose their superview pointer rather than keeping one to a
  // destroyed view.
  for (auto& v : subviews_) v->superview_ = nullptr;
}

bool View::initWithFrame(Rect frame) {
  // The layer exists before setFrame runs, so the first frame reaches it.
  layer_ = Ref<ViewLayer>::adopt(newLayer());
  setFrame(frame);
  return true;
}

View* View::viewWithFrame(Rect frame) {
  return construct<View>([&](View* v) { return v->initWithFrame(frame); });
}

void View::setFrame(Rect frame) {
  // Only a size change marks the view for layout; moving it does not.
  bool resized = frame.size != frame_.size;
  frame_ = frame;
  // The bounds keep their origin, the scroll offset, and take the new size.
  bounds_.size = frame.size;
  if (layer_) layer_->setBounds(bounds_);
  if (resized) needsLayout_ = true;
}

void View::setBounds(Rect bounds) {
  bool resized = bounds.size != bounds_.size;
  bounds_ = bounds;
  // Changing only the bounds origin leaves the frame where it is, which is how a view scrolls its
  // contents.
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
  // The window is the root of the tree, and only if that root is a Window; a detached tree gives
  // nullptr.
  return dynamic_cast<Window*>(const_cast<View*>(v));
}

bool View::isDescendantOfView(const View* view) const {
  for (const View* v = this; v; v = v->superview_)
    if (v == view) return true;
  return false;
}

void View::addSubview(View* view) {
  // Adding an ancestor, including this view itself, would make a cycle, so it is refused.
  if (!view || view == this || isDescendantOfView(view)) return;
  // Keeps the view alive while its old parent drops it.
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
  // Read before detaching, since afterwards window() is nullptr.
  bool hadWindow = window() != nullptr;
  std::erase_if(parent->subviews_, [this](const Ref<View>& v) { return v.get() == this; });
  superview_ = nullptr;
  // Notified after detaching, so didMoveToWindow sees no window; TextField relies on this to
  // resign.
  if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
  didMoveToWindow();
  // Iterates a copy of the subviews, so callbacks that add or remove views cannot disturb the
  // loop.
  for (auto& v : std::vector<Ref<View>>(subviews_)) v->notifyMovedToWindow();
}

void View::layoutIfNeeded() {
  Ref<View> keep(this);
  if (needsLayout_) {
    // Cleared before layoutSubviews, so a size change made during layout marks the view again for
    // a later pass.
    needsLayout_ = false;
    layoutSubviews();
  }
  for (auto& v : std::vector<Ref<View>>(subviews_)) v->layoutIfNeeded();
}

Point View::center() const {
  return Point{frame_.origin.x + frame_.size.width / 2, frame_.origin.y + frame_.size.height / 2};
}

void View::setCenter(Point c) {
  setFrame(Rect{Point{c.x - frame_.size.width / 2, c.y - frame_.size.height / 2}, frame_.size});
}

void View::setAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void View::bringSubviewToFront(View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const Ref<View>& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  Ref<View> keep = *it;
  subviews_.erase(it);
  // Moving to the end puts the view on top for both drawing and hit testing.
  subviews_.push_back(keep);
}

AffineTransform View::transformToSuperview() const {
  // The window's own frame is its place on the screen, not an offset inside itself.
  if (!superview_) return AffineTransform::makeTranslation(-bounds_.origin.x, -bounds_.origin.y);
  // A frame origin of (10, 20) with the bounds scrolled to y 30 maps the view's point (0, 30) to
  // (10, 20) in the superview.
  AffineTransform t = AffineTransform::makeTranslation(frame_.origin.x - bounds_.origin.x, frame_.origin.y - bounds_.origin.y);
  if (transform_.isIdentity()) return t;
  // The view's own transform is applied about its centre.
  Point c = center();
  return t.concat(AffineTransform::makeTranslation(-c.x, -c.y))
      .concat(transform_)
      .concat(AffineTransform::makeTranslation(c.x, c.y));
}

AffineTransform View::transformToWindow() const {
  AffineTransform t = transformToSuperview();
  // Each ancestor's step is composed upward to the root.
  for (const View* v = superview_; v; v = v->superview_) t = t.concat(v->transformToSuperview());
  return t;
}

Point View::convertPointToView(Point p, const View* view) const {
  Point inWindow = pointApplyAffineTransform(p, transformToWindow());
  if (!view) return inWindow;
  return view->convertPointFromView(inWindow, nullptr);
}

Point View::convertPointFromView(Point p, const View* view) const {
  Point inWindow = view ? view->convertPointToView(p, nullptr) : p;
  // Window coordinates are brought back through the inverse of this view's path to the window.
  return pointApplyAffineTransform(inWindow, transformToWindow().invert());
}

bool View::pointInside(Point p) const { return bounds_.contains(p); }

View* View::hitTest(Point p) {
  // Hidden, disabled, nearly transparent (0.01 or below) views, and points outside the bounds,
  // take no touches.
  if (hidden_ || !userInteractionEnabled_ || alpha_ <= 0.01f || !pointInside(p)) return nullptr;
  // Later subviews lie on top.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View* v = it->get();
    // Each child is tested with the point converted into its own coordinates.
    Point q = pointApplyAffineTransform(p, v->transformToSuperview().invert());
    if (View* hit = v->hitTest(q)) return hit;
  }
  // When no child takes the point, the view itself does.
  return this;
}

void View::drawTree(OverlayPainter& painter) {
  if (hidden_ || alpha_ <= 0) return;
  Ref<View> keep(this);
  // Saving and restoring keeps this view's transform, alpha and clip to its own subtree.
  painter.save();
  painter.concat(transformToSuperview());
  painter.multiplyAlpha(alpha_);
  if (clipsToBounds_) painter.clipToRect(bounds_);
  drawOverlay(painter);
  for (auto& v : std::vector<Ref<View>>(subviews_)) v->drawTree(painter);
  painter.restore();
}

void View::drawOverlay(OverlayPainter& painter) {
  if (!background_.isClear()) painter.fillRect(bounds_, background_);
}

std::string View::description() const {
  return Format("View (%.0f, %.0f, %.0f, %.0f)", frame_.origin.x, frame_.origin.y, frame_.size.width,
                frame_.size.height);
}
