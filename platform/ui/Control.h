// Control: a view that tracks a touch from press to release and, when the finger lifts inside it,
// calls the actions its targets registered for touch-up-inside. Enabled, highlighted and selected
// make up its state, which its subclasses draw.
#pragma once

#include <vector>

#include "foundation/Selector.h"
#include "ui/View.h"

// Bits of a control's state; Normal is none of them.
enum ControlState : unsigned { ControlStateNormal = 0, ControlStateHighlighted = 1, ControlStateDisabled = 2, ControlStateSelected = 4 };

enum class ControlEvent { TouchUpInside };

class Control : public View {
 public:
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isHighlighted() const { return highlighted_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool on) { selected_ = on; }
  unsigned state() const;

  // The target is not owned. The action takes nothing or the control; the same pair is added once.
  void addTarget(Object* target, Selector action, ControlEvent event = ControlEvent::TouchUpInside);
  void removeTarget(Object* target);
  void sendActionsForControlEvent(ControlEvent event);

  void touchesBegan(const TouchSet& touches, Event* event) override;
  void touchesMoved(const TouchSet& touches, Event* event) override;
  void touchesEnded(const TouchSet& touches, Event* event) override;
  void touchesCancelled(const TouchSet& touches, Event* event) override;

 private:
  // A finger that slides a little off the control while pressed still counts as inside.
  bool insideWithSlop(Point p) const;

  struct Target {
    Object* target;  // not owned
    Selector action;
    ControlEvent event;
  };
  std::vector<Target> targets_;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool selected_ = false;
};
