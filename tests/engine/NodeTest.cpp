// The node tree: child order by z, enter/exit/cleanup order, node timers, tags and conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/TesselNode.h"

namespace {
std::vector<std::string> gLog;

struct Rec : TesselNode {
  static Rec* node() { return TesselNode::node<Rec>(); }
  std::string name;
  std::vector<float> ticks;
  void draw() override { gLog.push_back("draw " + name); }
  void onEnter() override {
    gLog.push_back("enter " + name);
    TesselNode::onEnter();
  }
  void onExit() override {
    gLog.push_back("exit " + name);
    TesselNode::onExit();
  }
  void cleanup() override {
    gLog.push_back("cleanup " + name);
    TesselNode::cleanup();
  }
  void step(float dt) {
    gLog.push_back("step " + name);
    ticks.push_back(dt);
  }
  void other(float) {}
};

// The base builds only a class with a node() of its own: not one that inherits another's, nor one
// that deletes it because a plain init cannot build it.
struct Inheriting : Rec {};
struct Deleting : TesselNode {
  static Deleting* node() = delete;
};
static_assert(DeclaresOwnNode<Rec>);
static_assert(!DeclaresOwnNode<Inheriting>);
static_assert(!DeclaresOwnNode<Deleting>);

Rec* rec(const std::string& name) {
  Rec* r = TesselNode::node<Rec>();
  r->name = name;
  return r;
}

class NodeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
  }
  std::vector<std::string> names(TesselNode* parent) {
    std::vector<std::string> out;
    for (const auto& c : parent->children()) out.push_back(static_cast<Rec*>(c.get())->name);
    return out;
  }
};
}  // namespace

TEST_F(NodeTest, ChildrenAreKeptAndDrawnInZOrderAroundTheirParent) {
  Rec* p = rec("P");
  p->addChild(rec("A"), 1);
  p->addChild(rec("B"), 0);
  p->addChild(rec("C"), 1);
  p->addChild(rec("D"), -1);
  p->addChild(rec("E"), 0);
  EXPECT_EQ(names(p), (std::vector<std::string>{"D", "B", "E", "A", "C"}));
  p->visit();
  EXPECT_EQ(gLog, (std::vector<std::string>{"draw D", "draw P", "draw B", "draw E", "draw A", "draw C"}));

  // Reordering to the z a child already has moves it behind its equal-z siblings.
  p->reorderChild(p->children()[1].get(), 0);
  EXPECT_EQ(names(p), (std::vector<std::string>{"D", "E", "B", "A", "C"}));

  // An invisible parent hides its subtree.
  gLog.clear();
  p->setVisible(false);
  p->visit();
  EXPECT_TRUE(gLog.empty());
}

TEST_F(NodeTest, EnterGoesChildrenFirstAndExitParentFirst) {
  Rec* root = rec("root");
  Rec* a = rec("a");
  a->addChild(rec("a1"));
  root->addChild(a);
  root->addChild(rec("b"));
  root->onEnter();
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter root", "enter a", "enter a1", "enter b"}));
  EXPECT_TRUE(a->isRunning());

  gLog.clear();
  root->removeChild(a, true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"exit a", "exit a1", "cleanup a", "cleanup a1"}));
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(a->isRunning());

  // Adding to a running parent enters the whole subtree at once.
  gLog.clear();
  Rec* c = rec("c");
  c->addChild(rec("c1"));
  root->addChild(c);
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter c", "enter c1"}));
  root->onExit();
}

TEST_F(NodeTest, NodeTimersRunOnlyWhileTheNodeIsRunningChildrenFirst) {
  Rec* parent = rec("parent");
  Rec* child = rec("child");
  parent->addChild(child);
  parent->schedule(SEL(Rec::step));
  child->schedule(SEL(Rec::step));
  child->schedule(SEL(Rec::step), 5.0f);  // already held: nothing changes
  Scheduler::sharedScheduler()->tick(0.1f);
  EXPECT_TRUE(parent->ticks.empty());

  parent->onEnter();
  gLog.clear();
  Scheduler::sharedScheduler()->tick(0.1f);
  Scheduler::sharedScheduler()->tick(0.1f);
  EXPECT_EQ(gLog, (std::vector<std::string>{"step child", "step parent", "step child", "step parent"}));
  EXPECT_EQ(child->ticks, (std::vector<float>{0.0f, 0.1f}));

  // Exit parks the timers; enter brings them back; cleanup drops them for good.
  parent->onExit();
  gLog.clear();
  Scheduler::sharedScheduler()->tick(0.1f);
  EXPECT_TRUE(gLog.empty());
  parent->onEnter();
  gLog.clear();
  Scheduler::sharedScheduler()->tick(0.1f);
  EXPECT_EQ(gLog, (std::vector<std::string>{"step child", "step parent"}));
  parent->unschedule(SEL(Rec::step));
  parent->unschedule(SEL(Rec::other));  // not held: quiet
  parent->onExit();
  parent->cleanup();
  EXPECT_FALSE(child->isScheduled(SEL(Rec::step)));
}

TEST_F(NodeTest, TagsAndMisuse) {
  Rec* p = rec("p");
  Rec* x = rec("x");
  Rec* y = rec("y");
  p->addChild(x, 2, 7);
  p->addChild(y, 1, 7);
  EXPECT_EQ(p->getChildByTag(7), y);  // the first in z order
  EXPECT_EQ(p->getChildByTag(8), nullptr);
  EXPECT_THROW(p->getChildByTag(-1), AssertionFailure);
  EXPECT_THROW(p->addChild(x), AssertionFailure);
  EXPECT_THROW(p->addChild(nullptr), AssertionFailure);
  p->removeChild(rec("stranger"), true);  // not a child: nothing
  p->removeChildByTag(7, true);
  EXPECT_EQ(p->getChildByTag(7), x);
  p->setScaleX(2);
  EXPECT_THROW(p->scale(), AssertionFailure);
}

TEST_F(NodeTest, ConversionsUseTruncatedPositionsAndCachedTransforms) {
  TesselNode* parent = TesselNode::node();
  TesselNode* n = TesselNode::node();
  parent->addChild(n);
  n->setPosition(Point{10.7f, 5.2f});
  Point p = n->convertToNodeSpace(Point{10.7f, 5.2f});
  EXPECT_NEAR(p.x, 0.7f, 1e-5f);
  EXPECT_NEAR(p.y, 0.2f, 1e-5f);

  // Anchor and size: the AR forms shift by the anchor in points.
  n->setContentSize(Size{40, 20});
  n->setAnchorPoint(Point{0.5f, 0.5f});
  EXPECT_EQ(n->transformAnchor(), (Point{20, 10}));
  Point ar = n->convertToWorldSpaceAR(Point{0, 0});
  EXPECT_NEAR(ar.x, 10, 1e-4f);
  EXPECT_NEAR(ar.y, 5, 1e-4f);

  // Same anchor again: the cached transform stays clean.
  n->nodeToParentTransform();
  n->setAnchorPoint(Point{0.5f, 0.5f});
  EXPECT_FALSE(n->isTransformDirty_);

  // A rotated, scaled node's bounding box holds its four mapped corners.
  n->setRotation(90);
  n->setScale(2);
  Rect box = n->boundingBox();
  EXPECT_NEAR(box.size.width, 40, 1e-3f);
  EXPECT_NEAR(box.size.height, 80, 1e-3f);

  // A node scaled to nothing cannot be inverted: the conversion gives the point unchanged.
  n->setRotation(0);
  n->setScaleX(0);
  EXPECT_NO_THROW(n->convertToNodeSpace(Point{3, 4}));
}

TEST_F(NodeTest, DestroyingAParentCleansUpItsChildren) {
  Ref<Rec> keep = rec("kept");
  {
    Ref<TesselNode> p = TesselNode::node();
    p->addChild(keep);
    keep->schedule(SEL(Rec::step));
    p->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_TRUE(keep->isScheduled(SEL(Rec::step)));
    p->addChild(keep);
  }
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
  EXPECT_EQ(keep->parent(), nullptr);
  EXPECT_FALSE(keep->isScheduled(SEL(Rec::step)));
}
