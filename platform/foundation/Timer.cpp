// Run-loop timers.
#include "foundation/Timer.h"

#include <cmath>

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"

Timer* Timer::timer(double interval, Object* target, Selector selector, bool repeats) {
  Timer* t = new Timer();
  t->interval_ = interval > 0 ? interval : 0;
  t->repeats_ = repeats;
  t->target_ = target;
  t->selector_ = selector;
  t->fireDate_ = Clock::current()->now() + t->interval_;
  return autoreleased(t);
}

Timer* Timer::scheduledTimer(double interval, Object* target, Selector selector, bool repeats) {
  Timer* t = timer(interval, target, selector, repeats);
  RunLoop::main()->addTimer(t);
  return t;
}

Timer* Timer::scheduledTimer(double interval, bool repeats, Callback callback) {
  Timer* t = timer(interval, nullptr, Selector(), repeats);
  t->callback_ = std::move(callback);
  RunLoop::main()->addTimer(t);
  return t;
}

void Timer::invalidate() {
  valid_ = false;
  target_ = nullptr;
  callback_ = nullptr;
}

void Timer::fire() {
  if (!valid_) return;
  Ref<Timer> self(this);
  Ref<Object> target = target_;
  Callback cb = callback_;
  if (cb) cb(this);
  else selector_.invoke(target.get(), 0, this);
  if (!repeats_) invalidate();
}

void Timer::fireFromRunLoop(double now) {
  if (!valid_) return;
  if (repeats_) {
    // Reschedule from the planned date, skipping fires that were missed, so the phase holds.
    // A period of 0 would stay due for ever and keep runUntil from ever letting a virtual clock
    // move on; like the platform's timers, repeat such a timer every 0.1 ms instead.
    double period = interval_ > 0 ? interval_ : 0.0001;
    double next = fireDate_ + period;
    if (next <= now) next += std::ceil((now - next) / period + 1e-9) * period;
    if (next <= now) next = now + period;
    fireDate_ = next;
  }
  fire();
}
