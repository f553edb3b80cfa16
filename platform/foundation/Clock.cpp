// The monotonic, virtual and wall clocks.
#include "foundation/Clock.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "foundation/SharedInstance.h"

namespace {
MonotonicClock monotonic;
Clock* installed = nullptr;
const ManualWallClock* installedWallClock = nullptr;
std::mutex waitMutex;
std::condition_variable waitCv;
// Set by wake and consumed by waitUntil, so a wake that arrives just before a wait still cuts that
// wait short.
bool woken = false;

std::function<double()>& wallSource() {
  static std::function<double()> s;
  return s;
}

// A clock a test or the soak installed goes with it. After the run loop, which may still read the
// time as it winds down.
void restoreClocks() {
  installed = nullptr;
  wallSource() = nullptr;
  installedWallClock = nullptr;
}
constinit SharedState clocksState{shared::kFoundation + 11, &restoreClocks};
}  // namespace

Clock::~Clock() {
  if (installed == this) installed = nullptr;
}

Clock* Clock::current() { return installed ? installed : &monotonic; }

void Clock::setCurrent(Clock* clock) {
  clocksState.changing();
  installed = clock;
}

double MonotonicClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// If the deadline has passed or a wake is pending, it returns at once. woken is cleared either
// way, so one wake ends at most one wait. The predicate guards against spurious wake-ups.
void MonotonicClock::waitUntil(double deadline) {
  double d = deadline - now();
  std::unique_lock lock(waitMutex);
  if (d > 0 && !woken) waitCv.wait_for(lock, std::chrono::duration<double>(d), [] { return woken; });
  woken = false;
}

void MonotonicClock::wake() {
  {
    std::lock_guard lock(waitMutex);
    woken = true;
  }
  waitCv.notify_all();
}

namespace wallclock {
double now() {
  if (wallSource()) return wallSource()();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
int64_t time() {
  // floor gives whole seconds: a source reading 1.9 gives 1.
  if (wallSource()) return static_cast<int64_t>(std::floor(wallSource()()));
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
void setSource(std::function<double()> s) {
  clocksState.changing();
  wallSource() = std::move(s);
  // Clearing this stops a ManualWallClock whose source was replaced from removing the new source
  // when it is destroyed.
  installedWallClock = nullptr;
}
}  // namespace wallclock

// Only a clock that is still installed takes its source away, so the lambda holding this never
// outlives it.
ManualWallClock::~ManualWallClock() {
  if (installedWallClock == this) wallclock::setSource(nullptr);
}

void ManualWallClock::install() {
  wallclock::setSource([this] { return now_; });
  installedWallClock = this;
}
