// ButtonView: a push button with a title and a title colour per control state; the rounded-rect
// kind draws the overlays' panel look behind its title, the custom kind only the title.
#pragma once

#include <map>
#include <string>

#include "ui/Control.h"

enum class ButtonType { Custom = 0, RoundedRect = 1 };

class ButtonView : public Control {
 public:
  static ButtonView* buttonWithType(ButtonType type);
  bool initWithType(ButtonType type);
  ButtonType buttonType() const { return type_; }

  // A state without its own title or colour shows the normal one.
  void setTitle(const std::string& title, unsigned forState = ControlStateNormal);
  std::string titleForState(unsigned state) const;
  void setTitleColor(Color color, unsigned forState = ControlStateNormal);
  Color titleColorForState(unsigned state) const;
  // What the button shows now, for its current state.
  std::string currentTitle() const { return titleForState(state()); }
  Color currentTitleColor() const { return titleColorForState(state()); }

  void drawOverlay(OverlayPainter& painter) override;

 private:
  // The entry for the most specific matching state: disabled, then highlighted, then selected.
  template <class T>
  const T* lookup(const std::map<unsigned, T>& table, unsigned state) const;

  ButtonType type_ = ButtonType::Custom;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
};
