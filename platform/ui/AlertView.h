// AlertView: a modal message panel with a title, a message and one or more buttons, shown over
// everything in the key window. While shown it takes every touch and the platform keeps it alive;
// a tap on a button tells the delegate once and closes the alert. Subviews (a text field) may be
// added in the alert's own coordinates.
#pragma once

#include <string>
#include <vector>

#include "ui/View.h"

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  // A button was tapped; the alert closes after this returns.
  virtual void alertView(AlertView* alertView, int clickedButtonAtIndex) {}
};

class AlertView : public View {
 public:
  ~AlertView() override;
  // The cancel button, when titled, is index 0; the other buttons follow in order.
  static AlertView* alertWithTitle(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
                                   const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
  bool initWithTitle(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
                     const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
  // A plain alert (no title, message or buttons yet).
  bool initWithFrame(Rect frame) override;

  const std::string& title() const { return title_; }
  void setTitle(const std::string& t) { title_ = t; }
  const std::string& message() const { return message_; }
  void setMessage(const std::string& m) { message_ = m; }
  AlertViewDelegate* delegate() const { return delegate_; }
  void setDelegate(AlertViewDelegate* d) { delegate_ = d; }  // not owned
  // Returns the new button's index.
  int addButtonWithTitle(const std::string& title);
  int numberOfButtons() const { return int(buttons_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(int index) { cancelIndex_ = index; }

  // Puts the alert over the key window, centred, and keeps it alive until it is dismissed.
  void show();
  bool isVisible() const { return visible_; }
  // Closes the alert without telling the delegate (it is told only of taps).
  void dismissWithClickedButtonIndex(int index, bool animated);
  // A button's place in the alert's coordinates (valid once shown).
  Rect buttonRectAtIndex(int index) const;

  bool capturesAllTouches() const override { return visible_; }
  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, Event* event) override;
  void touchesMoved(const TouchSet& touches, Event* event) override;
  void touchesEnded(const TouchSet& touches, Event* event) override;
  void touchesCancelled(const TouchSet& touches, Event* event) override;
  void drawOverlay(OverlayPainter& painter) override;

  // The alerts shown now, oldest first.
  static std::vector<AlertView*> visibleAlerts();

 private:
  // Sizes the panel for its texts and buttons and places the buttons.
  void layoutPanel();
  int buttonAt(Point p) const;
  void click(int index);

  std::string title_, message_;
  AlertViewDelegate* delegate_ = nullptr;
  std::vector<std::string> buttons_;
  std::vector<Rect> buttonRects_;
  float titleHeight_ = 0, messageHeight_ = 0;
  int cancelIndex_ = -1;
  int pressed_ = -1;
  bool pressedInside_ = false;
  bool visible_ = false;
};
