// Parallax node: children placed at their ratio of the node's absolute movement, lazily at the
// next drawing pass, and their records kept in step with the child list.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "support/engine/EngineTest.h"
#include "tessel2d_extras/ParallaxNode.h"

namespace {

class ParallaxNodeTest : public EngineTest {};

// The expectations fit, per axis, -absolute + absolute * ratio + offset; with absolute (-200, 40)
// the first case gives x = 200 - 100 + 0 = 100 and y = -40 + 40 + 0 = 0, and the third, with ratio
// 0, gives 200 + 5 = 205 and -40 + 5 = -35.
TEST_F(ParallaxNodeTest, ChildrenMoveByTheirRatiosOfTheAbsoluteMovement) {
  struct Case {
    Point ratio, offset, expected;
  };
  // The node moves to (-200, 0) inside a parent at (0, 40): absolute position (-200, 40).
  const Case cases[] = {
      {Point(0.5f, 1), Point(0, 0), Point(100, 0)},
      {Point(1, 1), Point(10, 20), Point(10, 20)},
      {Point(0, 0), Point(5, 5), Point(205, -35)},
  };
  TesselNode* parent = TesselNode::node();
  ParallaxNode* p = ParallaxNode::node();
  parent->addChild(p);
  std::vector<TesselNode*> kids;
  for (const Case& c : cases) {
    TesselNode* child = TesselNode::node();
    p->addChild(child, 0, c.ratio, c.offset);
    // At add time the child is placed at its offset alone.
    EXPECT_EQ(child->position().x, c.offset.x);
    kids.push_back(child);
  }
  // The parent is moved after the node; the order does not matter because the absolute position is
  // only read in visit.
  p->setPosition(Point(-200, 0));
  parent->setPosition(Point(0, 40));
  // Placed only in the drawing pass.
  EXPECT_EQ(kids[0]->position().x, 0);
  p->visit();
  for (size_t i = 0; i < kids.size(); ++i) {
    EXPECT_FLOAT_EQ(kids[i]->position().x, cases[i].expected.x) << i;
    EXPECT_FLOAT_EQ(kids[i]->position().y, cases[i].expected.y) << i;
  }
  // lastPosition holds the absolute position, including the parent's (0, 40), not the node's own
  // (-200, 0).
  EXPECT_EQ(p->lastPosition.x, -200);
  EXPECT_EQ(p->lastPosition.y, 40);
}

TEST_F(ParallaxNodeTest, PlainAddIsRefusedAndRemovalDropsTheRecord) {
  ParallaxNode* p = ParallaxNode::node();
  TesselNode* stray = TesselNode::node();
  // A child added without a ratio and offset trips an assertion, and the child list stays empty.
  EXPECT_THROW(p->addChild(stray), AssertionFailure);
  EXPECT_TRUE(p->children().empty());

  TesselNode* a = TesselNode::node();
  TesselNode* b = TesselNode::node();
  p->addChild(a, 0, Point(1, 1), Point());
  p->addChild(b, 1, Point(0.5f, 0.5f), Point());
  // Removing a child also drops its parallax record, so the record list and the child list keep
  // the same length.
  p->removeChild(a, true);
  ASSERT_EQ(p->parallaxArray().size(), 1u);
  EXPECT_EQ(p->parallaxArray()[0]->child(), b);
  EXPECT_EQ(p->children().size(), 1u);

  p->removeAllChildrenWithCleanup(true);
  EXPECT_TRUE(p->parallaxArray().empty());
  EXPECT_TRUE(p->children().empty());
}

// The node sits at (-100, -100) with no parent; this test expects visit to treat that as no
// movement and leave the child at the position it got when added.
TEST_F(ParallaxNodeTest, NodeThatNeverLeavesTheStartMarkKeepsTheAddedPositions) {
  ParallaxNode* p = ParallaxNode::node();
  p->setPosition(Point(-100, -100));
  TesselNode* child = TesselNode::node();
  p->addChild(child, 0, Point(0.5f, 0.5f), Point(1, 2));
  Point before = child->position();
  p->visit();
  EXPECT_EQ(child->position().x, before.x);
  EXPECT_EQ(child->position().y, before.y);
}

}  // namespace
