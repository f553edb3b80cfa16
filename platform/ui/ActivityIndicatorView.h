// ActivityIndicatorView: the spinning wheel that says "working". Turns while animating; stopped,
// it is not drawn unless asked to stay. Touches pass through it.
#pragma once

#include "ui/View.h"

enum class ActivityIndicatorStyle { WhiteLarge = 0, White = 1, Gray = 2 };

class ActivityIndicatorView : public View {
 public:
  // Sized for the style (37 points for the large one, 20 for the others), at the origin.
  static ActivityIndicatorView* activityIndicatorWithStyle(ActivityIndicatorStyle style);
  bool initWithActivityIndicatorStyle(ActivityIndicatorStyle style);

  ActivityIndicatorStyle style() const { return style_; }
  void startAnimating() { animating_ = true; }
  void stopAnimating() { animating_ = false; }
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool on) { hidesWhenStopped_ = on; }

  void drawOverlay(OverlayPainter& painter) override;

 private:
  ActivityIndicatorStyle style_ = ActivityIndicatorStyle::WhiteLarge;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};
