// Shared instances: made on first use, ended in their layer's order by one reset of them all,
// and the constructors that claim their own place; shared state put back by the same reset.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SharedInstance.h"

namespace {
std::vector<std::string> gLog;

struct Probe : Object {
  explicit Probe(std::string n) : name(std::move(n)) {}
  ~Probe() override {
    gLog.push_back("~" + name);
    if (onEnd) onEnd();
  }
  std::string name;
  std::function<void()> onEnd;
};

void purgeFirst();
constinit SharedInstance<Probe> gFirst{shared::kGame, &purgeFirst};
constinit SharedInstance<Probe> gMiddle{shared::kEngine};
constinit SharedInstance<Probe> gLast{shared::kFoundation};

void purgeFirst() {
  gLog.push_back("purge first");
  gFirst.reset();
}

Probe* make(SharedInstance<Probe>& holder, const char* name) {
  return holder.get([&] { return new Probe(name); });
}

// A singleton whose constructor takes the shared place, so a second `new` fails.
struct Claimer : Object {
  Claimer();
  ~Claimer() override;
};
constinit SharedInstance<Claimer> gClaimed{shared::kEngine};
Claimer::Claimer() {
  if (!gClaimed.claim(this)) throw std::logic_error("a second instance");
}
Claimer::~Claimer() { gClaimed.forget(this); }

// A setting of the engine's band, between the middle and the last instance.
int gSetting = 0;
void restoreSetting() {
  if (gSetting != 0) gLog.push_back("setting back");
  gSetting = 0;
}
constinit SharedState gSettingState{shared::kEngine + 1, &restoreSetting};
}  // namespace

TEST(SharedInstance, ResetAllEndsEveryInstanceInOrderAndThoseMadeAgainMeanwhile) {
  gLog.clear();
  // Made in the opposite order to the one they are ended in.
  make(gLast, "last");
  Probe* middle = make(gMiddle, "middle");
  Probe* first = make(gFirst, "first");
  EXPECT_EQ(make(gFirst, "another"), first);  // made once
  // Winding down, the middle one asks for the first again, which was already ended.
  middle->onEnd = [] { make(gFirst, "first"); };

  shared::resetAll();
  EXPECT_EQ(gLog, (std::vector<std::string>{"purge first", "~first", "~middle", "~last", "purge first", "~first"}));
  EXPECT_FALSE(gFirst.exists());
  EXPECT_FALSE(gMiddle.exists());
  EXPECT_FALSE(gLast.exists());

  // After a reset the next use makes a fresh one.
  EXPECT_EQ(make(gMiddle, "fresh")->name, "fresh");
  gMiddle.reset();
}

TEST(SharedInstance, ClaimsFailedMakesAndReplacements) {
  gLog.clear();
  EXPECT_EQ(gMiddle.get([]() -> Probe* { return nullptr; }), nullptr);
  EXPECT_FALSE(gMiddle.exists());

  // A constructor that claims the place: the holder keeps what it made, a second one is refused
  // and the first stays.
  Claimer* c = gClaimed.get([] { return new Claimer(); });
  ASSERT_NE(c, nullptr);
  EXPECT_THROW(new Claimer(), std::logic_error);
  EXPECT_EQ(gClaimed.peek(), c);
  EXPECT_EQ(c->retainCount(), 1);
  gClaimed.reset();
  EXPECT_FALSE(gClaimed.exists());

  // Replacing ends the previous instance; replacing with the same one keeps a single reference.
  gMiddle.replace(new Probe("a"));
  Probe* b = new Probe("b");
  gMiddle.replace(b);
  EXPECT_EQ(gLog, (std::vector<std::string>{"~a"}));
  b->retain();
  gMiddle.replace(b);
  EXPECT_EQ(b->retainCount(), 1);
  gMiddle.replace(nullptr);
  EXPECT_EQ(gLog, (std::vector<std::string>{"~a", "~b"}));
}

TEST(SharedInstance, ResetAllPutsChangedStateBackOnceInItsOrder) {
  gSettingState.changing();
  gSetting = 5;
  gSettingState.changing();  // registered once
  make(gMiddle, "middle");
  make(gLast, "last");
  gLog.clear();

  shared::resetAll();
  EXPECT_EQ(gSetting, 0);
  std::vector<std::string> ends;
  for (const std::string& line : gLog)
    if (line != "purge first") ends.push_back(line);
  EXPECT_EQ(ends, (std::vector<std::string>{"~middle", "setting back", "~last"}));
}
