// The world-map file as the reader builds it: values carried over, element names in any case,
// the three numbers of a level, the last level of each region, the locks of a fresh profile, and
// the broken files, nonsense values and too many regions and levels that are logged (a few lines
// and a count) and skipped without bringing the map down.
#include <gtest/gtest.h>

#include "art/MapBackgroundArt.h"
#include "foundation/CappedLog.h"
#include "foundation/Log.h"
#include "frontend/FrontendTest.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionNode.h"
#include "frontend/Vondrel.h"
#include "frontend/WorldMapScene.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/LabelAtlas.h"

namespace {

using MapReaderTest = FrontendTest;

// Two regions: the first with three levels, the second with two; the second region states no
// music of its own and one level states no position.
constexpr const char* kTwoRegions = R"(
  <Atlas file="WorldMap/world.png"/>
  <MUSIC file="Sounds/Backgrounds/WorldMap.caf"/>
  <region name="Meadow" regionID="1" color="0.5">
    <regionPosition x="100" y="150"/>
    <regionmusic file="Sounds/Backgrounds/Meadows.caf"/>
    <background file="WorldMap/meadows.png"/>
  </region>
  <REGION name="Wood" regionID="7" color="1">
    <regionposition x="200" y="260"/>
    <background file="WorldMap/forest.png"/>
  </REGION>
  <level file="a.xml" regionID="0" color="4"><levelposition x="60" y="110"/></level>
  <Level file="b.xml" regionID="0" color="2"><levelposition x="130" y="140"/></Level>
  <LEVEL file="c.xml" regionID="0" Color="3"/>
  <level file="d.xml" regionID="1" color="5"><levelposition x="250" y="108"/></level>
  <level file="e.xml" regionID="1" color="1"><levelposition x="170" y="146"/></level>)";

}  // namespace

TEST_F(MapReaderTest, BuildsRegionsAndLevelsWithTheirNumbers) {
  newProfile();
  Ref<MapLayer> map(readMap(writeMap(kTwoRegions)));
  ASSERT_EQ(map->regionNodes().size(), 2u);
  RegionNode* meadow = map->regionNodes()[0].get();
  RegionNode* wood = map->regionNodes()[1].get();
  EXPECT_EQ(meadow->rname(), "Meadow");
  EXPECT_EQ(meadow->position(), (Point{100, 150}));
  // A fractional colour shifts the icon's rectangle proportionally.
  EXPECT_EQ(meadow->textureRect(), MapBackgroundArt::iconRect(0.5f));
  EXPECT_EQ(meadow->layer()->regionID(), 1);
  EXPECT_EQ(wood->layer()->regionID(), 7);
  // A region without music of its own keeps the one before it.
  EXPECT_EQ(wood->layer()->backgroundMusic(), "Sounds/Backgrounds/Meadows.caf");
  EXPECT_EQ(map->backgroundMusic(), "Sounds/Backgrounds/WorldMap.caf");
  EXPECT_EQ(meadow->parent(), static_cast<TesselNode*>(map->backgroundMgr()));

  struct Case {
    const char* file;
    int region, label, levelID, regionID;
    bool next;
    int color;
    Point position;
  };
  const Case cases[] = {
      {"a.xml", 0, 1, 1, 1, true, 4, {60, 110}},
      {"b.xml", 0, 2, 2, 1, true, 2, {130, 140}},
      // No position of its own, and "Color" is not "color": the previous place, colour row 0.
      {"c.xml", 0, 3, 3, 1, false, 0, {130, 140}},
      // The label counts on over the whole file; the level numbers start again in the region.
      {"d.xml", 1, 4, 1, 2, true, 5, {250, 108}},
      {"e.xml", 1, 5, 2, 2, false, 1, {170, 146}},
  };
  int index[2] = {0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RegionMapLayer* layer = map->regionNodes()[size_t(c.region)]->layer();
    ASSERT_LT(size_t(index[c.region]), layer->levelNodes().size());
    LevelNode* level = layer->levelNodes()[size_t(index[c.region]++)].get();
    EXPECT_EQ(level->lvlfile(), c.file);
    EXPECT_EQ(level->lblLvlNumber()->string(), std::to_string(c.label));
    EXPECT_EQ(level->levelID(), c.levelID);
    EXPECT_EQ(level->regionID(), c.regionID);
    EXPECT_EQ(level->regionName(), c.region == 0 ? "Meadow" : "Wood");
    EXPECT_EQ(level->hasNextLevel(), c.next);
    EXPECT_EQ(level->colorIdx(), c.color);
    EXPECT_EQ(level->textureRect(), MapBackgroundArt::iconRect(float(c.color)));
    EXPECT_EQ(level->position(), c.position);
    EXPECT_EQ(level->parent(), static_cast<TesselNode*>(layer->backgroundAtlas()));
    EXPECT_EQ(level->lblLvlNumber()->parent(), static_cast<TesselNode*>(layer));
  }
  // Each region's figure stands 20 points above its first level.
  EXPECT_EQ(meadow->layer()->vondrel()->position(), (Point{60, 130}));
  EXPECT_EQ(wood->layer()->vondrel()->position(), (Point{250, 128}));
}

TEST_F(MapReaderTest, AFreshProfileSeesOnlyTheFirstLevelAndTheFirstRegion) {
  Profile* profile = newProfile();
  Ref<WorldMapScene> scene(WorldMapScene::node());
  MapLayer* map = scene->content();
  ASSERT_EQ(map->regionNodes().size(), 3u);
  ASSERT_GE(map->regionNodes()[0]->layer()->levelNodes().size(), 9u);
  for (size_t r = 0; r < map->regionNodes().size(); ++r) {
    for (const Ref<LevelNode>& level : map->regionNodes()[r]->layer()->levelNodes()) {
      SCOPED_TRACE(level->lvlfile());
      const bool first = r == 0 && level->levelID() == 1;
      EXPECT_EQ(level->locked(), !first);
      EXPECT_EQ(level->visible(), first);
      EXPECT_EQ(level->lblLvlNumber()->visible(), first);
    }
  }
  show(scene.get());
  for (size_t r = 0; r < 3; ++r) EXPECT_EQ(map->regionNodes()[r]->visible(), r == 0);
  // Regions the profile had no word on are written down as locked.
  EXPECT_FALSE(profile->regionsLocked().boolForKey("0"));
  EXPECT_TRUE(profile->regionsLocked().boolForKey("1"));
  EXPECT_TRUE(profile->regionsLocked().boolForKey("2"));
  saveScreenshot("worldmap-fresh-profile");
}

TEST_F(MapReaderTest, BrokenFilesAreLoggedAndSkipped) {
  newProfile();
  const std::string region = R"(<region name="R" regionID="1" color="0"><regionposition x="100" y="150"/>
      <background file="WorldMap/meadows.png"/></region>)";
  const std::string level = R"(<level file="l.xml" regionID="0" color="0"><levelposition x="60" y="110"/></level>)";
  const std::string atlas = R"(<atlas file="WorldMap/world.png"/>)";
  struct Case {
    const char* what;
    std::string text;
    bool whole;
    const char* logged;
    size_t regions;
    std::vector<size_t> levels;
  };
  const std::vector<Case> cases = {
      {"a level naming no built region", atlas + region + R"(<level file="x.xml" regionID="3"/>)" + level, false,
       "World map: level 1 names region 3, which is not built; the level is skipped", 1, {1}},
      {"a page before any story", atlas + R"(<page file="StoryPanels/World/intro.pvr" text="t"/>)" + region + level,
       false, "World map: a PAGE before any STORY is skipped", 1, {1}},
      {"a background before the atlas", region + atlas + region + level, false,
       "World map: region R comes before the ATLAS and is skipped", 1, {1}},
      {"a region without levels keeps its place", atlas + region + region +
       R"(<level file="l.xml" regionID="1"><levelposition x="60" y="110"/></level>)", false, "", 2, {0, 1}},
      {"a path that leaves the bundle reads as none", atlas + region +
       R"(<level file="../../etc/passwd" regionID="0"/>)", false, "refused the path", 1, {1}},
      {"a file cut short keeps what came before", "<map>" + atlas + region + level + "<level", true, "World map", 1,
       {1}},
      {"no file at all", "", true, "World map", 0, {}},
  };
  expectFault("World map");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    Ref<MapLayer> map(readMap(writeMap(c.text, c.whole)));
    ASSERT_EQ(map->regionNodes().size(), c.regions);
    for (size_t r = 0; r < c.regions; ++r) {
      EXPECT_EQ(map->regionNodes()[r]->layer()->levelNodes().size(), c.levels[r]);
      // Each region keeps its place in the file: its levels count it.
      for (const Ref<LevelNode>& l : map->regionNodes()[r]->layer()->levelNodes()) {
        if (c.whole) continue;  // without the MAP end no numbers are given
        EXPECT_EQ(l->regionID(), int(r) + 1);
      }
    }
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << testing::PrintToString(log.lines());
    }
    // The screen stands on whatever was built: no region, fewer than three, no figure place.
    map->refreshRegions();
  }
}

TEST_F(MapReaderTest, NumbersThatAreNoNumbersDeepNestingAndMoreRegionsAndLevelsThanItHoldsAreRefused) {
  newProfile();
  const std::string atlas = R"(<atlas file="WorldMap/world.png"/>)";
  const std::string region = R"(<region name="R" regionID="1" color="0"><regionposition x="100" y="150"/>)"
                             R"(<background file="WorldMap/meadows.png"/></region>)";
  expectFault("World map");
  LogCapture log;
  Ref<MapLayer> odd(readMap(writeMap(atlas +
                                     "\n"
                                     R"(<region name="R" regionID="1" color="1e39"><regionposition x="-1e39" y="150"/>)"
                                     "\n"
                                     R"(<background file="WorldMap/meadows.png"/></region>)"
                                     "\n"
                                     R"(<level file="a.xml" regionID="0" color="99"><levelposition x="60" y="1e400"/>)"
                                     "\n</level>")));
  for (const char* refused : {R"(line 2: color="1e39")", R"(line 2: x="-1e39")", R"(line 4: color="99")",
                              R"(line 4: y="1e400")"}) {
    EXPECT_TRUE(log.contains(Format(".xml %s refused: not a number from", refused)))
        << refused << testing::PrintToString(log.lines());
  }
  // Each counts as not given.
  ASSERT_EQ(odd->regionNodes().size(), 1u);
  RegionNode* r = odd->regionNodes()[0].get();
  EXPECT_EQ(r->textureRect(), MapBackgroundArt::iconRect(0));
  EXPECT_EQ(r->position(), (Point{0, 150}));
  ASSERT_EQ(r->layer()->levelNodes().size(), 1u);
  EXPECT_EQ(r->layer()->levelNodes()[0]->colorIdx(), 0);
  EXPECT_EQ(r->layer()->levelNodes()[0]->position(), (Point{60, 0}));

  // Elements nested far past what the file needs end the reading there; what came before stays.
  std::string deep = atlas + region + "\n";
  for (int i = 0; i < 100000; i++) deep += "<a>";
  deep += R"(<level file="lost.xml" regionID="0"/>)";
  for (int i = 0; i < 100000; i++) deep += "</a>";
  log.clear();
  Ref<MapLayer> nested(readMap(writeMap(deep)));
  EXPECT_TRUE(log.contains(": elements nested deeper than 8 levels (line 2)")) << testing::PrintToString(log.lines());
  ASSERT_EQ(nested->regionNodes().size(), 1u);
  EXPECT_TRUE(nested->regionNodes()[0]->layer()->levelNodes().empty());

  // A map holds as many regions, and a region as many levels, as its screens carry: each region
  // keeps a map of its own, and a level past what the unlock mask holds could never be opened.
  // What is refused past them says its first lines and then how many more.
  std::string many = "<map>" + atlas + "\n";
  const size_t regions = MapLayer::kMaxRegions + 1, levels = MapLayer::kMaxLevelsPerRegion + 1000;
  for (size_t i = 0; i < regions; i++) many += region + "\n";
  for (size_t i = 0; i < levels; i++) many += "<level file=\"l.xml\" regionID=\"0\"/>\n";
  log.clear();
  Ref<MapLayer> full(readMap(writeMap(many + "</map>", true)));
  ASSERT_EQ(full->regionNodes().size(), MapLayer::kMaxRegions);
  EXPECT_EQ(full->regionNodes()[0]->layer()->levelNodes().size(), MapLayer::kMaxLevelsPerRegion);
  EXPECT_TRUE(
      log.contains(Format(".xml line %u: region R is refused: the world map holds at most 16 regions", regions + 1)))
      << testing::PrintToString(log.lines());
  EXPECT_TRUE(
      log.contains(Format(".xml line %u: level 33 is refused: a region opens at most 32 levels", regions + 34)));
  EXPECT_EQ(log.count(" is refused: "), CappedLog::kShownLines);
  EXPECT_TRUE(log.contains(Format(".xml: %u more lines like these were left out", 1 + 1000 - CappedLog::kShownLines)));
  EXPECT_EQ(log.lines().size(), CappedLog::kShownLines + 1);
}
