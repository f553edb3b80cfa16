// Time sources: a monotonic clock for frame steps and timers, a virtual one for tests,
// and the wall clock for "seconds since 1970" (the C library's `time`).
#pragma once

#include <cstdint>
#include <functional>

class Clock {
 public:
  // A clock that goes while installed leaves the monotonic one in its place, never a dangling one.
  virtual ~Clock();
  // Seconds on a monotonic scale; only differences matter.
  virtual double now() const = 0;
  // Blocks until `deadline` on this clock's scale, or until woken. A virtual clock jumps there.
  virtual void waitUntil(double deadline) = 0;
  virtual void wake() {}
  virtual bool isVirtual() const { return false; }

  // The clock the run loop and the engine read. Defaults to the monotonic clock.
  static Clock* current();
  // Installs a clock (not owned) until the next shared::resetAll, which puts the monotonic one
  // back; nullptr puts it back now.
  static void setCurrent(Clock* clock);
};

class MonotonicClock : public Clock {
 public:
  double now() const override;
  void waitUntil(double deadline) override;
  void wake() override;
};

// Time moves only when told: tests drive the whole run loop deterministically with it.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double start = 1000.0) : now_(start) {}
  double now() const override { return now_; }
  void waitUntil(double deadline) override {
    if (deadline > now_) now_ = deadline;
  }
  bool isVirtual() const override { return true; }
  void advance(double seconds) { now_ += seconds; }
  void set(double t) { now_ = t; }

 private:
  double now_;
};

namespace wallclock {
// Seconds since 1970-01-01 UTC, with microseconds.
double now();
// The C library's `time`: whole seconds since 1970.
int64_t time();
// Puts another source behind both (tests: days pass in a step) until the next shared::resetAll,
// which puts the system's back; an empty one puts it back now.
void setSource(std::function<double()> source);
}  // namespace wallclock

// A wall clock that moves only when told.
class ManualWallClock {
 public:
  explicit ManualWallClock(double secondsSince1970) : now_(secondsSince1970) {}
  // One that goes while installed leaves the system's in its place.
  ~ManualWallClock();
  ManualWallClock(const ManualWallClock&) = delete;
  ManualWallClock& operator=(const ManualWallClock&) = delete;

  // Puts it behind wallclock:: until the next shared::resetAll.
  void install();

  double now() const { return now_; }
  void set(double secondsSince1970) { now_ = secondsSince1970; }
  void advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};
