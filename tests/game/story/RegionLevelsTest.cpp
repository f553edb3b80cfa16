// Each region's levels as the world reads them from the shipped world map: drawn from the region's
// own folder, with a pit shown wherever the ground breaks off and nowhere else; and the first level
// of the dark wood and of the mines played from their region maps, a pit leapt and the next one
// fallen into, with frames saved under screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "StoryTest.h"
#include "entities/Platform.h"
#include "entities/PlayerEntity.h"
#include "foundation/AutoreleasePool.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "support/ImageFiles.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/FileUtils.h"
#include "widgets/Button.h"
#include "widgets/PowerButton.h"
#include "world/ScrollingLayer.h"
#include "world/ScrollingWorld.h"
#include "world/WorldParent.h"

namespace {

// The regions of the world map in order, each with the folder its levels draw from. A level with
// a folder of its own that is no region's (a boss's) may also draw from that folder.
struct Region {
  const char* name;
  const char* folder;
};
constexpr Region kRegions[] = {
    {"Forest Edge", "Levels/Forest1/"},
    {"Forest of Unrest", "Levels/Unrest/"},
    {"Abandoned Mines", "Levels/Mines/"},
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The story scene's part the reader calls: the level's background image.
class BackdropScene : public Scene, public WorldParent {
 public:
  static BackdropScene* node() { return TesselNode::node<BackdropScene>(); }
  ~BackdropScene() override { removeAllChildrenWithCleanup(true); }
  void applyBackgroundImage(const std::string& file) override { backgrounds.push_back(file); }
  void lockTouch() override {}
  void unlockTouch() override {}
  void endSceneInvokeFacebook() override {}
  void endSceneInvokeGameOver() override {}
  void endSceneInvokeLevel(const std::string&) override {}
  std::vector<std::string> backgrounds;
};

// How light the ground of a tile column is a little below the ground line (rows 220 to 250), from
// 0 to 255; what the tile leaves clear counts as light, for there the layers behind show.
double columnLightness(const testimg::Pixels& tile, int column) {
  double sum = 0;
  for (int y = 220; y <= 250; y++) {
    const uint8_t* p = &tile.px[(size_t(y) * size_t(tile.w) + size_t(column)) * 4];
    const double a = p[3] / 255.0;
    sum += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) * a + 255 * (1 - a);
  }
  return sum / 31;
}

// Gaps between the ground ledges of a level, in world points, left to right.
std::vector<std::pair<float, float>> groundGaps(const ScrollingWorld* world) {
  std::vector<std::pair<float, float>> ledges;
  for (const Ref<Platform>& p : world->platforms())
    if (p->y() == ScrollingWorld::kGroundLevel) ledges.emplace_back(p->left(), p->right());
  std::sort(ledges.begin(), ledges.end());
  std::vector<std::pair<float, float>> gaps;
  for (size_t i = 1; i < ledges.size(); i++)
    if (ledges[i].first > ledges[i - 1].second) gaps.emplace_back(ledges[i - 1].second, ledges[i].first);
  return gaps;
}

using RegionLevelsTest = StoryTest;

}  // namespace

TEST_F(RegionLevelsTest, EachLevelDrawsFromItsRegionAndShowsItsPitsWhereTheGroundBreaksOff) {
  Ref<MapLayer> map(MapLayer::node());
  ASSERT_EQ(map->regionNodes().size(), std::size(kRegions));
  std::map<std::string, testimg::Pixels> tiles;
  auto tile = [&](const std::string& path) -> const testimg::Pixels& {
    auto it = tiles.find(path);
    if (it == tiles.end()) it = tiles.emplace(path, testimg::readPNG(FileUtils::fullPathFromRelativePath(path))).first;
    return it->second;
  };
  auto regionFolder = [](const std::string& folder) {
    return std::any_of(std::begin(kRegions), std::end(kRegions), [&](const Region& r) { return folder == r.folder; });
  };
  int gapSamples = 0;
  for (size_t r = 0; r < std::size(kRegions); r++) {
    RegionNode* region = map->regionNodes()[r].get();
    ASSERT_EQ(region->rname(), kRegions[r].name);
    for (const Ref<LevelNode>& level : region->layer()->levelNodes()) {
      const std::string file = level->lvlfile();
      SCOPED_TRACE(file);
      const std::string own = file.substr(0, file.rfind('/') + 1);
      const bool bossArt = !regionFolder(own);
      AutoreleasePool pass;
      BackdropScene* scene = BackdropScene::node();
      ScrollingWorld* world = ScrollingWorld::node();
      scene->addChild(world, 2);
      world->setWorldParent(scene);
      ASSERT_TRUE(world->loadLevel(file));
      ASSERT_NE(world->foreGround(), nullptr);
      const std::vector<std::string>& fore = world->foreGround()->tileSequence();

      std::vector<std::string> images = scene->backgrounds;
      images.insert(images.end(), fore.begin(), fore.end());
      if (world->midGround())
        for (const std::string& image : world->midGround()->tileSequence()) images.push_back(image);
      for (const std::string& image : images)
        EXPECT_TRUE(startsWith(image, kRegions[r].folder) || (bossArt && startsWith(image, own))) << image;

      // Every column of the foreground shows a pit exactly where no ground ledge stands: darker
      // than half the level's ground. Columns within 4 points of a ledge's end are the pit's walls.
      struct Sample {
        float x;
        bool gap;
        double lightness;
      };
      std::vector<Sample> samples;
      double ground = 0;
      int groundCount = 0;
      for (float x = 1; x < float(world->worldSize()); x += 2) {
        const size_t k = size_t(x / 200);
        if (bossArt && startsWith(fore[k], own)) continue;  // a boss's own stage, the floor over it its own
        const auto& ledges = world->platforms();
        const bool nearAnEnd = std::any_of(ledges.begin(), ledges.end(), [&](const Ref<Platform>& p) {
          return std::abs(x - p->left()) < 4 || std::abs(x - p->right()) < 4;
        });
        if (nearAnEnd) continue;
        const testimg::Pixels& picture = tile(fore[k]);
        ASSERT_EQ(picture.w, 256) << fore[k];
        const float ledge = world->platformLevelAtPos(Point(x, ScrollingWorld::kGroundLevel));
        const Sample s{x, ledge < ScrollingWorld::kGroundLevel,
                       columnLightness(picture, int(1 + (x - 200 * float(k)) * 254 / 200))};
        samples.push_back(s);
        if (!s.gap) {
          ground += s.lightness;
          groundCount++;
        }
      }
      ASSERT_GT(groundCount, 0);
      ground /= groundCount;
      int wrong = 0;
      const Sample* first = nullptr;
      for (const Sample& s : samples) {
        gapSamples += s.gap;
        if (s.gap == (s.lightness < ground / 2)) continue;
        wrong++;
        if (!first) first = &s;
      }
      EXPECT_EQ(wrong, 0) << "first at x " << first->x
                          << (first->gap ? ": the ground breaks off under no pit" : ": a pit where ground stands");
    }
  }
  // The check saw gaps at all.
  EXPECT_GT(gapSamples, 50);
}

namespace {

class RegionPlayTest : public StoryTest {
 protected:
  // The first level of the region, from its map: the matching phase skipped, a pit leapt, the next
  // one walked into. Frames go to screens/region-<name>-*.png.
  void leapOnePitAndFallIntoTheNext(size_t region, const std::string& name) {
    RegionMapScene* map = nullptr;
    {
      AutoreleasePool pass;
      Ref<MapLayer> worldMap(MapLayer::node());
      map = RegionMapScene::sceneWithLayer(worldMap->regionNodes()[region]->layer());
      Director::sharedDirector()->replaceScene(map);
    }
    frame();
    {
      AutoreleasePool pass;
      map->layer()->loadLevelPhase2(0);
    }
    frame();
    auto* game = dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
    ASSERT_NE(game, nullptr);
    ScrollingWorld* world = game->world();
    HUD* hud = game->hud();
    PlayerEntity* hero = world->getPlayer();
    const std::vector<std::pair<float, float>> gaps = groundGaps(world);
    ASSERT_GE(gaps.size(), 2u);

    for (int f = 0; f < 60 * 20 && hero->currAction() != kStateWalk; ++f) {
      if (hud->timerSkipBtn()->visible()) tap(hud->timerSkipBtn()->position());
      frame();
    }
    ASSERT_EQ(hero->currAction(), kStateWalk);
    profile()->setAbilityPoints(kPowerJump, 9);
    step(1);
    expectScreen("region-" + name + "-1-walking");

    // Up to the first pit, over it, on to the next one and into it.
    bool approachShot = false, jumped = false;
    for (int f = 0; f < 60 * 90 && !hero->dead(); ++f) {
      const float x = hero->position().x;
      if (!approachShot && x >= gaps[0].first - 50) {
        saveScreenshot("region-" + name + "-2-at-a-pit");
        approachShot = true;
      }
      if (!jumped && x >= gaps[0].first - 18) {
        tap(hud->powerButton(kPowerJump)->position());
        jumped = true;
      }
      frame();
    }
    ASSERT_TRUE(hero->dead());
    EXPECT_TRUE(jumped);
    EXPECT_GT(hero->position().x, gaps[1].first);
    EXPECT_LT(hero->position().x, gaps[1].second);
    EXPECT_LT(hero->position().y, ScrollingWorld::kGroundLevel);
    // Under his feet the pit is dark; the ground beyond it (the screen's left edge is just behind
    // him) is not.
    const float left = world->cameraFocalPoint().x - 160;
    const auto lightness = [&](float worldX) {
      const tlColor4B c = pixelAt(int(worldX - left), 290);
      return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    };
    const double pit = lightness((gaps[1].first + gaps[1].second) / 2);
    for (float beyond : {20.0f, 60.0f}) EXPECT_LT(pit, lightness(gaps[1].second + beyond) / 2) << beyond;
    saveScreenshot("region-" + name + "-3-falling-into-a-pit");
    step(1.5);
    saveScreenshot("region-" + name + "-4-game-over");
  }
};

}  // namespace

TEST_F(RegionPlayTest, TheDarkWoodsPitsReadAsPits) { leapOnePitAndFallIntoTheNext(1, "unrest"); }

TEST_F(RegionPlayTest, TheMinesShaftsReadAsShafts) { leapOnePitAndFallIntoTheNext(2, "mines"); }
