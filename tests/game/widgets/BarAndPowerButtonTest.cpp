// The progress bar's two sprites and their scaling, and the power button's lock, infinity mark
// and glow.
#include <gtest/gtest.h>

#include "art/HUDArt.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "widgets/PowerButton.h"
#include "widgets/ProgressBar.h"
#include "widgets/WidgetTest.h"

namespace {
class BarAndPowerButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    manager_ = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
    layer()->addChild(manager_);
  }
  AtlasSpriteManager* manager_ = nullptr;
};
}  // namespace

TEST_F(BarAndPowerButtonTest, ProgressBarScalesItsForegroundUnclamped) {
  ProgressBar* bar = ProgressBar::progressBar(Point{10, 20}, 255, 128, 300, Size{2, 0.5f}, manager_,
                                              Rect{136, 1, 20, 100}, Rect{118, 2, 18, 99});
  AtlasSprite* bg = bar->bgBar();
  AtlasSprite* fg = bar->fgBar();
  EXPECT_EQ(bg->parent(), nullptr);
  EXPECT_EQ(bg->position(), (Point{10, 20}));
  EXPECT_EQ(bg->anchorPoint(), (Point{0, 0}));
  // One texel right of and two above the background's corner, at the bar's scale.
  EXPECT_EQ(fg->position(), (Point{12, 21}));
  EXPECT_EQ(fg->anchorPoint(), (Point{0, 0}));
  EXPECT_EQ(fg->color(), (tlColor3B{255, 128, 44}));
  EXPECT_EQ(fg->scaleX(), 2);

  struct Case {
    float fx, fy;
    float scaleX, scaleY;
  };
  for (const Case& c : {Case{0, 1, 0, 0.5f}, Case{1, 1, 2, 0.5f}, Case{1.5f, 0.5f, 3, 0.25f}}) {
    SCOPED_TRACE(c.fx);
    bar->scaleProgressBar(c.fx, c.fy);
    EXPECT_FLOAT_EQ(fg->scaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(fg->scaleY(), c.scaleY);
  }
  bg->setScaleX(4);
  EXPECT_FLOAT_EQ(fg->scaleX(), 3);
  bar->setVisible(false);
  EXPECT_FALSE(bg->visible());
  EXPECT_FALSE(fg->visible());
}

TEST_F(BarAndPowerButtonTest, PowerButtonLockAndInfinityMark) {
  PowerButton* b = PowerButton::buttonWithPos(Point{164, 270}, HUDArt::powerButton(2), manager_);
  EXPECT_EQ(b->textureRect(), (Rect{350, 170, 40, 40}));
  EXPECT_FALSE(b->locked());
  EXPECT_FALSE(b->infinite());
  EXPECT_EQ(b->lockImg()->position(), (Point{164, 270}));
  EXPECT_EQ(b->lockImg()->scaleX(), 0.75f);
  EXPECT_FALSE(b->lockImg()->visible());
  EXPECT_EQ(b->glowImg()->opacity(), 0);
  EXPECT_EQ(b->infImg()->position(), (Point{184, 272}));
  EXPECT_FALSE(b->infImg()->visible());

  b->toggleLock();
  EXPECT_TRUE(b->locked());
  EXPECT_TRUE(b->lockImg()->visible());
  b->toggleLock();
  EXPECT_FALSE(b->locked());
  EXPECT_FALSE(b->lockImg()->visible());
  b->setLocked(true);
  EXPECT_FALSE(b->lockImg()->visible());

  // The mark shows with the button only when the power is infinite.
  b->setVisible(true);
  EXPECT_FALSE(b->infImg()->visible());
  b->setInfinite(true);
  EXPECT_TRUE(b->infImg()->visible());
  b->setVisible(false);
  EXPECT_FALSE(b->infImg()->visible());
  b->setVisible(true);
  EXPECT_TRUE(b->infImg()->visible());
  b->setInfinite(false);
  EXPECT_FALSE(b->infImg()->visible());
}

TEST_F(BarAndPowerButtonTest, HighlightRestartsTheGlow) {
  PowerButton* b = PowerButton::buttonWithPos(Point{100, 100}, HUDArt::powerButton(0), manager_);
  manager_->addChild(b);
  manager_->addChild(b->glowImg());
  AtlasSprite* glow = b->glowImg();

  // An action takes its first step at its start, its next one frame later.
  b->highlight();
  frame();
  frame();
  EXPECT_EQ(glow->opacity(), 255);
  EXPECT_EQ(glow->textureRect(), HUDArt::kPowerGlow);
  step(0.3);
  EXPECT_EQ(glow->textureRect(), HUDArt::kPowerGlow2);
  EXPECT_GT(glow->scaleX(), 1.1f);

  // A second hint starts over from the first frame.
  b->highlight();
  frame();
  frame();
  EXPECT_EQ(glow->textureRect(), HUDArt::kPowerGlow);
  EXPECT_EQ(glow->opacity(), 255);

  // 1.6 s of glow, then it is gone and the pulse is back at 1.
  step(1.5);
  EXPECT_EQ(glow->opacity(), 255);
  step(0.2);
  EXPECT_EQ(glow->opacity(), 0);
  EXPECT_FLOAT_EQ(glow->scaleX(), 1.0f);
}
