// The modal alert: layout of its texts and buttons, touch handling, keeping shown alerts alive.
#include "ui/AlertView.h"

#include <algorithm>
#include <cmath>

#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "ui/OverlayPainter.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {
// Lays out, draws and runs a modal alert in fixed points, and keeps each shown alert in a static
// list of strong references. show adds the alert to that list and to the key window,
// dismissWithClickedButtonIndex takes it out of both, and a shared-state reset closes every listed
// alert without telling any delegate. layoutPanel measures the texts, stacks subviews and buttons
// beneath them, and centres the panel; drawing and touch handling read the button rectangles it
// stores. A button is chosen when a touch begins and clicked only if the touch ends on that same
// button.
constexpr float kWidth = 284;
constexpr float kMargin = 12;
constexpr float kButtonHeight = 40;
constexpr float kTitleSize = 17;
constexpr float kMessageSize = 16;

std::vector<Ref<AlertView>>& shown() {
  static std::vector<Ref<AlertView>> alerts;
  return alerts;
}
// A reset takes every alert down unanswered, as a dismissal in code does.
void dismissAll() {
  // A copy is walked because each dismissal erases its own entry from the list; the copy's
  // references also keep every alert alive until the loop ends.
  std::vector<Ref<AlertView>> alerts = shown();
  for (auto& a : alerts) a->dismissWithClickedButtonIndex(-1, false);
  shown().clear();
}
// Registers dismissAll to run on a shared-state reset; show calls changing() on it before adding
// to the list.
constinit SharedState shownState{shared::kDevices + 8, &dismissAll};

float textHeight(const std::string& text, const char* fontName, float size, float width) {
  if (text.empty()) return 0;
  Font* font = Font::fontWithName(fontName, size);
  // When no font is found, the font size stands in as the height of one line; measured heights
  // round up to whole points.
  return font ? std::ceil(sizeWithFont(text, font, width, LineBreakMode::WordWrap).height) : size;
}

// Recurses through all descendants, so a text field nested inside another subview also gives up
// the keyboard when the alert closes.
void resignFieldsIn(View* view) {
  for (auto& v : view->subviews()) {
    if (auto* field = dynamic_cast<TextField*>(v.get())) field->resignFirstResponder();
    resignFieldsIn(v.get());
  }
}
}  // namespace

AlertView::~AlertView() = default;

AlertView* AlertView::alertWithTitle(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
                                     const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles) {
  return construct<AlertView>(
      [&](AlertView* a) { return a->initWithTitle(title, message, delegate, cancelButtonTitle, otherButtonTitles); });
}

bool AlertView::initWithFrame(Rect frame) {
  if (!View::initWithFrame(frame)) return false;
  setMultipleTouchEnabled(false);
  return true;
}

bool AlertView::initWithTitle(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
                              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles) {
  if (!initWithFrame(RectZero)) return false;
  title_ = title;
  message_ = message;
  delegate_ = delegate;
  // An empty cancel title leaves cancelIndex_ at -1, so every label is drawn bold.
  if (!cancelButtonTitle.empty()) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
  for (const std::string& t : otherButtonTitles) addButtonWithTitle(t);
  return true;
}

int AlertView::addButtonWithTitle(const std::string& title) {
  buttons_.push_back(title);
  return int(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttons_[size_t(index)] : std::string();
}

Rect AlertView::buttonRectAtIndex(int index) const {
  // Only layoutPanel fills buttonRects_, so before the first show every index gives RectZero.
  return index >= 0 && size_t(index) < buttonRects_.size() ? buttonRects_[size_t(index)] : RectZero;
}

std::vector<AlertView*> AlertView::visibleAlerts() {
  std::vector<AlertView*> out;
  for (auto& a : shown()) out.push_back(a.get());
  return out;
}

void AlertView::layoutPanel() {
  float inner = kWidth - 2 * kMargin;
  titleHeight_ = textHeight(title_, overlay::kBoldFontName, kTitleSize, inner);
  messageHeight_ = textHeight(message_, overlay::kFontName, kMessageSize, inner);
  // A title of 21 points and a message of 40 give 12 + 21 + 6 + 40 + 14 = 93; with no title the
  // 6-point gap is dropped too.
  float y = kMargin + titleHeight_ + (titleHeight_ > 0 ? 6 : 0) + messageHeight_ + 14;
  // Views added to the alert (a text field) sit above the buttons.
  for (auto& v : subviews()) y = std::max(y, v->frame().maxY() + 12);
  buttonRects_.clear();
  size_t n = buttons_.size();
  if (n == 2) {
    // Two buttons share a row: the first on the left.
    float w = (inner - 10) / 2;
    buttonRects_.push_back(Rect(kMargin, y, w, kButtonHeight));
    buttonRects_.push_back(Rect(kMargin + w + 10, y, w, kButtonHeight));
    y += kButtonHeight + kMargin;
  } else {
    for (size_t i = 0; i < n; ++i) {
      buttonRects_.push_back(Rect(kMargin, y, inner, kButtonHeight));
      y += kButtonHeight + 8;
    }
    // The column ends kMargin below the last button instead of its 8-point gap; one button
    // starting at 93 ends at 93 + 48 + 4 = 145.
    y += n ? kMargin - 8 : 0;
  }
  Window* w = window() ? window() : Window::keyWindow();
  // With no window at all, the panel centres on 160, 240.
  Point c = w ? Point{w->bounds().width() / 2, w->bounds().height() / 2} : Point{160, 240};
  setFrame(Rect(c.x - kWidth / 2, c.y - y / 2, kWidth, y));
}

void AlertView::layoutSubviews() {
  // A hidden alert keeps its last frame; layout runs only while it is shown.
  if (visible_) layoutPanel();
}

void AlertView::show() {
  // A second show adds no second list entry.
  if (visible_) return;
  visible_ = true;
  shownState.changing();
  // The list's reference keeps the alert alive after the caller drops its own.
  shown().emplace_back(this);
  Window* w = Window::keyWindow();
  if (w) {
    w->addSubview(this);
  } else {
    LogFault("AlertView: no window to show \"%s\" in", title_);
  }
  // Layout comes after addSubview, so window() already finds the key window.
  layoutPanel();
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
  if (!visible_) return;
  // Holds the alert while removeFromSuperview and the erase drop the window's and the list's
  // references.
  Ref<AlertView> keep(this);
  // Cleared first, so the dismissal that click makes after a delegate has already closed the alert
  // returns at once.
  visible_ = false;
  pressed_ = -1;
  resignFieldsIn(this);
  removeFromSuperview();
  std::erase_if(shown(), [this](const Ref<AlertView>& a) { return a.get() == this; });
}

int AlertView::buttonAt(Point p) const {
  for (size_t i = 0; i < buttonRects_.size(); ++i)
    if (buttonRects_[i].contains(p)) return int(i);
  return -1;
}

void AlertView::click(int index) {
  Ref<AlertView> keep(this);
  if (delegate_) delegate_->alertView(this, index);
  // The delegate may have closed it already; closing again must not tell it twice.
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::touchesBegan(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  // A touch outside every button, or on a hidden alert, presses nothing.
  pressed_ = t && visible_ ? buttonAt(t->locationInView(this)) : -1;
  pressedInside_ = pressed_ >= 0;
}

void AlertView::touchesMoved(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  // Sliding off the pressed button only unhighlights it; sliding back highlights it again.
  if (t && pressed_ >= 0) pressedInside_ = buttonAt(t->locationInView(this)) == pressed_;
}

void AlertView::touchesEnded(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  int index = pressed_;
  pressed_ = -1;
  // pressed_ is cleared before these checks, so a release that clicks nothing leaves no button
  // drawn down.
  if (!t || index < 0 || !visible_) return;
  if (buttonAt(t->locationInView(this)) == index) click(index);
}

void AlertView::touchesCancelled(const TouchSet&, Event*) { pressed_ = -1; }

void AlertView::drawOverlay(OverlayPainter& painter) {
  Rect b = bounds();
  PanelStyle panel;
  panel.radius = 14;
  painter.drawPanel(b, panel);
  float inner = kWidth - 2 * kMargin;
  TextStyle title;
  title.fontName = overlay::kBoldFontName;
  title.fontSize = kTitleSize;
  title.alignment = TextAlignment::Center;
  title.centreVertically = false;
  painter.drawText(title_, Rect(kMargin, kMargin, inner, titleHeight_), title);
  TextStyle message = title;
  message.fontName = overlay::kFontName;
  message.fontSize = kMessageSize;
  painter.drawText(message_, Rect(kMargin, kMargin + titleHeight_ + 6, inner, messageHeight_), message);
  for (size_t i = 0; i < buttonRects_.size(); ++i) {
    // A button looks pressed only while the touch is still inside it.
    bool down = int(i) == pressed_ && pressedInside_;
    PanelStyle button;
    button.radius = 9;
    button.top = down ? overlay::kButtonPressedTop : overlay::kButtonTop;
    button.bottom = down ? overlay::kButtonPressedBottom : overlay::kButtonBottom;
    button.shadow = !down;
    painter.drawPanel(buttonRects_[i], button);
    TextStyle label;
    label.fontName = int(i) == cancelIndex_ ? overlay::kFontName : overlay::kBoldFontName;
    label.fontSize = 17;
    label.alignment = TextAlignment::Center;
    label.lineBreak = LineBreakMode::Clip;
    painter.drawText(buttons_[i], buttonRects_[i], label);
  }
}
