// Scheduler ticks: order of arrival, changes made during a tick, intervals and time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/Scheduler.h"

namespace {
// Each tick appends this probe's name to the log its fixture shares, so the order across probes
// can be checked, and keeps its own list of the steps it was passed. The optional hook then runs
// inside the scheduler's tick, which lets a test change the schedule while a tick is in progress.
struct Probe : Object {
  std::vector<std::string>* log;
  std::string name;
  std::vector<float> steps;
  std::function<void()> onTick;
  Probe(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void tick(float dt) {
    log->push_back(name);
    steps.push_back(dt);
    if (onTick) onTick();
  }
};

class SchedulerTest : public EngineTest {
 protected:
  // adopt takes over the reference that new creates, so the returned Ref is the only holder until
  // a timer retains the probe; the test at 450 relies on this count.
  Ref<Probe> probe(const std::string& name) { return Ref<Probe>::adopt(new Probe(&log, name)); }
  // An interval of 0 asks for a call on every tick; the timer is either wrapped in a Ref by the
  // caller or handed straight to scheduleTimer.
  tessel::Timer* timer(Probe* p, float interval = 0) {
    return tessel::Timer::timerWithTarget(p, SEL(Probe::tick), interval);
  }
  Scheduler* sched() { return Scheduler::sharedScheduler(); }
  std::vector<std::string> log;
};
}  // namespace

// b is scheduled before a, so b fires first. The first call to a passes 0 rather than the tick's
// 0.5, and the second call passes 0.25.
TEST_F(SchedulerTest, TimersFireInOrderOfArrivalAndTheFirstCallPassesZero) {
  Ref<Probe> a = probe("a"), b = probe("b");
  sched()->scheduleTimer(timer(b.get()));
  sched()->scheduleTimer(timer(a.get()));
  sched()->tick(0.5f);
  sched()->tick(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "a"}));
  EXPECT_EQ(a->steps, (std::vector<float>{0.0f, 0.25f}));
}

TEST_F(SchedulerTest, ChangesDuringATickWaitForTheNextTick) {
  Ref<Probe> a = probe("a"), b = probe("b"), c = probe("c");
  Ref<tessel::Timer> tb = timer(b.get());
  Ref<tessel::Timer> tc = timer(c.get());
  sched()->scheduleTimer(timer(a.get()));
  sched()->scheduleTimer(tb);
  // a removes b (which still fires in this tick) and adds c (first called in the next tick).
  a->onTick = [&] {
    // The hook acts only on a's first call; acting again would unschedule tb a second time and
    // schedule tc twice, and MisuseRaisesNamedExceptions shows that both of these raise.
    if (a->steps.size() == 1) {
      sched()->unscheduleTimer(tb);
      sched()->scheduleTimer(tc);
    }
  };
  sched()->tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  sched()->tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  // Like every newly scheduled timer, c's first call passes 0.
  EXPECT_EQ(c->steps, (std::vector<float>{0.0f}));
}

// A timer removed before any tick is never called and leaves nothing in the list.
TEST_F(SchedulerTest, UnscheduleAndRescheduleBeforeATickLeaveNoTrace) {
  Ref<Probe> a = probe("a");
  Ref<tessel::Timer> t = timer(a.get());
  sched()->scheduleTimer(t);
  sched()->unscheduleTimer(t);
  sched()->tick(0.1f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sched()->scheduledTimers().empty());

  sched()->scheduleTimer(t);
  sched()->tick(0.1f);
  sched()->unscheduleTimer(t);
  sched()->scheduleTimer(t);  // takes it back out of the removal list: still live, once
  sched()->tick(0.1f);
  // The list holds one entry and not two; the log has one call from the tick at 389 and one from
  // the tick at 392.
  EXPECT_EQ(sched()->scheduledTimers().size(), 1u);
  EXPECT_EQ(log.size(), 2u);
}

// Trace with a 0.25 interval and 0.1 ticks: tick 1 adds nothing, and ticks 2 to 4 gather 0.3,
// which reaches 0.25, so the timer fires on tick 4. The count restarts from zero, and the same
// three steps repeat to fire on ticks 7 and 10.
TEST_F(SchedulerTest, IntervalTimerGathersTimeAndRestartsFromZero) {
  Ref<Probe> a = probe("a");
  sched()->scheduleTimer(timer(a.get(), 0.25f));
  std::vector<int> calledOn;
  for (int tick = 1; tick <= 10; tick++) {
    size_t before = a->steps.size();
    sched()->tick(0.1f);
    if (a->steps.size() > before) calledOn.push_back(tick);
  }
  EXPECT_EQ(calledOn, (std::vector<int>{4, 7, 10}));
  // Each call passes the 0.3 that was gathered, not the 0.25 interval.
  for (float s : a->steps) EXPECT_NEAR(s, 0.3f, 1e-5f);
}

TEST_F(SchedulerTest, TimeScaleMultipliesEveryStep) {
  Ref<Probe> a = probe("a");
  sched()->scheduleTimer(timer(a.get()));
  sched()->setTimeScale(2.0f);
  sched()->tick(0.1f);
  // The first tick passes 0 whatever the scale, so the second tick gives the checked 0.1 × 2.
  sched()->tick(0.1f);
  EXPECT_FLOAT_EQ(a->steps.back(), 0.2f);
}

TEST_F(SchedulerTest, MisuseRaisesNamedExceptions) {
  Ref<Probe> a = probe("a");
  Ref<tessel::Timer> t = timer(a.get());
  // Collects log output while it is in scope, so the check at 431 can see that the double schedule
  // was also logged.
  LogCapture logs;
  sched()->scheduleTimer(t);
  try {
    sched()->scheduleTimer(t);
    FAIL() << "scheduling twice must raise";
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "SchedulerTimerAlreadyScheduled");
    EXPECT_EQ(e.reason(), "Scheduler.scheduleTimer already scheduled");
  }
  EXPECT_TRUE(logs.contains("Scheduler.schedulerTimer: timer <tessel::Timer = "));

  Ref<tessel::Timer> stranger = timer(a.get());
  try {
    sched()->unscheduleTimer(stranger);
    FAIL() << "unscheduling an unknown timer must raise";
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "SchedulerTimerNotFound");
  }
  // A timer made with no target; its plain init raises TimerInvalid.
  Ref<tessel::Timer> bare = Ref<tessel::Timer>::adopt(new tessel::Timer());
  try {
    bare->init();
    FAIL();
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "TimerInvalid");
  }
  // Only sharedScheduler supplies the scheduler; constructing one directly fails an assertion.
  EXPECT_THROW(new Scheduler(), AssertionFailure);
}

TEST_F(SchedulerTest, ATimerKeepsItsTargetAliveUntilItIsDropped) {
  Ref<Probe> a = probe("a");
  Probe* raw = a.get();
  Ref<tessel::Timer> t = timer(raw);
  sched()->scheduleTimer(t);
  t = nullptr;
  a = nullptr;
  // The timer holds the target, and the scheduler's list holds the timer.
  EXPECT_EQ(raw->retainCount(), 1);  // held by the live timer only
  // The timer unschedules itself from inside its own call. Removal waits for the next tick, which
  // keeps the target alive for the rest of this tick.
  raw->onTick = [&] { sched()->unscheduleTimer(sched()->scheduledTimers()[0].get()); };
  sched()->tick(0.1f);
  sched()->tick(0.1f);  // the timer leaves, and with it the target
  EXPECT_TRUE(sched()->scheduledTimers().empty());
}
