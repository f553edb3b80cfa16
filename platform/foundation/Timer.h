// Timer: a one-shot or repeating run-loop timer with a double period. It retains its target
// while valid; invalidating releases it. A repeating timer keeps its phase across late fires.
#pragma once

#include <functional>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/Selector.h"

class RunLoop;

class Timer : public Object {
 public:
  using Callback = std::function<void(Timer*)>;

  // Creates a timer and adds it to the main run loop. The selector takes nothing or the timer.
  static Timer* scheduledTimer(double interval, Object* target, Selector selector, bool repeats);
  static Timer* scheduledTimer(double interval, bool repeats, Callback callback);
  // Creates a timer that is not yet on any run loop.
  static Timer* timer(double interval, Object* target, Selector selector, bool repeats);

  void invalidate();
  bool isValid() const { return valid_; }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  double fireDate() const { return fireDate_; }
  // Moves the next fire date (on the current clock's scale).
  void setFireDate(double t) { fireDate_ = t; }
  // Fires now, out of schedule; a one-shot timer is then invalidated.
  void fire();

 private:
  friend class RunLoop;
  Timer() = default;
  void fireFromRunLoop(double now);

  double interval_ = 0;
  double fireDate_ = 0;
  bool repeats_ = false;
  bool valid_ = true;
  Ref<Object> target_;
  Selector selector_;
  Callback callback_;
  uint64_t order_ = 0;
};
