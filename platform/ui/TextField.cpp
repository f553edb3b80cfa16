// Text entry: first-responder bookkeeping, changes offered to the delegate, and the field's drawing.
#include "ui/TextField.h"

#include <SDL.h>

#include <cmath>

#include "foundation/Clock.h"
#include "foundation/StringUtil.h"
#include "ui/OverlayPainter.h"

namespace {
TextField* current = nullptr;  // not owned; cleared when that field resigns or goes away

void setTextInput(bool on) {
  // Without SDL video initialised, only the field bookkeeping changes.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  on ? SDL_StartTextInput() : SDL_StopTextInput();
}

// Control characters (line breaks, tabs, escapes) never enter a one-line field.
std::string printable(const std::string& s) {
  std::string out;
  // Bytes of 0x80 and above pass through, so multibyte UTF-8 characters survive; only ASCII
  // controls and DEL are dropped.
  for (unsigned char c : s)
    if (c >= 0x20 && c != 0x7f) out.push_back(char(c));
  return out;
}
}  // namespace

TextField::~TextField() {
  // A destroyed first responder leaves no pointer behind and stops text input.
  if (current == this) {
    current = nullptr;
    setTextInput(false);
  }
}

TextField* TextField::textFieldWithFrame(Rect frame) {
  return construct<TextField>([&](TextField* f) { return f->initWithFrame(frame); });
}

void TextField::setFont(const std::string& name, float size) {
  fontName_ = name;
  fontSize_ = size;
}

TextField* TextField::firstResponder() { return current; }

bool TextField::becomeFirstResponder() {
  if (current == this) return true;
  // The old field resigns first, so its text input stops before the new one starts.
  if (current) current->resignFirstResponder();
  current = this;
  setTextInput(true);
  return true;
}

bool TextField::resignFirstResponder() {
  if (current != this) return true;
  current = nullptr;
  setTextInput(false);
  return true;
}

void TextField::didMoveToWindow() {
  // A field taken off the screen cannot go on receiving keys.
  if (!window()) resignFirstResponder();
}

bool TextField::change(TextRange range, const std::string& replacement, size_t byteStart) {
  // Keeps the field alive while the delegate runs.
  Ref<TextField> keep(this);
  if (delegate_ && !delegate_->textField(this, range, replacement)) return false;
  // Because the caret stays at the end, every change replaces only the tail from byteStart; an
  // insertion passes the full size and so appends.
  text_.replace(byteStart, text_.size() - byteStart, replacement);
  return true;
}

void TextField::insertText(const std::string& utf8) {
  std::string s = printable(utf8);
  if (s.empty()) return;
  // An insertion is an empty range at the end, located at the text's current length in UTF-16
  // units.
  change(TextRange{str::length(text_), 0}, s, text_.size());
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  // The last character: its lead byte, and one or two UTF-16 units.
  size_t start = text_.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
  size_t units = str::length(text_.substr(start));
  // The deleted range ends at the text's end: its length is that character's units, 2 for a
  // character outside the Basic Multilingual Plane, otherwise 1.
  change(TextRange{str::length(text_) - units, units}, "", start);
}

void TextField::returnKey() {
  Ref<TextField> keep(this);
  // The delegate's answer is ignored.
  if (delegate_) delegate_->textFieldShouldReturn(this);
}

void TextField::touchesEnded(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  // Only a touch lifted inside the field gives it the keyboard.
  if (t && bounds().contains(t->locationInView(this))) becomeFirstResponder();
}

void TextField::drawOverlay(OverlayPainter& painter) {
  View::drawOverlay(painter);
  Rect b = bounds();
  Rect inner{b.minX() + 4, b.minY(), std::max(0.0f, b.width() - 8), b.height()};
  TextStyle style;
  if (!fontName_.empty()) style.fontName = fontName_;
  style.fontSize = fontSize_;
  style.color = textColor_;
  style.alignment = alignment_;
  style.lineBreak = LineBreakMode::Clip;
  Font* font = Font::fontWithName(style.fontName, style.fontSize);
  // Without a font, or with empty text, the width counts as 0.
  float textWidth = font && !text_.empty() ? sizeWithFont(text_, font).width : 0;
  // Text longer than the field shows its end, where typing happens.
  if (textWidth > inner.width()) style.alignment = TextAlignment::Right;
  painter.drawText(text_, inner, style);
  // The caret blinks once a second: at clock 3.2 it is drawn, at 3.7 it is not, and only the first
  // responder gets one.
  if (!isFirstResponder() || std::fmod(Clock::current()->now(), 1.0) >= 0.5) return;
  float w = std::min(textWidth, inner.width());
  float x = style.alignment == TextAlignment::Left     ? inner.minX() + w
            : style.alignment == TextAlignment::Right  ? inner.maxX()
                                                       : inner.minX() + (inner.width() + w) / 2;
  float h = font ? std::min(font->lineHeight(), b.height() - 4) : b.height() - 4;
  // Clear or white text would hide the caret, so the overlay text colour is used instead.
  Color caret = textColor_.isClear() || textColor_ == Color::white() ? overlay::kText : textColor_;
  // The caret is 2 points wide, centred vertically, and at most the field's height less 4.
  painter.fillRect(Rect(x + 1, b.minY() + (b.height() - h) / 2, 2, h), caret);
}
