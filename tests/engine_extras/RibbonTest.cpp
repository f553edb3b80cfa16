// Ribbons: strip points across segments, texture positions by distance, fading from the front
// and the recycling of finished segments; the motion streak's point threshold.
#include <gtest/gtest.h>

#include "support/engine/EngineTest.h"
#include "tessel2d_extras/Ribbon.h"

namespace {

class RibbonTest : public EngineTest {
 protected:
  Ribbon* ribbon(float fade = 1) {
    return Ribbon::ribbonWithWidth(10, "no-such-trail.png", 32, tlColor4B{255, 255, 255, 255}, fade);
  }
};

TEST_F(RibbonTest, PointsFillSegmentsAndFinishedSegmentsAreReused) {
  Ribbon* r = ribbon();
  r->addPointAt(Point(0, 0), 10);
  EXPECT_EQ(r->mSegments.back()->end, 0u);
  r->addPointAt(Point(0, 16), 10);
  RibbonSegment* first = r->mSegments.back().get();
  ASSERT_EQ(first->end, 2u);
  // Point 0 stands at the first location, across the direction of travel; v follows distance.
  EXPECT_NEAR(first->verts[0] + first->verts[3], 0, 1e-4);
  EXPECT_NEAR(std::abs(first->verts[0] - first->verts[3]), 10, 1e-4);
  EXPECT_NEAR(first->coords[7], 0.5f, 1e-6);
  EXPECT_EQ(first->coords[4], 0);
  EXPECT_EQ(first->coords[6], 1);

  for (int i = 2; i < 50; ++i) r->addPointAt(Point(0, 16.0f * i), 10);
  EXPECT_EQ(first->end, 50u);
  EXPECT_EQ(r->mSegments.size(), 1u);
  r->addPointAt(Point(0, 800), 10);
  ASSERT_EQ(r->mSegments.size(), 2u);
  RibbonSegment* second = r->mSegments.back().get();
  EXPECT_EQ(second->end, 2u);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(second->verts[k], first->verts[49 * 6 + k]);

  // Older than the fade time: dropped from the front, finished at the following draw.
  r->update(2);
  r->draw();
  EXPECT_EQ(first->begin, 50u);
  EXPECT_FALSE(first->finished);
  r->draw();
  EXPECT_TRUE(first->finished);
  r->addPointAt(Point(0, 816), 10);
  ASSERT_EQ(r->dSegments.size(), 1u);
  EXPECT_EQ(r->mSegments.size(), 1u);

  // Filling the second segment takes the finished one back, reset.
  while (second->end < 50) r->addPointAt(Point(0, 816.0f + second->end), 10);
  r->addPointAt(Point(0, 900), 10);
  ASSERT_EQ(r->mSegments.size(), 2u);
  EXPECT_EQ(r->mSegments.back().get(), first);
  EXPECT_TRUE(r->dSegments.empty());
  EXPECT_EQ(first->begin, 0u);
  EXPECT_EQ(first->end, 2u);
  EXPECT_FALSE(first->finished);
}

TEST_F(RibbonTest, StreakAddsAPointOnlyPastItsThreshold) {
  MotionStreak* s = MotionStreak::streakWithFade(1, 5, "no-such-trail.png", 8, 32, tlColor4B{255, 0, 0, 255});
  s->update(0.1f);  // at its start location: no movement yet
  s->setPosition(Point(5, 0));
  s->update(0.1f);
  EXPECT_FALSE(s->ribbon()->mPastFirstPoint);
  s->setPosition(Point(6, 0));
  s->update(0.1f);
  EXPECT_TRUE(s->ribbon()->mPastFirstPoint);
  EXPECT_EQ(s->ribbon()->position().x, -6);
  EXPECT_FLOAT_EQ(s->ribbon()->mCurTime, 0.3f);
  s->cleanup();  // drops its timer
}

}  // namespace
