// Ease actions: wrappers that pass a reshaped time f(t) to the interval action they wrap, with
// the same duration. Power curves with a rate, exponential, sine, elastic, bounce and back
// (overshooting) curves, each as in, out and in-out.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/IntervalAction.h"

class EaseAction : public IntervalAction {
 public:
  static EaseAction* actionWithAction(IntervalAction* action);
  // Fails an assertion for a null action.
  bool initWithAction(IntervalAction* action);

  IntervalAction* other() const { return other_.get(); }

  void startWithTarget(TesselNode* target) override;
  void stop() override;
  // Passes t unchanged; the curves override it.
  void update(float t) override;
  EaseAction* copyWithZone() const override;
  // The same class around the wrapped action's reverse.
  EaseAction* reverse() override;

 protected:
  // A new wrapper of this class and its parameters around `action`; the caller owns it.
  virtual EaseAction* newAround(IntervalAction* action) const;
  // The wrapped action's reverse, which must itself be an interval action.
  IntervalAction* reversedOther() const;

  Ref<IntervalAction> other_;
};

class EaseRateAction : public EaseAction {
 public:
  static EaseRateAction* actionWithAction(IntervalAction* action, float rate);
  bool initWithAction(IntervalAction* action, float rate);

  float rate() const { return rate_; }
  void setRate(float rate) { rate_ = rate; }

  // The same class with rate 1 / rate.
  EaseRateAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
  float rate_ = 0;
};

// powf(t, rate).
class EaseIn : public EaseRateAction {
 public:
  static EaseIn* actionWithAction(IntervalAction* action, float rate);
  void update(float t) override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

// powf(t, 1 / rate).
class EaseOut : public EaseRateAction {
 public:
  static EaseOut* actionWithAction(IntervalAction* action, float rate);
  void update(float t) override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseInOut : public EaseRateAction {
 public:
  static EaseInOut* actionWithAction(IntervalAction* action, float rate);
  void update(float t) override;
  // The same class with the same rate.
  EaseInOut* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseExponentialIn : public EaseAction {
 public:
  static EaseExponentialIn* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseExponentialOut : public EaseAction {
 public:
  static EaseExponentialOut* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseExponentialInOut : public EaseAction {
 public:
  static EaseExponentialInOut* actionWithAction(IntervalAction* action);
  void update(float t) override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseSineIn : public EaseAction {
 public:
  static EaseSineIn* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseSineOut : public EaseAction {
 public:
  static EaseSineOut* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseSineInOut : public EaseAction {
 public:
  static EaseSineInOut* actionWithAction(IntervalAction* action);
  void update(float t) override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

// Elastic curves with a period (0.3 unless given).
class EaseElastic : public EaseAction {
 public:
  static EaseElastic* actionWithAction(IntervalAction* action);
  static EaseElastic* actionWithAction(IntervalAction* action, float period);
  bool initWithAction(IntervalAction* action);
  bool initWithAction(IntervalAction* action, float period);

  float period() const { return period_; }
  void setPeriod(float period) { period_ = period; }

  // Fails the assertion "Override me": only the in, out and in-out curves have a reverse.
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
  float period_ = 0.3f;
};

class EaseElasticIn : public EaseElastic {
 public:
  static EaseElasticIn* actionWithAction(IntervalAction* action);
  static EaseElasticIn* actionWithAction(IntervalAction* action, float period);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseElasticOut : public EaseElastic {
 public:
  static EaseElasticOut* actionWithAction(IntervalAction* action);
  static EaseElasticOut* actionWithAction(IntervalAction* action, float period);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

// A period of 0 becomes 0.45 at the first update that needs it.
class EaseElasticInOut : public EaseElastic {
 public:
  static EaseElasticInOut* actionWithAction(IntervalAction* action);
  static EaseElasticInOut* actionWithAction(IntervalAction* action, float period);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBounce : public EaseAction {
 public:
  // Four arcs that touch 1 at each boundary.
  float bounceTime(float t) const;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBounceIn : public EaseBounce {
 public:
  static EaseBounceIn* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBounceOut : public EaseBounce {
 public:
  static EaseBounceOut* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBounceInOut : public EaseBounce {
 public:
  static EaseBounceInOut* actionWithAction(IntervalAction* action);
  void update(float t) override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBackIn : public EaseAction {
 public:
  static EaseBackIn* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBackOut : public EaseAction {
 public:
  static EaseBackOut* actionWithAction(IntervalAction* action);
  void update(float t) override;
  EaseAction* reverse() override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};

class EaseBackInOut : public EaseAction {
 public:
  static EaseBackInOut* actionWithAction(IntervalAction* action);
  void update(float t) override;

 protected:
  EaseAction* newAround(IntervalAction* action) const override;
};
