// Timers under the virtual clock, cross-thread performs, notifications and the two generators.
#include <gtest/gtest.h>

#include <thread>

#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "foundation/RunLoop.h"

namespace {
// Each handler appends to a shared log, so a test checks the order of calls by comparing the whole
// vector; onNote adds the notification's name after a colon.
struct Recorder : Object {
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void fired(Timer*) { log->push_back(name); }
  void onNote(Notification* n) { log->push_back(name + ":" + n->name()); }
  void onNoteAgain(Notification*) { log->push_back(name + ":again"); }
};

// The virtual clock, starting at 100.0, becomes current in SetUp, before any test schedules a
// timer, so timers move only when the loop or the test advances it. TearDown resets the main loop
// and the default center so timers and observers from one test never reach the next.
class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setCurrent(&clock); }
  void TearDown() override {
    RunLoop::resetMain();
    NotificationCenter::resetDefault();
  }
  VirtualClock clock{100.0};
};
}  // namespace

TEST_F(RunLoopTest, TimersFireInOrderUnderTheVirtualClock) {
  std::vector<std::string> log;
  Ref<Recorder> a = Ref<Recorder>::adopt(new Recorder(&log, "a"));
  Ref<Recorder> b = Ref<Recorder>::adopt(new Recorder(&log, "b"));
  Ref<Recorder> c = Ref<Recorder>::adopt(new Recorder(&log, "c"));
  // Traced against the expected log: a repeats at 100.5, 101.0 and 101.5, b fires once at 100.5
  // and c once at 100.75. The run to 101.6 therefore logs a, b, c, a, a, with a before b at the
  // shared date because it was scheduled first.
  Timer* ta = Timer::scheduledTimer(0.5, a.get(), SEL(Recorder::fired), true);
  Timer::scheduledTimer(0.5, b.get(), SEL(Recorder::fired), false);
  Timer::scheduledTimer(0.75, c.get(), SEL(Recorder::fired), false);
  EXPECT_EQ(b->retainCount(), 2);  // a timer keeps its target
  RunLoop::main()->runUntil(101.6);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "a"}));
  EXPECT_EQ(b->retainCount(), 1);  // released once fired
  // Once the repeating timer is invalidated, running on to 103.0 adds nothing, so the log stays at
  // five entries.
  ta->invalidate();
  RunLoop::main()->runUntil(103.0);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(RunLoopTest, RepeatingTimerSkipsMissedFiresAndKeepsPhase) {
  int fires = 0;
  // The stall passes the dates 101 through 104, yet one pass fires just once. The fire date stays
  // on the whole-second grid begun at 100, at 104.0, rather than counting from the 104.5 reached.
  Timer* t = Timer::scheduledTimer(1.0, true, [&](Timer*) { ++fires; });
  clock.advance(3.5);  // a long stall
  RunLoop::main()->runOnce();
  EXPECT_EQ(fires, 1);
  EXPECT_DOUBLE_EQ(t->fireDate(), 104.0);
}

TEST_F(RunLoopTest, ZeroPeriodRepeatingTimerLetsTimeMove) {
  int fires = 0;
  Timer::scheduledTimer(0, true, [&](Timer*) {
    if (++fires == 1000) RunLoop::main()->stop();  // a hung loop ends the test instead
  });
  // The loop must move time forward between fires of a zero-period timer, or runUntil would never
  // reach 100.01. 0.01 s at 0.1 ms steps gives 100 fires, plus the first, so about 101.
  RunLoop::main()->runUntil(100.01);
  EXPECT_NEAR(fires, 101, 1);  // once at once, then every 0.1 ms
}

TEST_F(RunLoopTest, PerformOnMainThreadWaitingUntilDone) {
  RunLoop* loop = RunLoop::main();
  int ran = 0;
  // With waitUntilDone true the worker blocks until the main thread has run the block, so the join
  // below returns only because the polling loop ran it.
  std::thread worker([&] { loop->performOnMainThread([&] { ++ran; }, true); });
  // The virtual clock would jump; poll passes until the worker's call has run.
  while (ran == 0) loop->runOnce();
  worker.join();
  EXPECT_EQ(ran, 1);
}

TEST_F(RunLoopTest, NotificationReentrancy) {
  std::vector<std::string> log;
  auto* nc = NotificationCenter::defaultCenter();
  Ref<Recorder> a = Ref<Recorder>::adopt(new Recorder(&log, "a"));
  Ref<Recorder> b = Ref<Recorder>::adopt(new Recorder(&log, "b"));
  struct Remover : Object {
    Recorder* victim;
    void onNote(Notification*) {
      NotificationCenter::defaultCenter()->removeObserver(this);
      NotificationCenter::defaultCenter()->removeObserver(victim);
      NotificationCenter::defaultCenter()->postNotification("NESTED");
    }
  };
  Ref<Remover> r = Ref<Remover>::adopt(new Remover);
  r->victim = b.get();
  nc->addObserver(a.get(), SEL(Recorder::onNote), "EVT");
  nc->addObserver(a.get(), SEL(Recorder::onNoteAgain), "EVT");
  nc->addObserver(r.get(), SEL(Remover::onNote), "EVT");
  nc->addObserver(b.get(), SEL(Recorder::onNote), "EVT");
  nc->addObserver(a.get(), SEL(Recorder::onNote), "NESTED");
  // Expected: a's two EVT observers fire, then the remover drops itself and b mid-dispatch, so b
  // is never called. The nested post reaches a's NESTED observer. The second post finds only a's
  // two EVT observers left.
  nc->postNotification("EVT");
  EXPECT_EQ(log, (std::vector<std::string>{"a:EVT", "a:again", "a:NESTED"}));
  log.clear();
  nc->postNotification("EVT");
  EXPECT_EQ(log, (std::vector<std::string>{"a:EVT", "a:again"}));
}

TEST_F(RunLoopTest, PostFromADestructorNeitherCallsNorRevivesTheDyingObject) {
  std::vector<std::string> log;
  struct Dying : Object {
    std::vector<std::string>* log;
    void onGone(Notification*) { log->push_back("called while dying"); }
    ~Dying() override {
      NotificationCenter::defaultCenter()->postNotification("GONE", this);
      NotificationCenter::defaultCenter()->removeObserver(this);
    }
  };
  Ref<Recorder> witness = Ref<Recorder>::adopt(new Recorder(&log, "w"));
  auto* d = new Dying;
  d->log = &log;
  // The dying object observes its own notification. During its destructor the center must neither
  // call it nor keep it alive; only the witness logs.
  NotificationCenter::defaultCenter()->addObserver(d, SEL(Dying::onGone), "GONE");
  NotificationCenter::defaultCenter()->addObserver(witness.get(), SEL(Recorder::onNote), "GONE");
  d->release();  // a double destruction here is an AddressSanitizer failure
  EXPECT_EQ(log, (std::vector<std::string>{"w:GONE"}));
}

TEST_F(RunLoopTest, NotificationSenderFilterAndPayload) {
  std::vector<std::string> log;
  auto* nc = NotificationCenter::defaultCenter();
  Ref<Recorder> a = Ref<Recorder>::adopt(new Recorder(&log, "a"));
  Ref<Recorder> sender = Ref<Recorder>::adopt(new Recorder(&log, "s"));
  struct Reader : Object {
    int64_t got = -1;
    void on(Notification* n) { got = n->userInfo().intForKey("score"); }
  };
  Ref<Reader> reader = Ref<Reader>::adopt(new Reader);
  nc->addObserver(a.get(), SEL(Recorder::onNote), "X", sender.get());
  nc->addObserver(reader.get(), SEL(Reader::on), "X");
  nc->postNotification("X", nullptr, {{"score", 12}});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(reader->got, 12);
  // a filters on sender, so the earlier post with a null sender skipped it. This post carries no
  // user info, so the reader's intForKey reads 0 for the missing key.
  nc->postNotification("X", sender.get());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(reader->got, 0);
}

TEST(Random, GeneratorsAreIndependentAndRepeatable) {
  tl_srandom(42);
  long r1 = tl_random();
  tl_srandom(42);
  tl_srand(0);  // reseeding rand must not disturb random
  tl_rand();
  EXPECT_EQ(tl_random(), r1);
  tl_srand(0);
  // Reseeding rand with the same seed must replay the same pair of values.
  int a = tl_rand(), b = tl_rand();
  tl_srand(0);
  EXPECT_EQ(tl_rand(), a);
  EXPECT_EQ(tl_rand(), b);
  // The same sequence as the C library's additive generator: seed 1 gives 1804289383 first.
  AdditiveRandom g(1);
  EXPECT_EQ(g.next(), 1804289383);
}
