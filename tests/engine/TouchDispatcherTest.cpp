// Touch dispatch: handler order by priority and age, registration errors, and the order in
// which layers register as they enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TouchDispatcher.h"
#include "ui/Touch.h"

namespace {
// Log shared by every delegate in this file, appended in call order. TouchDispatchTest clears it
// in SetUp, so each dispatch test compares only its own calls.
std::vector<std::string> gSeen;

// Standard delegate that logs "name phase count", where count is the number of touches in the set
// it was handed. That count shows which touches earlier handlers took out of the set.
struct Delegate : Object, StandardTouchDelegate {
  std::string name;
  bool swallowBegan = false;
  std::function<void()> onBegan;
  // The answer here is swallowBegan, given after onBegan has run. onBegan lets a test act in the
  // middle of a dispatch.
  bool tlTouchesBegan(const TouchSet& touches, Event*) override {
    gSeen.push_back(name + " began " + std::to_string(touches.count()));
    if (onBegan) onBegan();
    return swallowBegan;
  }
  bool tlTouchesMoved(const TouchSet& touches, Event*) override {
    gSeen.push_back(name + " moved " + std::to_string(touches.count()));
    return false;
  }
  bool tlTouchesEnded(const TouchSet& touches, Event*) override {
    gSeen.push_back(name + " ended " + std::to_string(touches.count()));
    return false;
  }
};

// Claims the touches it is told to.
struct Claimer : Object, TargetedTouchDelegate {
  std::string name;
  // Touches this claimer answers yes for, matched by pointer identity.
  std::vector<Touch*> claim;
  // Logs once per touch, so a set of two touches yields two "began" entries.
  bool tlTouchBegan(Touch* t, Event*) override {
    gSeen.push_back(name + " began");
    return std::find(claim.begin(), claim.end(), t) != claim.end();
  }
  void tlTouchMoved(Touch*, Event*) override { gSeen.push_back(name + " moved"); }
  void tlTouchEnded(Touch*, Event*) override { gSeen.push_back(name + " ended"); }
};

// adopt takes the new object's first reference, so the returned Ref is its only owner. After
// registration the retain count of 2 shows the dispatcher's own hold.
Ref<Delegate> delegate(const std::string& name) {
  Ref<Delegate> d = Ref<Delegate>::adopt(new Delegate());
  d->name = name;
  return d;
}

struct NamedLayer : Layer {
  static NamedLayer* node() { return TesselNode::node<NamedLayer>(); }
  std::string name;
};

// The field is set directly, so nothing registers here. Registration waits for the layer to enter
// a running scene, as the layer test checks.
NamedLayer* layer(const std::string& name, bool touch = true) {
  NamedLayer* l = TesselNode::node<NamedLayer>();
  l->name = name;
  l->isTouchEnabled_ = touch;
  return l;
}

class TouchDispatcherTest : public EngineTest {
 protected:
  TouchDispatcher* dispatcher() { return TouchDispatcher::sharedDispatcher(); }
  template <class T>
  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (const auto& h : dispatcher()->handlers()) out.push_back(dynamic_cast<T*>(h->delegate())->name);
    return out;
  }
};
}  // namespace

// Priorities 3, 0, -5, 0 give ascending order c(-5), then d and b (both 0, the newer d first),
// then a(3).
TEST_F(TouchDispatcherTest, HandlersStandByPriorityNewestFirstAmongEquals) {
  Ref<Delegate> a = delegate("a"), b = delegate("b"), c = delegate("c"), d = delegate("d");
  dispatcher()->addStandardDelegate(a.get(), 3);
  dispatcher()->addStandardDelegate(b.get(), 0);
  dispatcher()->addStandardDelegate(c.get(), -5);
  dispatcher()->addStandardDelegate(d.get(), 0);
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "d", "b", "a"}));
  EXPECT_EQ(a->retainCount(), 2);  // the handler keeps its delegate

  // Setting the priority a delegate already has leaves it where it is, rather than reinserting it
  // ahead of its equals.
  dispatcher()->setPriority(0, d.get());  // unchanged priority: nothing moves
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "d", "b", "a"}));
  dispatcher()->setPriority(0, a.get());  // moved: the newest of its new priority
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "a", "d", "b"}));

  dispatcher()->removeDelegate(d.get());
  // A null delegate is ignored here, though setPriority refuses null and addStandardDelegate
  // asserts on it.
  dispatcher()->removeDelegate(nullptr);
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(TouchDispatcherTest, RegistrationErrorsNameTheirFault) {
  Ref<Delegate> a = delegate("a"), stranger = delegate("s");
  dispatcher()->addStandardDelegate(a.get(), 0);
  // Returns the reason of the NamedException thrown, after checking its name. A call that does not
  // throw yields "no exception", so the comparison below shows the mismatch.
  auto reasonOf = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const NamedException& e) {
      EXPECT_EQ(e.name(), "NSInvalidArgumentException");
      return e.reason();
    }
    return "no exception";
  };
  // A second add is refused even with a different priority.
  EXPECT_EQ(reasonOf([&] { dispatcher()->addStandardDelegate(a.get(), 7); }),
            "Delegate already added to touch dispatcher.");
  EXPECT_EQ(reasonOf([&] { dispatcher()->setPriority(1, nullptr); }), "Got nil touch delegate");
  EXPECT_EQ(reasonOf([&] { dispatcher()->setPriority(1, stranger.get()); }), "Touch delegate not found");
  // None of the refused calls changed the registration.
  EXPECT_EQ(dispatcher()->handlers().size(), 1u);
  EXPECT_THROW(dispatcher()->addStandardDelegate(nullptr, 0), AssertionFailure);
}

// Before onEnter, no layer registers. Once the scene runs, only the touch-enabled layers appear,
// and layers added later register at once, in the order shown.
TEST_F(TouchDispatcherTest, LayersRegisterWhileRunningChildrenAndLaterSiblingsFirst) {
  Ref<Scene> scene = Scene::node();
  NamedLayer* parent = layer("parent");
  parent->addChild(layer("child"));
  scene->addChild(parent);
  // Touch disabled: this layer never appears among the handlers.
  scene->addChild(layer("quiet", false));
  parent->setIsTouchEnabled(true);  // unchanged: no second registration
  EXPECT_TRUE(dispatcher()->handlers().empty());

  scene->onEnter();
  EXPECT_EQ(order<NamedLayer>(), (std::vector<std::string>{"child", "parent"}));
  scene->addChild(layer("z1"), 1);
  scene->addChild(layer("z2"), 2);
  EXPECT_EQ(order<NamedLayer>(), (std::vector<std::string>{"z2", "z1", "child", "parent"}));

  // Leaving unregisters every layer; cleanup then runs on a tree that is no longer registered.
  scene->onExit();
  EXPECT_TRUE(dispatcher()->handlers().empty());
  scene->cleanup();
}

namespace {
class TouchDispatchTest : public TouchDispatcherTest {
 protected:
  void SetUp() override {
    TouchDispatcherTest::SetUp();
    gSeen.clear();
  }
  // Each call makes a distinct Touch, and tests tell touches apart by pointer. The last test shows
  // its lasting reference ends with the enclosing autorelease pool.
  Touch* touch() { return Touch::touchBegan(nullptr, nullptr, Point{10, 10}, 1, 0); }
  Event* event() { return Event::eventWithTouches({}, 0); }
  // Default priority -1 places claimers ahead of the standard delegates at 0, so claims are
  // settled before the standard handlers see the set.
  Ref<Claimer> claimer(const std::string& name, bool swallows, int priority = -1) {
    Ref<Claimer> c = Ref<Claimer>::adopt(new Claimer());
    c->name = name;
    dispatcher()->addTargetedDelegate(c.get(), priority, swallows);
    return c;
  }
  // Null when d is not registered or its handler is not targeted.
  TargetedTouchHandler* handlerOf(Object* d) {
    for (const auto& h : dispatcher()->handlers())
      if (h->delegate() == d) return dynamic_cast<TargetedTouchHandler*>(h.get());
    return nullptr;
  }
};
}  // namespace

// newer is the newest at equal priority, so it goes first. Answering yes on began keeps old from
// seeing began, but moved and ended still reach both.
TEST_F(TouchDispatchTest, AStandardDelegateAnsweringYesStopsOnlyThatEvent) {
  Ref<Delegate> old = delegate("old"), newer = delegate("new");
  dispatcher()->addStandardDelegate(old.get(), 0);
  dispatcher()->addStandardDelegate(newer.get(), 0);
  newer->swallowBegan = true;
  Touch* t = touch();
  dispatcher()->touchesBegan({t}, event());
  dispatcher()->touchesMoved({t}, event());
  dispatcher()->touchesEnded({t}, event());
  EXPECT_EQ(gSeen, (std::vector<std::string>{"new began 1", "new moved 1", "old moved 1", "new ended 1",
                                             "old ended 1"}));
}

TEST_F(TouchDispatchTest, SwallowedClaimsLeaveTheRestOfTheSetForLaterHandlers) {
  Ref<Delegate> layer = delegate("layer");
  dispatcher()->addStandardDelegate(layer.get(), 0);
  Ref<Claimer> menu = claimer("menu", true);
  Touch* a = touch();
  Touch* b = touch();
  menu->claim = {a};
  // a is claimed and swallowed, b is not, so the layer gets a set of one.
  dispatcher()->touchesBegan({a, b}, event());
  EXPECT_EQ(gSeen, (std::vector<std::string>{"menu began", "menu began", "layer began 1"}));

  // Both claimed: the set is empty and the dispatch stops before the layer.
  gSeen.clear();
  Touch* c = touch();
  Touch* d = touch();
  menu->claim = {c, d};
  // Both are claimed and swallowed, and the layer is not called at all, not even with an empty
  // set.
  dispatcher()->touchesBegan({c, d}, event());
  EXPECT_EQ(gSeen, (std::vector<std::string>{"menu began", "menu began"}));

  // Later phases: only claimed touches reach the claimer, and ending releases the claim.
  gSeen.clear();
  // Only a is claimed, so menu logs one move and the layer receives b alone.
  dispatcher()->touchesMoved({a, b}, event());
  EXPECT_EQ(gSeen, (std::vector<std::string>{"menu moved", "layer moved 1"}));
  gSeen.clear();
  // Ending a reaches only menu, because a is swallowed and nothing is left in the set for the
  // layer. The claim on a is released.
  dispatcher()->touchesEnded({a}, event());
  dispatcher()->touchesMoved({a}, event());  // after its end: ignored by the claimer
  EXPECT_EQ(gSeen, (std::vector<std::string>{"menu ended", "layer moved 1"}));
  EXPECT_FALSE(handlerOf(menu.get())->claimedTouches().contains(a));
}

// A claimer registered without swallowing gets each phase first, and the same touch still reaches
// the layer in every phase.
TEST_F(TouchDispatchTest, WithoutSwallowingClaimedTouchesAlsoReachLaterHandlers) {
  Ref<Delegate> layer = delegate("layer");
  dispatcher()->addStandardDelegate(layer.get(), 0);
  Ref<Claimer> watcher = claimer("watcher", false);
  Touch* a = touch();
  watcher->claim = {a};
  dispatcher()->touchesBegan({a}, event());
  dispatcher()->touchesEnded({a}, event());
  EXPECT_EQ(gSeen, (std::vector<std::string>{"watcher began", "layer began 1", "watcher ended", "layer ended 1"}));
}

TEST_F(TouchDispatchTest, EventsWhileDispatchIsOffReachNobodyAndKeepClaims) {
  Ref<Claimer> menu = claimer("menu", true);
  Touch* a = touch();
  menu->claim = {a};
  dispatcher()->touchesBegan({a}, event());
  dispatcher()->setDispatchEvents(false);
  gSeen.clear();
  // With dispatch off, the end never reaches the handler, so menu's claim on a survives.
  dispatcher()->touchesEnded({a}, event());
  EXPECT_TRUE(gSeen.empty());
  EXPECT_TRUE(handlerOf(menu.get())->claimedTouches().contains(a));
}

// b is newer, so it is called first and removes both handlers from inside its callback. a still
// receives this event, and the dispatcher's hold keeps it alive until then. Both removals have
// taken effect once dispatch returns.
TEST_F(TouchDispatchTest, ADelegateRemovedDuringDispatchStillGetsTheEventAndStaysAlive) {
  Ref<Delegate> a = delegate("a"), b = delegate("b");
  dispatcher()->addStandardDelegate(a.get(), 0);
  dispatcher()->addStandardDelegate(b.get(), 0);  // b first, then a
  Delegate* rawA = a.get();
  a = nullptr;  // only the dispatcher holds a now
  b->onBegan = [&] {
    dispatcher()->removeDelegate(rawA);
    dispatcher()->removeDelegate(b.get());
  };
  dispatcher()->touchesBegan({touch()}, event());
  EXPECT_EQ(gSeen, (std::vector<std::string>{"b began 1", "a began 1"}));
  EXPECT_TRUE(dispatcher()->handlers().empty());
}

TEST_F(TouchDispatchTest, AClaimHoldsItsTouchSoTheIdentityCannotBeReused) {
  Ref<Claimer> menu = claimer("menu", true);
  Touch* raw = nullptr;
  {
    AutoreleasePool pool;
    raw = touch();
    menu->claim = {raw};
    dispatcher()->touchesBegan({raw}, event());
  }
  // Every other reference is gone; the claim keeps the object (and so its address) taken.
  EXPECT_EQ(raw->retainCount(), 1);
  EXPECT_TRUE(handlerOf(menu.get())->claimedTouches().contains(raw));
  // Cancelling releases the claim, just as ending does.
  dispatcher()->touchesCancelled({raw}, event());
  EXPECT_TRUE(handlerOf(menu.get())->claimedTouches().empty());
}
