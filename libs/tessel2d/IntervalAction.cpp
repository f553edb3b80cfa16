// Interval actions: the interval step, the compositions, and the property actions' start
// captures and updates, all in 32-bit float arithmetic.
#include "tessel2d/IntervalAction.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "tessel2d/Support/ClassName.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"

namespace {

// A copy the caller owns, typed like its source.
template <class T>
Ref<T> adoptCopy(const T* action) {
  // copyWithZone returns an object the caller owns; adopt takes that ownership without adding
  // another retain.
  return Ref<T>::adopt(static_cast<T*>(action->copyWithZone()));
}

// A float written into a byte property: truncated toward zero, negatives and NaN give 0, and
// only the low 8 bits are kept.
GLubyte tlByte(float v) {
  // This also catches NaN, which fails every comparison. Zero and negatives give 0 as well.
  if (!(v > 0)) return 0;
  // Values this large would overflow the uint32_t conversion, so they are capped at 255 before it
  // is made.
  if (v >= 4294967296.0f) return 255;
  return static_cast<GLubyte>(static_cast<uint32_t>(v));
}

[[noreturn]] void missingOperation(TesselNode* node, const char* operation) {
  raiseException("InvalidArgumentException",
                 Format("%s does not implement %s", tlClassName(node), operation));
}

TesselNodeRGBA* rgbaOf(TesselNode* node, const char* operation) {
  // Opacity and colour exist only on nodes of this protocol. Any other node raises an error naming
  // the operation that was attempted.
  auto* rgba = dynamic_cast<TesselNodeRGBA*>(node);
  if (!rgba) missingOperation(node, operation);
  return rgba;
}

TesselNodeFrames* framesOf(TesselNode* node, const char* operation) {
  auto* frames = dynamic_cast<TesselNodeFrames*>(node);
  if (!frames) missingOperation(node, operation);
  return frames;
}

float bezierat(float a, float b, float c, float d, float t) {
  // Cubic Bezier in Bernstein form: t = 0 gives a, and t = 1 gives d.
  return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c + powf(t, 3) * d;
}

}  // namespace

// ================================================================ IntervalAction

IntervalAction* IntervalAction::actionWithDuration(float d) {
  return construct<IntervalAction>([&](IntervalAction* a) { return a->initWithDuration(d); });
}

// Every interval action must be built with initWithDuration. This always raises, so it never
// returns a value.
bool IntervalAction::init() { raiseException("IntervalActionInit", "Init not supported. Use InitWithDuration"); }

bool IntervalAction::initWithDuration(float d) {
  Action::init();
  // A duration of 0 becomes 1e-8, so step never divides by zero. Such an action takes two steps:
  // the first gives t = 0, and the second's elapsed/1e-8 is clamped to 1.
  duration_ = d == 0 ? 1e-8f : d;
  elapsed_ = 0;
  firstTick_ = true;
  return true;
}

void IntervalAction::startWithTarget(TesselNode* target) {
  Action::startWithTarget(target);
  // Restarting the same action resets the clock, so a reused or repeated action begins again from
  // t = 0.
  elapsed_ = 0;
  firstTick_ = true;
}

void IntervalAction::step(float dt) {
  // The first tick ignores its dt, so the first update is always t = 0 and applies the start state
  // exactly.
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  float t = elapsed_ / duration_;
  // Overshoot is clamped. For example, duration 2 and elapsed 2.5 give 1.25, which is passed on as
  // 1.
  if (t > 1) t = 1;
  update(t);
}

// Completion is judged by the clock alone. Repeat overrides this to count runs instead.
bool IntervalAction::isDone() const { return elapsed_ >= duration_; }

IntervalAction* IntervalAction::copyWithZone() const {
  auto* copy = new IntervalAction();
  copy->initWithDuration(duration_);
  return copy;
}

FiniteTimeAction* IntervalAction::reverse() {
  raiseException("ReverseActionNotImplemented", "Reverse Action not implemented");
}

float IntervalAction::getAmplitudeRate() {
  raiseException("IntervalAction (Amplitude)", "Abstract class needs implementation");
}

void IntervalAction::setAmplitudeRate(float) {
  raiseException("IntervalAction (Amplitude)", "Abstract class needs implementation");
}

// ================================================================ Sequence

Sequence* Sequence::actionOne(FiniteTimeAction* one, FiniteTimeAction* two) {
  return construct<Sequence>([&](Sequence* s) { return s->initOne(one, two); });
}

// Folds from the left: (a, b, c) becomes Sequence(Sequence(a, b), c). The first null ends the
// list. An empty list gives null, and a single action is returned as it is, unwrapped.
FiniteTimeAction* Sequence::actions(std::initializer_list<FiniteTimeAction*> list) {
  FiniteTimeAction* folded = nullptr;
  for (FiniteTimeAction* a : list) {
    if (!a) break;
    folded = folded ? actionOne(folded, a) : a;
  }
  return folded;
}

bool Sequence::initOne(FiniteTimeAction* one, FiniteTimeAction* two) {
  TL_ASSERT(one != nullptr, "Sequence: argument one must be non-nil");
  TL_ASSERT(two != nullptr, "Sequence: argument two must be non-nil");
  // Children are driven only through startWithTarget, update and stop, never step, so only this
  // sum of durations advances in time.
  IntervalAction::initWithDuration(one->duration() + two->duration());
  actions_[0] = one;
  actions_[1] = two;
  return true;
}

void Sequence::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  // The split is the first action's share of the total. For example, 1 s and 3 s give a split of
  // 0.25. last_ = -1 means no child has started yet.
  split_ = actions_[0]->duration() / duration_;
  last_ = -1;
}

void Sequence::update(float t) {
  int found;
  float newT;
  // t = 0.5 with split 0.25 gives newT = 0.25 / 0.75 ≈ 0.333 for the second child. When the first
  // child is instant the split is 0, so the first update (t = 0) already lands here.
  if (t >= split_) {
    found = 1;
    // A split of 1 means the second child has no duration; it only ever gets t = 1.
    newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    if (last_ == -1) {
      // The first update already lies in the second part: the first action acts whole at once.
      actions_[0]->startWithTarget(target_);
      actions_[0]->update(1);
      actions_[0]->stop();
    }
  } else {
    found = 0;
    newT = split_ == 0 ? 1 : t / split_;
  }
  if (found != last_) {
    // The child being left is finished at 1 and stopped before the other starts, so the next one
    // begins from the node state the first left behind.
    if (last_ != -1) {
      actions_[last_]->update(1);
      actions_[last_]->stop();
    }
    actions_[found]->startWithTarget(target_);
  }
  actions_[found]->update(newT);
  last_ = found;
}

void Sequence::stop() {
  actions_[0]->stop();
  actions_[1]->stop();
  IntervalAction::stop();
}

Sequence* Sequence::copyWithZone() const {
  auto* copy = new Sequence();
  // Both children are deep-copied, so the copy shares no running state with this sequence.
  copy->initOne(adoptCopy(actions_[0].get()), adoptCopy(actions_[1].get()));
  return copy;
}

// Plays the children in the opposite order, each reversed. The result comes from actionOne, not
// copyWithZone.
Sequence* Sequence::reverse() { return actionOne(actions_[1]->reverse(), actions_[0]->reverse()); }

// ================================================================ Spawn

Spawn* Spawn::actionOne(FiniteTimeAction* one, FiniteTimeAction* two) {
  return construct<Spawn>([&](Spawn* s) { return s->initOne(one, two); });
}

FiniteTimeAction* Spawn::actions(std::initializer_list<FiniteTimeAction*> list) {
  FiniteTimeAction* folded = nullptr;
  for (FiniteTimeAction* a : list) {
    if (!a) break;
    folded = folded ? actionOne(folded, a) : a;
  }
  return folded;
}

bool Spawn::initOne(FiniteTimeAction* one, FiniteTimeAction* two) {
  TL_ASSERT(one != nullptr, "Spawn: argument one must be non-nil");
  TL_ASSERT(two != nullptr, "Spawn: argument two must be non-nil");
  float d1 = one->duration();
  float d2 = two->duration();
  // The total is the longer duration. The shorter child is padded with a DelayTime, so both
  // children take the same t. For example, 2 s and 3 s make one_ into Sequence(one, Delay 1), and
  // one finishes at t = 2/3.
  IntervalAction::initWithDuration(d1 > d2 ? d1 : d2);
  one_ = one;
  two_ = two;
  if (d1 > d2)
    two_ = Sequence::actionOne(two, DelayTime::actionWithDuration(d1 - d2));
  else if (d1 < d2)
    one_ = Sequence::actionOne(one, DelayTime::actionWithDuration(d2 - d1));
  return true;
}

void Spawn::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  one_->startWithTarget(target);
  two_->startWithTarget(target);
}

void Spawn::update(float t) {
  // Both children get the same t. two_ writes after one_, so it wins when both set the same
  // property.
  one_->update(t);
  two_->update(t);
}

void Spawn::stop() {
  one_->stop();
  two_->stop();
  IntervalAction::stop();
}

Spawn* Spawn::copyWithZone() const {
  auto* copy = new Spawn();
  copy->initOne(adoptCopy(one_.get()), adoptCopy(two_.get()));
  return copy;
}

// A padded child reverses to Sequence(Delay, reversed child), so in the reverse the shorter action
// finishes together with the whole.
Spawn* Spawn::reverse() { return actionOne(one_->reverse(), two_->reverse()); }

// ================================================================ Repeat

Repeat* Repeat::actionWithAction(FiniteTimeAction* action, unsigned times) {
  return construct<Repeat>([&](Repeat* r) { return r->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
  // Total duration is the inner duration times the count. For example, 0.5 s × 4 gives 2 s.
  IntervalAction::initWithDuration(action->duration() * static_cast<float>(times));
  times_ = times;
  total_ = 0;
  other_ = action;
  return true;
}

void Repeat::startWithTarget(TesselNode* target) {
  total_ = 0;
  IntervalAction::startWithTarget(target);
  other_->startWithTarget(target);
}

void Repeat::update(float t) {
  // T counts repetitions. For example, with times 3 and t 0.5, T is 1.5, which is the middle of
  // the second run.
  float T = t * static_cast<float>(times_);
  // With times 3 and total 0, t = 0.4 gives T = 1.2 > 1. The first run is finished and the second
  // is restarted at 0; the following update at t = 0.5 then gives f = 0.5. At most one boundary is
  // crossed per update.
  if (T > static_cast<float>(total_ + 1)) {
    // Past the end of this repetition: finish it and begin the next from the node's state now.
    // The time beyond the boundary is applied by the next update.
    other_->update(1);
    total_++;
    other_->stop();
    other_->startWithTarget(target_);
    other_->update(0);
  } else if (t == 1) {
    // Counting the final run lets isDone reach times_ when t reaches 1.
    total_++;
    other_->update(1);
  } else {
    float f = fmodf(T, 1.0f);
    other_->update(f >= 1 ? 1 : f);
  }
}

// Completion is the run count, not the clock, so a Repeat of 0 times is done from the start.
bool Repeat::isDone() const { return total_ == times_; }

void Repeat::stop() {
  other_->stop();
  IntervalAction::stop();
}

Repeat* Repeat::copyWithZone() const {
  auto* copy = new Repeat();
  // The inner action is deep-copied, so the copy keeps the same count but shares nothing.
  copy->initWithAction(adoptCopy(other_.get()), times_);
  return copy;
}

Repeat* Repeat::reverse() { return actionWithAction(other_->reverse(), times_); }

// ================================================================ DelayTime

DelayTime* DelayTime::actionWithDuration(float d) {
  return construct<DelayTime>([&](DelayTime* a) { return a->initWithDuration(d); });
}

// A delay changes nothing; its only effect is its duration inside a Sequence or Spawn.
void DelayTime::update(float) {}

DelayTime* DelayTime::copyWithZone() const {
  auto* copy = new DelayTime();
  copy->initWithDuration(duration_);
  return copy;
}

// A new delay of the same length.
DelayTime* DelayTime::reverse() { return actionWithDuration(duration_); }

// ================================================================ ReverseTime

ReverseTime* ReverseTime::actionWithAction(FiniteTimeAction* action) {
  return construct<ReverseTime>([&](ReverseTime* r) { return r->initWithAction(action); });
}

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
  IntervalAction::initWithDuration(action->duration());
  other_ = action;
  return true;
}

void ReverseTime::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  other_->startWithTarget(target);
}

// Time is mirrored, so the inner action plays from its end state back to its start. Its first
// update is at 1.
void ReverseTime::update(float t) { other_->update(1 - t); }

void ReverseTime::stop() {
  other_->stop();
  IntervalAction::stop();
}

ReverseTime* ReverseTime::copyWithZone() const {
  auto* copy = new ReverseTime();
  copy->initWithAction(adoptCopy(other_.get()));
  return copy;
}

// The reverse of a reversal is the inner action run forward again, as a fresh copy.
FiniteTimeAction* ReverseTime::reverse() { return autoreleased(other_->copyWithZone()); }

// ================================================================ RepeatForever

RepeatForever* RepeatForever::actionWithAction(FiniteTimeAction* action) {
  return construct<RepeatForever>([&](RepeatForever* r) { return r->initWithAction(action); });
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
  // Built with Action::init, not initWithDuration, because it has no finite duration.
  Action::init();
  other_ = action;
  return true;
}

void RepeatForever::startWithTarget(TesselNode* target) {
  Action::startWithTarget(target);
  other_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  // The inner action gets the unscaled dt and runs its own clock.
  other_->step(dt);
  // Restarted without a stop; its next step is the first of the new run, so a cycle lasts the
  // inner duration plus one step.
  if (other_->isDone()) other_->startWithTarget(target_);
}

// Never done, so only stopping it ends it.
bool RepeatForever::isDone() const { return false; }

RepeatForever* RepeatForever::copyWithZone() const {
  auto* copy = new RepeatForever();
  copy->initWithAction(adoptCopy(other_.get()));
  return copy;
}

RepeatForever* RepeatForever::reverse() { return actionWithAction(other_->reverse()); }

// ================================================================ Speed

Speed* Speed::actionWithAction(Action* action, float speed) {
  return construct<Speed>([&](Speed* s) { return s->initWithAction(action, speed); });
}

bool Speed::initWithAction(Action* action, float speed) {
  Action::init();
  other_ = action;
  speed_ = speed;
  return true;
}

void Speed::startWithTarget(TesselNode* target) {
  Action::startWithTarget(target);
  other_->startWithTarget(target);
}

// Scales time for the inner action. With speed 2 a 1 s action finishes after 0.5 s of frames; with
// speed 0 it never advances.
void Speed::step(float dt) { other_->step(dt * speed_); }

// Done exactly when the wrapped action is done.
bool Speed::isDone() const { return other_->isDone(); }

void Speed::stop() {
  other_->stop();
  Action::stop();
}

Speed* Speed::copyWithZone() const {
  auto* copy = new Speed();
  // Copies any Action, not only interval actions, and keeps the speed.
  copy->initWithAction(Ref<Action>::adopt(other_->copyWithZone()), speed_);
  return copy;
}

Speed* Speed::reverse() { return actionWithAction(other_->reverse(), speed_); }

// ================================================================ moves

MoveTo* MoveTo::actionWithDuration(float d, Point position) {
  return construct<MoveTo>([&](MoveTo* a) { return a->initWithDuration(d, position); });
}

bool MoveTo::initWithDuration(float d, Point position) {
  IntervalAction::initWithDuration(d);
  endPosition_ = position;
  return true;
}

void MoveTo::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  // The start is captured at start time, so MoveTo travels from wherever the node is then to the
  // fixed end point.
  startPosition_ = target->position();
  delta_ = Point(endPosition_.x - startPosition_.x, endPosition_.y - startPosition_.y);
}

void MoveTo::update(float t) {
  target_->setPosition(Point(startPosition_.x + delta_.x * t, startPosition_.y + delta_.y * t));
}

MoveTo* MoveTo::copyWithZone() const {
  auto* copy = new MoveTo();
  copy->initWithDuration(duration_, endPosition_);
  return copy;
}

MoveBy* MoveBy::actionWithDuration(float d, Point delta) {
  return construct<MoveBy>([&](MoveBy* a) { return a->initWithDuration(d, delta); });
}

bool MoveBy::initWithDuration(float d, Point delta) {
  IntervalAction::initWithDuration(d);
  delta_ = delta;
  return true;
}

void MoveBy::startWithTarget(TesselNode* target) {
  // MoveTo's start overwrites delta_ with endPosition_ minus the start position, and MoveBy never
  // sets endPosition_. The saved offset is put back so the move stays relative. For example, delta
  // (10, 0) from (5, 5) ends at (15, 5).
  Point delta = delta_;
  MoveTo::startWithTarget(target);
  delta_ = delta;
}

MoveBy* MoveBy::copyWithZone() const {
  auto* copy = new MoveBy();
  copy->initWithDuration(duration_, delta_);
  return copy;
}

// The same duration with the offset negated.
MoveBy* MoveBy::reverse() { return actionWithDuration(duration_, Point(-delta_.x, -delta_.y)); }

// ================================================================ jumps

JumpBy* JumpBy::actionWithDuration(float d, Point position, float height, int jumps) {
  return construct<JumpBy>([&](JumpBy* a) { return a->initWithDuration(d, position, height, jumps); });
}

bool JumpBy::initWithDuration(float d, Point position, float height, int jumps) {
  IntervalAction::initWithDuration(d);
  delta_ = position;
  height_ = height;
  jumps_ = jumps;
  return true;
}

void JumpBy::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  startPosition_ = target->position();
}

void JumpBy::update(float t) {
  // f is the progress within the current hop, and 4·h·f·(1−f) peaks at height h when f = 0.5. With
  // jumps 2, t = 0.25 is the top of the first hop, and t = 0.5 is back on the straight line.
  float f = fmodf(static_cast<float>(jumps_) * t, 1.0f);
  float x = startPosition_.x + delta_.x * t;
  float y = startPosition_.y + delta_.y * t + 4 * height_ * f * (1 - f);
  target_->setPosition(Point(x, y));
}

JumpBy* JumpBy::copyWithZone() const {
  auto* copy = new JumpBy();
  copy->initWithDuration(duration_, delta_, height_, jumps_);
  return copy;
}

JumpBy* JumpBy::reverse() { return JumpBy::actionWithDuration(duration_, Point(-delta_.x, -delta_.y), height_, jumps_); }

JumpTo* JumpTo::actionWithDuration(float d, Point position, float height, int jumps) {
  return construct<JumpTo>([&](JumpTo* a) { return a->initWithDuration(d, position, height, jumps); });
}

bool JumpTo::initWithDuration(float d, Point position, float height, int jumps) {
  JumpBy::initWithDuration(d, position, height, jumps);
  destination_ = position;
  return true;
}

void JumpTo::startWithTarget(TesselNode* target) {
  JumpBy::startWithTarget(target);
  // The offset is worked out from the node's position at start, so JumpTo lands on the absolute
  // destination.
  delta_ = Point(destination_.x - startPosition_.x, destination_.y - startPosition_.y);
}

JumpTo* JumpTo::copyWithZone() const {
  auto* copy = new JumpTo();
  copy->initWithDuration(duration_, destination_, height_, jumps_);
  return copy;
}

// ================================================================ Bezier paths

BezierBy* BezierBy::actionWithDuration(float d, const tlBezierConfig& config) {
  return construct<BezierBy>([&](BezierBy* a) { return a->initWithDuration(d, config); });
}

bool BezierBy::initWithDuration(float d, const tlBezierConfig& config) {
  IntervalAction::initWithDuration(d);
  config_ = config;
  return true;
}

void BezierBy::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  startPosition_ = target->position();
}

void BezierBy::update(float t) {
  // The curve starts at 0 and its points are offsets from the node's start position, so the path
  // is relative.
  float x = bezierat(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = bezierat(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  target_->setPosition(Point(startPosition_.x + x, startPosition_.y + y));
}

BezierBy* BezierBy::copyWithZone() const {
  auto* copy = new BezierBy();
  copy->initWithDuration(duration_, config_);
  return copy;
}

BezierBy* BezierBy::reverse() {
  const Point& e = config_.endPosition;
  tlBezierConfig r;
  r.endPosition = Point(-e.x, -e.y);
  // The end point is negated and the two control points are swapped and shifted by −e, so the same
  // curve is traced from its end back to the start.
  r.controlPoint_1 = Point(config_.controlPoint_2.x - e.x, config_.controlPoint_2.y - e.y);
  r.controlPoint_2 = Point(config_.controlPoint_1.x - e.x, config_.controlPoint_1.y - e.y);
  return BezierBy::actionWithDuration(duration_, r);
}

BezierTo* BezierTo::actionWithDuration(float d, const tlBezierConfig& config) {
  return construct<BezierTo>([&](BezierTo* a) { return a->initWithDuration(d, config); });
}

bool BezierTo::initWithDuration(float d, const tlBezierConfig& config) {
  BezierBy::initWithDuration(d, config);
  toConfig_ = config;
  return true;
}

void BezierTo::startWithTarget(TesselNode* target) {
  BezierBy::startWithTarget(target);
  // The absolute points are converted to offsets at each start. toConfig_ itself is never changed,
  // so a restart from a new position works again.
  auto relative = [&](Point p) { return Point(p.x - startPosition_.x, p.y - startPosition_.y); };
  config_.endPosition = relative(toConfig_.endPosition);
  config_.controlPoint_1 = relative(toConfig_.controlPoint_1);
  config_.controlPoint_2 = relative(toConfig_.controlPoint_2);
}

BezierTo* BezierTo::copyWithZone() const {
  auto* copy = new BezierTo();
  copy->initWithDuration(duration_, toConfig_);
  return copy;
}

// ================================================================ rotations

RotateTo* RotateTo::actionWithDuration(float d, float angle) {
  return construct<RotateTo>([&](RotateTo* a) { return a->initWithDuration(d, angle); });
}

bool RotateTo::initWithDuration(float d, float angle) {
  IntervalAction::initWithDuration(d);
  angle_ = angle;
  return true;
}

void RotateTo::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  startAngle_ = target->rotation();
  // The start angle is reduced into (−360, 360) keeping its sign: 450 becomes 90, and −450 becomes
  // −90.
  startAngle_ = startAngle_ > 0 ? fmodf(startAngle_, 360.0f) : fmodf(startAngle_, -360.0f);
  diffAngle_ = angle_ - startAngle_;
  // Picks the shorter direction. Start 10 and target 350 give 340, which becomes −20, so the node
  // turns back 20° and ends at −10.
  if (diffAngle_ > 180) diffAngle_ -= 360;
  if (diffAngle_ < -180) diffAngle_ += 360;
}

void RotateTo::update(float t) { target_->setRotation(startAngle_ + diffAngle_ * t); }

RotateTo* RotateTo::copyWithZone() const {
  auto* copy = new RotateTo();
  copy->initWithDuration(duration_, angle_);
  return copy;
}

RotateBy* RotateBy::actionWithDuration(float d, float angle) {
  return construct<RotateBy>([&](RotateBy* a) { return a->initWithDuration(d, angle); });
}

bool RotateBy::initWithDuration(float d, float angle) {
  IntervalAction::initWithDuration(d);
  angle_ = angle;
  return true;
}

void RotateBy::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  // RotateBy keeps the raw start angle with no reduction, and adds angle_ to it.
  startAngle_ = target->rotation();
}

void RotateBy::update(float t) { target_->setRotation(startAngle_ + angle_ * t); }

RotateBy* RotateBy::copyWithZone() const {
  auto* copy = new RotateBy();
  copy->initWithDuration(duration_, angle_);
  return copy;
}

RotateBy* RotateBy::reverse() { return actionWithDuration(duration_, -angle_); }

// ================================================================ scales

ScaleTo* ScaleTo::actionWithDuration(float d, float scaleX, float scaleY) {
  return construct<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(d, scaleX, scaleY); });
}

ScaleTo* ScaleTo::actionWithDuration(float d, float scale) {
  return construct<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(d, scale); });
}

bool ScaleTo::initWithDuration(float d, float scaleX, float scaleY) {
  IntervalAction::initWithDuration(d);
  endScaleX_ = scaleX;
  endScaleY_ = scaleY;
  return true;
}

// Uniform scale: the same value for both axes.
bool ScaleTo::initWithDuration(float d, float scale) { return initWithDuration(d, scale, scale); }

void ScaleTo::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  startScaleX_ = target->scaleX();
  startScaleY_ = target->scaleY();
  deltaX_ = endScaleX_ - startScaleX_;
  deltaY_ = endScaleY_ - startScaleY_;
}

void ScaleTo::update(float t) {
  target_->setScaleX(startScaleX_ + deltaX_ * t);
  target_->setScaleY(startScaleY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::copyWithZone() const {
  auto* copy = new ScaleTo();
  copy->initWithDuration(duration_, endScaleX_, endScaleY_);
  return copy;
}

ScaleBy* ScaleBy::actionWithDuration(float d, float scaleX, float scaleY) {
  return construct<ScaleBy>([&](ScaleBy* a) { return a->initWithDuration(d, scaleX, scaleY); });
}

ScaleBy* ScaleBy::actionWithDuration(float d, float scale) {
  return construct<ScaleBy>([&](ScaleBy* a) { return a->initWithDuration(d, scale); });
}

void ScaleBy::startWithTarget(TesselNode* target) {
  ScaleTo::startWithTarget(target);
  // The stored values are factors, not targets. For example, start 2 with factor 1.5 gives delta 1
  // and ends at 3.
  deltaX_ = startScaleX_ * endScaleX_ - startScaleX_;
  deltaY_ = startScaleY_ * endScaleY_ - startScaleY_;
}

ScaleBy* ScaleBy::copyWithZone() const {
  auto* copy = new ScaleBy();
  copy->initWithDuration(duration_, endScaleX_, endScaleY_);
  return copy;
}

// The reverse uses the reciprocal factors. For example, 1.5 reverses to 1/1.5 ≈ 0.667.
ScaleBy* ScaleBy::reverse() { return actionWithDuration(duration_, 1 / endScaleX_, 1 / endScaleY_); }

// ================================================================ blink

Blink* Blink::actionWithDuration(float d, int blinks) {
  return construct<Blink>([&](Blink* a) { return a->initWithDuration(d, blinks); });
}

bool Blink::initWithDuration(float d, int blinks) {
  IntervalAction::initWithDuration(d);
  times_ = blinks;
  return true;
}

void Blink::update(float t) {
  // Each blink takes one slice of t, and the node is visible in the second half of it. With 4
  // blinks the slice is 0.25: t = 0.2 is visible, and t = 0.3 is hidden.
  float slice = 1.0f / static_cast<float>(times_);
  float m = fmodf(t, slice);
  target_->setVisible(m > slice / 2);
}

Blink* Blink::copyWithZone() const {
  auto* copy = new Blink();
  copy->initWithDuration(duration_, times_);
  return copy;
}

// A blink looks the same played backwards, so the reverse is an equal Blink.
Blink* Blink::reverse() { return actionWithDuration(duration_, times_); }

// ================================================================ fades

FadeIn* FadeIn::actionWithDuration(float d) {
  return construct<FadeIn>([&](FadeIn* a) { return a->initWithDuration(d); });
}

// For example, t = 0.5 gives 127.5, which is truncated to 127.
void FadeIn::update(float t) { rgbaOf(target_, "setOpacity")->setOpacity(tlByte(t * 255)); }

FadeIn* FadeIn::copyWithZone() const {
  auto* copy = new FadeIn();
  copy->initWithDuration(duration_);
  return copy;
}

// A new FadeOut of the same duration.
IntervalAction* FadeIn::reverse() { return FadeOut::actionWithDuration(duration_); }

FadeOut* FadeOut::actionWithDuration(float d) {
  return construct<FadeOut>([&](FadeOut* a) { return a->initWithDuration(d); });
}

void FadeOut::update(float t) { rgbaOf(target_, "setOpacity")->setOpacity(tlByte((1 - t) * 255)); }

FadeOut* FadeOut::copyWithZone() const {
  auto* copy = new FadeOut();
  copy->initWithDuration(duration_);
  return copy;
}

IntervalAction* FadeOut::reverse() { return FadeIn::actionWithDuration(duration_); }

FadeTo* FadeTo::actionWithDuration(float d, GLubyte opacity) {
  return construct<FadeTo>([&](FadeTo* a) { return a->initWithDuration(d, opacity); });
}

bool FadeTo::initWithDuration(float d, GLubyte opacity) {
  IntervalAction::initWithDuration(d);
  toOpacity_ = opacity;
  return true;
}

void FadeTo::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  // The start opacity is captured at start, so the fade runs from the node's current value. A node
  // without opacity raises an error here.
  fromOpacity_ = rgbaOf(target, "opacity")->opacity();
}

void FadeTo::update(float t) {
  // The bytes are promoted to int before subtracting, so a downward fade keeps its sign. For
  // example, 200 to 50 gives −150.
  float diff = static_cast<float>(toOpacity_ - fromOpacity_);
  rgbaOf(target_, "setOpacity")->setOpacity(tlByte(static_cast<float>(fromOpacity_) + diff * t));
}

FadeTo* FadeTo::copyWithZone() const {
  auto* copy = new FadeTo();
  copy->initWithDuration(duration_, toOpacity_);
  return copy;
}

// ================================================================ tints

TintTo* TintTo::actionWithDuration(float d, GLubyte red, GLubyte green, GLubyte blue) {
  return construct<TintTo>([&](TintTo* a) { return a->initWithDuration(d, red, green, blue); });
}

bool TintTo::initWithDuration(float d, GLubyte red, GLubyte green, GLubyte blue) {
  IntervalAction::initWithDuration(d);
  to_ = tlColor3B{red, green, blue};
  return true;
}

void TintTo::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  from_ = rgbaOf(target, "color")->color();
}

void TintTo::update(float t) {
  auto channel = [t](GLubyte from, GLubyte to) {
    // Same int promotion per channel, so each channel can move down as well as up.
    return tlByte(static_cast<float>(from) + static_cast<float>(to - from) * t);
  };
  rgbaOf(target_, "setColor")
      ->setColor(tlColor3B{channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
}

TintTo* TintTo::copyWithZone() const {
  auto* copy = new TintTo();
  copy->initWithDuration(duration_, to_.r, to_.g, to_.b);
  return copy;
}

TintBy* TintBy::actionWithDuration(float d, GLshort red, GLshort green, GLshort blue) {
  return construct<TintBy>([&](TintBy* a) { return a->initWithDuration(d, red, green, blue); });
}

bool TintBy::initWithDuration(float d, GLshort red, GLshort green, GLshort blue) {
  IntervalAction::initWithDuration(d);
  deltaR_ = red;
  deltaG_ = green;
  deltaB_ = blue;
  return true;
}

void TintBy::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  tlColor3B c = rgbaOf(target, "color")->color();
  // The channels are kept as GLshort to match the signed deltas in update.
  fromR_ = c.r;
  fromG_ = c.g;
  fromB_ = c.b;
}

void TintBy::update(float t) {
  auto channel = [t](GLshort from, GLshort delta) {
    // A channel that would go below 0 is written as 0 by tlByte.
    return tlByte(static_cast<float>(from) + static_cast<float>(delta) * t);
  };
  rgbaOf(target_, "setColor")
      ->setColor(tlColor3B{channel(fromR_, deltaR_), channel(fromG_, deltaG_), channel(fromB_, deltaB_)});
}

TintBy* TintBy::copyWithZone() const {
  auto* copy = new TintBy();
  copy->initWithDuration(duration_, deltaR_, deltaG_, deltaB_);
  return copy;
}

TintBy* TintBy::reverse() {
  // Negates each delta, casting back to GLshort after int promotion.
  return actionWithDuration(duration_, static_cast<GLshort>(-deltaR_), static_cast<GLshort>(-deltaG_),
                            static_cast<GLshort>(-deltaB_));
}

// ================================================================ frame animation

Animate* Animate::actionWithAnimation(TesselAnimation* animation) {
  return construct<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

Animate* Animate::actionWithAnimation(TesselAnimation* animation, bool restoreOriginalFrame) {
  return construct<Animate>([&](Animate* a) { return a->initWithAnimation(animation, restoreOriginalFrame); });
}

bool Animate::initWithAnimation(TesselAnimation* animation) { return initWithAnimation(animation, true); }

bool Animate::initWithAnimation(TesselAnimation* animation, bool restoreOriginalFrame) {
  TL_ASSERT(animation != nullptr, "Animate: argument Animation must be non-nil");
  // Duration is the frame count times the delay. For example, 10 frames × 0.1 gives 1 s, and no
  // frames gives 0, which initWithDuration turns into 1e-8.
  IntervalAction::initWithDuration(static_cast<float>(animation->frames().size()) * animation->delay());
  animation_ = animation;
  animationObject_ = dynamic_cast<Object*>(animation);
  restoreOriginalFrame_ = restoreOriginalFrame;
  return true;
}

void Animate::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  // The frame on show at start is remembered so stop can put it back. A node without frames raises
  // an error here.
  origFrame_ = framesOf(target, "displayFrame")->displayFrame();
}

void Animate::update(float t) {
  const tlFrameList& frames = animation_->frames();
  auto n = static_cast<uint32_t>(frames.size());
  // An animation without frames has nothing to show.
  if (n == 0) return;
  uint32_t index = 0;
  if (t != 0) {
    float slice = 1.0f / static_cast<float>(n);
    // q is t × n. For example, n 4 and t 0.6 give q 2.4 and index 2. At t = 1, q is 4, which is
    // clamped to the last frame, 3.
    float q = t / slice;
    // The q > 0 test rules out NaN and negatives, and the cap avoids overflowing the uint32_t
    // conversion.
    if (q > 0) index = q >= 4294967296.0f ? UINT32_MAX : static_cast<uint32_t>(q);
  }
  if (index >= n) index = n - 1;
  Object* frame = frames[index].get();
  TesselNodeFrames* node = framesOf(target_, "setDisplayFrame");
  // The frame is set only when a different one is showing, so repeated updates within one slice
  // change nothing.
  if (!node->isFrameDisplayed(frame)) node->setDisplayFrame(frame);
}

void Animate::stop() {
  // Restores the start frame only when asked to and when the action was started. The base stop
  // runs after, while target_ is still set.
  if (restoreOriginalFrame_ && target_) framesOf(target_, "setDisplayFrame")->setDisplayFrame(origFrame_.get());
  IntervalAction::stop();
}

Animate* Animate::copyWithZone() const {
  auto* copy = new Animate();
  // The copy refers to the same animation object and keeps the restore flag.
  copy->initWithAnimation(animation_, restoreOriginalFrame_);
  return copy;
}
