// The view tree: ownership moves with addSubview, points convert through nested frames, hit tests
// skip hidden and non-interactive views, and layout runs only after a change of size.
#include <gtest/gtest.h>

#include "ui/Window.h"

namespace {
// Counts calls to `layoutSubviews`, so the test can tell when layout actually ran.
class LayoutView : public View {
 public:
  int layouts = 0;
  void layoutSubviews() override { ++layouts; }
};

template <class T>
Ref<T> make(Rect frame) {
  // After `adopt` the returned `Ref` is the view's only holder, as the retain count of 1 after
  // `removeFromSuperview` confirms.
  Ref<T> v = Ref<T>::adopt(new T());
  v->initWithFrame(frame);
  return v;
}
}  // namespace

TEST(View, TreeGeometryHitTestingAndLayout) {
  Ref<Window> window(Window::windowWithFrame(RectMake(0, 0, 320, 480)));
  Ref<LayoutView> outer = make<LayoutView>(RectMake(20, 40, 200, 300));
  Ref<View> inner = make<View>(RectMake(10, 10, 50, 50));
  Ref<View> other = make<View>(RectMake(0, 0, 10, 10));
  other->addSubview(inner);
  // Adding `inner` to `outer` takes it out of `other`'s subviews.
  outer->addSubview(inner);  // moves, keeping it alive
  window->addSubview(outer);
  EXPECT_TRUE(other->subviews().empty());
  EXPECT_EQ(inner->superview(), outer.get());
  EXPECT_EQ(inner->window(), window.get());
  EXPECT_EQ(other->window(), nullptr);
  // The two references are the test's `Ref` and `outer`'s subview list.
  EXPECT_EQ(inner->retainCount(), 2);

  // A null view means window coordinates. (1,2) plus `inner`'s origin (10,10) plus `outer`'s
  // origin (20,40) gives (31,52).
  EXPECT_EQ(inner->convertPointToView(PointMake(1, 2), nullptr), PointMake(31, 52));
  EXPECT_EQ(window->convertPointFromView(PointMake(1, 2), inner), PointMake(31, 52));
  // (5,5) in `outer` minus `inner`'s origin (10,10) gives (-5,-5).
  EXPECT_EQ(inner->convertPointFromView(PointMake(5, 5), outer), PointMake(-5, -5));
  // (35,55) lands at (15,15) inside `outer`, which is within `inner`'s 10..60 range. (25,45) lands
  // at (5,5), outside `inner`. (300,470) lies outside `outer`'s 20..220 by 40..340, so the window
  // itself is hit.
  EXPECT_EQ(window->hitTest(PointMake(35, 55)), inner.get());
  EXPECT_EQ(window->hitTest(PointMake(25, 45)), outer.get());
  EXPECT_EQ(window->hitTest(PointMake(300, 470)), window.get());
  inner->setHidden(true);
  EXPECT_EQ(window->hitTest(PointMake(35, 55)), outer.get());
  outer->setUserInteractionEnabled(false);
  EXPECT_EQ(window->hitTest(PointMake(35, 55)), window.get());

  window->layoutIfNeeded();
  EXPECT_EQ(outer->layouts, 1);
  // Only the origin changed, so no layout is queued.
  outer->setFrame(RectMake(0, 0, 200, 300));  // moved, same size
  window->layoutIfNeeded();
  EXPECT_EQ(outer->layouts, 1);
  // The layer's bounds follow the new size at once, but layout waits for the next
  // `layoutIfNeeded`.
  outer->setFrame(RectMake(0, 0, 320, 480));
  EXPECT_EQ(outer->layer()->bounds(), RectMake(0, 0, 320, 480));
  window->layoutIfNeeded();
  EXPECT_EQ(outer->layouts, 2);

  inner->removeFromSuperview();
  EXPECT_EQ(inner->superview(), nullptr);
  EXPECT_EQ(inner->retainCount(), 1);
}
