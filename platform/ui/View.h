// View: a rectangle of the screen in a tree of views, backed by a layer. Receives the touches that
// begin inside it; subclasses lay out their contents in layoutSubviews and draw themselves over the
// engine's frame in drawOverlay.
#pragma once

#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Layer.h"
#include "ui/Touch.h"

class OverlayPainter;
class Window;

class View : public Object {
 public:
  View() = default;
  ~View() override;

  // Two-phase construction: `new View()`, then initWithFrame. Creates the layer from newLayer().
  virtual bool initWithFrame(Rect frame);
  static View* viewWithFrame(Rect frame);

  // The class of the backing layer: subclasses return a new instance of their layer type (+1).
  virtual ViewLayer* newLayer() const { return new ViewLayer(); }
  ViewLayer* layer() const { return layer_.get(); }

  // Frame in the superview's coordinates; bounds in the view's own (origin 0,0 unless set).
  Rect frame() const { return frame_; }
  void setFrame(Rect frame);
  Rect bounds() const { return bounds_; }
  void setBounds(Rect bounds);
  // The frame's centre in the superview's coordinates; moving it keeps the size.
  Point center() const;
  void setCenter(Point center);
  // Applied about the centre, after the frame places the view (drawing and hit testing follow it).
  AffineTransform transform() const { return transform_; }
  void setTransform(const AffineTransform& t) { transform_ = t; }
  // Maps this view's coordinates into its superview's: frame, bounds origin and transform.
  AffineTransform transformToSuperview() const;

  View* superview() const { return superview_; }
  const std::vector<Ref<View>>& subviews() const { return subviews_; }
  // The window at the root of this view's tree, or nullptr when not in one.
  Window* window() const;
  // Adds on top of the existing subviews; a view in another superview is moved here.
  void addSubview(View* view);
  void removeFromSuperview();
  // Moves a subview above its siblings; anything else is ignored.
  void bringSubviewToFront(View* view);
  bool isDescendantOfView(const View* view) const;

  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool on) { multipleTouchEnabled_ = on; }
  bool isOpaque() const { return layer_ ? layer_->isOpaque() : false; }
  void setOpaque(bool on);
  bool isHidden() const { return hidden_; }
  void setHidden(bool on) { hidden_ = on; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Clear by default: nothing of the view itself is drawn.
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color c) { background_ = c; }
  // 0..1, multiplied into everything the view and its subviews draw; 0 also hides it from touches.
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool on) { clipsToBounds_ = on; }
  // Our views size their subviews themselves in layoutSubviews; the flag is kept for callers.
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

  // Draws this view and its subviews (the window calls it on its tree before a frame is shown).
  void drawTree(OverlayPainter& painter);
  // The view's own picture in its bounds' coordinates: the background colour, unless overridden.
  virtual void drawOverlay(OverlayPainter& painter);
  // A modal view (a shown alert) takes every touch of its window, wherever it lands.
  virtual bool capturesAllTouches() const { return false; }

  // Layout runs between run-loop passes for views marked as needing it (size changes, being added
  // to a window), or at once through layoutIfNeeded.
  virtual void layoutSubviews() {}
  void setNeedsLayout() { needsLayout_ = true; }
  void layoutIfNeeded();

  // Points between this view and another of the same window (nullptr: window coordinates).
  Point convertPointToView(Point p, const View* view) const;
  Point convertPointFromView(Point p, const View* view) const;
  // The deepest visible, interactive view containing `p` (in this view's coordinates), or nullptr.
  virtual View* hitTest(Point p);
  virtual bool pointInside(Point p) const;

  // Touches that began in this view, one call per phase and delivery.
  virtual void touchesBegan(const TouchSet& touches, Event* event) {}
  virtual void touchesMoved(const TouchSet& touches, Event* event) {}
  virtual void touchesEnded(const TouchSet& touches, Event* event) {}
  virtual void touchesCancelled(const TouchSet& touches, Event* event) {}

  std::string description() const override;

 protected:
  // Called when the view joins or leaves a window's tree.
  virtual void didMoveToWindow() {}

 private:
  void notifyMovedToWindow();
  AffineTransform transformToWindow() const;

  Ref<ViewLayer> layer_;
  Rect frame_;
  Rect bounds_;
  View* superview_ = nullptr;  // not owned: the superview owns us
  std::vector<Ref<View>> subviews_;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool hidden_ = false;
  bool needsLayout_ = true;
  bool clipsToBounds_ = false;
  bool autoresizesSubviews_ = true;
  int tag_ = 0;
  Color background_;
  float alpha_ = 1;
  AffineTransform transform_;
};
