// The engine's scheduler and its timers: every callback that changes something over time is a
// timer fired once per frame tick, in order of arrival.
#pragma once

#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/Selector.h"

// The engine's timer lives in namespace `tessel` because the platform already has a run-loop
// `Timer` (foundation/Timer.h) in the global namespace; the two are unrelated. Engine code
// writes `tessel::Timer`, the platform's stays plain `Timer`.
namespace tessel {

// Binds a target, a method taking the time step and a minimum interval between calls.
class Timer : public Object {
 public:
  // Autoreleased; interval 0 fires on every tick.
  static Timer* timerWithTarget(Object* target, Selector selector, float interval = 0);

  Timer() = default;
  // Raises "TimerInvalid": a timer needs a target and a selector.
  bool init();
  bool initWithTarget(Object* target, Selector selector, float interval = 0);

  // Gathers the step and calls the target once the interval is reached (the very first tick
  // after creation only starts gathering).
  void fire(float dt);

  float interval() const { return interval_; }
  void setInterval(float interval) { interval_ = interval; }
  float elapsed() const { return elapsed_; }
  Object* target() const { return target_.get(); }
  const Selector& selector() const { return selector_; }

  std::string description() const override;

 private:
  Ref<Object> target_;
  Selector selector_;
  float interval_ = 0;
  float elapsed_ = -1;
};

}  // namespace tessel

// Fires the live timers once per tick. Changes made during a tick wait in two lists that are
// applied at the start of the next one, so the live list never changes while it is walked.
class Scheduler : public Object {
 public:
  static Scheduler* sharedScheduler();
  // Drops the shared instance (the director's end, and tests); a later call makes a new one.
  static void purgeSharedScheduler();
  static bool hasSharedScheduler();

  // Fails an assertion when a shared instance exists: use sharedScheduler.
  Scheduler();
  ~Scheduler() override;

  // Raises "SchedulerTimerAlreadyScheduled" for a timer that is live or waiting to be added.
  void scheduleTimer(tessel::Timer* timer);
  // Raises "SchedulerTimerNotFound" for a timer the scheduler does not know.
  void unscheduleTimer(tessel::Timer* timer);
  void unscheduleAllTimers();
  void tick(float dt);

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }

  // For tests: the live timers in firing order, and the waiting lists.
  const std::vector<Ref<tessel::Timer>>& scheduledTimers() const { return scheduledMethods_; }
  size_t pendingAdds() const { return methodsToAdd_.size(); }
  size_t pendingRemoves() const { return methodsToRemove_.size(); }

 private:
  std::vector<Ref<tessel::Timer>> scheduledMethods_;
  std::vector<Ref<tessel::Timer>> methodsToRemove_;
  std::vector<Ref<tessel::Timer>> methodsToAdd_;
  float timeScale_ = 1.0f;
};
