// The navigation bar's items, its left button's touch handling and its drawing.
#include "ui/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "ui/OverlayPainter.h"

namespace {
// Used both to measure the left button and to draw its label, so the button's width always fits
// its text.
constexpr float kButtonFontSize = 14;
// How far the touch area reaches past the drawn button on every side, in points: a button spanning
// x 6 to 60 accepts touches from x -4 up to, but not including, 70.
constexpr float kSlop = 10;
}

BarButtonItem* BarButtonItem::itemWithTitle(const std::string& title, int style, Object* target, Selector action) {
  return construct<BarButtonItem>([&](BarButtonItem* b) { return b->initWithTitle(title, style, target, action); });
}

bool BarButtonItem::initWithTitle(const std::string& title, int style, Object* target, Selector action) {
  title_ = title;
  style_ = style;
  target_ = target;
  action_ = action;
  return true;
}

void BarButtonItem::activate() {
  // Both references are held for the length of the call, so an action that lets go of the item or
  // its target still runs with them alive.
  Ref<BarButtonItem> keep(this);
  Ref<Object> target(target_);
  action_.invoke(target, 0, this);
}

NavigationItem* NavigationItem::itemWithTitle(const std::string& title) {
  return construct<NavigationItem>([&](NavigationItem* n) { return n->initWithTitle(title); });
}

bool NavigationItem::initWithTitle(const std::string& title) {
  title_ = title;
  return true;
}

NavigationBar* NavigationBar::navigationBarWithFrame(Rect frame) {
  return construct<NavigationBar>([&](NavigationBar* n) { return n->initWithFrame(frame); });
}

// `animated` is ignored and a null item is dropped. Items are only ever appended, so the last one
// pushed is the top item.
void NavigationBar::pushNavigationItem(NavigationItem* item, bool animated) {
  if (item) items_.emplace_back(item);
}

// The width is the label measured in the bold button font plus 10 points of padding on each side.
// The button sits 6 points in from the left and is centred vertically. For a 44-point bar and a
// 33.2-point label: width ceil(33.2)+20 = 54, height min(30, 38) = 30, top 7. Without the font, a
// 40-point label is assumed.
Rect NavigationBar::leftButtonRect() const {
  NavigationItem* top = topItem();
  if (!top || !top->leftBarButtonItem()) return RectZero;
  Font* font = Font::fontWithName(overlay::kBoldFontName, kButtonFontSize);
  float w = font ? sizeWithFont(top->leftBarButtonItem()->title(), font).width : 40;
  Rect b = bounds();
  float h = std::min(30.0f, b.height() - 6);
  return Rect(b.minX() + 6, b.minY() + std::floor((b.height() - h) / 2), std::ceil(w) + 20, h);
}

bool NavigationBar::overLeftButton(Point p) const {
  // The zero-width test keeps an absent button, whose rect is RectZero, from accepting touches in
  // the slop area around the origin.
  Rect r = leftButtonRect();
  return r.width() > 0 && p.x >= r.minX() - kSlop && p.x < r.maxX() + kSlop && p.y >= r.minY() - kSlop &&
         p.y < r.maxY() + kSlop;
}

void NavigationBar::touchesBegan(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  // Only a touch that starts on the button arms it. pressedInside_ then tracks whether the finger
  // is still over it, which drives the highlight.
  pressed_ = pressedInside_ = t && overLeftButton(t->locationInView(this));
}

void NavigationBar::touchesMoved(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  if (t && pressed_) pressedInside_ = overLeftButton(t->locationInView(this));
}

void NavigationBar::touchesEnded(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  // State is cleared before the action runs. The action fires only for an armed touch that is
  // lifted within the slop area.
  bool was = pressed_;
  pressed_ = pressedInside_ = false;
  if (!t || !was || !overLeftButton(t->locationInView(this))) return;
  NavigationItem* top = topItem();
  if (top && top->leftBarButtonItem()) top->leftBarButtonItem()->activate();
}

// A cancelled touch disarms the button without firing its action.
void NavigationBar::touchesCancelled(const TouchSet&, Event*) { pressed_ = pressedInside_ = false; }

void NavigationBar::drawOverlay(OverlayPainter& painter) {
  Rect b = bounds();
  bool black = barStyle_ == BarStyle::Black;
  Color top = black ? Color(0.22f, 0.17f, 0.13f) : overlay::kButtonTop;
  Color bottom = black ? Color(0.06f, 0.04f, 0.03f) : overlay::kButtonBottom;
  // A non-clear background colour replaces the gradient with a flat fill.
  if (!backgroundColor().isClear()) top = bottom = backgroundColor();
  painter.fillRoundedRect(b, 0, top, bottom);
  painter.fillRect(Rect(b.minX(), b.maxY() - 1, b.width(), 1), overlay::kOutline);
  NavigationItem* item = topItem();
  if (!item) return;
  Color textColor = black ? Color(1, 0.95f, 0.82f) : overlay::kText;
  TextStyle title;
  title.fontName = overlay::kBoldFontName;
  // The title size follows the bar height within 10 to 20 points: a 44-point bar gives 20, and a
  // 24-point bar gives 8, raised to 10.
  title.fontSize = std::min(20.0f, std::max(10.0f, b.height() - 16));
  title.color = textColor;
  title.alignment = TextAlignment::Center;
  title.lineBreak = LineBreakMode::Clip;
  Rect button = leftButtonRect();
  // The same margin is kept on both sides so the centred title stays over the bar's centre. A
  // button ending at x 60 gives side 64, so on a 320-point bar the title spans 64 to 256.
  float side = button.width() > 0 ? button.maxX() + 4 : 8;
  painter.drawText(item->title(), Rect(b.minX() + side, b.minY(), std::max(0.0f, b.width() - 2 * side), b.height()), title);
  if (BarButtonItem* left = item->leftBarButtonItem()) {
    bool down = pressed_ && pressedInside_;
    PanelStyle style;
    style.radius = 6;
    style.outlineWidth = 1.5f;
    style.shadow = false;
    style.top = down ? overlay::kButtonPressedTop : overlay::kButtonTop;
    style.bottom = down ? overlay::kButtonPressedBottom : overlay::kButtonBottom;
    painter.drawPanel(button, style);
    // The label keeps the title's bold font, centring and clipping, but uses the button font size
    // and the standard text colour.
    TextStyle label = title;
    label.fontSize = kButtonFontSize;
    label.color = overlay::kText;
    painter.drawText(left->title(), button, label);
  }
}
