// The coin: the frames it spins through and the worth it carries by the value asked for, and a
// flag that marks it for its owner's sweep and changes nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "art/CoinsArt.h"
#include "foundation/Bundle.h"
#include "puzzle/Coin.h"
#include "support/game/GameTest.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TextureMgr.h"

namespace {

class CoinTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
    Scene* scene = Scene::node();
    atlas_ = AtlasSpriteManager::spriteManagerWithFile(Coin::kSheetFile);
    ASSERT_NE(atlas_, nullptr);
    scene->addChild(atlas_, 3);
    Director::sharedDirector()->runWithScene(scene);
    frame();
  }
  void TearDown() override {
    GameTest::TearDown();
    TextureMgr::sharedTextureMgr()->removeAllTextures();
  }

  // The pictures a coin shows over `seconds`, each change once, in order.
  std::vector<Rect> framesShown(Coin* coin, double seconds) {
    std::vector<Rect> shown;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      frame();
      if (shown.empty() || shown.back() != coin->textureRect()) shown.push_back(coin->textureRect());
    }
    return shown;
  }

  AtlasSpriteManager* atlas_ = nullptr;
};

}  // namespace

TEST_F(CoinTest, SpinsThroughItsValuesBlockAndIsWorthItsValue) {
  struct Case {
    int type;
    int value;
    int block;
  };
  const Case cases[] = {{5, 5, 0}, {10, 10, 1}, {15, 15, 2}, {20, 20, 3}, {7, 1, 0}, {0, 1, 0}, {25, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Coin* coin = Coin::coinWithType(c.type, Point{100, 200}, atlas_);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->value(), c.value);
    EXPECT_FALSE(coin->flagged());
    EXPECT_EQ(coin->position(), (Point{100, 200}));
    // Built apart from the manager: the owner adds it.
    EXPECT_EQ(coin->parent(), nullptr);
    atlas_->addChild(coin, 20);

    // Two turns and a bit: the four frames in block order, again and again, never the empty start.
    const std::vector<Rect> shown = framesShown(coin, 1.3);
    ASSERT_GE(shown.size(), 8u);
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i], CoinsArt::coinFrame(c.block, int(i % 4))) << "change " << i;
    }
    atlas_->removeChild(coin, true);
  }
}

TEST_F(CoinTest, FlaggingMarksItForTheSweepAndNothingElse) {
  Coin* coin = Coin::coinWithType(10, Point{17, 120}, atlas_);
  atlas_->addChild(coin, 20);
  step(0.2);
  coin->flagDeleted();
  EXPECT_TRUE(coin->flagged());
  EXPECT_EQ(coin->value(), 10);
  EXPECT_EQ(coin->parent(), atlas_);
  EXPECT_TRUE(coin->visible());
  // It goes on turning until its owner removes it.
  EXPECT_GE(framesShown(coin, 0.7).size(), 4u);
}
