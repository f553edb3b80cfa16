// Reference counting, autorelease pools, two-phase construction, selectors and the formatter.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "foundation/Value.h"
#include "foundation/WeakRef.h"

namespace {
struct Tracked : Object {
  explicit Tracked(int* deaths) : deaths(deaths) {}
  ~Tracked() override { ++*deaths; }
  void tick(float dt) { last = dt; }
  void other(float dt) { last = -dt; }
  void plain() { ++calls; }
  int* deaths;
  float last = 0;
  int calls = 0;
};
struct Unrelated : Object {};

// Counts the instances alive; its init succeeds, fails or throws as told.
struct HalfBuilt : Object {
  enum class Init { Succeeds, Fails, Throws };
  HalfBuilt() { ++alive; }
  ~HalfBuilt() override { --alive; }
  bool init(Init how) {
    if (how == Init::Throws) TL_ASSERT(false, "init asserts");
    return how == Init::Succeeds;
  }
  static inline int alive = 0;
};
}  // namespace

TEST(ObjectModel, RefAndPoolOwnership) {
  int deaths = 0;
  {
    AutoreleasePool pool;
    Tracked* t = autoreleased(new Tracked(&deaths));
    Ref<Tracked> held(t);
    EXPECT_EQ(t->retainCount(), 2);
    pool.drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(held->retainCount(), 1);
    held = held;  // self-assignment keeps the object
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

// A weak reference never keeps its object and reads as gone from the moment the last release
// starts destroying it, so a destructor that asks sees nothing half-built.
TEST(ObjectModel, WeakReferencesSeeTheirObjectGo) {
  struct Watched : Object {
    WeakRef<Watched>* watcher = nullptr;
    bool* seen = nullptr;
    ~Watched() override { *seen = watcher->get() != nullptr; }
  };
  int deaths = 0;
  Tracked* t = new Tracked(&deaths);
  WeakRef<Tracked> weak(t);
  WeakRef<Tracked> copy = weak;
  EXPECT_EQ(t->retainCount(), 1);
  EXPECT_EQ(weak.get(), t);
  t->release();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_FALSE(copy);
  EXPECT_EQ(WeakRef<Tracked>(nullptr).get(), nullptr);

  bool seen = true;
  auto* w = new Watched();
  WeakRef<Watched> watcher(w);
  w->watcher = &watcher;
  w->seen = &seen;
  w->release();
  EXPECT_FALSE(seen);
}

TEST(ObjectModel, TwoPhaseConstructionLeavesNothingBehindWhenInitFailsOrThrows) {
  using Init = HalfBuilt::Init;
  struct Case {
    const char* what;
    Init how;
    bool built;
    bool throws;
  } cases[] = {
      {"init succeeds", Init::Succeeds, true, false},
      {"init fails", Init::Fails, false, false},
      {"init throws", Init::Throws, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoreleasePool pool;
    auto build = [&] { return construct<HalfBuilt>([&](HalfBuilt* o) { return o->init(c.how); }); };
    HalfBuilt* built = nullptr;
    if (c.throws) {
      EXPECT_THROW(build(), AssertionFailure);
    } else {
      built = build();
    }
    EXPECT_EQ(built != nullptr, c.built);
    EXPECT_EQ(HalfBuilt::alive, c.built ? 1 : 0);
    pool.drain();
    EXPECT_EQ(HalfBuilt::alive, 0);

    // The owning form hands over its one reference instead of autoreleasing it.
    auto own = [&] { return constructOwned<HalfBuilt>([&](HalfBuilt* o) { return o->init(c.how); }); };
    if (c.throws) {
      EXPECT_THROW(own(), AssertionFailure);
    } else if (HalfBuilt* o = own()) {
      EXPECT_EQ(o->retainCount(), 1);
      o->release();
    }
    EXPECT_EQ(HalfBuilt::alive, 0);
  }
}

TEST(ObjectModel, SelectorsCompareAndInvoke) {
  int deaths = 0;
  Ref<Tracked> t = Ref<Tracked>::adopt(new Tracked(&deaths));
  Selector a = SEL(Tracked::tick), b(&Tracked::tick), c = SEL(Tracked::other);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  a.invoke(t.get(), 0.5f);
  EXPECT_FLOAT_EQ(t->last, 0.5f);
  Ref<Unrelated> u = Ref<Unrelated>::adopt(new Unrelated);
  EXPECT_TRUE(a.isImplementedBy(t.get()));
  EXPECT_FALSE(a.isImplementedBy(u.get()));
  a.invoke(u.get(), 1.0f);  // skipped, no crash
  Selector(&Tracked::plain).invoke(t.get());
  EXPECT_EQ(t->calls, 1);
}

TEST(ObjectModel, FormatConversions) {
  Value v(Dictionary{{"a", 1}});
  char buffer[] = "buf";
  char* mutableText = buffer;
  struct Case {
    std::string got, want;
  } cases[] = {
      {Format("%d|%2d|%-3d|", 7, 5, 4), "7| 5|4  |"},
      {Format("%.0f %.2f", 2.5, 1.0f), "2 1.00"},
      {Format("%@ %@", std::string("s"), v), "s {a = 1}"},
      {Format("%s %c %%", "x", 'y'), "x y %"},
      {Format("%x %u", 255u, 3), "ff 3"},
      {Format("%d %d", 1), "1 "},  // a missing argument prints nothing
      {Format("%ld %lld %f", 3L, 4LL, 2), "3 4 2.000000"},
      {Format("%s|%@", mutableText, mutableText), "buf|buf"},  // text, not its address
      {Format("%x %u %lx", -1, -2, -1L), "ffffffff 4294967294 ffffffffffffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ObjectModel, AssertionsThrowInTestsAndNamedExceptionsCarryTheirName) {
  EXPECT_THROW(TL_ASSERT(false, "boom"), AssertionFailure);
  try {
    raiseException("SchedulerTimerNotFound", "no such timer");
    FAIL();
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "SchedulerTimerNotFound");
    EXPECT_EQ(e.reason(), "no such timer");
  }
}

TEST(ObjectModel, LogCaptureAndPlayerTextIsNotAFormat) {
  LogCapture cap;
  std::string name = "%s%n%d";
  LogInfo("Player: %@", name);
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0], "Player: %s%n%d");
}

// Each line keeps its severity and its text as written; a capture inside another (a test's own
// inside its fixture's) collects its lines and still passes them on, and the outer one listens
// again once the inner is gone.
TEST(ObjectModel, LogSeveritiesReachEveryCaptureInTurn) {
  using logging::Severity;
  LogCapture outer;
  {
    LogCapture inner;
    LogFault("broken %s", "file");
    LogWarning("no network");
    LogInfo("started");
    EXPECT_EQ(inner.lines(), (std::vector<std::string>{"broken file", "no network", "started"}));
    EXPECT_EQ(inner.severities(), (std::vector<Severity>{Severity::Fault, Severity::Warning, Severity::Info}));
    EXPECT_EQ(inner.faults(), std::vector<std::string>{"broken file"});
  }
  LogFault("after");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"broken file", "no network", "started", "after"}));
  EXPECT_EQ(outer.faults(), (std::vector<std::string>{"broken file", "after"}));
  outer.clear();
  EXPECT_TRUE(outer.lines().empty());
  EXPECT_TRUE(outer.severities().empty());
}
