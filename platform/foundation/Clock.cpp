// The monotonic, virtual and wall clocks.
#include "foundation/Clock.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace {
MonotonicClock monotonic;
Clock* installed = nullptr;
std::mutex waitMutex;
std::condition_variable waitCv;
bool woken = false;
}  // namespace

Clock* Clock::current() { return installed ? installed : &monotonic; }
void Clock::setCurrent(Clock* clock) { installed = clock; }

double MonotonicClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
namespace {
std::function<double()>& source() {
  static std::function<double()> s;
  return s;
}
}  // namespace

double now() {
  if (source()) return source()();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
int64_t time() {
  if (source()) return static_cast<int64_t>(std::floor(source()()));
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
void setSource(std::function<double()> s) { source() = std::move(s); }
}  // namespace wallclock

ScopedWallClock::ScopedWallClock(double secondsSince1970) : now_(secondsSince1970) {
  wallclock::setSource([this] { return now_; });
}
ScopedWallClock::~ScopedWallClock() { wallclock::setSource({}); }
