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
    if (interval_ <= 0) {
      fireDate_ = now;
    } else {
      double next = fireDate_ + interval_;
      if (next <= now) next += std::ceil((now - next) / interval_ + 1e-9) * interval_;
      if (next <= now) next = now + interval_;
      fireDate_ = next;
    }
  }
  fire();
}
