// The action manager: the interval step's timing, stops, removal during a step, the order of the
// targets' turns, ownership of targets and actions, paused records, tags, and the engine's hash set.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ActionTestNodes.h"
#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/HashSet.h"

using namespace actiontest;

namespace {

class ActionManagerTest : public ActionTest {};

// Calls back into the test from an action (through CallFunc / CallFuncN).
struct Hook : Object {
  std::function<void()> fn;
  std::function<void(TesselNode*)> fnNode;
  void call() { fn(); }
  void callNode(TesselNode* n) { fnNode(n); }
};

Ref<Hook> hook(std::function<void()> fn) {
  Ref<Hook> h = Ref<Hook>::adopt(new Hook());
  h->fn = std::move(fn);
  return h;
}

struct MortalNode : RecNode {
  bool* dead = nullptr;
  void poke() {}
  ~MortalNode() override {
    if (dead) *dead = true;
  }
};

}  // namespace

TEST_F(ActionManagerTest, TheFirstStepAppliesZeroAndLaterStepsAccumulateUntilDone) {
  struct Case {
    float duration;
    std::vector<float> steps;
    std::vector<float> updates;
  };
  const Case cases[] = {
      {1.0f, {0.5f, 0.25f, 0.25f, 0.5f}, {0, 0.25f, 0.5f, 1}},  // the first step's dt is ignored
      {0.5f, {0, 0.3f, 0.3f}, {0, 0.6f, 1}},                     // t is clamped at 1
      {0.0f, {0.1f, 0.1f}, {0, 1}},                              // duration 0 takes two steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    RecNode* node = runningNode();
    Probe* p = Probe::make(c.duration, &journal, "A");
    node->runAction(p);
    Ref<Probe> keep(p);
    for (float dt : c.steps) tick(dt);
    EXPECT_EQ(p->updates, c.updates);
    EXPECT_EQ(p->stops, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    tick(1);
    EXPECT_EQ(p->updates.size(), c.updates.size());
  }
}

TEST_F(ActionManagerTest, OnlyAFinishedActionIsStoppedAndOnlyOnce) {
  RecNode* node = runningNode();
  Probe* done = Probe::make(0.1f, &journal, "done");
  Probe* byRef = Probe::make(1, &journal, "byRef");
  Probe* byTag = Probe::make(1, &journal, "byTag");
  byTag->setTag(7);
  Ref<Probe> keep[] = {done, byRef, byTag};
  for (Probe* p : {done, byRef, byTag}) node->runAction(p);
  ticks({0, 0.2f, 0.2f});
  node->stopAction(byRef);
  node->stopActionByTag(7);
  ticks({0.2f});
  EXPECT_EQ(done->stops, 1);
  EXPECT_EQ(byRef->stops, 0);
  EXPECT_EQ(byTag->stops, 0);

  Probe* all = Probe::make(1, &journal, "all");
  Ref<Probe> keepAll(all);
  node->runAction(all);
  tick(0);
  node->stopAllActions();
  tick(0.1f);
  EXPECT_EQ(all->stops, 0);
  EXPECT_EQ(all->updates.size(), 1u);
}

TEST_F(ActionManagerTest, AnActionRemovedInItsOwnStepIsNeitherStoppedNorSteppedAgain) {
  enum How { StopAll, StopSelf, StopByTag };
  for (How how : {StopAll, StopSelf, StopByTag}) {
    SCOPED_TRACE(how);
    journal.clear();
    RecNode* node = runningNode();
    // A reaches its end in the step that removes it: it must still get no stop.
    Probe* a = Probe::make(0.1f, &journal, "A");
    Probe* b = Probe::make(1, &journal, "B");
    a->setTag(3);
    Ref<Probe> keep[] = {a, b};
    a->onUpdate = [&](float t) {
      if (t == 0) return;
      if (how == StopAll) node->stopAllActions();
      if (how == StopSelf) node->stopAction(a);
      if (how == StopByTag) node->stopActionByTag(3);
    };
    node->runAction(a);
    node->runAction(b);
    ticks({0, 0.1f, 0.1f});
    EXPECT_EQ(a->updates.size(), 2u);
    EXPECT_EQ(a->stops, 0);
    // The action after it is stepped in the same tick only while it still exists.
    EXPECT_EQ(b->updates.size(), how == StopAll ? 1u : 3u);
    EXPECT_EQ(node->numberOfRunningActions(), how == StopAll ? 0 : 1);
    node->stopAllActions();
  }
}

// Removing one action takes the turn's place back with it; removing all leaves the place behind the
// first slot, where the new action lands.
TEST_F(ActionManagerTest, AnActionRunOnANodeEmptiedInItsTurnWaitsOnlyWhenAllWereRemovedAtOnce) {
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "stopAllActions" : "stopAction");
    RecNode* node = runningNode();
    Probe* a = Probe::make(1, &journal, "A");
    Probe* fresh = Probe::make(1, &journal, "fresh");
    Ref<Probe> keep[] = {a, fresh};
    a->onUpdate = [&](float t) {
      if (t == 0) return;
      if (all)
        node->stopAllActions();
      else
        node->stopAction(a);
      node->runAction(fresh);
    };
    node->runAction(a);
    ticks({0, 0.5f});
    EXPECT_EQ(fresh->updates.size(), all ? 0u : 1u);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    tick(0.5f);
    EXPECT_EQ(fresh->updates.front(), 0);
    EXPECT_EQ(fresh->updates.size(), all ? 1u : 2u);
    node->stopAllActions();
  }
}

TEST_F(ActionManagerTest, RemovingAnotherNodesActionsDuringAStepDropsItsRecordAtOnce) {
  RecNode* a = runningNode();
  RecNode* b = runningNode();
  Probe* pa = Probe::make(1, &journal, "A");
  Probe* pb = Probe::make(1, &journal, "B");
  Ref<Probe> keep[] = {pa, pb};
  size_t bUpdatesAtRemoval = 0;
  pa->onUpdate = [&](float t) {
    if (t == 0) return;
    b->stopAllActions();
    bUpdatesAtRemoval = pb->updates.size();
    EXPECT_EQ(b->numberOfRunningActions(), 0);
  };
  a->runAction(pa);
  b->runAction(pb);
  ticks({0, 0.1f, 0.1f});
  EXPECT_EQ(pb->updates.size(), bUpdatesAtRemoval);
  EXPECT_EQ(pb->stops, 0);
}

// Which target's turn comes first decides, for example, whether an action one target's step starts
// on another moves this frame or the next: it must not follow where the allocator put the nodes.
TEST_F(ActionManagerTest, TargetsTakeTheirTurnsInTheOrderTheyFirstGotAnAction) {
  // Far from the order the nodes were made in, so an order by address passes only by chance.
  const int order[] = {9, 2, 14, 0, 11, 5, 15, 7, 1, 12, 4, 8, 13, 3, 10, 6};
  std::vector<RecNode*> nodes;
  for (int i = 0; i < 16; i++) nodes.push_back(runningNode());
  auto probeOn = [&](int i) {
    Probe* p = Probe::make(10, &journal, std::to_string(i));
    nodes[size_t(i)]->runAction(p);
    return p;
  };
  auto turnsOfOneTick = [&] {
    journal.clear();
    tick(0.1f);
    std::vector<int> turns;
    for (const std::string& line : journal) {
      if (line.rfind("update ", 0) != 0) continue;
      int i = std::stoi(line.substr(7));
      if (turns.empty() || turns.back() != i) turns.push_back(i);
    }
    return turns;
  };
  for (int i : order) probeOn(i);
  std::vector<int> expected(std::begin(order), std::end(order));
  EXPECT_EQ(turnsOfOneTick(), expected);

  // A second action keeps its target's place; a target whose actions all ended starts again at the
  // back when it is given a new one.
  probeOn(order[5]);
  nodes[size_t(order[0])]->stopAllActions();
  probeOn(order[0]);
  expected.erase(expected.begin());
  expected.push_back(order[0]);
  EXPECT_EQ(turnsOfOneTick(), expected);
}

TEST_F(ActionManagerTest, AnActionRunDuringTheWalkMovesInThatTickOnlyWhenItsTargetsTurnIsNotOver) {
  enum Target { Earlier, Current, Later, LaterMadeAgain, Fresh };
  struct Case {
    Target target;
    bool steppedInThatTick;
  };
  const Case cases[] = {
      {Earlier, false},         // its turn has passed
      {Current, true},          // behind the current action in the list the turn is walking
      {Later, true},            // its turn comes after the current one
      {LaterMadeAgain, false},  // all its actions stopped first: a new record, at the back
      {Fresh, false},           // a node without actions: a new record, at the back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    RecNode* earlier = runningNode();
    RecNode* current = runningNode();
    RecNode* later = runningNode();
    RecNode* fresh = runningNode();
    Probe* pe = Probe::make(10, &journal, "earlier");
    Probe* pc = Probe::make(10, &journal, "current");
    Probe* pl = Probe::make(10, &journal, "later");
    Probe* started = Probe::make(10, &journal, "started");
    Ref<Probe> keep[] = {pe, pc, pl, started};
    earlier->runAction(pe);
    current->runAction(pc);
    later->runAction(pl);
    tick(0);
    bool done = false;
    pc->onUpdate = [&](float) {
      if (std::exchange(done, true)) return;
      RecNode* target = c.target == Earlier   ? earlier
                        : c.target == Current ? current
                        : c.target == Fresh   ? fresh
                                              : later;
      if (c.target == LaterMadeAgain) later->stopAllActions();
      target->runAction(started);
    };
    tick(0.1f);
    EXPECT_EQ(started->updates.size(), c.steppedInThatTick ? 1u : 0u);
    tick(0.1f);
    EXPECT_EQ(started->updates.size(), c.steppedInThatTick ? 2u : 1u);
    EXPECT_EQ(pl->updates.size(), c.target == LaterMadeAgain ? 1u : 3u);
    for (RecNode* n : {earlier, current, later, fresh}) n->stopAllActions();
  }
}

TEST_F(ActionManagerTest, AFinishedActionLeavesTheListItRanInEvenAfterRunningElsewhere) {
  RecNode* a = runningNode();
  RecNode* b = runningNode();
  Probe* p = Probe::make(0.1f, &journal, "P");
  a->runAction(p);
  b->runAction(p);  // misuse: its original target is now b
  ticks({0, 0.1f, 0.1f, 0.1f});
  EXPECT_EQ(a->numberOfRunningActions(), 0);
  EXPECT_EQ(b->numberOfRunningActions(), 0);
}

TEST_F(ActionManagerTest, ANodeRemovedByItsOwnCallBackSurvivesTheCall) {
  bool dead = false;
  RecNode* parent = runningNode();
  auto* child = new MortalNode();
  child->init();
  child->dead = &dead;
  parent->addChild(child);
  child->release();  // the parent's list holds it now

  bool checkedAlive = false;
  Ref<Hook> h = hook([&] {
    parent->removeChild(child, true);
    // Held by the manager until the end of the tick, so it is still usable here.
    EXPECT_FALSE(dead);
    child->setPosition(Point(1, 1));
    checkedAlive = true;
  });
  child->runAction(Sequence::actionOne(DelayTime::actionWithDuration(0.1f), CallFunc::actionWithTarget(h, SEL(Hook::call))));
  ticks({0, 0.05f});
  EXPECT_FALSE(checkedAlive);
  tick(0.05f);
  EXPECT_TRUE(checkedAlive);
  EXPECT_TRUE(dead);
  EXPECT_EQ(parent->children().size(), 0u);
}

TEST_F(ActionManagerTest, ReleasingAnActionThatOwnsItsNodesParentStopsNothingTwice) {
  bool parentDead = false;
  RecNode* child = nullptr;
  {
    AutoreleasePool pool;
    auto* parent = new MortalNode();
    parent->init();
    parent->dead = &parentDead;
    child = RecNode::make();
    parent->addChild(child);
    child->runAction(Sequence::actionOne(DelayTime::actionWithDuration(1),
                                         CallFunc::actionWithTarget(parent, SEL(MortalNode::poke))));
    parent->release();
  }
  // Only the call-back holds the parent now. Letting go of the sequence destroys the parent,
  // whose children are cleaned up: the child's actions are removed again from inside the removal.
  child->stopAllActions();
  EXPECT_TRUE(parentDead);
  tick(0);
}

TEST_F(ActionManagerTest, TheManagerHoldsTargetsAndActionsOnlyWhileTheyRun) {
  RecNode* node = runningNode();
  Ref<RecNode> keepNode(node);
  Probe* p = Probe::make(0.5f, &journal, "A");
  Ref<Probe> keep(p);
  int nodeCount = node->retainCount();
  int actionCount = p->retainCount();
  node->runAction(p);
  EXPECT_EQ(node->retainCount(), nodeCount + 1);
  EXPECT_EQ(p->retainCount(), actionCount + 1);
  ticks({0, 0.5f});
  EXPECT_EQ(node->retainCount(), nodeCount);
  EXPECT_EQ(p->retainCount(), actionCount);
}

namespace {

// An instant action that counts its steps and may run itself again when it is stopped.
struct Restarter : InstantAction {
  static Restarter* make() { return construct<Restarter>([](Restarter* a) { return a->init(); }); }
  void step(float dt) override {
    steps++;
    InstantAction::step(dt);
  }
  void stop() override {
    TesselNode* node = target();
    InstantAction::stop();
    if (onStop) onStop(node);
  }
  int steps = 0;
  std::function<void(TesselNode*)> onStop;
};

}  // namespace

// An action run again by its own stop or step is back in its list behind the turn's place; the
// tick must not step it again, or an instant action that restarts itself never lets a tick end.
TEST_F(ActionManagerTest, AnActionRunAgainByItsOwnStopOrStepWaitsForTheNextTick) {
  enum How { StopSelfInStop, StopAllInStop, StopSelfInStep };
  for (How how : {StopSelfInStop, StopAllInStop, StopSelfInStep}) {
    SCOPED_TRACE(how);
    RecNode* node = runningNode();
    Restarter* a = Restarter::make();
    Probe* b = Probe::make(10, &journal, "B");
    Ref<Object> keep[] = {a, b};
    const int held = a->retainCount();
    int guard = 0;
    auto runAgain = [&](TesselNode* n, Action* act) {
      ASSERT_LT(++guard, 100) << "stepped without end in one tick";
      if (how == StopAllInStop)
        n->stopAllActions();
      else
        n->stopAction(act);
      n->runAction(act);
    };
    if (how == StopSelfInStep) {
      // A probe that restarts itself from its own update, with no stop involved.
      b->onUpdate = [&](float) { runAgain(node, b); };
      node->runAction(b);
      ticks({0, 0.1f, 0.1f});
      EXPECT_EQ(b->updates.size(), 3u);
      b->onUpdate = nullptr;
      node->stopAllActions();
      continue;
    }
    a->onStop = [&](TesselNode* n) { runAgain(n, a); };
    node->runAction(a);
    node->runAction(b);
    for (int t = 1; t <= 3; t++) {
      tick(0.1f);
      EXPECT_EQ(a->steps, t);
    }
    EXPECT_EQ(node->numberOfRunningActions(), how == StopAllInStop ? 1 : 2);
    a->onStop = nullptr;
    node->stopAllActions();
    EXPECT_EQ(a->retainCount(), held);
  }
}

// A finished action is stopped while it is still the one being stepped, and a stop may remove it
// itself (by stopping its node's actions, say): the manager must still let go of it once.
TEST_F(ActionManagerTest, AnActionRemovedByItsOwnStopIsReleased) {
  enum How { StopAll, StopSelf, StopByTag, StopAllAndRunAgain };
  for (How how : {StopAll, StopSelf, StopByTag, StopAllAndRunAgain}) {
    SCOPED_TRACE(how);
    RecNode* node = runningNode();
    Probe* a = Probe::make(0.1f, &journal, "A");
    Probe* b = Probe::make(1, &journal, "B");
    a->setTag(3);
    Ref<Probe> keep[] = {a, b};
    const int held = a->retainCount();
    a->onStop = [&] {
      if (how == StopAll || how == StopAllAndRunAgain) node->stopAllActions();
      if (how == StopSelf) node->stopAction(a);
      if (how == StopByTag) node->stopActionByTag(3);
      if (how == StopAllAndRunAgain) node->runAction(a);
    };
    node->runAction(a);
    node->runAction(b);
    ticks({0, 0.1f});
    EXPECT_EQ(a->stops, 1);
    const bool runAgain = how == StopAllAndRunAgain;
    EXPECT_EQ(a->retainCount(), held + (runAgain ? 1 : 0));
    EXPECT_EQ(node->numberOfRunningActions(), how == StopAll ? 0 : 1);
    // The action after it is stepped in the same tick only while it still exists.
    EXPECT_EQ(b->updates.size(), how == StopAll || runAgain ? 1u : 2u);
    a->onStop = nullptr;
    node->stopAllActions();
    EXPECT_EQ(a->retainCount(), held);
  }
}

TEST_F(ActionManagerTest, ANodeOutsideTheRunningSceneCapturesItsStartAtOnceAndMovesWhenItEnters) {
  RecNode* node = RecNode::make(&journal);
  node->setPosition(Point(10, 0));
  node->runAction(MoveBy::actionWithDuration(1, Point(10, 0)));
  node->setPosition(Point(50, 0));
  ticks({0, 0.5f, 0.5f});
  EXPECT_EQ(node->position(), Point(50, 0));
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  node->onEnter();
  ticks({0, 0.5f});
  EXPECT_EQ(node->position(), Point(15, 0));

  // Pausing a node without actions is not remembered for its next record.
  RecNode* other = RecNode::make();
  other->onEnter();
  manager()->pauseAllActionsForTarget(other);
  other->runAction(MoveBy::actionWithDuration(1, Point(10, 0)));
  ticks({0, 1});
  EXPECT_EQ(other->position(), Point(10, 0));
}

TEST_F(ActionManagerTest, TagsFindTheEarlierActionAndMisuseFailsWithItsMessage) {
  RecNode* node = runningNode();
  Probe* first = Probe::make(1, &journal, "first");
  Probe* second = Probe::make(1, &journal, "second");
  first->setTag(5);
  second->setTag(5);
  node->runAction(first);
  node->runAction(second);
  EXPECT_EQ(node->getActionByTag(5), first);
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), second);
  EXPECT_EQ(node->getActionByTag(6), nullptr);

  auto message = [](auto&& fn) {
    try {
      fn();
    } catch (const AssertionFailure& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  EXPECT_NE(message([&] { node->runAction(second); }).find("runAction: Action already running"), std::string::npos);
  EXPECT_NE(message([&] { manager()->getActionByTag(-1, node); }).find("Invalid tag"), std::string::npos);
  EXPECT_NE(message([&] { manager()->removeActionByTag(1, nullptr); }).find("Target should be ! nil"), std::string::npos);
  EXPECT_NE(message([&] { manager()->addAction(first, nullptr, false); }).find("Argument target must be non-nil"),
            std::string::npos);
  EXPECT_NE(message([] { new ActionManager(); }).find("Attempted to allocate a second instance of a singleton."),
            std::string::npos);
  // Ignored: null, and an action in no list.
  manager()->removeAction(nullptr);
  manager()->removeAction(Probe::make(1, &journal, "loose"));
  manager()->removeAllActionsFromTarget(nullptr);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionManagerTest, UnderTheDirectorActionsStepBeforeTheNodesOwnTimers) {
  struct Watcher : RecNode {
    static Watcher* node() { return TesselNode::node<Watcher>(); }
    std::vector<float> seen;
    void watch(float) { seen.push_back(position().x); }
  };
  Scene* scene = Scene::node();
  auto* node = TesselNode::node<Watcher>();
  scene->addChild(node);
  node->runAction(MoveBy::actionWithDuration(10, Point(100, 0)));
  node->schedule(SEL(Watcher::watch));
  Director::sharedDirector()->runWithScene(scene);
  for (int i = 0; i < 4; i++) stepper_.frame(0.25);
  ASSERT_GE(node->seen.size(), 3u);
  // Each callback sees the position the action set earlier in the same tick.
  EXPECT_EQ(node->seen.back(), node->position().x);
  EXPECT_LT(node->seen[node->seen.size() - 2], node->seen.back());
}

TEST(HashSetTest, KeysByTheOneAtATimeHashAndGrowsByPrimes) {
  EXPECT_EQ(tl_hash_oat("a", 1), 0xca2e9442u);
  EXPECT_EQ(tl_hash_oat("The quick brown fox jumps over the lazy dog", 43), 0x519e91f5u);
  EXPECT_EQ(next_prime(131), 131);
  EXPECT_EQ(next_prime(132), 257);
  EXPECT_THROW(next_prime(1073741828), AssertionFailure);

  static int keys[1000];
  auto eql = [](void* a, void* b) { return *static_cast<int*>(a) == *static_cast<int*>(b); };
  tlHashSet* set = tlHashSetNew(131, eql);
  for (int i = 0; i < 1000; i++) {
    keys[i] = i;
    tlHashSetInsert(set, tl_hash_oat(&keys[i], sizeof(int)), &keys[i]);
    if (i == 391) {
      EXPECT_EQ(set->bucketCount, 131);
    }
    if (i == 392) {
      EXPECT_EQ(set->bucketCount, 257);  // the 393rd element
    }
  }
  EXPECT_EQ(set->entryCount, 1000);
  int probe = 500;
  EXPECT_EQ(tlHashSetFind(set, tl_hash_oat(&probe, sizeof probe), &probe), &keys[500]);
  EXPECT_EQ(tlHashSetInsert(set, tl_hash_oat(&probe, sizeof probe), &probe), &keys[500]);
  EXPECT_EQ(tlHashSetRemove(set, tl_hash_oat(&probe, sizeof probe), &probe), &keys[500]);
  EXPECT_EQ(tlHashSetRemove(set, tl_hash_oat(&probe, sizeof probe), &probe), nullptr);
  EXPECT_EQ(tlHashSetFind(set, tl_hash_oat(&probe, sizeof probe), &probe), nullptr);
  EXPECT_EQ(set->entryCount, 999);
  tlHashSetFree(set);
}

TEST_F(ActionManagerTest, ActionsStepBeforeTheCallbacksOfTheFirstNodeToEnter) {
  ActionManager::purgeSharedManager();
  struct Ticker : TesselNode {
    std::vector<std::string>* log = nullptr;
    void tick(float) { log->push_back("node"); }
  };
  std::vector<std::string> log;
  Ref<Ticker> node = Ref<Ticker>::adopt(new Ticker());
  ASSERT_TRUE(node->init());
  node->log = &log;
  node->schedule(SEL(Ticker::tick));
  node->onEnter();  // no action has run yet: entering must still put the manager's timer first
  Ref<Hook> h = hook([&] { log.push_back("action"); });
  node->runAction(CallFunc::actionWithTarget(h.get(), SEL(Hook::call)));
  Scheduler::sharedScheduler()->tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "node"}));
  node->onExit();
  node->cleanup();  // a scheduled timer holds its node until cleanup
}
