// Ease actions: each curve at a few points, which class and parameters the reverses and copies
// have, and an eased move under the manager.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "engine/ActionTestNodes.h"
#include "foundation/Assert.h"
#include "tessel2d/EaseAction.h"

using namespace actiontest;

namespace {

// An empty fixture; the journal, runningNode and tick helpers come from ActionTest as they are.
class ActionEaseTest : public ActionTest {};

using Wrap = std::function<EaseAction*(IntervalAction*)>;

}  // namespace

TEST_F(ActionEaseTest, EachCurveHandsTheWrappedActionItsReshapedTime) {
  struct Case {
    const char* name;
    Wrap wrap;
    float t;
    // NaN never equals itself, so these cases are checked with isnan instead of by nearness.
    float expected;  // NaN: not a number is expected
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"In 0.6", [](IntervalAction* a) { return EaseIn::actionWithAction(a, 0.6f); }, 0.5f, 0.65975396f},
      {"In 2", [](IntervalAction* a) { return EaseIn::actionWithAction(a, 2); }, 0.5f, 0.25f},
      {"Out 2", [](IntervalAction* a) { return EaseOut::actionWithAction(a, 2); }, 0.25f, 0.5f},
      {"InOut 2 first half", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 2); }, 0.25f, 0.125f},
      {"InOut 2 middle", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 2); }, 0.5f, 0.5f},
      {"InOut 2 second half", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 2); }, 0.75f, 0.875f},
      {"InOut 2 end", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 2); }, 1, 1},
      {"InOut 3 second half", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 3); }, 0.75f, 0.9375f},
      {"InOut 3 end", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 3); }, 1, 1},
      {"InOut 2.5 second half", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 2.5f); }, 0.75f, nan},
      {"ExponentialIn start", [](IntervalAction* a) { return EaseExponentialIn::actionWithAction(a); }, 0, 0},
      {"ExponentialIn middle", [](IntervalAction* a) { return EaseExponentialIn::actionWithAction(a); }, 0.5f, 0.03025f},
      {"ExponentialIn end short", [](IntervalAction* a) { return EaseExponentialIn::actionWithAction(a); }, 1, 0.999f},
      {"ExponentialOut middle", [](IntervalAction* a) { return EaseExponentialOut::actionWithAction(a); }, 0.5f, 0.96875f},
      {"ExponentialOut end", [](IntervalAction* a) { return EaseExponentialOut::actionWithAction(a); }, 1, 1},
      {"ExponentialInOut", [](IntervalAction* a) { return EaseExponentialInOut::actionWithAction(a); }, 0.25f, 0.015625f},
      {"ExponentialInOut late", [](IntervalAction* a) { return EaseExponentialInOut::actionWithAction(a); }, 0.75f, 0.984375f},
      {"SineIn", [](IntervalAction* a) { return EaseSineIn::actionWithAction(a); }, 0.5f, 0.29289322f},
      {"SineOut", [](IntervalAction* a) { return EaseSineOut::actionWithAction(a); }, 0.5f, 0.70710678f},
      {"SineInOut", [](IntervalAction* a) { return EaseSineInOut::actionWithAction(a); }, 0.25f, 0.14644661f},
      {"ElasticIn", [](IntervalAction* a) { return EaseElasticIn::actionWithAction(a); }, 0.7f, 0.125f},
      {"ElasticIn end", [](IntervalAction* a) { return EaseElasticIn::actionWithAction(a); }, 1, 1},
      {"ElasticOut", [](IntervalAction* a) { return EaseElasticOut::actionWithAction(a); }, 0.3f, 0.875f},
      {"ElasticOut overshoots", [](IntervalAction* a) { return EaseElasticOut::actionWithAction(a); }, 0.5f, 1.015625f},
      {"ElasticOut end", [](IntervalAction* a) { return EaseElasticOut::actionWithAction(a); }, 1, 1},
      {"ElasticInOut", [](IntervalAction* a) { return EaseElasticInOut::actionWithAction(a); }, 0.75f, 1.0078125f},
      {"ElasticInOut period 0", [](IntervalAction* a) { return EaseElasticInOut::actionWithAction(a, 0); }, 0.4f,
       -0.11746158f},
      {"BounceOut first arc", [](IntervalAction* a) { return EaseBounceOut::actionWithAction(a); }, 1 / 2.75f, 1},
      {"BounceOut dip", [](IntervalAction* a) { return EaseBounceOut::actionWithAction(a); }, 1.5f / 2.75f, 0.75f},
      {"BounceOut second dip", [](IntervalAction* a) { return EaseBounceOut::actionWithAction(a); }, 2.25f / 2.75f, 0.9375f},
      {"BounceOut last dip", [](IntervalAction* a) { return EaseBounceOut::actionWithAction(a); }, 2.625f / 2.75f, 0.984375f},
      {"BounceOut end", [](IntervalAction* a) { return EaseBounceOut::actionWithAction(a); }, 1, 1},
      {"BounceIn", [](IntervalAction* a) { return EaseBounceIn::actionWithAction(a); }, 1 - 1.5f / 2.75f, 0.25f},
      {"BounceInOut", [](IntervalAction* a) { return EaseBounceInOut::actionWithAction(a); }, 0.5f, 0.5f},
      {"BounceInOut early", [](IntervalAction* a) { return EaseBounceInOut::actionWithAction(a); }, 0.25f, 0.1171875f},
      {"BackIn dips below 0", [](IntervalAction* a) { return EaseBackIn::actionWithAction(a); }, 0.42f, -0.10000405f},
      {"BackOut passes 1", [](IntervalAction* a) { return EaseBackOut::actionWithAction(a); }, 0.58f, 1.10000405f},
      {"BackInOut", [](IntervalAction* a) { return EaseBackInOut::actionWithAction(a); }, 0.25f, -0.09968184f},
      {"BackInOut middle", [](IntervalAction* a) { return EaseBackInOut::actionWithAction(a); }, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new probe per case keeps its updates list down to this case's single call.
    Probe* p = Probe::make(2, &journal, "P");
    Ref<EaseAction> ease(c.wrap(p));
    // The ease takes its duration from the action it wraps: 2 here, not 1.
    EXPECT_EQ(ease->duration(), 2);
    // The ease has to be started on a target before update forwards anything.
    ease->startWithTarget(RecNode::make());
    ease->update(c.t);
    // Exactly one recorded update shows that the ease forwards each update once, with the reshaped
    // time.
    ASSERT_EQ(p->updates.size(), 1u);
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(p->updates[0]));
    else
      EXPECT_NEAR(p->updates[0], c.expected, 2e-6);
  }
}

// Reversing a rate ease keeps its class and inverts the rate: In 2 becomes In 0.5, and Out 4
// becomes Out 0.25. In-out rates are kept (3 stays 3). Elastic eases keep their period. The other
// directional classes swap In for Out.
TEST_F(ActionEaseTest, ReversesSwapInAndOutAndCopiesKeepTheirParameters) {
  struct Case {
    const char* name;
    Wrap wrap;
    const std::type_info& reverseClass;
    // Zero where the class has neither a rate nor a period, matching the fallback in the parameter
    // helper below.
    float reverseParameter;  // rate or period, where the class has one
  };
  const Case cases[] = {
      {"EaseIn", [](IntervalAction* a) { return EaseIn::actionWithAction(a, 2); }, typeid(EaseIn), 0.5f},
      {"EaseOut", [](IntervalAction* a) { return EaseOut::actionWithAction(a, 4); }, typeid(EaseOut), 0.25f},
      {"EaseInOut", [](IntervalAction* a) { return EaseInOut::actionWithAction(a, 3); }, typeid(EaseInOut), 3},
      {"EaseAction", [](IntervalAction* a) { return EaseAction::actionWithAction(a); }, typeid(EaseAction), 0},
      {"ExponentialIn", [](IntervalAction* a) { return EaseExponentialIn::actionWithAction(a); }, typeid(EaseExponentialOut), 0},
      {"ExponentialOut", [](IntervalAction* a) { return EaseExponentialOut::actionWithAction(a); }, typeid(EaseExponentialIn), 0},
      {"ExponentialInOut", [](IntervalAction* a) { return EaseExponentialInOut::actionWithAction(a); }, typeid(EaseExponentialInOut), 0},
      {"SineIn", [](IntervalAction* a) { return EaseSineIn::actionWithAction(a); }, typeid(EaseSineOut), 0},
      {"SineOut", [](IntervalAction* a) { return EaseSineOut::actionWithAction(a); }, typeid(EaseSineIn), 0},
      {"SineInOut", [](IntervalAction* a) { return EaseSineInOut::actionWithAction(a); }, typeid(EaseSineInOut), 0},
      {"ElasticIn", [](IntervalAction* a) { return EaseElasticIn::actionWithAction(a, 0.4f); }, typeid(EaseElasticOut), 0.4f},
      {"ElasticOut", [](IntervalAction* a) { return EaseElasticOut::actionWithAction(a, 0.4f); }, typeid(EaseElasticIn), 0.4f},
      {"ElasticInOut", [](IntervalAction* a) { return EaseElasticInOut::actionWithAction(a, 0.4f); }, typeid(EaseElasticInOut), 0.4f},
      {"BounceIn", [](IntervalAction* a) { return EaseBounceIn::actionWithAction(a); }, typeid(EaseBounceOut), 0},
      {"BounceOut", [](IntervalAction* a) { return EaseBounceOut::actionWithAction(a); }, typeid(EaseBounceIn), 0},
      {"BounceInOut", [](IntervalAction* a) { return EaseBounceInOut::actionWithAction(a); }, typeid(EaseBounceInOut), 0},
      {"BackIn", [](IntervalAction* a) { return EaseBackIn::actionWithAction(a); }, typeid(EaseBackOut), 0},
      {"BackOut", [](IntervalAction* a) { return EaseBackOut::actionWithAction(a); }, typeid(EaseBackIn), 0},
      {"BackInOut", [](IntervalAction* a) { return EaseBackInOut::actionWithAction(a); }, typeid(EaseBackInOut), 0},
  };
  // Reads a rate ease's rate or an elastic ease's period, and 0 otherwise, so one comparison
  // covers every class.
  auto parameter = [](EaseAction* e) {
    if (auto* r = dynamic_cast<EaseRateAction*>(e)) return r->rate();
    if (auto* p = dynamic_cast<EaseElastic*>(e)) return p->period();
    return 0.0f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveBy* move = MoveBy::actionWithDuration(1, Point(10, 0));
    EaseAction* ease = c.wrap(move);
    EaseAction* reversed = ease->reverse();
    // typeid of the dereferenced pointer gives the exact dynamic class, so a base EaseAction would
    // not pass for EaseOut.
    EXPECT_EQ(typeid(*reversed), c.reverseClass);
    EXPECT_FLOAT_EQ(parameter(reversed), c.reverseParameter);
    // The reverse wraps a different MoveBy object, not the original move.
    EXPECT_NE(dynamic_cast<MoveBy*>(reversed->other()), nullptr);
    EXPECT_NE(reversed->other(), move);

    // The copy must keep the same exact class and parameter, and wrap its own action rather than
    // sharing move.
    Ref<EaseAction> copy = Ref<EaseAction>::adopt(ease->copyWithZone());
    EXPECT_EQ(typeid(*copy), typeid(*ease));
    EXPECT_FLOAT_EQ(parameter(copy), parameter(ease));
    EXPECT_NE(copy->other(), move);
  }
  // The base elastic class has no reverse of its own; calling it fails an assertion.
  EXPECT_THROW(EaseElastic::actionWithAction(MoveBy::actionWithDuration(1, Point()))->reverse(), AssertionFailure);
  // The in-out elastic curve keeps the period it falls back to.
  auto* zero = EaseElasticInOut::actionWithAction(Probe::make(1, &journal, "P"), 0);
  zero->startWithTarget(RecNode::make());
  zero->update(0.4f);
  EXPECT_EQ(zero->period(), 0.45f);
  // Wrapping a null action fails an assertion when the ease is created.
  EXPECT_THROW(EaseIn::actionWithAction(nullptr, 2), AssertionFailure);
}

// A 10-second MoveTo to x = 100 under EaseIn 0.6 runs alongside an ExponentialIn over a 10-second
// probe, both driven by the manager's ticks.
TEST_F(ActionEaseTest, AnEasedMoveRunsWithItsOwnClockAndStopsWhatItWraps) {
  RecNode* node = runningNode();
  Probe* p = Probe::make(10, &journal, "P");
  node->runAction(EaseIn::actionWithAction(MoveTo::actionWithDuration(10, Point(100, 0)), 0.6f));
  RecNode* other = runningNode();
  other->runAction(EaseExponentialIn::actionWithAction(p));
  // Five seconds is half the duration, so x should be 100 × 0.5^0.6 ≈ 65.975.
  ticks({0, 5});
  EXPECT_NEAR(node->position().x, 65.975395f, 1e-3);
  // Five more seconds reach the full 10, so the move lands exactly on 100 and the manager removes
  // the finished action.
  tick(5);
  EXPECT_FLOAT_EQ(node->position().x, 100);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
  // The exponential curve's end value of 0.999f, not 1, is what the wrapped probe last received;
  // the exact comparison holds because both sides are the same float.
  EXPECT_EQ(p->updates.back(), 0.999f);
  // Finishing the ease stopped the probe exactly once, so stopping an ease is forwarded to the
  // action it wraps.
  EXPECT_EQ(p->stops, 1);
}
