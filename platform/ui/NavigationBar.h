// NavigationBar: the bar across the top of a screen of views, showing the title of its top item and
// that item's left button, whose target gets its action when the button is tapped.
// NavigationItem: a title and its bar buttons. BarButtonItem: a titled button of a bar.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "ui/View.h"

class BarButtonItem : public Object {
 public:
  // `style` is kept as given: every style is drawn as a bordered button. The target is not owned.
  static BarButtonItem* itemWithTitle(const std::string& title, int style, Object* target, Selector action);
  bool initWithTitle(const std::string& title, int style, Object* target, Selector action);

  const std::string& title() const { return title_; }
  int style() const { return style_; }
  Object* target() const { return target_; }
  Selector action() const { return action_; }
  // Calls the action on the target, with the item as the sender.
  void activate();

 private:
  std::string title_;
  int style_ = 0;
  Object* target_ = nullptr;
  Selector action_;
};

class NavigationItem : public Object {
 public:
  static NavigationItem* itemWithTitle(const std::string& title);
  bool initWithTitle(const std::string& title);
  const std::string& title() const { return title_; }
  void setTitle(const std::string& t) { title_ = t; }
  BarButtonItem* leftBarButtonItem() const { return left_.get(); }
  void setLeftBarButtonItem(BarButtonItem* item) { left_ = item; }

 private:
  std::string title_;
  Ref<BarButtonItem> left_;
};

enum class BarStyle { Default = 0, Black = 1 };

// The bar asks its delegate nothing: items are only ever pushed.
class NavigationBarDelegate {
 public:
  virtual ~NavigationBarDelegate() = default;
};

class NavigationBar : public View {
 public:
  static NavigationBar* navigationBarWithFrame(Rect frame);
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle s) { barStyle_ = s; }
  NavigationBarDelegate* delegate() const { return delegate_; }
  void setDelegate(NavigationBarDelegate* d) { delegate_ = d; }  // not owned

  void pushNavigationItem(NavigationItem* item, bool animated);
  NavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back().get(); }
  const std::vector<Ref<NavigationItem>>& items() const { return items_; }
  // Where the top item's left button sits, in the bar's coordinates (empty without one).
  Rect leftButtonRect() const;

  void touchesBegan(const TouchSet& touches, Event* event) override;
  void touchesMoved(const TouchSet& touches, Event* event) override;
  void touchesEnded(const TouchSet& touches, Event* event) override;
  void touchesCancelled(const TouchSet& touches, Event* event) override;
  void drawOverlay(OverlayPainter& painter) override;

 private:
  bool overLeftButton(Point p) const;

  BarStyle barStyle_ = BarStyle::Default;
  NavigationBarDelegate* delegate_ = nullptr;
  std::vector<Ref<NavigationItem>> items_;
  bool pressed_ = false;
  bool pressedInside_ = false;
};
