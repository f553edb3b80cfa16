// Timer firing and the scheduler's tick with its two waiting lists.
#include "tessel2d/Scheduler.h"

#include <algorithm>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/Support/ClassName.h"

namespace tessel {

Timer* Timer::timerWithTarget(Object* target, Selector selector, float interval) {
  return construct<Timer>([&](Timer* t) { return t->initWithTarget(target, selector, interval); });
}

bool Timer::init() {
  raiseException("TimerInvalid", "Invalid init for Timer. Use initWithTarget:sel:");
}

bool Timer::initWithTarget(Object* target, Selector selector, float interval) {
  target_ = target;
  selector_ = selector;
  // -1 marks a timer that has never fired; fire turns it into 0 without counting that first step.
  elapsed_ = -1;
  interval_ = interval;
  return true;
}

void Timer::fire(float dt) {
  // With interval 0.5 and dt 0.2 the sum runs 0, 0.2, 0.4, then 0.6 fires and restarts at 0,
  // dropping the 0.1 overshoot; with interval 0 the first call fires with 0.
  if (elapsed_ == -1) {
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  if (elapsed_ >= interval_) {
    // The callback may unschedule this timer or drop the last other reference to its target.
    Ref<Object> target = target_;
    selector_.invoke(target.get(), elapsed_);
    elapsed_ = 0;
  }
}

std::string Timer::description() const {
  return Format("<%s = %08X | target:%s selector:(%s)>", tlClassName(this), tlAddress32(this),
                tlClassName(target_.get()), selector_.name());
}

}  // namespace tessel

namespace {
constinit SharedInstance<Scheduler> gSharedScheduler{shared::kEngine + 2};

template <class V>
bool contains(const V& list, tessel::Timer* t) {
  // Timers are matched by address, not by content.
  return std::any_of(list.begin(), list.end(), [t](const Ref<tessel::Timer>& r) { return r.get() == t; });
}
template <class V>
void eraseAll(V& list, tessel::Timer* t) {
  std::erase_if(list, [t](const Ref<tessel::Timer>& r) { return r.get() == t; });
}
}  // namespace

Scheduler* Scheduler::sharedScheduler() {
  return gSharedScheduler.get([] { return new Scheduler(); });  // the constructor claims the place
}

void Scheduler::purgeSharedScheduler() {
  gSharedScheduler.reset();
}

bool Scheduler::hasSharedScheduler() { return gSharedScheduler.exists(); }

Scheduler::Scheduler() {
  // claim fails when another instance already holds the shared place.
  bool claimed = gSharedScheduler.claim(this);
  TL_ASSERT(claimed, "Attempted to allocate a second instance of a singleton.");
  scheduledMethods_.reserve(50);
  methodsToRemove_.reserve(20);
  methodsToAdd_.reserve(20);
}

Scheduler::~Scheduler() {
  gSharedScheduler.forget(this);
}

void Scheduler::scheduleTimer(tessel::Timer* t) {
  // A live timer queued for removal is simply kept: the removal is cancelled and its elapsed time
  // survives.
  if (contains(methodsToRemove_, t)) {
    eraseAll(methodsToRemove_, t);
    return;
  }
  if (!contains(scheduledMethods_, t) && !contains(methodsToAdd_, t)) {
    methodsToAdd_.emplace_back(t);
    return;
  }
  LogFault("Scheduler.schedulerTimer: timer %@ already scheduled", t);
  raiseException("SchedulerTimerAlreadyScheduled", "Scheduler.scheduleTimer already scheduled");
}

void Scheduler::unscheduleTimer(tessel::Timer* t) {
  // A timer still waiting to be added is dropped at once and never fires.
  if (contains(methodsToAdd_, t)) {
    eraseAll(methodsToAdd_, t);
    return;
  }
  if (contains(scheduledMethods_, t)) {
    // A live timer stays in the live list until the next tick, so unscheduling it from an earlier
    // callback still lets it fire later in this tick.
    methodsToRemove_.emplace_back(t);
    return;
  }
  LogFault("Scheduler.unscheduleTimer: timer not scheduled");
  raiseException("SchedulerTimerNotFound", "Scheduler.unscheduleTimer not found");
}

void Scheduler::unscheduleAllTimers() {
  // The live list empties at once, so a tick in progress stops after the current timer.
  scheduledMethods_.clear();
  methodsToRemove_.clear();
  methodsToAdd_.clear();
}

void Scheduler::tick(float dt) {
  // A callback may end the director, which drops the shared scheduler mid-tick.
  Ref<Scheduler> self(this);
  // With timeScale 0.5, a 0.016 step reaches timers as 0.008.
  if (timeScale_ != 1.0f) dt *= timeScale_;

  // Removals are applied before adds, and new timers go to the end, so they fire after older ones.
  for (const Ref<tessel::Timer>& t : methodsToRemove_) eraseAll(scheduledMethods_, t.get());
  methodsToRemove_.clear();
  for (Ref<tessel::Timer>& t : methodsToAdd_) scheduledMethods_.push_back(std::move(t));
  methodsToAdd_.clear();

  // Indexing (not iterators) keeps the walk sound should a callback empty the live list.
  for (size_t i = 0; i < scheduledMethods_.size(); ++i) {
    // The local reference keeps the timer alive while it fires, even if its callback clears the
    // lists.
    Ref<tessel::Timer> t = scheduledMethods_[i];
    t->fire(dt);
  }
}
