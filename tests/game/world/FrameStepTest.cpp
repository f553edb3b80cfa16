// The frame step: the camera that follows a walking hero and stops at the level's end, the strips
// and their recycling, stop time, the shake, the entities left behind, the ledge query and the
// game-over fade.
#include "world/WorldTestSupport.h"

#include "foundation/NotificationCenter.h"
#include "tessel2d/Camera.h"
#include "tessel2d/TextureAtlas.h"

TEST_F(WorldTest, CameraFollowsOnlyAHeroWalkingForwardAndStopsAtTheEnd) {
  ScrollingWorld* w = walking("");
  PlayerEntity* h = hero();
  ASSERT_EQ(h->currAction(), kStateWalk);
  frames(30);
  EXPECT_FLOAT_EQ(w->cameraFocalPoint().x, h->position().x + 130);
  EXPECT_EQ(w->cameraFocalPoint().y, 240);
  float cx, cy, cz;
  w->camera()->centerX(&cx, &cy, &cz);
  EXPECT_FLOAT_EQ(cx, w->cameraFocalPoint().x);

  struct Case {
    Point speed;
    bool heroMoves;
  };
  for (const Case& c : {Case{Point(1, 0), false}, Case{Point(-60, 0), true}, Case{Point(0, 0), false}}) {
    SCOPED_TRACE(c.speed.x);
    h->setCurrSpeed(c.speed);
    const float focal = w->cameraFocalPoint().x, x = h->position().x;
    frames(10);
    EXPECT_EQ(w->cameraFocalPoint().x, focal);
    EXPECT_EQ(h->position().x != x, c.heroMoves);
  }
  h->setCurrSpeed(Point(60, 0));
  // The end phase begins in the frame in which the focal point passes worldSize - 161.
  ASSERT_TRUE(stepUntil([&] { return w->cameraFocalPoint().x > 1200 - 161; }));
  EXPECT_FALSE(w->isScheduled(SEL(ScrollingWorld::updateWorld)));
  EXPECT_TRUE(w->isScheduled(SEL(ScrollingWorld::updateWorld2)));
  frames(30);
  EXPECT_EQ(w->cameraFocalPoint().x, 1200 - 160);
  EXPECT_GT(h->position().x, 1200 - 160 - 130);
}

TEST_F(WorldTest, StripsRecycleATileOnceTheCameraHasPassedIt) {
  struct Case {
    float rate;
    int tiles;
    std::vector<float> cameraXs;
    std::vector<int> currTiles;
  };
  const Case cases[] = {
      // Rate 0: tile k + 3 comes when the camera first exceeds 200k + 361.
      // At most one tile a frame, and none once the last three are on show.
      {0, 9, {360, 361, 361.01f, 500, 561.5f, 5000, 5000, 5000, 5000, 5000}, {0, 0, 1, 1, 2, 3, 4, 5, 6, 6}},
      // Rate 0.5: when it exceeds 400(k + 1) + 161.
      {0.5f, 6, {561, 561.5f, 961, 961.5f}, {0, 1, 1, 2}},
      // Three tiles: never.
      {0, 3, {5000, 9000}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", " << c.tiles << " tiles");
    Ref<ScrollingLayer> strip(ScrollingLayer::layerWithTileSize(200));
    for (int i = 0; i < c.tiles; i++) strip->addTileToSequence(Format("Levels/Test/t%d.png", i));
    strip->loadInitialTiles();
    strip->setScrollRate(c.rate);
    for (size_t i = 0; i < c.cameraXs.size(); i++) {
      const int before = strip->currTile();
      BGTile* slot = strip->tile(before % 3);
      Ref<TextureAtlas> atlasBefore(slot->textureAtlas());
      strip->update(10, c.cameraXs[i]);
      EXPECT_EQ(strip->currTile(), c.currTiles[i]) << "camera x " << c.cameraXs[i];
      if (strip->currTile() > before) {
        // The tile that left the screen shows the next image, placed after the other two.
        EXPECT_NE(slot->textureAtlas(), atlasBefore.get());
        EXPECT_EQ(slot->content()->textureRect(), Rect(1, 1, 254, 254));
        EXPECT_EQ(slot->textureAtlas()->totalQuads(), 1u);
        EXPECT_EQ(slot->position(), Point(200 * (before + 3) + 100, 380));
      }
    }
    EXPECT_FLOAT_EQ(strip->position().x, 10 * c.rate * float(c.cameraXs.size()));
  }
}

TEST_F(WorldTest, StripsFollowTheCameraAtTheirRates) {
  ScrollingWorld* w = walking("", 12);
  frames(60);
  const float travelled = w->cameraFocalPoint().x - 160;
  EXPECT_GT(travelled, 50);
  EXPECT_EQ(w->foreGround()->position().x, 0);
  EXPECT_NEAR(w->midGround()->position().x, travelled * w->midGround()->scrollRate(), 0.01);
}

TEST_F(WorldTest, StopTimeHoldsEverythingButTheHeroAndTheCamera) {
  ScrollingWorld* w = walking(R"(<entity id="b" type="Beetle" x="1000"/><trigger type="ACTIVATE" id="b" x="0"/>)", 12);
  frames(30);
  Entity* beetle = enemy("b");
  ASSERT_EQ(beetle->currAction(), kStateWalk);
  profile()->setAbilityPoints(kPowerStopTime, 1);
  push(evt::kFreezeTimePushed);
  ASSERT_EQ(hero()->currAction(), kStateFreezeTime);
  EXPECT_EQ(beetle->currState()->action()->speed(), 0);
  const float beetleX = beetle->position().x, mid = w->midGround()->position().x;
  // Through the spell into the idle of stop time, in which the hero walks on.
  ASSERT_TRUE(stepUntil([&] { return hero()->currAction() == kStateFreezeTimeIdle; }, 2));
  const float heroX = hero()->position().x, focal = w->cameraFocalPoint().x;
  frames(30);
  EXPECT_GT(hero()->position().x, heroX);
  EXPECT_GT(w->cameraFocalPoint().x, focal);
  EXPECT_EQ(beetle->position().x, beetleX);
  EXPECT_EQ(w->midGround()->position().x, mid);
  // Its end unfreezes the world.
  ASSERT_TRUE(stepUntil([&] { return hero()->currAction() == kStateWalk; }, 3));
  EXPECT_EQ(beetle->currState()->action()->speed(), 1);
  frames(2);
  EXPECT_LT(beetle->position().x, beetleX);
}

TEST_F(WorldTest, AShakeMovesTheWorldAndBringsItBackExactly) {
  ScrollingWorld* w = walking("");
  w->setPosition(Point(3, 7));
  NotificationCenter::defaultCenter()->postNotification(evt::kWorldShake);
  EXPECT_TRUE(w->worldIsShaking());
  const int actions = w->numberOfRunningActions();
  NotificationCenter::defaultCenter()->postNotification(evt::kWorldShake);
  EXPECT_EQ(w->numberOfRunningActions(), actions);
  seconds(0.45);
  EXPECT_TRUE(w->worldIsShaking());
  seconds(0.1);
  EXPECT_FALSE(w->worldIsShaking());
  EXPECT_EQ(w->position(), Point(3, 7));
}

TEST_F(WorldTest, EntitiesLeftBehindOrFlaggedGo) {
  ScrollingWorld* w = walking(R"(<entity id="behind" type="Beetle" x="-50"/><entity id="ahead" type="Beetle" x="900"/>)"
                              R"(<entity id="rock" type="Rock" x="-50"/><entity id="gone" type="Rock" x="600"/>)",
                              12);
  // An enemy more than 220 points behind the focal point goes; statics stay.
  ASSERT_TRUE(stepUntil([&] { return enemy("behind") == nullptr; }, 20));
  EXPECT_GT(w->cameraFocalPoint().x - 220, -39.0f);
  EXPECT_NE(enemy("ahead"), nullptr);
  EXPECT_NE(w->getStaticByID("rock"), nullptr);
  Entity* gone = w->getStaticByID("gone");
  AtlasSpriteManager* atlas = gone->eTemplate()->atlas();
  const size_t sprites = atlas->children().size();
  gone->flagAsDeleted();
  frame();
  EXPECT_EQ(w->getStaticByID("gone"), nullptr);
  EXPECT_EQ(atlas->children().size(), sprites - 1);
}

TEST_F(WorldTest, LedgeQueryEdges) {
  ScrollingWorld* w = load(writeLevel(R"(<geometry count="2"><platform left="128" right="256" y="0"/>)"
                                      R"(<platform left="154" right="230" y="64"/></geometry>)"));
  struct Case {
    Point at;
    float height;
  };
  const Case cases[] = {
      {Point(100, 320), ScrollingWorld::kNoLedge},  // the left end is not on the ledge
      {Point(200, 320), ScrollingWorld::kNoLedge},  // nor the right end
      {Point(150, 319.95f), 320},                   // 0.05 below the top still counts
      {Point(150, 319.85f), ScrollingWorld::kNoLedge},
      {Point(150, 400), 370},  // the highest ledge under the point
      {Point(150, 360), 320},  // a ledge above the point does not count
      {Point(110, 400), 320},
      {Point(121, 400), 370},
      {Point(50, 640), ScrollingWorld::kNoLedge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(w->platformLevelAtPos(c.at), c.height);
  }
  // The end ledge holds from worldSize to worldSize + 100.
  EXPECT_EQ(w->platformLevelAtPos(Point(1250, 330)), 320);
  EXPECT_EQ(w->platformLevelAtPos(Point(1300, 330)), ScrollingWorld::kNoLedge);
}

TEST_F(WorldTest, TheGameOverFadeGrowsTheHero) {
  ScrollingWorld* w = walking(R"(<entity id="b" type="Beetle" x="600"/><entity id="g" type="Golden Gnome" x="700"/>)");
  w->fadeOut();
  seconds(1.1);
  EXPECT_NEAR(hero()->scaleY(), 1.6, 1e-4);
  EXPECT_EQ(enemy("b")->opacity(), 0);
  EXPECT_EQ(pickup("g")->opacity(), 0);
  EXPECT_EQ(w->foreGround()->tile(0)->content()->opacity(), 0);
}
