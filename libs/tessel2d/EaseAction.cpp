// The ease curves in 32-bit float arithmetic, and the wrappers' copies and reverses.
#include "tessel2d/EaseAction.h"

#include <cmath>
#include <utility>

#include "foundation/Assert.h"
#include "tessel2d/Support/PointHelpers.h"

namespace {

// Used as a quarter turn, so 1 - cosf(t * kHalfPi) and sinf(t * kHalfPi) both run from 0 at t = 0
// to about 1 at t = 1.
constexpr float kHalfPi = 1.5707964f;
// The back curves' overshoot, and the in-out curve's (x 1.525).
constexpr float kOvershoot = 1.70158f;
// Equal to kOvershoot + 1. The back curves need both factors, so that t * t * (2.70158t - 1.70158)
// is 0 at t = 0 and 1 at t = 1.
constexpr float kOvershootPlusOne = 2.70158f;
// kOvershoot times 1.525. The constant below is this value plus 1, paired the same way for the
// in-out back curve.
constexpr float kInOutOvershoot = 2.5949094f;
constexpr float kInOutOvershootPlusOne = 3.5949094f;

// A new wrapper of class E around `action`; the caller owns it.
template <class E, class... A>
E* newEase(IntervalAction* action, A... args) {
  // The lambda forwards the action and any extra parameters, such as a rate or period, to the init
  // overload that class E declares.
  return constructOwned<E>([&](E* e) { return e->initWithAction(action, args...); });
}

// An autoreleased wrapper of class E around `action`.
template <class E, class... A>
E* ease(IntervalAction* action, A... args) {
  return construct<E>([&](E* e) { return e->initWithAction(action, args...); });
}

}  // namespace

// ================================================================ EaseAction

EaseAction* EaseAction::actionWithAction(IntervalAction* action) { return ease<EaseAction>(action); }

// The wrapper takes the wrapped action's duration at this moment, so both run over the same span
// and update sees the same t range.
bool EaseAction::initWithAction(IntervalAction* action) {
  TL_ASSERT(action != nullptr, "Ease: arguments must be non-nil");
  IntervalAction::initWithDuration(action->duration());
  other_ = action;
  return true;
}

// The wrapper starts before the wrapped action, and stop below undoes them in the opposite order.
void EaseAction::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  other_->startWithTarget(target);
}

void EaseAction::stop() {
  other_->stop();
  IntervalAction::stop();
}

// Every curve subclass replaces this. Only the plain wrapper, and the EaseBounce base made by its
// own newAround, pass t through unchanged.
void EaseAction::update(float t) { other_->update(t); }

EaseAction* EaseAction::newAround(IntervalAction* action) const { return newEase<EaseAction>(action); }

// dynamic_cast yields nullptr when the reverse is not an interval action. Passed on through
// newAround, that nullptr then fails the assertion in initWithAction.
IntervalAction* EaseAction::reversedOther() const { return dynamic_cast<IntervalAction*>(other_->reverse()); }

// The inner copy is held by a local Ref that adopts it, and that Ref lets go of it on return. The
// wrapper from newAround is handed back as owned, like the inner copyWithZone result.
EaseAction* EaseAction::copyWithZone() const {
  Ref<IntervalAction> inner = Ref<IntervalAction>::adopt(other_->copyWithZone());
  return newAround(inner.get());
}

// newAround is virtual, so curves without their own reverse, such as the exponential, sine, bounce
// and back in-out curves, reverse into their own class and keep any parameters.
EaseAction* EaseAction::reverse() { return autoreleased(newAround(reversedOther())); }

// ================================================================ rate curves

EaseRateAction* EaseRateAction::actionWithAction(IntervalAction* action, float rate) {
  return ease<EaseRateAction>(action, rate);
}

bool EaseRateAction::initWithAction(IntervalAction* action, float rate) {
  EaseAction::initWithAction(action);
  setRate(rate);
  return true;
}

// The new wrapper carries rate_, so copies and reverses of a plain rate action keep the rate until
// reverse changes it.
EaseAction* EaseRateAction::newAround(IntervalAction* action) const { return newEase<EaseRateAction>(action, rate_); }

EaseRateAction* EaseRateAction::reverse() {
  // The cast holds because EaseRateAction and each of its subclasses shown here return their own
  // class from newAround. Because EaseIn and EaseOut inherit this reverse, an EaseIn with rate 2
  // reverses to an EaseIn with rate 0.5. That is t^0.5, the same curve as an EaseOut with rate 2.
  auto* r = static_cast<EaseRateAction*>(newAround(reversedOther()));
  r->setRate(1 / rate_);
  return autoreleased(r);
}

EaseIn* EaseIn::actionWithAction(IntervalAction* action, float rate) { return ease<EaseIn>(action, rate); }

// For example, rate 2 at t = 0.5 gives 0.25, so the wrapped action lags early and catches up late.
void EaseIn::update(float t) { other_->update(powf(t, rate_)); }

EaseAction* EaseIn::newAround(IntervalAction* action) const { return newEase<EaseIn>(action, rate_); }

EaseOut* EaseOut::actionWithAction(IntervalAction* action, float rate) { return ease<EaseOut>(action, rate); }

// With rate 2, t = 0.25 gives 0.5, which is the mirror of EaseIn.
void EaseOut::update(float t) { other_->update(powf(t, 1 / rate_)); }

EaseAction* EaseOut::newAround(IntervalAction* action) const { return newEase<EaseOut>(action, rate_); }

EaseInOut* EaseInOut::actionWithAction(IntervalAction* action, float rate) { return ease<EaseInOut>(action, rate); }

void EaseInOut::update(float t) {
  // The sign makes the second half come out right for odd and even rates alike. Rate 2 at t = 0.75
  // gives u - 2 = -0.5 and -0.5 * (0.25 - 2) = 0.875. Rate 3 gives 0.5 * (-0.125 + 2) = 0.9375.
  int sign = static_cast<int>(rate_) % 2 == 0 ? -1 : 1;
  float u = t * 2;
  if (u < 1)
    other_->update(0.5f * powf(u, rate_));
  else
    other_->update(static_cast<float>(sign) * 0.5f * (powf(u - 2, rate_) + static_cast<float>(sign * 2)));
}

EaseAction* EaseInOut::newAround(IntervalAction* action) const { return newEase<EaseInOut>(action, rate_); }

// This calls EaseAction::reverse directly, which skips the 1 / rate step of
// EaseRateAction::reverse, so the reverse keeps the same rate.
EaseInOut* EaseInOut::reverse() { return static_cast<EaseInOut*>(EaseAction::reverse()); }

// ================================================================ exponential

EaseExponentialIn* EaseExponentialIn::actionWithAction(IntervalAction* action) {
  return ease<EaseExponentialIn>(action);
}

// At t = 0 the result is exactly 0. At t = 1 it is 1 - 0.001 = 0.999, and t = 0.5 gives 2^-5 -
// 0.001 = 0.03025.
void EaseExponentialIn::update(float t) { other_->update(t == 0 ? 0 : powf(2, 10 * (t - 1)) - 0.001f); }

EaseAction* EaseExponentialIn::newAround(IntervalAction* action) const { return newEase<EaseExponentialIn>(action); }

EaseAction* EaseExponentialIn::reverse() { return EaseExponentialOut::actionWithAction(reversedOther()); }

EaseExponentialOut* EaseExponentialOut::actionWithAction(IntervalAction* action) {
  return ease<EaseExponentialOut>(action);
}

// At t = 1 the result is exactly 1, and t = 0.5 gives 1 - 1/32 = 0.96875.
void EaseExponentialOut::update(float t) { other_->update(t == 1 ? 1 : 1 - powf(2, -10 * t)); }

EaseAction* EaseExponentialOut::newAround(IntervalAction* action) const {
  return newEase<EaseExponentialOut>(action);
}

EaseAction* EaseExponentialOut::reverse() { return EaseExponentialIn::actionWithAction(reversedOther()); }

EaseExponentialInOut* EaseExponentialInOut::actionWithAction(IntervalAction* action) {
  return ease<EaseExponentialInOut>(action);
}

// u spans [0, 2], and the halves meet at t = 0.5 with 0.5 * (2 - 1) = 0.5. The ends are not
// special-cased: t = 0 gives 0.5 * 2^-10 and t = 1 gives 0.5 * (2 - 2^-10).
void EaseExponentialInOut::update(float t) {
  float u = t * 2;
  if (u < 1)
    other_->update(0.5f * powf(2, 10 * (u - 1)));
  else
    other_->update(0.5f * (2 - powf(2, -10 * (u - 1))));
}

EaseAction* EaseExponentialInOut::newAround(IntervalAction* action) const {
  return newEase<EaseExponentialInOut>(action);
}

// ================================================================ sine

EaseSineIn* EaseSineIn::actionWithAction(IntervalAction* action) { return ease<EaseSineIn>(action); }

void EaseSineIn::update(float t) { other_->update(1 - cosf(t * kHalfPi)); }

EaseAction* EaseSineIn::newAround(IntervalAction* action) const { return newEase<EaseSineIn>(action); }

EaseAction* EaseSineIn::reverse() { return EaseSineOut::actionWithAction(reversedOther()); }

EaseSineOut* EaseSineOut::actionWithAction(IntervalAction* action) { return ease<EaseSineOut>(action); }

void EaseSineOut::update(float t) { other_->update(sinf(t * kHalfPi)); }

EaseAction* EaseSineOut::newAround(IntervalAction* action) const { return newEase<EaseSineOut>(action); }

EaseAction* EaseSineOut::reverse() { return EaseSineIn::actionWithAction(reversedOther()); }

EaseSineInOut* EaseSineInOut::actionWithAction(IntervalAction* action) { return ease<EaseSineInOut>(action); }

// Half a cosine cycle, giving 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1.
void EaseSineInOut::update(float t) { other_->update(-0.5f * (cosf(kPi * t) - 1)); }

EaseAction* EaseSineInOut::newAround(IntervalAction* action) const { return newEase<EaseSineInOut>(action); }

// ================================================================ elastic

EaseElastic* EaseElastic::actionWithAction(IntervalAction* action) { return ease<EaseElastic>(action); }

EaseElastic* EaseElastic::actionWithAction(IntervalAction* action, float period) {
  return ease<EaseElastic>(action, period);
}

// The one-argument form uses the 0.3 period.
bool EaseElastic::initWithAction(IntervalAction* action) { return initWithAction(action, 0.3f); }

bool EaseElastic::initWithAction(IntervalAction* action, float period) {
  EaseAction::initWithAction(action);
  period_ = period;
  return true;
}

// The new wrapper carries period_ to every copy and same-class reverse.
EaseAction* EaseElastic::newAround(IntervalAction* action) const { return newEase<EaseElastic>(action, period_); }

EaseAction* EaseElastic::reverse() {
  TL_ASSERT(false, "Override me");
  return nullptr;
}

EaseElasticIn* EaseElasticIn::actionWithAction(IntervalAction* action) { return ease<EaseElasticIn>(action); }

EaseElasticIn* EaseElasticIn::actionWithAction(IntervalAction* action, float period) {
  return ease<EaseElasticIn>(action, period);
}

void EaseElasticIn::update(float t) {
  // The ends pass through exactly, so the action finishes on 0 or 1 despite the oscillation.
  if (t == 0 || t == 1) {
    other_->update(t);
    return;
  }
  // s is a quarter period, the phase shift of the wave.
  float s = period_ / 4;
  float u = t - 1;
  // With period 0.3, t = 0.9 gives u = -0.1, 2^-1 = 0.5, and a sine of (0.175 * 2π / 0.3) = -0.5.
  // The result is -0.25, below the start.
  other_->update(powf(2, 10 * u) * sinf((u - s) * kPi * -2 / period_));
}

EaseAction* EaseElasticIn::newAround(IntervalAction* action) const { return newEase<EaseElasticIn>(action, period_); }

EaseAction* EaseElasticIn::reverse() { return EaseElasticOut::actionWithAction(reversedOther(), period_); }

EaseElasticOut* EaseElasticOut::actionWithAction(IntervalAction* action) { return ease<EaseElasticOut>(action); }

EaseElasticOut* EaseElasticOut::actionWithAction(IntervalAction* action, float period) {
  return ease<EaseElasticOut>(action, period);
}

void EaseElasticOut::update(float t) {
  if (t == 0 || t == 1) {
    other_->update(t);
    return;
  }
  float s = period_ / 4;
  // With period 0.3, t = 0.1 gives 0.5 * sin(0.025 * 2π / 0.3) + 1 = 0.5 * 0.5 + 1 = 1.25, past
  // the end.
  other_->update(powf(2, -10 * t) * sinf((t - s) * kPi * 2 / period_) + 1);
}

EaseAction* EaseElasticOut::newAround(IntervalAction* action) const {
  return newEase<EaseElasticOut>(action, period_);
}

EaseAction* EaseElasticOut::reverse() { return EaseElasticIn::actionWithAction(reversedOther(), period_); }

EaseElasticInOut* EaseElasticInOut::actionWithAction(IntervalAction* action) {
  return ease<EaseElasticInOut>(action);
}

EaseElasticInOut* EaseElasticInOut::actionWithAction(IntervalAction* action, float period) {
  return ease<EaseElasticInOut>(action, period);
}

void EaseElasticInOut::update(float t) {
  if (t == 0 || t == 1) {
    other_->update(t);
    return;
  }
  // u maps t from [0, 1] onto [-1, 1]. Its sign picks the decaying-in half or the decaying-out
  // half.
  float u = t * 2 - 1;
  // The zero check comes after the endpoint test, so updates at exactly 0 or 1 leave period_ at 0.
  // Once it becomes 0.45, copies and reverses made afterwards carry 0.45.
  if (period_ == 0) period_ = 0.45f;
  float s = period_ / 4;
  float wave = sinf((u - s) * kPi * 2 / period_);
  if (u < 0)
    other_->update(-0.5f * powf(2, 10 * u) * wave);
  else
    other_->update(1 + 0.5f * powf(2, -10 * u) * wave);
}

EaseAction* EaseElasticInOut::newAround(IntervalAction* action) const {
  return newEase<EaseElasticInOut>(action, period_);
}

// The in-out curve is its own reverse and keeps the period.
EaseAction* EaseElasticInOut::reverse() { return EaseElasticInOut::actionWithAction(reversedOther(), period_); }

// ================================================================ bounce

float EaseBounce::bounceTime(float t) const {
  // The arc boundaries are compared in double precision.
  double td = t;
  // 7.5625 is 2.75², so the first arc reaches 1 at t = 1/2.75 (about 0.364). Each later arc also
  // touches 1 at its edges, with minimums of 0.75, 0.9375 and 0.984375.
  if (td < 1 / 2.75) return 7.5625f * t * t;
  if (td < 2 / 2.75) {
    float u = t - 1.5f / 2.75f;
    return 7.5625f * u * u + 0.75f;
  }
  if (td < 2.5 / 2.75) {
    float u = t - 2.25f / 2.75f;
    return 7.5625f * u * u + 0.9375f;
  }
  // At t = 1, u = 0.375/2.75 and the arc gives 0.140625 + 0.984375 = 1.
  float u = t - 2.625f / 2.75f;
  return 7.5625f * u * u + 0.984375f;
}

// This yields a bare EaseBounce, whose update is EaseAction's pass-through.
EaseAction* EaseBounce::newAround(IntervalAction* action) const { return newEase<EaseBounce>(action); }

EaseBounceIn* EaseBounceIn::actionWithAction(IntervalAction* action) { return ease<EaseBounceIn>(action); }

// The bounce curve is mirrored in time and value, so t = 0 gives 1 - bounceTime(1) = 0.
void EaseBounceIn::update(float t) { other_->update(1 - bounceTime(1 - t)); }

EaseAction* EaseBounceIn::newAround(IntervalAction* action) const { return newEase<EaseBounceIn>(action); }

EaseAction* EaseBounceIn::reverse() { return EaseBounceOut::actionWithAction(reversedOther()); }

EaseBounceOut* EaseBounceOut::actionWithAction(IntervalAction* action) { return ease<EaseBounceOut>(action); }

void EaseBounceOut::update(float t) { other_->update(bounceTime(t)); }

EaseAction* EaseBounceOut::newAround(IntervalAction* action) const { return newEase<EaseBounceOut>(action); }

EaseAction* EaseBounceOut::reverse() { return EaseBounceIn::actionWithAction(reversedOther()); }

EaseBounceInOut* EaseBounceInOut::actionWithAction(IntervalAction* action) { return ease<EaseBounceInOut>(action); }

// Each half runs a full bounce at double speed. For example, t = 0.25 gives bounceTime(0.5) =
// 0.765625 and 0.5 * (1 - 0.765625) = 0.1171875.
void EaseBounceInOut::update(float t) {
  if (t < 0.5f)
    other_->update(0.5f * (1 - bounceTime(1 - t * 2)));
  else
    other_->update(0.5f + 0.5f * bounceTime(t * 2 - 1));
}

EaseAction* EaseBounceInOut::newAround(IntervalAction* action) const { return newEase<EaseBounceInOut>(action); }

// ================================================================ back

EaseBackIn* EaseBackIn::actionWithAction(IntervalAction* action) { return ease<EaseBackIn>(action); }

// The curve dips below 0 before rising. t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.0877.
void EaseBackIn::update(float t) { other_->update(t * t * (kOvershootPlusOne * t - kOvershoot)); }

EaseAction* EaseBackIn::newAround(IntervalAction* action) const { return newEase<EaseBackIn>(action); }

EaseAction* EaseBackIn::reverse() { return EaseBackOut::actionWithAction(reversedOther()); }

EaseBackOut* EaseBackOut::actionWithAction(IntervalAction* action) { return ease<EaseBackOut>(action); }

void EaseBackOut::update(float t) {
  float u = t - 1;
  // This mirrors EaseBackIn: t = 0.5 gives about 1.0877, over the end, and t = 1 gives exactly 1.
  other_->update(1 + u * u * (kOvershoot + kOvershootPlusOne * u));
}

EaseAction* EaseBackOut::newAround(IntervalAction* action) const { return newEase<EaseBackOut>(action); }

EaseAction* EaseBackOut::reverse() { return EaseBackIn::actionWithAction(reversedOther()); }

EaseBackInOut* EaseBackInOut::actionWithAction(IntervalAction* action) { return ease<EaseBackInOut>(action); }

void EaseBackInOut::update(float t) {
  float u = t * 2;
  if (u < 1) {
    // At u = 1 both branches give 0.5: this one 0.5 * (3.5949 - 2.5949), the other 1 - 0.5 * 1.
    other_->update(0.5f * u * u * (kInOutOvershootPlusOne * u - kInOutOvershoot));
  } else {
    float v = u - 2;
    other_->update(1 + 0.5f * v * v * (kInOutOvershoot + kInOutOvershootPlusOne * v));
  }
}

EaseAction* EaseBackInOut::newAround(IntervalAction* action) const { return newEase<EaseBackInOut>(action); }
