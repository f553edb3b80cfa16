// Titles per state and the drawing of push buttons.
#include "ui/ButtonView.h"

#include "ui/OverlayPainter.h"

ButtonView* ButtonView::buttonWithType(ButtonType type) {
  return construct<ButtonView>([&](ButtonView* b) { return b->initWithType(type); });
}

// Fails without touching the type or colours when the base frame init fails; the zero rect leaves
// sizing to the caller.
bool ButtonView::initWithType(ButtonType type) {
  if (!initWithFrame(RectZero)) return false;
  type_ = type;
  // The look's own colours until the caller picks others.
  titleColors_[ControlStateNormal] = type == ButtonType::RoundedRect ? overlay::kText : Color::white();
  // Both kinds start with light grey for disabled, so a disabled button greys its title until the
  // caller sets another disabled colour.
  titleColors_[ControlStateDisabled] = Color::lightGray();
  return true;
}

void ButtonView::setTitle(const std::string& title, unsigned forState) { titles_[forState] = title; }

void ButtonView::setTitleColor(Color color, unsigned forState) { titleColors_[forState] = color; }

template <class T>
const T* ButtonView::lookup(const std::map<unsigned, T>& table, unsigned state) const {
  // Keys are matched one bit at a time. For state Highlighted|Selected (5), the disabled bit is
  // skipped, key 1 is tried, then key 4, then Normal, so an entry stored under the combined key 5
  // is never found.
  for (unsigned bit : {unsigned(ControlStateDisabled), unsigned(ControlStateHighlighted), unsigned(ControlStateSelected)}) {
    if (!(state & bit)) continue;
    auto it = table.find(bit);
    if (it != table.end()) return &it->second;
  }
  auto it = table.find(ControlStateNormal);
  return it == table.end() ? nullptr : &it->second;
}

std::string ButtonView::titleForState(unsigned state) const {
  const std::string* t = lookup(titles_, state);
  // An empty string when neither the matching state nor Normal has a title.
  return t ? *t : std::string();
}

Color ButtonView::titleColorForState(unsigned state) const {
  const Color* c = lookup(titleColors_, state);
  return c ? *c : overlay::kText;
}

void ButtonView::drawOverlay(OverlayPainter& painter) {
  // The base view draws first, so the panel and title lie on top of it.
  View::drawOverlay(painter);
  Rect b = bounds();
  if (type_ == ButtonType::RoundedRect) {
    PanelStyle style;
    style.radius = 9;
    // Pressed swaps in the pressed gradient and drops the shadow; otherwise the style's defaults
    // stay.
    if (isHighlighted()) {
      style.top = overlay::kButtonPressedTop;
      style.bottom = overlay::kButtonPressedBottom;
    }
    style.shadow = !isHighlighted();
    painter.drawPanel(b, style);
  }
  TextStyle text;
  text.fontName = overlay::kBoldFontName;
  text.fontSize = 15;
  text.color = currentTitleColor();
  text.alignment = TextAlignment::Center;
  text.lineBreak = LineBreakMode::Clip;
  // The title is inset 4 points on each side: a button 100 wide clips its text to 92 points
  // starting at minX + 4.
  painter.drawText(currentTitle(), Rect(b.minX() + 4, b.minY(), b.width() - 8, b.height()), text);
}
