// Interval actions: actions that last a duration. The timing core (IntervalAction turns time steps
// into a normalised time), the compositions built on it (Sequence, Spawn, Repeat, DelayTime,
// ReverseTime, RepeatForever, Speed) and the actions that animate one property of their node
// (moves, jumps, Bezier paths, rotations, scales, blinks, fades, tints and frame animation).
#pragma once

#include <initializer_list>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Action.h"
#include "tessel2d/Types.h"

class TesselAnimation;

// ================================================================ timing and composition

class IntervalAction : public FiniteTimeAction {
 public:
  // An IntervalAction of that duration. Classes made only from a duration (DelayTime, FadeIn,
  // FadeOut) have their own factory of the same name.
  static IntervalAction* actionWithDuration(float d);

  // Raises "IntervalActionInit": an interval action needs a duration.
  bool init() override;
  // A duration of 0 is kept as 1e-8 so that elapsed / duration never divides by zero.
  bool initWithDuration(float d);

  // Seconds since the first step of the current run.
  float elapsed() const { return elapsed_; }

  void startWithTarget(TesselNode* target) override;
  // The first step of a run applies t = 0 and ignores its dt; later steps add dt.
  void step(float dt) override;
  bool isDone() const override;
  IntervalAction* copyWithZone() const override;
  // Raises "ReverseActionNotImplemented" unless the class has a reverse.
  FiniteTimeAction* reverse() override;

  // The amplitude of grid effects; raise here, the effects that have one answer.
  virtual float getAmplitudeRate();
  virtual void setAmplitudeRate(float rate);

 protected:
  float elapsed_ = 0;
  bool firstTick_ = true;
};

// One action after the other; longer chains are nested pairs.
class Sequence : public IntervalAction {
 public:
  static Sequence* actionOne(FiniteTimeAction* one, FiniteTimeAction* two);
  // The list folded from the left into pairs; it ends at the first null. Null when the first is
  // null; a single action comes back unchanged.
  static FiniteTimeAction* actions(std::initializer_list<FiniteTimeAction*> list);

  bool initOne(FiniteTimeAction* one, FiniteTimeAction* two);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  void stop() override;
  Sequence* copyWithZone() const override;
  Sequence* reverse() override;

 private:
  Ref<FiniteTimeAction> actions_[2];
  // The first action's share of the duration, set at the start.
  float split_ = 0;
  // The action that got the latest update; -1 before the first.
  int last_ = -1;
};

// Two actions at the same time; the shorter one is lengthened with a delay.
class Spawn : public IntervalAction {
 public:
  static Spawn* actionOne(FiniteTimeAction* one, FiniteTimeAction* two);
  static FiniteTimeAction* actions(std::initializer_list<FiniteTimeAction*> list);

  bool initOne(FiniteTimeAction* one, FiniteTimeAction* two);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  void stop() override;
  Spawn* copyWithZone() const override;
  Spawn* reverse() override;

 private:
  Ref<FiniteTimeAction> one_;
  Ref<FiniteTimeAction> two_;
};

// An action a fixed number of times, each repetition restarted from the node's state then.
class Repeat : public IntervalAction {
 public:
  static Repeat* actionWithAction(FiniteTimeAction* action, unsigned times);

  bool initWithAction(FiniteTimeAction* action, unsigned times);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  // Done when every repetition has completed, whatever the elapsed time.
  bool isDone() const override;
  void stop() override;
  Repeat* copyWithZone() const override;
  Repeat* reverse() override;

  unsigned times() const { return times_; }
  unsigned total() const { return total_; }

 private:
  unsigned times_ = 0;
  unsigned total_ = 0;
  Ref<FiniteTimeAction> other_;
};

class DelayTime : public IntervalAction {
 public:
  static DelayTime* actionWithDuration(float d);

  void update(float t) override;
  DelayTime* copyWithZone() const override;
  DelayTime* reverse() override;
};

// Plays the wrapped action backwards.
class ReverseTime : public IntervalAction {
 public:
  static ReverseTime* actionWithAction(FiniteTimeAction* action);

  bool initWithAction(FiniteTimeAction* action);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  void stop() override;
  ReverseTime* copyWithZone() const override;
  FiniteTimeAction* reverse() override;

 private:
  Ref<FiniteTimeAction> other_;
};

// Restarts the wrapped action (an interval action) whenever it is done; never done itself.
class RepeatForever : public Action {
 public:
  static RepeatForever* actionWithAction(FiniteTimeAction* action);

  bool initWithAction(FiniteTimeAction* action);

  void startWithTarget(TesselNode* target) override;
  void step(float dt) override;
  bool isDone() const override;
  RepeatForever* copyWithZone() const override;
  RepeatForever* reverse() override;

 private:
  Ref<FiniteTimeAction> other_;
};

// Steps the wrapped action (an interval action or a RepeatForever) faster or slower.
class Speed : public Action {
 public:
  static Speed* actionWithAction(Action* action, float speed);

  bool initWithAction(Action* action, float speed);

  float speed() const { return speed_; }
  // Takes effect from the next step; 0 freezes the wrapped action.
  void setSpeed(float speed) { speed_ = speed; }

  void startWithTarget(TesselNode* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void stop() override;
  Speed* copyWithZone() const override;
  Speed* reverse() override;

 private:
  Ref<Action> other_;
  float speed_ = 1;
};

// ================================================================ node properties

class MoveTo : public IntervalAction {
 public:
  static MoveTo* actionWithDuration(float d, Point position);

  bool initWithDuration(float d, Point position);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  MoveTo* copyWithZone() const override;

 protected:
  Point endPosition_;
  Point startPosition_;
  Point delta_;
};

class MoveBy : public MoveTo {
 public:
  static MoveBy* actionWithDuration(float d, Point delta);

  bool initWithDuration(float d, Point delta);

  void startWithTarget(TesselNode* target) override;
  MoveBy* copyWithZone() const override;
  MoveBy* reverse() override;
};

// Hops of equal height along the straight line to start + delta.
class JumpBy : public IntervalAction {
 public:
  static JumpBy* actionWithDuration(float d, Point position, float height, int jumps);

  bool initWithDuration(float d, Point position, float height, int jumps);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  JumpBy* copyWithZone() const override;
  JumpBy* reverse() override;

 protected:
  Point startPosition_;
  Point delta_;
  float height_ = 0;
  int jumps_ = 0;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* actionWithDuration(float d, Point position, float height, int jumps);

  bool initWithDuration(float d, Point position, float height, int jumps);

  void startWithTarget(TesselNode* target) override;
  JumpTo* copyWithZone() const override;

 private:
  // Kept apart from the delta of the current run, so a rerun or a copy still lands here.
  Point destination_;
};

// Control points and end of a cubic Bezier path.
struct tlBezierConfig {
  Point endPosition;
  Point controlPoint_1;
  Point controlPoint_2;
};

class BezierBy : public IntervalAction {
 public:
  static BezierBy* actionWithDuration(float d, const tlBezierConfig& config);

  bool initWithDuration(float d, const tlBezierConfig& config);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  BezierBy* copyWithZone() const override;
  BezierBy* reverse() override;

 protected:
  // Relative to the start position.
  tlBezierConfig config_{};
  Point startPosition_;
};

class BezierTo : public BezierBy {
 public:
  static BezierTo* actionWithDuration(float d, const tlBezierConfig& config);

  bool initWithDuration(float d, const tlBezierConfig& config);

  void startWithTarget(TesselNode* target) override;
  BezierTo* copyWithZone() const override;

 private:
  // The absolute points, kept apart from the relative ones of the current run.
  tlBezierConfig toConfig_{};
};

// Turns the short way to an absolute angle.
class RotateTo : public IntervalAction {
 public:
  static RotateTo* actionWithDuration(float d, float angle);

  bool initWithDuration(float d, float angle);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  RotateTo* copyWithZone() const override;

 private:
  float angle_ = 0;
  float startAngle_ = 0;
  // The turn of the current run, kept apart from the destination.
  float diffAngle_ = 0;
};

class RotateBy : public IntervalAction {
 public:
  static RotateBy* actionWithDuration(float d, float angle);

  bool initWithDuration(float d, float angle);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  RotateBy* copyWithZone() const override;
  RotateBy* reverse() override;

 private:
  float angle_ = 0;
  float startAngle_ = 0;
};

class ScaleTo : public IntervalAction {
 public:
  static ScaleTo* actionWithDuration(float d, float scaleX, float scaleY);
  static ScaleTo* actionWithDuration(float d, float scale);

  bool initWithDuration(float d, float scaleX, float scaleY);
  bool initWithDuration(float d, float scale);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  ScaleTo* copyWithZone() const override;

 protected:
  float startScaleX_ = 0, startScaleY_ = 0;
  float endScaleX_ = 0, endScaleY_ = 0;
  float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale; the factors live in the end scales.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* actionWithDuration(float d, float scaleX, float scaleY);
  static ScaleBy* actionWithDuration(float d, float scale);

  void startWithTarget(TesselNode* target) override;
  ScaleBy* copyWithZone() const override;
  ScaleBy* reverse() override;
};

// Hidden in the first half of each blink, visible in the second.
class Blink : public IntervalAction {
 public:
  static Blink* actionWithDuration(float d, int blinks);

  bool initWithDuration(float d, int blinks);

  void update(float t) override;
  Blink* copyWithZone() const override;
  Blink* reverse() override;

 private:
  int times_ = 0;
};

// Opacity 0 to 255, whatever it was before.
class FadeIn : public IntervalAction {
 public:
  static FadeIn* actionWithDuration(float d);

  void update(float t) override;
  FadeIn* copyWithZone() const override;
  IntervalAction* reverse() override;
};

// Opacity 255 to 0, whatever it was before.
class FadeOut : public IntervalAction {
 public:
  static FadeOut* actionWithDuration(float d);

  void update(float t) override;
  FadeOut* copyWithZone() const override;
  IntervalAction* reverse() override;
};

class FadeTo : public IntervalAction {
 public:
  static FadeTo* actionWithDuration(float d, GLubyte opacity);

  bool initWithDuration(float d, GLubyte opacity);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  FadeTo* copyWithZone() const override;

 private:
  GLubyte toOpacity_ = 0;
  GLubyte fromOpacity_ = 0;
};

class TintTo : public IntervalAction {
 public:
  static TintTo* actionWithDuration(float d, GLubyte red, GLubyte green, GLubyte blue);

  bool initWithDuration(float d, GLubyte red, GLubyte green, GLubyte blue);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  TintTo* copyWithZone() const override;

 private:
  tlColor3B to_;
  tlColor3B from_;
};

// Channels are not clamped: callers keep start + delta within 0..255.
class TintBy : public IntervalAction {
 public:
  static TintBy* actionWithDuration(float d, GLshort red, GLshort green, GLshort blue);

  bool initWithDuration(float d, GLshort red, GLshort green, GLshort blue);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  TintBy* copyWithZone() const override;
  TintBy* reverse() override;

 private:
  GLshort deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
  GLshort fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Shows an animation's frames in turn on a node with frames, each for an equal share of the
// duration (frames x delay); optionally puts the first frame back when it finishes.
class Animate : public IntervalAction {
 public:
  static Animate* actionWithAnimation(TesselAnimation* animation);
  static Animate* actionWithAnimation(TesselAnimation* animation, bool restoreOriginalFrame);

  bool initWithAnimation(TesselAnimation* animation);
  bool initWithAnimation(TesselAnimation* animation, bool restoreOriginalFrame);

  TesselAnimation* animation() const { return animation_; }

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  void stop() override;
  Animate* copyWithZone() const override;

 private:
  TesselAnimation* animation_ = nullptr;
  // Holds the animation object alive while the action lives.
  Ref<Object> animationObject_;
  Ref<Object> origFrame_;
  bool restoreOriginalFrame_ = true;
};
