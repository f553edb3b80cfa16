// Instant actions: effects inside runAction, reverses and copies, and call-backs that keep their
// object alive, pass the node and data, and may stop their own node's actions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionTestNodes.h"
#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "tessel2d/InstantAction.h"

using namespace actiontest;

namespace {

// Adds nothing to ActionTest; it only gives these tests their own suite name under TEST_F.
class ActionInstantTest : public ActionTest {};

// Records how call-back actions reach their target: calls counts plain calls, while nodes and data
// collect the arguments in the order the calls arrive.
struct Callee : Object {
  int calls = 0;
  std::vector<TesselNode*> nodes;
  std::vector<void*> data;
  // Runs after each plain call when set, so a test can act from inside the call-back itself.
  std::function<void()> then;
  void plain() {
    calls++;
    if (then) then();
  }
  void withNode(TesselNode* n) { nodes.push_back(n); }
  void withData(TesselNode* n, void* d) {
    nodes.push_back(n);
    data.push_back(d);
  }
};

// An Object without Callee's methods, used as a target whose class lacks the selector.
struct Stranger : Object {
  void other() {}
};

}  // namespace

TEST_F(ActionInstantTest, AnInstantActionActsInsideRunActionAndIsGoneAfterOneTick) {
  RecNode* node = RecNode::make();  // not running: only the stepping waits
  // Hide takes effect inside runAction, even though the node has not entered and nothing is
  // stepped yet.
  node->runAction(Hide::action());
  EXPECT_FALSE(node->visible());
  node->runAction(Place::actionWithPosition(Point(3, 4)));
  EXPECT_EQ(node->position(), Point(3, 4));
  // Both instant actions stay counted until entering lets them be stepped; one tick of 0 is then
  // enough to remove both.
  node->onEnter();
  EXPECT_EQ(node->numberOfRunningActions(), 2);
  tick(0);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionInstantTest, ReversesUndoVisibilityAndPlaceStaysWhereItWas) {
  RecNode* node = runningNode();
  Ref<FiniteTimeAction> show(Show::action());
  FiniteTimeAction* hide = show->reverse();
  EXPECT_NE(dynamic_cast<Hide*>(hide), nullptr);
  EXPECT_NE(dynamic_cast<Show*>(hide->reverse()), nullptr);
  node->runAction(hide);
  EXPECT_FALSE(node->visible());
  // ToggleVisibility's reverse still toggles, so the hidden node turns visible again.
  node->runAction(ToggleVisibility::action()->reverse());
  EXPECT_TRUE(node->visible());

  // The reverse of Place goes to the same point instead of undoing the move.
  node->runAction(Place::actionWithPosition(Point(8, 9))->reverse());
  EXPECT_EQ(node->position(), Point(8, 9));
  Ref<Place> copy = Ref<Place>::adopt(Place::actionWithPosition(Point(1, 2))->copyWithZone());
  node->runAction(copy);
  EXPECT_EQ(node->position(), Point(1, 2));
  // Instant actions report a duration of 0.
  EXPECT_EQ(Show::action()->duration(), 0);
}

TEST_F(ActionInstantTest, CallBacksKeepTheirObjectAndPassTheNodeAndData) {
  RecNode* node = runningNode();
  Ref<Callee> callee = Ref<Callee>::adopt(new Callee());
  int data = 0;
  {
    // The pool releases the autoreleased call-backs at its closing brace, so the last check can
    // see the callee's count fall back to 1.
    AutoreleasePool pool;
    Ref<CallFunc> plain(CallFunc::actionWithTarget(callee, SEL(Callee::plain)));
    // One reference comes from the callee Ref and one from the action holding its target.
    EXPECT_EQ(callee->retainCount(), 2);
    Ref<CallFunc> withNode(CallFuncN::actionWithTarget(callee, SEL(Callee::withNode)));
    Ref<CallFunc> withData(CallFuncND::actionWithTarget(callee, SEL(Callee::withData), &data));
    // Each call-back runs twice, as itself and as its reverse: six actions in all.
    for (CallFunc* f : {plain.get(), withNode.get(), withData.get()}) {
      node->runAction(f);
      // Copies and reverses are of the same class, with the same object, method and data.
      node->runAction(f->reverse());
    }
    tick(0);
  }
  // plain and its reverse give 2 calls; withNode and withData each run twice, giving 4 nodes; only
  // withData passes data, twice.
  EXPECT_EQ(callee->calls, 2);
  EXPECT_EQ(callee->nodes, (std::vector<TesselNode*>{node, node, node, node}));
  EXPECT_EQ(callee->data, (std::vector<void*>{&data, &data}));
  EXPECT_EQ(callee->retainCount(), 1);
}

TEST_F(ActionInstantTest, ACallBackToAMissingMethodRaisesAndANullObjectIsIgnored) {
  RecNode* node = runningNode();
  Ref<Stranger> stranger = Ref<Stranger>::adopt(new Stranger());
  // The CallFuncND check throws with no runAction involved, so the missing method is found when
  // that action is made.
  EXPECT_THROW(node->runAction(CallFunc::actionWithTarget(stranger, SEL(Callee::plain))), NamedException);
  EXPECT_THROW(CallFuncND::actionWithTarget(stranger, SEL(Callee::withData), nullptr), NamedException);
  node->stopAllActions();
  // A call-back to a null object does nothing, and it is still gone after one tick.
  node->runAction(CallFunc::actionWithTarget(nullptr, SEL(Callee::plain)));
  node->runAction(CallFuncN::actionWithTarget(nullptr, SEL(Callee::withNode)));
  tick(0);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionInstantTest, ACallBackThatStopsItsOwnNodesActionsRunsOnce) {
  RecNode* node = runningNode();
  Ref<Callee> callee = Ref<Callee>::adopt(new Callee());
  // The call-back removes the very sequence that is running it.
  callee->then = [&] { node->stopAllActions(); };
  Ref<Action> sequence(Sequence::actionOne(DelayTime::actionWithDuration(1),
                                           CallFunc::actionWithTarget(callee, SEL(Callee::plain))));
  node->runAction(sequence);
  int held = sequence->retainCount();
  // The first tick applies 0 and the second completes the delay, so the call-back runs there; the
  // last two ticks show it is not called again.
  ticks({0, 1, 1, 1});
  EXPECT_EQ(callee->calls, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
  // The manager lets go of the sequence exactly once, even though the removal happened during its
  // own step.
  EXPECT_EQ(sequence->retainCount(), held - 1);

  // The same inside runAction itself: the call-back stops the action that is being started.
  callee->calls = 0;
  // The instant call-back runs inside runAction and stops the action being started, so nothing is
  // left running.
  node->runAction(CallFunc::actionWithTarget(callee, SEL(Callee::plain)));
  EXPECT_EQ(callee->calls, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}
