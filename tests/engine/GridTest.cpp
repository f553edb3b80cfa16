// Grids and grid effects on a headless GL context: mesh layouts, reuse and stop rules, the
// vertices and tiles of the effects at chosen times, the tile order's seed, and a flat grid
// redrawing the same picture as the node without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Random.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Grid.h"
#include "tessel2d/Grid3DEffects.h"
#include "tessel2d/GridAction.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TiledGridEffects.h"
#include "ui/Window.h"

namespace {
class GridTest : public EngineGLTest {
 protected:
  // Starts the action on a fresh node and applies t.
  template <class A>
  A* startOn(TesselNode* node, A* action, float t) {
    action->startWithTarget(node);
    action->update(t);
    return action;
  }
  static bool isOff(const tlQuad3& q) { return q == tlQuad3{}; }
  static int tilesOff(TiledGrid3D* g) {
    int off = 0;
    for (int i = 0; i < g->gridSize().x; ++i)
      for (int j = 0; j < g->gridSize().y; ++j) off += isOff(g->tile(tlg(i, j)));
    return off;
  }
};

// An interval action that records the amplitude rate it is handed.
struct AmplitudeProbe : IntervalAction {
  float rate = -1;
  void setAmplitudeRate(float r) override { rate = r; }
  void update(float) override {}
};
}  // namespace

TEST_F(GridTest, MeshLayoutsOfBothGridsInAPortraitWindow) {
  TiledGrid3D* tiled = TiledGrid3D::gridWithSize(tlg(8, 12));
  EXPECT_EQ(tiled->step(), (Point{40, 40}));
  EXPECT_FALSE(tiled->active());
  tlQuad3 first = tiled->tile(tlg(0, 0));
  EXPECT_EQ(first.bl, (tlVertex3F{0, 0, 0}));
  EXPECT_EQ(first.tr, (tlVertex3F{40, 40, 0}));
  const std::vector<GLfloat>& tex = tiled->texCoordinates();
  EXPECT_FLOAT_EQ(tex[6], 0.078125f);  // tile (0, 0), top-right
  EXPECT_FLOAT_EQ(tex[7], 0.078125f);
  size_t last = (7 * 12 + 11) * 8;  // tile (7, 11)
  EXPECT_FLOAT_EQ(tex[last + 6], 0.625f);
  EXPECT_FLOAT_EQ(tex[last + 7], 0.9375f);
  EXPECT_EQ(tiled->indices().size(), 96u * 6);
  EXPECT_EQ(tiled->indices()[6], 4);  // tile 1: 4, 5, 6, 5, 6, 7
  EXPECT_EQ(tiled->indices()[11], 7);

  Grid3D* mesh = Grid3D::gridWithSize(tlg(4, 3));
  EXPECT_EQ(mesh->vertex(tlg(4, 3)), (tlVertex3F{320, 480, 0}));
  EXPECT_EQ(mesh->vertices().size(), 5u * 4 * 3);
  // Cell (1, 0): a = 4, b = 8, c = 9, d = 5 -> (a, b, d), (b, c, d).
  std::vector<GLushort> cell(mesh->indices().begin() + 6, mesh->indices().begin() + 12);
  EXPECT_EQ(cell, (std::vector<GLushort>{4, 8, 5, 8, 9, 5}));
  EXPECT_NE(mesh->description().find("Dimensions = 4x3"), std::string::npos);

  // Reuse copies the current shape only while the count lasts.
  mesh->setVertex(tlg(1, 1), tlVertex3F{1, 2, 3});
  mesh->reuse();
  EXPECT_EQ(mesh->originalVertex(tlg(1, 1)), (tlVertex3F{80, 160, 0}));
  mesh->setReuseGrid(2);
  mesh->reuse();
  EXPECT_EQ(mesh->originalVertex(tlg(1, 1)), (tlVertex3F{1, 2, 3}));
  EXPECT_EQ(mesh->reuseGrid(), 1);

  auto* plain = new GridBase();
  EXPECT_THROW(plain->blit(), NamedException);
  plain->release();
}

TEST_F(GridTest, GridActionsInstallReuseAndStopTheNodeGrid) {
  TesselNode* node = TesselNode::node();
  startOn(node, Waves3D::actionWithWaves(1, 10, tlg(4, 4), 1), 0.3f);
  Ref<GridBase> first = node->grid();
  ASSERT_TRUE(first && first->active());
  int held = first->retainCount();

  // Without a reuse count the next effect brings a new flat grid and the first is let go.
  startOn(node, Waves3D::actionWithWaves(1, 10, tlg(4, 4), 1), 0.3f);
  EXPECT_NE(node->grid(), first.get());
  EXPECT_FALSE(first->active());
  EXPECT_EQ(first->retainCount(), held - 1);

  // With one, the next effect starts from the shape the last one left.
  ReuseGrid::actionWithTimes(1)->startWithTarget(node);
  auto* grid = static_cast<Grid3D*>(node->grid());
  tlVertex3F bent = grid->vertex(tlg(2, 2));
  startOn(node, Waves3D::actionWithWaves(1, 10, tlg(4, 4), 1), 0.0f);
  EXPECT_EQ(node->grid(), grid);
  EXPECT_EQ(grid->originalVertex(tlg(2, 2)), bent);

  // A reuse count on a grid of another kind or size cannot be honoured.
  ReuseGrid::actionWithTimes(1)->startWithTarget(node);
  EXPECT_THROW(TurnOffTiles::actionWithSize(tlg(4, 4), 1)->startWithTarget(node), NamedException);
  EXPECT_THROW(Waves3D::actionWithWaves(1, 10, tlg(2, 2), 1)->startWithTarget(node), NamedException);

  StopGrid::action()->startWithTarget(node);
  EXPECT_FALSE(grid->active());
  EXPECT_EQ(node->grid(), grid);
  TesselNode* bare = TesselNode::node();
  StopGrid::action()->startWithTarget(bare);
  ReuseGrid::actionWithTimes(1)->startWithTarget(bare);
  EXPECT_EQ(bare->grid(), nullptr);
  EXPECT_THROW(GridAction::actionWithSize(tlg(1, 1), 1)->startWithTarget(bare), NamedException);
  EXPECT_THROW(GridAction::actionWithSize<FlipX3D>(tlg(2, 1), 1), NamedException);
}

TEST_F(GridTest, AmplitudeWrappersHandTheirCurveToTheEffect) {
  struct Case {
    float t, accel, deccel, accelDeccel;
  };
  const Case cases[] = {{0, 0, 1, 0}, {0.25f, 0.25f, 0.75f, 0.5f}, {0.5f, 0.5f, 0.5f, 1}, {0.75f, 0.75f, 0.25f, 0.5f},
                        {1, 1, 0, 0}};
  auto probe = [] {
    auto* p = autoreleased(new AmplitudeProbe());
    p->initWithDuration(1);
    return p;
  };
  AmplitudeProbe *a = probe(), *d = probe(), *ad = probe();
  Ref<AccelAmplitude> accel = AccelAmplitude::actionWithAction(a, 2);
  Ref<DeccelAmplitude> deccel = DeccelAmplitude::actionWithAction(d, 2);
  Ref<AccelDeccelAmplitude> both = AccelDeccelAmplitude::actionWithAction(ad, 2);
  for (const Case& c : cases) {
    accel->update(c.t);
    deccel->update(c.t);
    both->update(c.t);
    EXPECT_FLOAT_EQ(a->rate, c.accel) << c.t;
    EXPECT_FLOAT_EQ(d->rate, c.deccel) << c.t;
    EXPECT_FLOAT_EQ(ad->rate, c.accelDeccel) << c.t;
  }
  both->setRate(2);
  both->update(0.25f);
  EXPECT_FLOAT_EQ(ad->rate, 0.25f);
  // An effect without an amplitude cannot be driven.
  Ref<AccelAmplitude> wrong = AccelAmplitude::actionWithAction(DelayTime::actionWithDuration(1), 1);
  EXPECT_THROW(wrong->update(0.5f), NamedException);
}

TEST_F(GridTest, ThreeDimensionalEffectsAtChosenTimes) {
  // The flip in a 320 x 480 window.
  TesselNode* node = TesselNode::node();
  FlipX3D* flip = startOn(node, FlipX3D::actionWithDuration(1), 0.5f);
  tlVertex3F left = flip->vertex(tlg(0, 0)), right = flip->vertex(tlg(1, 1));
  EXPECT_NEAR(left.x, 320 * (1 - std::cos(M_PI / 4)), 1e-3);
  EXPECT_FLOAT_EQ(left.z, 80);
  EXPECT_NEAR(right.x, 320 - 320 * (1 - std::cos(M_PI / 4)), 1e-3);
  EXPECT_FLOAT_EQ(right.z, -80);
  flip->update(1);
  EXPECT_NEAR(flip->vertex(tlg(0, 1)).x, 320, 1e-3);
  EXPECT_NEAR(flip->vertex(tlg(1, 0)).x, 0, 1e-3);

  // Waves are bent from the start; liquid keeps its border.
  Waves3D* waves = startOn(TesselNode::node(), Waves3D::actionWithWaves(2, 10, tlg(4, 4), 1), 0);
  tlVertex3F v = waves->vertex(tlg(1, 2));
  EXPECT_NEAR(v.z, std::sin((80 + 240) * 0.01) * 10, 1e-4);
  Liquid* liquid = startOn(TesselNode::node(), Liquid::actionWithWaves(2, 10, tlg(4, 4), 1), 0.3f);
  EXPECT_EQ(liquid->vertex(tlg(0, 2)), liquid->originalVertex(tlg(0, 2)));
  EXPECT_EQ(liquid->vertex(tlg(4, 4)), liquid->originalVertex(tlg(4, 4)));
  EXPECT_NE(liquid->vertex(tlg(2, 2)), liquid->originalVertex(tlg(2, 2)));

  // The page turn: flat at the start, and never a NaN at its end or its first backwards step.
  TesselNode* page = TesselNode::node();
  PageTurn3D* turn = startOn(page, PageTurn3D::actionWithSize(tlg(12, 16), 1), 0);
  for (int i = 0; i <= 12; ++i) {
    for (int j = 0; j <= 16; ++j) {
      EXPECT_FLOAT_EQ(turn->vertex(tlg(i, j)).z, 0.001f);
    }
  }
  ReverseTime* back = ReverseTime::actionWithAction(PageTurn3D::actionWithSize(tlg(12, 16), 1));
  for (IntervalAction* a : {static_cast<IntervalAction*>(turn), static_cast<IntervalAction*>(back)}) {
    a->startWithTarget(page);
    a->update(a == turn ? 1.0f : 0.0f);
    auto* grid = static_cast<Grid3D*>(page->grid());
    for (GLfloat f : grid->vertices()) ASSERT_TRUE(std::isfinite(f));
    EXPECT_FLOAT_EQ(grid->vertex(tlg(12, 16)).x, 0);
  }

  // A range of 0 shakes nothing and draws nothing from rand.
  tl_srand(5);
  int expected = tl_rand();
  tl_srand(5);
  Shaky3D* shaky = startOn(TesselNode::node(), Shaky3D::actionWithRange(0, true, tlg(2, 2), 1), 0.5f);
  EXPECT_EQ(shaky->vertex(tlg(1, 1)), shaky->originalVertex(tlg(1, 1)));
  EXPECT_EQ(tl_rand(), expected);
}

TEST_F(GridTest, TiledEffectsAtChosenTimes) {
  TesselNode* node = TesselNode::node();
  TurnOffTiles* off = startOn(node, TurnOffTiles::actionWithSize(tlg(8, 12), 1), 0.5f);
  auto* grid = static_cast<TiledGrid3D*>(node->grid());
  EXPECT_EQ(tilesOff(grid), 48);
  off->update(0.51f);
  EXPECT_EQ(tilesOff(grid), 48);
  off->update(1);
  EXPECT_EQ(tilesOff(grid), 96);
  off->update(0);
  EXPECT_EQ(tilesOff(grid), 0);

  // Seed 0 gives one order, every time, and leaves `random` where it was.
  tl_srandom(77);
  long expectedRandom = tl_random();
  tl_srandom(77);
  std::vector<int> order = off->tilesOrder();
  tl_srand(12345);
  TurnOffTiles* again = startOn(TesselNode::node(), TurnOffTiles::actionWithSize(tlg(8, 12), 1), 0);
  EXPECT_EQ(again->tilesOrder(), order);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 96; ++i) {
    ASSERT_EQ(sorted[size_t(i)], i);
  }
  EXPECT_NE(order, sorted);
  EXPECT_EQ(tl_random(), expectedRandom);
  // Seed -1 keeps the generator's state.
  tl_srand(3);
  TurnOffTiles* unseeded = startOn(TesselNode::node(), TurnOffTiles::actionWithSeed(-1, tlg(8, 12), 1), 0);
  EXPECT_NE(unseeded->tilesOrder(), order);

  // The fade sweep at its end: (0, 0) off, (7, 11) shrunk by (18 / 20)^6.
  TesselNode* fadeNode = TesselNode::node();
  startOn(fadeNode, FadeOutTRTiles::actionWithSize(tlg(8, 12), 1), 1);
  auto* fadeGrid = static_cast<TiledGrid3D*>(fadeNode->grid());
  EXPECT_TRUE(isOff(fadeGrid->tile(tlg(0, 0))));
  float s = 1 - std::pow(18.0f / 20, 6);
  EXPECT_NEAR(fadeGrid->tile(tlg(7, 11)).bl.x, 280 + 20 * s, 1e-3);
  FadeOutDownTiles* down = startOn(TesselNode::node(), FadeOutDownTiles::actionWithSize(tlg(8, 12), 1), 1);
  EXPECT_EQ(down->tile(tlg(3, 0)), down->originalTile(tlg(3, 0)));
  EXPECT_TRUE(isOff(down->tile(tlg(3, 1))));

  // Split rows: the middle row right by a window width, the others left.
  SplitRows* split = startOn(TesselNode::node(), SplitRows::actionWithRows(3, 1), 1);
  EXPECT_FLOAT_EQ(split->tile(tlg(0, 1)).bl.x, 320);
  EXPECT_FLOAT_EQ(split->tile(tlg(0, 0)).bl.x, -320);

  // The shuffle: in place at 0, a permutation of the cells at 1.
  ShuffleTiles* shuffle = startOn(TesselNode::node(), ShuffleTiles::actionWithSeed(7, tlg(4, 4), 1), 0);
  EXPECT_EQ(shuffle->tile(tlg(2, 3)), shuffle->originalTile(tlg(2, 3)));
  shuffle->update(1);
  std::vector<std::pair<float, float>> cells;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) cells.emplace_back(shuffle->tile(tlg(i, j)).bl.x, shuffle->tile(tlg(i, j)).bl.y);
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end());
  EXPECT_EQ(cells.front(), (std::pair<float, float>{0, 0}));
  EXPECT_EQ(cells.back(), (std::pair<float, float>{240, 360}));
}

TEST_F(GridTest, AFlatGridRedrawsTheSamePicture) {
  auto picture = [this](bool withGrid) {
    Scene* scene = Scene::node();
    scene->addChild(ColorLayer::layerWithColor(tlc4(255, 0, 0, 255), 160, 480));
    ColorLayer* blue = ColorLayer::layerWithColor(tlc4(0, 0, 255, 255), 100, 60);
    blue->setPosition(Point{200, 300});
    scene->addChild(blue);
    if (withGrid) scene->runAction(TiledGrid3DAction::actionWithSize(tlg(8, 12), 10));
    Director* director = Director::sharedDirector();
    if (director->runningScene()) {
      director->replaceScene(scene);
    } else {
      director->runWithScene(scene);
    }
    stepper_.frame();
    stepper_.frame();
    if (withGrid) {
      EXPECT_TRUE(scene->grid() && scene->grid()->active());
    }
    return readPixels();
  };
  std::vector<uint8_t> plain = picture(false);
  std::vector<uint8_t> gridded = picture(true);
  ASSERT_EQ(plain.size(), gridded.size());
  ASSERT_FALSE(plain.empty());
  size_t differing = 0;
  for (size_t i = 0; i < plain.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(int(plain[i + c]) - int(gridded[i + c])) > 8) {
        ++differing;
        break;
      }
    }
  }
  // Texture sampling may blur the odd edge pixel, never the picture.
  EXPECT_LT(differing, plain.size() / 4 / 200);
  EXPECT_TRUE(pixelNear(80, 240, tlc3(255, 0, 0)));
  EXPECT_TRUE(pixelNear(250, 330, tlc3(0, 0, 255)));
  EXPECT_TRUE(pixelNear(250, 250, tlc3(0, 0, 0)));
}
