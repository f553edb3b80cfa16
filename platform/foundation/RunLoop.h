// RunLoop: the main thread's loop. One pass fires the due timers, then delivers pending platform
// events, then drains the pass's autorelease pool. Other threads post work to it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Timer.h"

// Where platform events come from (the window system). Polled once per pass.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // Delivers every pending event; returns whether there was any.
  virtual bool deliverPendingEvents() = 0;
  // Blocks up to `seconds` for an event to arrive (0 = just look). Returns early when woken.
  virtual void waitForEvents(double seconds) = 0;
  virtual void wake() = 0;
};

class RunLoop {
 public:
  // The loop of the main thread (the thread that first asked for it).
  static RunLoop* main();
  // Tears the main loop down (tests): its timers are invalidated, its queue dropped.
  static void resetMain();

  void addTimer(Timer* timer);
  // Runs `fn` on the main thread in a later pass; with `wait`, blocks the caller until it ran.
  // Called on the main thread with `wait`, it runs at once.
  void performOnMainThread(std::function<void()> fn, bool wait = false);
  void setEventSource(EventSource* source) { source_ = source; }  // not owned
  EventSource* eventSource() const { return source_; }

  // One pass. With a timeout it first waits up to that long for a timer or an event.
  // Returns whether anything was handled.
  bool runOnce(double timeout = 0);
  // Runs passes until stop() is called.
  void run();
  // Runs passes until the current clock reaches `deadline` (with a virtual clock, time jumps
  // from fire date to fire date, so tests run instantly and deterministically).
  void runUntil(double deadline);
  void stop();
  bool isStopped() const { return stopped_; }

  // The earliest fire date of a valid timer, or a large number.
  double nextFireDate() const;
  size_t timerCount() const { return timers_.size(); }
  bool isMainThread() const;

 private:
  RunLoop();
  bool fireDueTimers(double now);
  bool runPerforms();
  void wait(double seconds);

  std::vector<Ref<Timer>> timers_;
  uint64_t nextOrder_ = 0;
  EventSource* source_ = nullptr;
  bool stopped_ = false;
  std::mutex mutex_;
  std::vector<std::function<void()>> performs_;
};

// A detached thread with an autorelease pool of its own.
void detachThread(std::function<void()> body);

// The platform's lock type.
using Lock = std::recursive_mutex;
