// The spinner's twelve spokes, the brightest one stepping round twelve times a second.
#include "ui/ActivityIndicatorView.h"

#include <cmath>

#include "foundation/Clock.h"
#include "ui/OverlayPainter.h"

// Builds a spinner whose side depends on its style and that lets touches pass through it. Its
// animation comes from the clock, not from stored state. Each drawOverlay pass picks the leading
// spoke from the current time, so the spinner turns only as long as it keeps being redrawn.
// startAnimating and stopAnimating only flip the flag that drawOverlay reads.
ActivityIndicatorView* ActivityIndicatorView::activityIndicatorWithStyle(ActivityIndicatorStyle style) {
  return construct<ActivityIndicatorView>([&](ActivityIndicatorView* v) { return v->initWithActivityIndicatorStyle(style); });
}

bool ActivityIndicatorView::initWithActivityIndicatorStyle(ActivityIndicatorStyle style) {
  float side = style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
  if (!initWithFrame(Rect(0, 0, side, side))) return false;
  style_ = style;
  setUserInteractionEnabled(false);
  return true;
}

void ActivityIndicatorView::drawOverlay(OverlayPainter& painter) {
  View::drawOverlay(painter);
  // Stopped with hidesWhenStopped off, it is drawn frozen with spoke 0 leading.
  if (!animating_ && hidesWhenStopped_) return;
  constexpr int kSpokes = 12;
  constexpr float kPi = 3.14159265f;
  Rect b = bounds();
  float radius = std::min(b.width(), b.height()) / 2;
  Point c{b.minX() + b.width() / 2, b.minY() + b.height() / 2};
  Color base = style_ == ActivityIndicatorStyle::Gray ? Color::darkGray() : Color::white();
  // Time times 12, mod 12, moves the lead one spoke every twelfth of a second: at 2.25 s, 27 mod
  // 12 gives spoke 3.
  int lead = animating_ ? int(std::fmod(Clock::current()->now() * kSpokes, double(kSpokes))) : 0;
  float spokeWidth = std::max(2.0f, radius * 0.24f);
  for (int i = 0; i < kSpokes; ++i) {
    // Spokes behind the leading one fade out.
    int behind = (lead - i + kSpokes) % kSpokes;
    // The lead spoke is opaque; the next index (11 behind) falls to 1 − 0.8·11/12 ≈ 0.27.
    float fade = 1.0f - 0.8f * float(behind) / kSpokes;
    painter.save();
    // Turns spoke i by i/12 of a full turn about the view's centre.
    painter.concat(AffineTransform::makeTranslation(-c.x, -c.y)
                       .concat(AffineTransform::makeRotation(2 * kPi * float(i) / kSpokes))
                       .concat(AffineTransform::makeTranslation(c.x, c.y)));
    // Runs from the rim inward half the radius; a 20-point spinner (radius 10) gets the 2-point
    // minimum width over 10 × 0.24 = 2.4, so 2.4.
    Rect spoke{c.x - spokeWidth / 2, c.y - radius, spokeWidth, radius * 0.5f};
    painter.fillRoundedRect(spoke, spokeWidth / 2, base.withAlpha(fade), base.withAlpha(fade));
    painter.restore();
  }
}
