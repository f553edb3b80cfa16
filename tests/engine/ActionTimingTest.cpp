// Interval timing and composition: sequences with instant ends, repeats at their boundaries and
// over long steps, the endless repeat, speed, spawns of unequal durations, reverses and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionTestNodes.h"
#include "foundation/Assert.h"
#include "tessel2d/InstantAction.h"

using namespace actiontest;

namespace {

// Adds call(), which builds call-back actions that write "call <name>" into the fixture's journal,
// so instant parts show up in the same order as the Probe entries.
class ActionTimingTest : public ActionTest {
 protected:
  // A call-back that writes "call <name>" into the journal.
  CallFunc* call(const std::string& name) {
    auto* c = new Caller();
    c->journal = &journal;
    c->name = name;
    CallFunc* f = CallFunc::actionWithTarget(c, SEL(Caller::fire));
    // Drops the reference taken by new. From here the caller lives only through whatever
    // references the CallFunc took on its target.
    c->release();
    return f;
  }
  // The call-back target. Its journal pointer aims at the fixture's journal, which lasts for the
  // whole test.
  struct Caller : Object {
    Journal* journal;
    std::string name;
    void fire() { journal->push_back("call " + name); }
  };
};

// Ends every line with "; ", the last one too, so each expected string ends in "; " and an empty
// journal gives "".
std::string text(const Journal& j) {
  std::string s;
  for (const std::string& line : j) s += line + "; ";
  return s;
}

}  // namespace

TEST_F(ActionTimingTest, SequencesStartEachPartWhenItsTimeComesAndInstantPartsActThen) {
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::vector<float> steps;
    std::string journal;
    int runningAfter;
  };
  // Case traces. For "delay then call", the steps add to 0.45, short of the 0.5 delay, so C stays
  // silent and the sequence keeps running. In the "reached" case they add to exactly 0.5, so C
  // fires and the sequence ends. In "instant last", P is stopped twice: once when its part ends,
  // and once more after B's call. "two instants" fires both calls in a single step but still
  // counts as running afterwards.
  const Case cases[] = {
      {"instant first", [&] { return Sequence::actionOne(call("A"), Probe::make(1, &journal, "P")); }, {0, 0.5f},
       "call A; start P; update P 0; update P 0.5; ", 1},
      {"instant last", [&] { return Sequence::actionOne(Probe::make(1, &journal, "P"), call("B")); }, {0, 0.5f, 0.5f},
       "start P; update P 0; update P 0.5; update P 1; stop P; call B; stop P; ", 0},
      {"two instants", [&] { return Sequence::actionOne(call("A"), call("B")); }, {0.1f}, "call A; call B; ", 1},
      {"delay then call", [&] { return Sequence::actionOne(DelayTime::actionWithDuration(0.5f), call("C")); },
       {0, 0.25f, 0.2f}, "", 1},
      {"delay then call, reached", [&] { return Sequence::actionOne(DelayTime::actionWithDuration(0.5f), call("C")); },
       {0, 0.25f, 0.25f}, "call C; ", 0},
      {"nested chain", [&] { return Sequence::actions({call("A"), Probe::make(1, &journal, "P"), call("B")}); },
       {0, 1}, "call A; start P; update P 0; update P 1; stop P; call B; stop P; ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case shares the fixture's journal, so it is cleared before each case.
    journal.clear();
    // Made without a journal, so the node's position changes never reach the journal; only Probe
    // and call-back entries are compared.
    RecNode* node = RecNode::make();
    // Entering marks the node as part of the running scene, so its actions are not paused.
    node->onEnter();
    node->runAction(c.make());
    for (float dt : c.steps) tick(dt);
    EXPECT_EQ(text(journal), c.journal);
    EXPECT_EQ(node->numberOfRunningActions(), c.runningAfter);
    // The manager is shared, so cases that leave an action running would otherwise keep ticking
    // during later cases.
    node->stopAllActions();
  }
}

// The MoveBy takes its start from the node after the Place has acted: 100 + 10 * 0.5 = 105.
TEST_F(ActionTimingTest, ALaterPartStartsFromTheNodeAsTheEarlierPartsLeftIt) {
  RecNode* node = runningNode();
  node->runAction(Sequence::actionOne(Place::actionWithPosition(Point(100, 0)),
                                      MoveBy::actionWithDuration(1, Point(10, 0))));
  ticks({0, 0.5f});
  EXPECT_EQ(node->position(), Point(105, 0));
}

TEST_F(ActionTimingTest, RepeatsRestartFromTheNodeAndCatchUpOneRepetitionPerStep) {
  struct Case {
    const char* name;
    std::vector<float> steps;
    std::vector<float> xAfterEach;
  };
  // Each step finishes at most one repetition. In the first case the totals are 0, 0.4, 0.8, 1.2
  // and 1.5. At 0.8 the first repetition only reaches its end (x 10, not 16). At 1.2 the second
  // ends (20), and at 1.5 the third (30). In the long step, 2 seconds at once still brings x only
  // to 10.
  const Case cases[] = {
      // The third repetition ends at t exactly 1, on the last step.
      {"ends on its last step", {0, 0.4f, 0.4f, 0.4f, 0.3f}, {0, 8, 10, 20, 30}},
      // The whole duration passes within the second step: two restarts, then the final update.
      {"long step", {0, 2, 0.1f, 0.1f}, {0, 10, 20, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecNode* node = runningNode();
    auto* repeat = Repeat::actionWithAction(MoveBy::actionWithDuration(0.5f, Point(10, 0)), 3);
    // The duration is 3 repetitions of 0.5.
    EXPECT_FLOAT_EQ(repeat->duration(), 1.5f);
    node->runAction(repeat);
    for (size_t i = 0; i < c.steps.size(); i++) {
      // Checked before every step, so the repeat must not finish before its last listed step.
      EXPECT_EQ(node->numberOfRunningActions(), 1) << "before step " << i;
      tick(c.steps[i]);
      EXPECT_FLOAT_EQ(node->position().x, c.xAfterEach[i]) << "step " << i;
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0);
  }

  // Zero times: the inner action is started and gets update 0, then the repeat is done.
  Probe* p = Probe::make(1, &journal, "P");
  RecNode* node = runningNode();
  node->runAction(Repeat::actionWithAction(p, 0));
  tick(0.1f);
  EXPECT_EQ(p->updates, (std::vector<float>{0}));
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// Each 0.125 step is a quarter of the 0.5 probe. The first step gives update 0, and so does the
// step after each update 1. Eleven steps therefore cover two full cycles plus one restart, and
// there is no stop between cycles.
TEST_F(ActionTimingTest, TheEndlessRepeatRestartsWithoutStoppingAndLosesOneStepPerCycle) {
  RecNode* node = runningNode();
  Probe* p = Probe::make(0.5f, &journal, "P");
  node->runAction(RepeatForever::actionWithAction(p));
  for (int i = 0; i < 11; i++) tick(0.125f);
  EXPECT_EQ(p->updates, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1, 0}));
  EXPECT_EQ(p->stops, 0);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionTimingTest, SpeedScalesTheStepsOfWhatItWraps) {
  struct Case {
    const char* name;
    float factor;
    bool forever;
    std::vector<float> updates;
    int runningAfter;
  };
  // At factor 2, the 0.25 steps become 0.5 of the probe's duration of 1. At factor 0 the probe
  // stays at 0 and never ends. An endless repeat inside keeps the Speed running after its inner
  // probe reaches 1.
  const Case cases[] = {
      {"twice as fast", 2, false, {0, 0.5f, 1}, 0},
      {"frozen", 0, false, {0, 0, 0}, 1},
      {"endless inside", 2, true, {0, 0.5f, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecNode* node = runningNode();
    Probe* p = Probe::make(1, &journal, "P");
    // The cast gives both branches of the conditional one type.
    Action* inner = c.forever ? static_cast<Action*>(RepeatForever::actionWithAction(p)) : p;
    node->runAction(Speed::actionWithAction(inner, c.factor));
    ticks({0, 0.25f, 0.25f});
    EXPECT_EQ(p->updates, c.updates);
    EXPECT_EQ(node->numberOfRunningActions(), c.runningAfter);
    // This clears out the frozen and endless cases before the next case ticks the shared manager.
    node->stopAllActions();
  }

  // A change of factor takes effect from the next step.
  RecNode* node = runningNode();
  Probe* p = Probe::make(1, &journal, "P");
  auto* speed = Speed::actionWithAction(p, 0);
  node->runAction(speed);
  ticks({0, 0.5f});
  speed->setSpeed(1);
  tick(0.5f);
  EXPECT_EQ(p->updates, (std::vector<float>{0, 0, 0.5f}));
}

// The spawn lasts as long as its longer part. With totals 0, 0.5, 1 and 2, opacity is 255 * (1 - t
// / 2): 255, 191 (from 191.25), 127 (from 127.5) and 0. The move ends at x 10 after 1 second.
TEST_F(ActionTimingTest, ASpawnLengthensItsShorterPartAndReversesBothParts) {
  RecNode* node = runningNode();
  node->setOpacity(255);
  auto* spawn = Spawn::actionOne(MoveBy::actionWithDuration(1, Point(10, 0)), FadeOut::actionWithDuration(2));
  EXPECT_FLOAT_EQ(spawn->duration(), 2);
  // The reverse is taken before the spawn runs and is held by a Ref until it is run after the
  // forward spawn ends.
  Ref<Spawn> reversed(spawn->reverse());
  node->runAction(spawn);
  struct Expect {
    float dt, x;
    int opacity;
  };
  for (Expect e : {Expect{0, 0, 255}, {0.5f, 5, 191}, {0.5f, 10, 127}, {1, 10, 0}}) {
    tick(e.dt);
    EXPECT_FLOAT_EQ(node->position().x, e.x);
    EXPECT_EQ(node->opacity(), e.opacity);
  }
  EXPECT_EQ(node->numberOfRunningActions(), 0);

  // Spawn(Sequence(DelayTime(1), reversed move), reversed fade): the move waits for the second half.
  node->runAction(reversed);
  // Totals 0, 0.5, 1.5 and 2. The fade-in gives 0, 63 (from 63.75), 191 and 255. The move of -10
  // only acts in the second second: x is 10, 10, 5, 0.
  for (Expect e : {Expect{0, 10, 0}, {0.5f, 10, 63}, {1, 5, 191}, {0.5f, 0, 255}}) {
    tick(e.dt);
    EXPECT_FLOAT_EQ(node->position().x, e.x);
    EXPECT_EQ(node->opacity(), e.opacity);
  }
}

// Every case starts the node from the same non-default state, runs the action, then runs its
// reverse, and expects every property back. This includes visibility for Hide and
// ToggleVisibility.
TEST_F(ActionTimingTest, RelativeActionsAndTheirReversesComeBackToTheStart) {
  auto bezier = [] {
    return BezierBy::actionWithDuration(1, tlBezierConfig{Point(30, 5), Point(0, 40), Point(30, 40)});
  };
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
  };
  const Case cases[] = {
      {"MoveBy", [] { return MoveBy::actionWithDuration(1, Point(10, -20)); }},
      {"JumpBy", [] { return JumpBy::actionWithDuration(1, Point(40, 8), 30, 3); }},
      {"BezierBy", bezier},
      {"RotateBy", [] { return RotateBy::actionWithDuration(1, 135); }},
      {"ScaleBy", [] { return ScaleBy::actionWithDuration(1, 4, 0.5f); }},
      {"TintBy", [] { return TintBy::actionWithDuration(1, -100, 50, 20); }},
      {"FadeOut", [] { return FadeOut::actionWithDuration(1); }},
      {"Hide", [] { return Hide::action(); }},
      {"ToggleVisibility", [] { return ToggleVisibility::action(); }},
      {"DelayTime", [] { return DelayTime::actionWithDuration(1); }},
      {"Sequence", [] { return Sequence::actionOne(MoveBy::actionWithDuration(1, Point(10, 0)), RotateBy::actionWithDuration(1, 30)); }},
      {"Spawn", [] { return Spawn::actionOne(MoveBy::actionWithDuration(1, Point(10, 0)), ScaleBy::actionWithDuration(2, 2)); }},
      {"Repeat", [] { return Repeat::actionWithAction(MoveBy::actionWithDuration(0.5f, Point(10, 5)), 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecNode* node = runningNode();
    node->setPosition(Point(7, 9));
    node->setRotation(10);
    node->setScale(2);
    node->setColor(tlColor3B{200, 100, 50});
    // Held by a Ref, so reverse() can still be called on the action after it has finished running.
    Ref<FiniteTimeAction> action(c.make());
    node->runAction(action);
    // A 0 step starts the action, then 1-second steps follow. The loop stops once nothing runs,
    // and 8 is more than the longest case (2 seconds) needs.
    for (int i = 0; i < 8 && node->numberOfRunningActions(); i++) tick(i == 0 ? 0 : 1);
    node->runAction(action->reverse());
    for (int i = 0; i < 8 && node->numberOfRunningActions(); i++) tick(i == 0 ? 0 : 1);
    EXPECT_NEAR(node->position().x, 7, 1e-4);
    EXPECT_NEAR(node->position().y, 9, 1e-4);
    EXPECT_FLOAT_EQ(node->rotation(), 10);
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
    EXPECT_FLOAT_EQ(node->scaleY(), 2);
    EXPECT_EQ(node->color(), (tlColor3B{200, 100, 50}));
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_TRUE(node->visible());
  }

  // ReverseTime plays the inner action backwards; its reverse is the inner action again.
  RecNode* node = runningNode();
  Probe* p = Probe::make(1, &journal, "P");
  auto* back = ReverseTime::actionWithAction(p);
  EXPECT_NE(dynamic_cast<Probe*>(back->reverse()), nullptr);
  node->runAction(back);
  ticks({0, 0.5f, 0.5f});
  // With totals 0, 0.5 and 1, the inner probe sees 1 - t: 1, 0.5 and 0. It is stopped once at the
  // end.
  EXPECT_EQ(p->updates, (std::vector<float>{1, 0.5f, 0}));
  EXPECT_EQ(p->stops, 1);
}

TEST_F(ActionTimingTest, ToActionsRerunAndCopiedAfterAStartStillGoToTheirDestination) {
  struct Case {
    const char* name;
    std::function<IntervalAction*()> make;
    Point expected;
    float expectedRotation;
    // Defaults to true. RotateTo clears it because it leaves the position alone, so only its
    // rotation is compared.
    bool moves = true;
  };
  const Case cases[] = {
      {"MoveTo", [] { return MoveTo::actionWithDuration(1, Point(100, 50)); }, Point(100, 50), 30},
      {"JumpTo", [] { return JumpTo::actionWithDuration(1, Point(100, 50), 20, 2); }, Point(100, 50), 30},
      {"BezierTo",
       [] { return BezierTo::actionWithDuration(1, tlBezierConfig{Point(100, 50), Point(0, 90), Point(100, 90)}); },
       Point(100, 50), 30},
      {"RotateTo", [] { return RotateTo::actionWithDuration(1, 90); }, Point(), 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<IntervalAction> action(c.make());
    RecNode* node = runningNode();
    // Each run must end at the destination whatever the start. The move actions keep the rotation
    // at 30, and RotateTo reaches 90 from 30.
    auto runFrom = [&](IntervalAction* a, Point start, float rotation) {
      node->setPosition(start);
      node->setRotation(rotation);
      node->runAction(a);
      ticks({0, 1});
      // An ASSERT in a lambda returns only from the lambda, so the remaining runs of the case
      // still go ahead.
      ASSERT_EQ(node->numberOfRunningActions(), 0);
      if (c.moves) {
        EXPECT_NEAR(node->position().x, c.expected.x, 1e-4);
        EXPECT_NEAR(node->position().y, c.expected.y, 1e-4);
      }
      EXPECT_FLOAT_EQ(node->rotation(), c.expectedRotation);
    };
    runFrom(action, Point(20, 10), 30);
    // The copy is made after the action has already run once, and it is adopted so the Ref takes
    // over the reference that copyWithZone returned.
    Ref<IntervalAction> copy = Ref<IntervalAction>::adopt(action->copyWithZone());
    runFrom(action, Point(0, 0), 30);
    runFrom(copy, Point(-40, 5), 30);
  }
}

TEST_F(ActionTimingTest, ConstructionMisuseFailsWithItsMessageOrNamedException) {
  // Turns a thrown NamedException into "name: reason". It gives "none" when nothing is thrown.
  auto named = [](auto&& fn) {
    try {
      fn();
    } catch (const NamedException& e) {
      return e.name() + ": " + e.reason();
    }
    return std::string("none");
  };
  // The same for AssertionFailure, giving its what() text.
  auto assertion = [](auto&& fn) {
    try {
      fn();
    } catch (const AssertionFailure& e) {
      return std::string(e.what());
    }
    return std::string("none");
  };
  EXPECT_EQ(named([] { IntervalAction::actionWithDuration(1)->init(); }),
            "IntervalActionInit: Init not supported. Use InitWithDuration");
  for (auto make : std::vector<std::function<FiniteTimeAction*()>>{
           [] { return MoveTo::actionWithDuration(1, Point(1, 1)); }, [] { return RotateTo::actionWithDuration(1, 1); },
           [] { return ScaleTo::actionWithDuration(1, 2); }, [] { return FadeTo::actionWithDuration(1, 9); },
           [] { return TintTo::actionWithDuration(1, 1, 2, 3); }}) {
    // Each absolute "To" action refuses to build a reverse.
    EXPECT_EQ(named([&] { make()->reverse(); }), "ReverseActionNotImplemented: Reverse Action not implemented");
  }
  auto* d = DelayTime::actionWithDuration(1);
  // Matched with find, so the assertion text only has to contain the message.
  EXPECT_NE(assertion([&] { Sequence::actionOne(nullptr, d); }).find("Sequence: argument one must be non-nil"),
            std::string::npos);
  EXPECT_NE(assertion([&] { Sequence::actionOne(d, nullptr); }).find("Sequence: argument two must be non-nil"),
            std::string::npos);
  EXPECT_NE(assertion([&] { Spawn::actionOne(nullptr, d); }).find("Spawn: argument one must be non-nil"),
            std::string::npos);
  EXPECT_NE(assertion([&] { Spawn::actionOne(d, nullptr); }).find("Spawn: argument two must be non-nil"),
            std::string::npos);

  // The list forms: null when the first is null, one action unchanged, longer lists folded.
  EXPECT_EQ(Sequence::actions({nullptr}), nullptr);
  EXPECT_EQ(Sequence::actions({d}), d);
  FiniteTimeAction* three = Sequence::actions({d, DelayTime::actionWithDuration(2), DelayTime::actionWithDuration(3), nullptr,
                                               DelayTime::actionWithDuration(9)});
  EXPECT_FLOAT_EQ(three->duration(), 6);
  // A spawn of 1 and 4 seconds lasts as long as its longer part: 4.
  EXPECT_FLOAT_EQ(Spawn::actions({d, DelayTime::actionWithDuration(4)})->duration(), 4);
  // A zero duration is stored as exactly 1e-8, so EXPECT_EQ can compare the floats directly.
  EXPECT_EQ(IntervalAction::actionWithDuration(0)->duration(), 1e-8f);
}
