// TextField: a one-line text entry. The first responder among fields has the keyboard: typed text,
// Backspace, a paste and Return reach it, each change first offered to its delegate, with ranges
// and lengths counted in UTF-16 units. The caret stays at the end of the text.
#pragma once

#include <cstddef>
#include <string>

#include "graphics/Font.h"
#include "ui/View.h"

class TextField;

// A range of text in UTF-16 units.
struct TextRange {
  size_t location = 0;
  size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  // Whether the characters in `range` may be replaced by `replacementString` (empty for a deletion).
  virtual bool textField(TextField* textField, TextRange shouldChangeCharactersInRange, const std::string& replacementString) {
    return true;
  }
  // The Return key; the field does nothing more itself.
  virtual bool textFieldShouldReturn(TextField* textField) { return true; }
};

enum class AutocorrectionType { Default = 0, No = 1, Yes = 2 };

class TextField : public View {
 public:
  ~TextField() override;
  static TextField* textFieldWithFrame(Rect frame);

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  Color textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  void setFont(const std::string& name, float size);
  // Nothing here corrects words; the choice is kept for those who ask.
  AutocorrectionType autocorrectionType() const { return autocorrection_; }
  void setAutocorrectionType(AutocorrectionType t) { autocorrection_ = t; }
  TextFieldDelegate* delegate() const { return delegate_; }
  void setDelegate(TextFieldDelegate* d) { delegate_ = d; }  // not owned

  // Takes the keyboard (from any other field); the window system's text input starts.
  bool becomeFirstResponder();
  // Gives the keyboard up; the text input stops.
  bool resignFirstResponder();
  bool isFirstResponder() const { return firstResponder() == this; }
  // The field that has the keyboard, or nullptr.
  static TextField* firstResponder();

  // Keyboard input for the field (the application's event handling and tests call these).
  void insertText(const std::string& utf8);  // typed text or a paste: one change
  void deleteBackward();
  void returnKey();

  void touchesEnded(const TouchSet& touches, Event* event) override;
  void drawOverlay(OverlayPainter& painter) override;

 protected:
  void didMoveToWindow() override;

 private:
  // Applies a change the delegate accepted.
  bool change(TextRange range, const std::string& replacement, size_t byteStart);

  std::string text_;
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  std::string fontName_;
  float fontSize_ = 17;
  AutocorrectionType autocorrection_ = AutocorrectionType::Default;
  TextFieldDelegate* delegate_ = nullptr;
};
