// Property actions: what each writes into its node at given times, the byte conversion of
// opacities and colours, and frame animation with and without restoring the original frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ActionTestNodes.h"
#include "foundation/Assert.h"
#include "tessel2d/InstantAction.h"

using namespace actiontest;

namespace {

// Adds a helper that sets up frame animations on a recording node.
class ActionPropertyTest : public ActionTest {
 protected:
  // A node showing frame `start` of `count` known frames, and an animation over them.
  Ref<FakeAnimation> animation(RecNode* node, int count, float delay) {
    // Makes count + 1 frame objects; the first count form the animation and the last is the node's
    // own, so a shownIndex of count means the original frame.
    tlFrameList frames;
    for (int i = 0; i < count + 1; i++) node->knownFrames.push_back(Ref<Object>::adopt(new Object()));
    // The last known frame is the node's own, outside the animation.
    for (int i = 0; i < count; i++) frames.push_back(node->knownFrames[i]);
    node->setDisplayFrame(node->knownFrames[count]);
    // Resets the counter so that setting the node's own frame is not counted in later checks.
    node->frameSets = 0;
    return Ref<FakeAnimation>::adopt(new FakeAnimation(delay, frames));
  }
};

}  // namespace

TEST_F(ActionPropertyTest, EachActionWritesItsPropertyAtTimeT) {
  using Read = std::function<float(RecNode*)>;
  Read x = [](RecNode* n) { return n->position().x; };
  Read y = [](RecNode* n) { return n->position().y; };
  Read rot = [](RecNode* n) { return n->rotation(); };
  Read sx = [](RecNode* n) { return n->scaleX(); };
  Read sy = [](RecNode* n) { return n->scaleY(); };
  Read vis = [](RecNode* n) { return n->visible() ? 1.0f : 0.0f; };
  Read op = [](RecNode* n) { return static_cast<float>(n->opacity()); };
  Read r = [](RecNode* n) { return static_cast<float>(n->color().r); };
  Read g = [](RecNode* n) { return static_cast<float>(n->color().g); };
  Read b = [](RecNode* n) { return static_cast<float>(n->color().b); };
  // These make setup steps that run before the action starts, so By and To actions take the values
  // they write as their starting point.
  auto at = [](Point p) { return [p](RecNode* n) { n->setPosition(p); }; };
  auto turned = [](float a) { return [a](RecNode* n) { n->setRotation(a); }; };
  auto tinted = [](tlColor3B c) { return [c](RecNode* n) { n->setColor(c); }; };
  std::function<void(RecNode*)> none = [](RecNode*) {};
  tlBezierConfig arc{Point(100, 0), Point(0, 100), Point(100, 100)};

  struct Case {
    const char* name;
    std::function<IntervalAction*()> make;
    std::function<void(RecNode*)> setup;
    float t;
    Read read;
    float expected;
  };
  // Worked values, traced case by case. MoveBy from y 5 by -4 at half gives 3. JumpBy with 2 jumps
  // peaks at 0.25 and lands at 0.5, while x moves linearly. The Bezier values fit the first point
  // as the end and the other two as controls: at t 0.5 the weights are 0.125, 0.375, 0.375, 0.125,
  // so y = 10 + 37.5 + 37.5 = 85. RotateTo from 350 to 10 turns +20 and ends at 370. From 750,
  // reduced to 30, it reaches 60 at half.
  const Case cases[] = {
      {"MoveTo start", [] { return MoveTo::actionWithDuration(1, Point(100, 50)); }, none, 0, x, 0},
      {"MoveTo half x", [] { return MoveTo::actionWithDuration(1, Point(100, 50)); }, none, 0.5f, x, 50},
      {"MoveTo half y", [] { return MoveTo::actionWithDuration(1, Point(100, 50)); }, none, 0.5f, y, 25},
      {"MoveBy", [] { return MoveBy::actionWithDuration(1, Point(10, -4)); }, at(Point(5, 5)), 0.5f, y, 3},
      {"JumpBy peak", [] { return JumpBy::actionWithDuration(1, Point(100, 0), 20, 2); }, none, 0.25f, y, 20},
      {"JumpBy landing", [] { return JumpBy::actionWithDuration(1, Point(100, 0), 20, 2); }, none, 0.5f, y, 0},
      {"JumpBy along", [] { return JumpBy::actionWithDuration(1, Point(100, 0), 20, 2); }, none, 0.25f, x, 25},
      {"JumpTo", [] { return JumpTo::actionWithDuration(1, Point(100, 0), 20, 1); }, at(Point(20, 0)), 0.5f, x, 60},
      {"BezierBy x", [=] { return BezierBy::actionWithDuration(1, arc); }, at(Point(10, 10)), 0.5f, x, 60},
      {"BezierBy y", [=] { return BezierBy::actionWithDuration(1, arc); }, at(Point(10, 10)), 0.5f, y, 85},
      {"BezierTo end", [=] { return BezierTo::actionWithDuration(1, arc); }, at(Point(10, 10)), 1, x, 100},
      {"RotateTo short way up", [] { return RotateTo::actionWithDuration(1, 10); }, turned(350), 1, rot, 370},
      {"RotateTo short way down", [] { return RotateTo::actionWithDuration(1, 180); }, turned(-90), 1, rot, -180},
      {"RotateTo reduces the start", [] { return RotateTo::actionWithDuration(1, 90); }, turned(750), 0.5f, rot, 60},
      {"RotateBy", [] { return RotateBy::actionWithDuration(1, 90); }, turned(10), 0.5f, rot, 55},
      {"ScaleTo x first", [] { return ScaleTo::actionWithDuration(1, 2, 3); }, none, 0.5f, sx, 1.5f},
      {"ScaleTo y", [] { return ScaleTo::actionWithDuration(1, 2, 3); }, none, 0.5f, sy, 2},
      {"ScaleBy", [] { return ScaleBy::actionWithDuration(1, 2); }, [](RecNode* n) { n->setScale(0.5f); }, 1, sx, 1},
      {"Blink hidden first", [] { return Blink::actionWithDuration(1, 5); }, none, 0.05f, vis, 0},
      {"Blink then visible", [] { return Blink::actionWithDuration(1, 5); }, none, 0.15f, vis, 1},
      {"Blink 5 ends visible", [] { return Blink::actionWithDuration(1, 5); }, none, 1, vis, 1},
      {"Blink 4 ends hidden", [] { return Blink::actionWithDuration(1, 4); }, none, 1, vis, 0},
      {"FadeIn", [] { return FadeIn::actionWithDuration(1); }, none, 0.5f, op, 127},
      {"FadeOut", [] { return FadeOut::actionWithDuration(1); }, none, 0.25f, op, 191},
      {"FadeTo from current", [] { return FadeTo::actionWithDuration(1, 55); }, none, 0.5f, op, 155},
      {"TintTo red", [] { return TintTo::actionWithDuration(1, 255, 0, 0); }, none, 0.5f, r, 255},
      {"TintTo green", [] { return TintTo::actionWithDuration(1, 255, 0, 0); }, none, 0.5f, g, 127},
      {"TintBy r", [] { return TintBy::actionWithDuration(1, -100, 50, 0); }, tinted({200, 100, 0}), 0.5f, r, 150},
      {"TintBy g", [] { return TintBy::actionWithDuration(1, -100, 50, 0); }, tinted({200, 100, 0}), 0.5f, g, 125},
      // Eased times outside 0..1: negatives give 0, large values keep their low 8 bits.
      {"FadeIn below 0", [] { return FadeIn::actionWithDuration(1); }, none, -0.1f, op, 0},
      {"FadeIn above 1", [] { return FadeIn::actionWithDuration(1); }, none, 1.1f, op, 24},
      {"TintBy past 255", [] { return TintBy::actionWithDuration(1, 0, 0, 100); }, tinted({0, 0, 200}), 1, b, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecNode* node = RecNode::make();
    c.setup(node);
    // Each case gets a fresh node and drives the action directly with startWithTarget and update,
    // bypassing the manager, so times outside 0..1 reach the action unchanged.
    Ref<IntervalAction> action(c.make());
    action->startWithTarget(node);
    action->update(c.t);
    EXPECT_NEAR(c.read(node), c.expected, 1e-4);
  }
}

TEST_F(ActionPropertyTest, FrameAnimationShowsEachFrameForItsShareAndSetsNoFrameTwice) {
  RecNode* node = RecNode::make();
  Ref<FakeAnimation> anim = animation(node, 4, 0.1f);
  Animate* animate = Animate::actionWithAnimation(anim);
  // Four frames at a delay of 0.1 give a duration of 0.4.
  EXPECT_FLOAT_EQ(animate->duration(), 0.4f);
  animate->startWithTarget(node);
  struct Step {
    float t;
    int frame;
  };
  // Each frame owns a quarter of t, so the index is the floor of t * 4, capped at 3: 0.24 shows 0,
  // 0.25 shows 1, and 1.5 shows 3.
  for (Step s : {Step{0, 0}, {0.24f, 0}, {0.25f, 1}, {0.49f, 1}, {0.5f, 2}, {0.74f, 2}, {0.75f, 3}, {1, 3}, {1.5f, 3}}) {
    animate->update(s.t);
    EXPECT_EQ(node->shownIndex(), s.frame) << "t " << s.t;
  }
  // Nine updates set only 4 frames, because an update that stays on the same frame does not set it
  // again.
  EXPECT_EQ(node->frameSets, 4);
  Ref<Animate> copy = Ref<Animate>::adopt(animate->copyWithZone());
  // The copy shares the same animation object.
  EXPECT_EQ(copy->animation(), anim.get());
  EXPECT_THROW(animate->reverse(), NamedException);
  EXPECT_THROW(Animate::actionWithAnimation(nullptr), AssertionFailure);

  // An animation without frames shows nothing rather than reading past its list.
  Ref<FakeAnimation> empty = Ref<FakeAnimation>::adopt(new FakeAnimation(0.1f, {}));
  Ref<Animate> nothing(Animate::actionWithAnimation(empty));
  nothing->startWithTarget(node);
  nothing->update(1);
  // The count is unchanged, so the empty animation set no frame.
  EXPECT_EQ(node->frameSets, 4);
}

TEST_F(ActionPropertyTest, AFinishedAnimationRestoresTheOriginalFrameOnlyWhenItIsStopped) {
  enum Run { Alone, InSequence, NoRestore, Removed, Forever };
  struct Case {
    const char* name;
    Run run;
    int shownAfter;  // 4 is the node's own frame
  };
  // Removed stops after 0.1 of 0.4, at t 0.25, which is frame 1, and keeps it. The endless repeat
  // never stops its inner animation, so frame 3 stays.
  const Case cases[] = {
      {"alone", Alone, 4},
      {"at the end of a sequence", InSequence, 4},
      {"asked not to", NoRestore, 3},
      {"removed before its end", Removed, 1},
      {"inside an endless repeat", Forever, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecNode* node = runningNode();
    Ref<FakeAnimation> anim = animation(node, 4, 0.1f);
    Action* action = nullptr;
    switch (c.run) {
      case Alone:
      case Removed:
        action = Animate::actionWithAnimation(anim);
        break;
      case InSequence:
        action = Sequence::actionOne(Animate::actionWithAnimation(anim), DelayTime::actionWithDuration(0.2f));
        break;
      case NoRestore:
        action = Animate::actionWithAnimation(anim, false);
        break;
      case Forever:
        action = RepeatForever::actionWithAction(Animate::actionWithAnimation(anim));
        break;
    }
    node->runAction(action);
    // The first step applies 0, so the next tick of 0.4 brings the animation to its end.
    tick(0);
    tick(c.run == Removed ? 0.1f : 0.4f);
    if (c.run == Removed) node->stopAllActions();
    // The sequence still has its 0.2 delay to run before it finishes.
    if (c.run == InSequence) tick(0.2f);
    EXPECT_EQ(node->shownIndex(), c.shownAfter);
    node->stopAllActions();
  }
}

TEST_F(ActionPropertyTest, AFadeOnANodeWithoutOpacityRaises) {
  TesselNode* plain = TesselNode::node();
  Ref<IntervalAction> fade(FadeIn::actionWithDuration(1));
  // Starting works on a node without opacity; the failure only comes when update writes the
  // opacity.
  fade->startWithTarget(plain);
  EXPECT_THROW(fade->update(0.5f), NamedException);
}
