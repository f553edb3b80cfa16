// The main run loop: timers, cross-thread performs and platform events, one pass at a time.
#include "foundation/RunLoop.h"

#include <algorithm>
#include <future>
#include <thread>

#include "foundation/AutoreleasePool.h"
#include "foundation/Clock.h"
#include "foundation/SharedInstance.h"

namespace {
// Last of all: the instances above invalidate their timers on it as they go.
constinit SharedInstance<RunLoop> mainLoop{shared::kFoundation + 9, &RunLoop::resetMain};
// Set when main() first builds the loop. isMainThread compares against it.
std::thread::id mainThreadId;
// What nextFireDate returns when no valid timer exists. The waits in runOnce and run then fall
// back to their timeout.
constexpr double kFar = 1e300;
}  // namespace

RunLoop::RunLoop() = default;

RunLoop* RunLoop::main() {
  return mainLoop.get([] {
    mainThreadId = std::this_thread::get_id();
    return new RunLoop();
  });
}

// Timers are invalidated first, so holders of their Refs elsewhere see them as dead.
void RunLoop::resetMain() {
  if (RunLoop* loop = mainLoop.peek()) {
    for (auto& t : loop->timers_) t->invalidate();
  }
  mainLoop.reset();
}

bool RunLoop::isMainThread() const { return std::this_thread::get_id() == mainThreadId; }

// Null, invalid and already-added timers are ignored. order_ records the order of adding and
// breaks ties between equal fire dates.
void RunLoop::addTimer(Timer* timer) {
  if (!timer || !timer->isValid()) return;
  for (auto& t : timers_)
    if (t.get() == timer) return;
  timer->order_ = nextOrder_++;
  timers_.emplace_back(timer);
}

double RunLoop::nextFireDate() const {
  double next = kFar;
  for (const auto& t : timers_)
    if (t->isValid()) next = std::min(next, t->fireDate());
  return next;
}

// Due timers are copied into Refs before firing. A callback that adds or invalidates timers then
// leaves this list alone, and each timer stays alive through its own call. Invalid timers are
// dropped only after all have fired.
bool RunLoop::fireDueTimers(double now) {
  std::vector<Ref<Timer>> due;
  for (const auto& t : timers_)
    if (t->isValid() && t->fireDate() <= now) due.push_back(t);
  std::stable_sort(due.begin(), due.end(), [](const Ref<Timer>& a, const Ref<Timer>& b) {
    return a->fireDate() != b->fireDate() ? a->fireDate() < b->fireDate() : a->order_ < b->order_;
  });
  for (auto& t : due) t->fireFromRunLoop(now);
  std::erase_if(timers_, [](const Ref<Timer>& t) { return !t->isValid(); });
  return !due.empty();
}

// Called on the main thread with wait, fn runs at once, because the main thread could never drain
// its own queue while it blocks.
void RunLoop::performOnMainThread(std::function<void()> fn, bool wait) {
  if (wait && isMainThread()) {
    fn();
    return;
  }
  if (!wait) {
    std::lock_guard lock(mutex_);
    performs_.push_back(std::move(fn));
  } else {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    {
      std::lock_guard lock(mutex_);
      performs_.push_back([fn = std::move(fn), done] {
        fn();
        done->set_value();
      });
    }
    // Both the event source and the clock are woken, so whichever wait the main loop is in returns
    // early.
    if (source_) source_->wake();
    Clock::current()->wake();
    finished.wait();
    return;
  }
  if (source_) source_->wake();
  Clock::current()->wake();
}

// The queue is swapped out under the lock and run outside it. Work that fn posts then waits for
// the next pass.
bool RunLoop::runPerforms() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(performs_);
  }
  for (auto& fn : work) fn();
  return !work.empty();
}

void RunLoop::wait(double seconds) {
  if (seconds <= 0) return;
  {
    std::lock_guard lock(mutex_);
    if (!performs_.empty()) return;
  }
  Clock* clock = Clock::current();
  if (!clock->isVirtual() && source_) {
    source_->waitForEvents(seconds);
  } else {
    clock->waitUntil(clock->now() + seconds);
  }
}

bool RunLoop::runOnce(double timeout) {
  AutoreleasePool pool;
  if (timeout > 0) {
    Clock* clock = Clock::current();
    // For example, a timer due in 0.03 s with a timeout of 0.1 waits 0.03 s. An overdue timer
    // gives a negative value, and wait returns at once.
    double until = std::min(nextFireDate() - clock->now(), timeout);
    wait(until);
  }
  bool handled = fireDueTimers(Clock::current()->now());
  handled = runPerforms() || handled;
  if (source_) handled = source_->deliverPendingEvents() || handled;
  return handled;
}

void RunLoop::run() {
  stopped_ = false;
  while (!stopped_) {
    double wait = nextFireDate() - Clock::current()->now();
    // The clamp caps each pass at 0.1 s, so stop() and posted work are noticed promptly.
    runOnce(std::clamp(wait, 0.0, 0.1));
  }
}

void RunLoop::runUntil(double deadline) {
  stopped_ = false;
  Clock* clock = Clock::current();
  while (!stopped_) {
    double now = clock->now();
    double next = std::min(nextFireDate(), deadline);
    runOnce(next > now ? next - now : 0);
    if (clock->now() >= deadline) break;
  }
}

void RunLoop::stop() {
  stopped_ = true;
  if (source_) source_->wake();
  Clock::current()->wake();
}

void detachThread(std::function<void()> body) {
  // Autoreleased objects made by body are drained when the thread ends.
  std::thread([body = std::move(body)] {
    AutoreleasePool pool;
    body();
  }).detach();
}
