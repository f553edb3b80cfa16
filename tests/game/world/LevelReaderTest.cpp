// The level reader: level units turned into world points, trigger bands and order, the automatic
// exit, collected gnomes, tutorial pages, strips, what the build after the parse makes of broken
// or partial files, and the levels, figures and values it refuses.
#include "world/WorldTestSupport.h"

#include <filesystem>
#include <functional>

#include "bosses/BossFactory.h"
#include "bosses/Dozuv.h"
#include "foundation/Assert.h"
#include "foundation/CappedLog.h"
#include "foundation/Log.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/TextureAtlas.h"

TEST_F(WorldTest, EntitiesAndLedgesAreConvertedFromLevelUnits) {
  struct Case {
    const char* attributes;
    Point at;
  };
  const Case cases[] = {
      {R"(x="256" y="0")", Point(200, 320)},
      {R"(x="100")", Point(78, 320)},        // 78.125 cut to 78; no y is the ground line
      {R"(x="-100" y="-10")", Point(-78, 313)},  // cut toward zero: -78.125 and -7.8125
      {R"(x="  64.9abc" y="64")", Point(50, 370)},  // the leading number of the text
      {R"(x="abc" y="1.5")", Point(0, 321)},
  };
  std::string body;
  for (size_t i = 0; i < std::size(cases); i++)
    body += Format("<entity id=\"r%d\" type=\"Rock\" %s/>", int(i), cases[i].attributes);
  body += R"(<geometry count="9"><PLATFORM left="100" right="-1.5" y="64"/></geometry>)";
  ScrollingWorld* w = load(writeLevel(body));
  ASSERT_EQ(w->statics().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE(cases[i].attributes);
    Entity* e = w->getStaticByID(Format("r%d", int(i)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->position(), cases[i].at);
    EXPECT_EQ(e->currAction(), kStateIdle);
    EXPECT_TRUE(e->customCenterFrames());
  }
  // Ledges are scaled but not rounded; the end ledge follows the level's own.
  ASSERT_EQ(w->platforms().size(), 2u);
  EXPECT_FLOAT_EQ(w->platforms()[0]->left(), 78.125f);
  EXPECT_FLOAT_EQ(w->platforms()[0]->right(), -1.171875f);
  EXPECT_FLOAT_EQ(w->platforms()[0]->y(), 370);
  EXPECT_EQ(w->numPlatforms(), 9);
  EXPECT_FLOAT_EQ(w->platforms()[1]->left(), 1200);
  EXPECT_FLOAT_EQ(w->platforms()[1]->right(), 1300);
  EXPECT_FLOAT_EQ(w->platforms()[1]->y(), 320);
}

TEST_F(WorldTest, TriggerBandsOrderAndTheAutomaticExit) {
  struct Case {
    const char* attributes;
    float ymin, ymax;
  };
  const Case kept[] = {
      {R"(ymin="-40")", 280, 960},
      {R"(ymax="100")", -480, 420},
      {"", -480, 960},
      {R"(ymin="80" ymax="160")", 400, 480},  // offset to the ground line, not scaled
  };
  std::string body;
  for (size_t i = 0; i < std::size(kept); i++)
    body += Format("<trigger type=\"attention\" id=\"b%d\" x=\"%d\" %s/>", int(i), 100 * int(i + 1), kept[i].attributes);
  // Refused bands, and two triggers at one x: the later one is tested first.
  body += R"(<trigger type="SOUND" id="flat" x="50" ymin="10" ymax="10"/>)"
          R"(<trigger type="SOUND" id="upside" x="50" ymin="20" ymax="10"/>)"
          R"(<trigger type="ALERT" id="first" x="256"/><trigger type="ACTIVATE" id="second" x="256"/>)"
          R"(<trigger type="nonsense" id="kept" x="1000"/>)";
  LogCapture log;
  ScrollingWorld* w = load(writeLevel(body, 4));
  EXPECT_EQ(log.count("Attempting to create an invalid trigger"), 2u);

  std::vector<std::string> ids;
  for (const auto& t : w->triggers()) ids.push_back(t->ID());
  EXPECT_EQ(ids, (std::vector<std::string>{"b0", "b1", "second", "first", "b2", "b3", "kept", ""}));
  for (size_t i = 0; i < std::size(kept); i++) {
    SCOPED_TRACE(kept[i].attributes);
    const Trigger* t = nullptr;
    for (const auto& o : w->triggers())
      if (o->ID() == Format("b%d", int(i))) t = o.get();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->xpos(), 78.125f * float(i + 1));
    EXPECT_EQ(t->ymin(), kept[i].ymin);
    EXPECT_EQ(t->ymax(), kept[i].ymax);
    EXPECT_EQ(t->type(), Trigger::kAttention);
  }
  EXPECT_EQ(w->triggers()[2]->type(), Trigger::kActivate);
  EXPECT_EQ(w->triggers()[6]->type(), 0);
  // The exit is appended after the file's triggers, not sorted in, at worldSize - 320.
  const Trigger* exit = w->triggers().back();
  EXPECT_EQ(exit->type(), Trigger::kExit);
  EXPECT_FLOAT_EQ(exit->xpos(), 800 - 320);
  EXPECT_EQ(exit->ymin(), -480);
  EXPECT_EQ(exit->ymax(), 960);
}

TEST_F(WorldTest, LevelAttributesAndTheExitTheyOverride) {
  struct Case {
    const char* attributes;
    int exitType;
    bool secret;
    int unlocked;  // the power unlocked, or -1
  };
  const Case cases[] = {
      {R"(overrideExit="devuzar")", ScrollingWorld::kDevuzarExit, false, -1},
      {R"(overrideExit="DevUzar" secret="no" unlock="duck")", ScrollingWorld::kDevuzarExit, true, kPowerDuck},
      {R"(overrideExit="golem" secret="" unlock="StopTime")", ScrollingWorld::kNormalExit, true, kPowerStopTime},
      {R"(unlock="wings")", ScrollingWorld::kNormalExit, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    for (int p = 0; p < kPowerCount; p++) profile()->lockPower(p);
    ScrollingWorld* w = load(writeLevel(R"(<backgroundimg file="Levels/Test/sky.png"/>)", 4, c.attributes));
    EXPECT_EQ(w->exitType(), c.exitType);
    EXPECT_EQ(w->secretLevel(), c.secret);
    for (int p = 0; p < kPowerCount; p++) EXPECT_EQ(profile()->powerIsLocked(p), p != c.unlocked) << p;
    const bool hasExit = !w->triggers().empty() && w->triggers().back()->type() == Trigger::kExit;
    EXPECT_EQ(hasExit, c.exitType == ScrollingWorld::kNormalExit);
    EXPECT_EQ(scene_->backgrounds, std::vector<std::string>{"Levels/Test/sky.png"});
  }
}

TEST_F(WorldTest, CollectedGnomesAreNotPlacedAgain) {
  profile()->addGnomeByID("gnome1", 2);
  ScrollingWorld* w = load(writeLevel(R"(<entity id="gnome1" type="Golden Gnome" x="10"/>)"
                                      R"(<entity id="gnome2" type="Golden Gnome" x="20"/>)"
                                      R"(<entity id="orb" type="Power Orb" x="30"/>)"
                                      R"(<entity id="gnome1" type="Power Orb" x="40"/>)"));
  std::vector<std::string> ids;
  for (const auto& p : w->pickups()) ids.push_back(p->ID());
  // The profile's list is of gnome ids: any pickup with such an id stays away.
  EXPECT_EQ(ids, (std::vector<std::string>{"gnome2", "orb"}));
  EXPECT_EQ(w->pickups()[0]->value(), 2);
  // Only what was placed has a sprite.
  EXPECT_EQ(w->getEntityTemplateWithName("Golden Gnome")->atlas()->children().size(), 1u);
}

TEST_F(WorldTest, TutorialPagesStartAgainAtEachTutorial) {
  ScrollingWorld* w = load(writeLevel(
      R"(<header file="Levels/Test/early.png" x="0" y="0" width="320" height="480"/>)"
      R"(<tutorial tag="jump"><header file="Levels/Test/h.png" x="0" y="0" width="320" height="480"/></tutorial>)"
      R"(<TUTORIAL tag="stopTime"><header file="Levels/Test/h.png" x="0" y="0" width="320" height="480"/>)"
      R"(<page file="Levels/Test/p.png" x="0" y="200" width="280" height="200" text="Stop the world"/>)"
      R"(<page x="0" y="0" width="10" height="10" text="No picture: left out"/></TUTORIAL>)"));
  ASSERT_NE(w->pages(), nullptr);
  ASSERT_EQ(w->pages()->count(), 2u);
  EXPECT_TRUE(w->pages()->pageAtIndex(0)->isHeader());
  EXPECT_EQ(w->pages()->pageAtIndex(0)->pageText(), "");
  EXPECT_FALSE(w->pages()->pageAtIndex(1)->isHeader());
  EXPECT_EQ(w->pages()->pageAtIndex(1)->imageRect(), Rect(0, 200, 280, 200));
  EXPECT_EQ(w->pages()->pageAtIndex(1)->pageText(), "Stop the world");
  EXPECT_EQ(w->tutorialTag(), 0x1000);

  struct Case {
    const char* tag;
    int bit;
  };
  for (const Case& c : {Case{"gnome", 0x40000}, Case{"Jump", 0}, Case{"stoptime", 0}, Case{"invincibility", 0x800}}) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(load(writeLevel(Format("<tutorial tag=\"%s\"/>", c.tag)))->tutorialTag(), c.bit);
  }
  EXPECT_EQ(load(writeLevel(""))->pages(), nullptr);
}

TEST_F(WorldTest, StripsSetTheLengthAndTheirRates) {
  ScrollingWorld* w = load(writeLevel("", 12));
  EXPECT_EQ(w->worldSize(), 2400);
  EXPECT_EQ(w->foreGround()->numTiles(), 12);
  EXPECT_EQ(w->midGround()->numTiles(), 6);
  EXPECT_FLOAT_EQ(w->foreGround()->scrollRate(), 0);
  EXPECT_FLOAT_EQ(w->midGround()->scrollRate(), 1 - 880.0f / 2080.0f);
  // Three tiles on show, at their places in the band.
  for (int k = 0; k < 3; k++) {
    SCOPED_TRACE(k);
    BGTile* tile = w->foreGround()->tile(k);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->position(), Point(100 + 200 * k, 380));
    EXPECT_FLOAT_EQ(tile->scaleX(), 200.0f / 254);
    EXPECT_EQ(tile->content()->textureRect(), Rect(1, 1, 254, 254));
  }
  // The hero stands on the ground at x 30 with the camera on him.
  EXPECT_EQ(w->getPlayer()->position(), Point(30, 320));
  EXPECT_EQ(w->getPlayer()->ID(), "player");
  EXPECT_EQ(w->cameraFocalPoint(), Point(160, 240));
  ASSERT_NE(events().last(evt::kHudUpdateHealthBar), nullptr);
  EXPECT_EQ(events().last(evt::kHudUpdateHealthBar)->userInfo().floatForKey(key::kMax), 100);
}

TEST_F(WorldTest, ShortOrMissingStripsShowWhatTheyHave) {
  struct Case {
    const char* strips;
    int fore, mid;  // tiles, or -1 for no strip
    const char* logged;
  };
  const Case cases[] = {
      {R"(<foreground><tile image="a.png"/><tile image="b.png"/></foreground>)", 2, -1,
       "the foreground strip has 2 of the three tiles it needs"},
      {R"(<midground><tile image="a.png"/></midground>)", -1, 1, "has no foreground strip"},
      // Tiles for a strip the level never opened go nowhere.
      {R"(<foreground/><tile image="a.png"/><midground/>)", 1, 0, "the midground strip has 0 of the three"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strips);
    LogCapture log;
    ScrollingWorld* w = load(writeLevel(c.strips));
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(w->foreGround() ? w->foreGround()->numTiles() : -1, c.fore);
    EXPECT_EQ(w->midGround() ? w->midGround()->numTiles() : -1, c.mid);
    for (ScrollingLayer* strip : {w->foreGround(), w->midGround()}) {
      if (!strip) continue;
      for (int k = 0; k < 3; k++) EXPECT_EQ(strip->tile(k) != nullptr, k < strip->numTiles()) << k;
    }
    // The world still plays: hero, exit and end ledge are there, and stepping reads no tile.
    EXPECT_NE(w->getPlayer(), nullptr);
    w->startLevelWithPause(0);
    seconds(2);
  }
}

TEST_F(WorldTest, BrokenFilesLeaveWhatWasRead) {
  LogCapture log;
  // Cut off in the middle of its last element.
  std::string text = "<level><foreground><tile image=\"a.png\"/><tile image=\"b.png\"/><tile image=\"c.png\"/>"
                     "</foreground><geometry count=\"1\"><platform left=\"-10\" right=\"500\" y=\"0\"/></geometry>"
                     "<entity id=\"rock\" type=\"Rock\" x=\"100\"/><entity id=\"late\" ty";
  ScrollingWorld* w = load(writeFile("Levels/Test/cut.xml", text));
  EXPECT_TRUE(log.contains("Could not read Levels/Test/cut.xml whole"));
  EXPECT_EQ(w->worldSize(), 600);
  EXPECT_NE(w->getStaticByID("rock"), nullptr);
  EXPECT_EQ(w->statics().size(), 1u);
  EXPECT_EQ(w->triggers().size(), 1u);
  EXPECT_EQ(w->platforms().size(), 2u);
  EXPECT_EQ(w->getPlayer()->position(), Point(30, 320));

  // A level file that is not there: the entity types are read, and only the hero stands.
  ScrollingWorld* none = load("Levels/Test/missing.xml");
  EXPECT_TRUE(log.contains("Could not read"));
  EXPECT_NE(none->getPlayer(), nullptr);
  EXPECT_EQ(none->worldSize(), 0);
  // No GEOMETRY: no ledges at all, not even the end ledge.
  EXPECT_TRUE(none->platforms().empty());
  EXPECT_EQ(none->platformLevelAtPos(Point(30, 640)), ScrollingWorld::kNoLedge);

  // Paths that would leave the bundle are refused: the tile is dropped, the music not kept.
  ScrollingWorld* outside = load(writeLevel(R"(<foreground><tile image="../../etc/passwd"/><tile image="/etc/hosts"/>)"
                                            R"(<tile image="a.png"/></foreground><music file="/dev/zero"/>)"));
  EXPECT_EQ(outside->foreGround()->numTiles(), 1);
  EXPECT_EQ(outside->music(), "");
}

TEST_F(WorldTest, AnEntityOfATypeItsFolderDoesNotDefineIsLeftOutAndTheLevelPlays) {
  LogCapture log;
  ScrollingWorld* w = load(writeLevel(R"(<entity id="g" type="Goblin" x="10"/><entity id="r" type="rock" x="20"/>)"
                                      R"(<entity id="s" type="Rock" x="30"/>)"));
  EXPECT_TRUE(log.contains("Error - could not find template named Goblin"));
  EXPECT_TRUE(log.contains("Error - could not find template named rock"));
  EXPECT_NE(w->getPlayer(), nullptr);
  EXPECT_EQ(w->getStaticByID("g"), nullptr);
  EXPECT_NE(w->getStaticByID("s"), nullptr);
}

TEST_F(WorldTest, TheHeroBuiltAfterTheParseReplacesOnePlacedByTheFile) {
  ScrollingWorld* w = load(writeLevel(R"(<entity id="early" type="Player" x="300"/>)"));
  EXPECT_EQ(w->getPlayer()->ID(), "player");
  // The replaced hero has left his batch: one hero is drawn.
  AtlasSpriteManager* atlas = w->getPlayer()->eTemplate()->atlas();
  ASSERT_EQ(atlas->children().size(), 1u);
  EXPECT_EQ(atlas->children()[0].get(), w->getPlayer());
}

TEST_F(WorldTest, BossTemplatesStayRegisteredFromLevelToLevel) {
  writeFile("Levels/Boss/entities.xml",
            R"(<entities><entitytype name="Player" type="PLAYER"><anim file="Anims/Player_idle.xml"/></entitytype>)"
            R"(<entitytype name="Dozuv" type="boss"/><entitytype name="Pebble" type="ENEMY"/></entities>)");
  writeFile("Levels/Boss/level.xml", R"(<level><entity id="b" type="Dozuv" x="10"/></level>)");
  ScrollingWorld* w = load("Levels/Boss/level.xml");
  EntityTemplate* dozuv = BossFactory::getBossTemplate("DOZUV");
  ASSERT_NE(dozuv, nullptr);
  EXPECT_EQ(dozuv, w->getEntityTemplateWithName("Dozuv"));
  EXPECT_EQ(BossFactory::getBossTemplate("Dozuv"), nullptr);  // keys are taken as given
  EXPECT_EQ(BossFactory::getBossTemplate("PEBBLE"), nullptr);
  // The level's entity of the template is the boss of its class.
  ASSERT_EQ(w->bosses().size(), 1u);
  EXPECT_NE(dynamic_cast<Dozuv*>(w->bosses()[0].get()), nullptr);

  // The next level keeps the registry, a template of the same name replacing the old one.
  load(writeLevel(""));
  EXPECT_EQ(BossFactory::getBossTemplate("DOZUV"), dozuv);
  Ref<EntityTemplate> again(EntityTemplate::templateWithName("dozuv", nullptr, 0, 1, kEntityBoss));
  BossFactory::addBossTemplate(again);
  EXPECT_EQ(BossFactory::getBossTemplate("DOZUV"), again.get());

  for (const char* name : {"dozuv", "Dozuv", "DOZUV"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(dynamic_cast<Dozuv*>(BossFactory::makeBoss(name, "b")), nullptr);
  }
  for (const char* name : {"Dozuv ", "Goblin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BossFactory::makeBoss(name, "b"), nullptr);
  }
  EXPECT_TRUE(BossFactory::isBossName("GNARCISSUSPLANT"));
  EXPECT_FALSE(BossFactory::isBossName("Golem"));
  Ref<Entity> boss(Entity::entityWithTemplate(again, "b"));
  EXPECT_EQ(BossFactory::getBossFromEntity(boss), boss.get());
  EXPECT_EQ(BossFactory::getBossFromEntity(hero()), nullptr);
}


TEST_F(WorldTest, ALevelThatCannotBePlayedIsRefusedBeforeItsFileChangesAnything) {
  const std::string unplayable = R"(<level unlock="jump"><foreground><tile image="a.png"/></foreground></level>)";
  // Entity types that name no hero (the name is exact), and a folder without any.
  writeFile("Levels/Bare/entities.xml", R"(<entities><entitytype name="player" type="PLAYER"/></entities>)");
  writeFile("Levels/Bare/level.xml", unplayable);
  writeFile("Levels/Alone/level.xml", unplayable);
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"", "A level without a file cannot be played"},
      {"Levels/Bare/level.xml", R"(Level "Levels/Bare/level.xml" cannot be played: the entities.xml beside it names no "Player" template)"},
      {"Levels/Alone/level.xml", R"(Level "Levels/Alone/level.xml" cannot be played)"},
  };
  profile()->lockPower(kPowerJump);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_FALSE(ScrollingWorld::levelCanBeBuilt(c.path));
    Ref<ScrollingWorld> w(ScrollingWorld::node());
    EXPECT_FALSE(w->loadLevel(c.path));
    EXPECT_EQ(log.count(c.logged), 2u) << testing::PrintToString(log.lines());
    EXPECT_EQ(w->getPlayer(), nullptr);
    EXPECT_EQ(w->foreGround(), nullptr);
    EXPECT_TRUE(profile()->powerIsLocked(kPowerJump));
  }

  // An exit warping to such a level is refused: the hero stays and the level ends as a plain one.
  LogCapture log;
  ScrollingWorld* w = walking(R"(<trigger type="EXIT" x="100" warpTo="Levels/Bare/level.xml"/>)", 3);
  ASSERT_TRUE(stepUntil([&] { return scene_->levelEnds > 0; }, 60));
  EXPECT_TRUE(scene_->warps.empty());
  EXPECT_EQ(world(), w);
  EXPECT_TRUE(log.contains(cases[1].logged));
}

TEST_F(WorldTest, FiguresBeyondOneBatchAndPicturesThatCannotBeLoadedAreRefusedAndTheLevelPlays) {
  // One batch draws 16,384 quads: the rock after them is refused, and so is a spawn into the batch.
  const uint32_t batch = TextureAtlas::kMaxQuads;
  std::string rocks;
  for (uint32_t i = 0; i <= batch; i++) rocks += Format("<entity id=\"r%u\" type=\"Rock\" x=\"%u\"/>\n", i, 3000 + i % 50);
  LogCapture log;
  ScrollingWorld* full = load(writeLevel(rocks));
  EXPECT_EQ(full->statics().size(), size_t(batch));
  EXPECT_EQ(full->getStaticByID(Format("r%u", batch)), nullptr);
  EXPECT_TRUE(log.contains(Format(R"(Levels/Test/level.xml line %u: more "Rock" figures than one batch draws (16384))",
                                  batch + 5)))
      << testing::PrintToString(log.lines());
  NotificationCenter::defaultCenter()->postNotification(evt::kSpawnEntity, nullptr,
                                                        {{key::kName, "Rock"}, {key::kX, 10.0f}, {key::kY, 320.0f}});
  EXPECT_EQ(full->statics().size(), size_t(batch));
  // Said once for the batch, however often it is asked again.
  EXPECT_EQ(log.count("figures than one batch draws"), 1u);

  // Tiles naming folders (one of them named as a compressed texture) and a missing picture: each
  // draws nothing, on show and when the strip recycles onto it.
  std::filesystem::create_directories(std::filesystem::path(bundle_) / "Levels/Test/dir.pvr");
  ScrollingWorld* w = load(writeLevel(R"(<foreground><tile image="Levels"/><tile image="Levels/Test/dir.pvr"/>)"
                                      R"(<tile image="Levels/Test/gone.png"/><tile image="Levels/Test"/>)"
                                      R"(<tile image="Levels/Test/dir.pvr"/></foreground>)"));
  ASSERT_NE(w->getPlayer(), nullptr);
  w->startLevelWithPause(0);
  EXPECT_TRUE(stepUntil([&] { return w->foreGround()->currTile() == 2; }, 30));
  for (int k = 0; k < 3; k++) EXPECT_NE(w->foreGround()->tile(k), nullptr) << k;
}

TEST_F(WorldTest, WhatALevelHoldsPastWhatAFrameCarriesIsRefusedWithAFewLinesAndACount) {
  // Each count is filled, then passed by ten: the file keeps what a level holds (ledges and
  // triggers keep a place for the end ledge and the exit), says its first refusals with their
  // line and then how many more, and plays.
  const size_t over = 10;
  const std::string ground = R"(<platform left="-256" right="1536" y="0"/>)";
  struct Case {
    const char* name;
    std::function<std::string()> body;
    std::function<size_t(const ScrollingWorld&)> held;
    size_t holds, refused;
    std::string refusal;
  };
  const Case cases[] = {
      {"figures of two types",
       [&] {
         std::string body;
         for (size_t i = 0; i < ScrollingWorld::kMaxFigures + over; i++)
           body += Format("<entity id=\"f%u\" type=\"%s\" x=\"3000\"/>\n", unsigned(i), i % 2 ? "Rock" : "Stump");
         return body;
       },
       [](const ScrollingWorld& w) { return w.statics().size(); }, ScrollingWorld::kMaxFigures, over,
       "more figures than a level holds (16384); the rest are refused"},
      {"ledges",
       [&] {
         std::string body = "<geometry>" + ground;
         for (size_t i = 1; i < ScrollingWorld::kMaxLedges + over; i++)
           body += "\n<platform left=\"0\" right=\"10\" y=\"900\"/>";
         return body + "</geometry>";
       },
       [](const ScrollingWorld& w) { return w.platforms().size(); }, ScrollingWorld::kMaxLedges, over + 1,
       "more ledges than a level holds (256); the rest are refused"},
      {"triggers",
       [&] {
         std::string body;
         for (size_t i = 0; i < ScrollingWorld::kMaxTriggers + over; i++)
           body += "<trigger type=\"ATTENTION\" x=\"9000\"/>\n";
         return body;
       },
       [](const ScrollingWorld& w) { return w.triggers().size(); }, ScrollingWorld::kMaxTriggers, over + 1,
       "more triggers than a level holds (16384); the rest are refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ScrollingWorld* w = load(writeLevel(c.body()));
    ASSERT_NE(w->getPlayer(), nullptr);
    EXPECT_EQ(c.held(*w), c.holds);
    EXPECT_EQ(log.count(c.refusal), CappedLog::kShownLines) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(Format("Levels/Test/level.xml: %u more lines like these were left out",
                                    unsigned(c.refused - CappedLog::kShownLines))));
  }

  // Entity types past what a level has are refused with the animations that follow them, which
  // go to no other type.
  std::string types =
      "<entities>\n<entitytype name=\"Player\" type=\"PLAYER\"><anim file=\"Anims/Player_idle.xml\"/></entitytype>\n";
  for (size_t i = 1; i <= ScrollingWorld::kMaxEntityTypes; i++)
    types += Format(
        "<entitytype name=\"Rock %u\" type=\"STATIC\"><anim file=\"Anims/Rock_idle.xml\"/>%s</entitytype>\n", unsigned(i),
        i == ScrollingWorld::kMaxEntityTypes ? "<anim file=\"Anims/Beetle_walk.xml\"/>" : "");
  writeFile("Levels/Many/entities.xml", types + "</entities>\n");
  writeFile("Levels/Many/level.xml", "<level><foreground><tile image=\"a.png\"/></foreground></level>");
  LogCapture log;
  ScrollingWorld* w = load("Levels/Many/level.xml");
  ASSERT_EQ(w->templates().size(), ScrollingWorld::kMaxEntityTypes);
  EXPECT_EQ(w->getEntityTemplateWithName(Format("Rock %u", unsigned(ScrollingWorld::kMaxEntityTypes))), nullptr);
  EXPECT_EQ(w->templates().back()->getState(kStateWalk), nullptr);
  EXPECT_TRUE(log.contains(Format(R"(entities.xml line %u: entity type "Rock 256" is refused: a level has at most 256)",
                                  unsigned(ScrollingWorld::kMaxEntityTypes + 2))))
      << testing::PrintToString(log.lines());
}

TEST_F(WorldTest, NumbersThatAreNoNumbersOrFarOutOfRangeAndDeepNestingAreRefusedWithTheirLine) {
  writeFile("Levels/Odd/entities.xml",
            "<entities>\n"
            R"(<entitytype name="Player" type="PLAYER" health="100"><anim file="Anims/Player_idle.xml"/></entitytype>)"
            "\n"
            R"(<entitytype name="Odd" type="PICKUP" damage="1e39" health="-1e400" scale="0" value="99999999999"/>)"
            "\n</entities>\n");
  const std::string tiles = R"(<foreground><tile image="a.png"/><tile image="b.png"/><tile image="c.png"/></foreground>)";
  writeFile("Levels/Odd/level.xml", "<level>\n" + tiles +
                                        "\n"
                                        R"(<geometry count="-5"/>)"
                                        "\n"
                                        R"(<platform left="-1e39" right="1e400" y="2e6"/>)"
                                        "\n"
                                        R"(<entity id="far" type="Odd" x="1e39" y="-1e39"/>)"
                                        "\n"
                                        R"(<trigger id="t" type="alert" x="1000001" ymin="1e39" ymax="100"/>)"
                                        "\n"
                                        R"(<tutorial tag="jump"/><page file="p.png" width="1e9" height="200"/>)"
                                        "\n"
                                        R"(<entity id="next" type="Odd" x="256"/>)"
                                        "\n</level>\n");
  LogCapture log;
  ScrollingWorld* w = load("Levels/Odd/level.xml");
  struct Case {
    const char* file;
    int line;
    const char* attribute;
  };
  // A file's first five refusals are logged with their line, and the rest of them counted (the
  // level's line 5 says one of its two, whichever the reader looks at first).
  const Case refused[] = {
      {"entities.xml", 3, R"(damage="1e39")"}, {"entities.xml", 3, R"(health="-1e400")"},
      {"entities.xml", 3, R"(scale="0")"},     {"entities.xml", 3, R"(value="99999999999")"},
      {"level.xml", 3, R"(count="-5")"},       {"level.xml", 4, R"(left="-1e39")"},
      {"level.xml", 4, R"(right="1e400")"},    {"level.xml", 4, R"(y="2e6")"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.attribute);
    EXPECT_TRUE(log.contains(Format("%s line %d: %s refused: not a number from", c.file, c.line, c.attribute)))
        << testing::PrintToString(log.lines());
  }
  EXPECT_EQ(log.count("level.xml line 5: "), 1u);
  EXPECT_EQ(log.count("refused: not a number"), std::size(refused) + 1);
  EXPECT_TRUE(log.contains("Levels/Odd/level.xml: 4 more lines like these were left out"));
  // A refused value counts as not given, and reading goes on.
  EntityTemplate* odd = w->getEntityTemplateWithName("Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->damage(), 0);
  EXPECT_EQ(odd->healthMax(), -1);
  EXPECT_FLOAT_EQ(odd->getScale(), 1);
  EXPECT_EQ(odd->value(), 0);
  EXPECT_EQ(w->numPlatforms(), 0);
  ASSERT_EQ(w->platforms().size(), 2u);
  EXPECT_EQ(w->platforms()[0]->left(), 0);
  EXPECT_EQ(w->platforms()[0]->right(), 0);
  EXPECT_EQ(w->platforms()[0]->y(), 320);
  ASSERT_NE(pickup("far"), nullptr);
  EXPECT_EQ(pickup("far")->position(), Point(0, 320));
  ASSERT_NE(pickup("next"), nullptr);
  const Trigger* t = w->triggers().front().get();
  EXPECT_EQ(t->ID(), "t");
  EXPECT_EQ(t->xpos(), 0);
  EXPECT_EQ(t->ymin(), -480);
  EXPECT_EQ(t->ymax(), 420);
  ASSERT_EQ(w->pages()->count(), 1u);
  EXPECT_EQ(w->pages()->pageAtIndex(0)->imageRect(), Rect(0, 0, 0, 200));

  // Elements nested far past what the format needs end the reading there; what came before stays.
  std::string deep = "<level>\n" + tiles + "\n";
  for (int i = 0; i < 100000; i++) deep += "<a>";
  deep += R"(<entity id="lost" type="Odd" x="1"/>)";
  for (int i = 0; i < 100000; i++) deep += "</a>";
  writeFile("Levels/Odd/deep.xml", deep + "</level>\n");
  log.clear();
  ScrollingWorld* d = load("Levels/Odd/deep.xml");
  EXPECT_TRUE(log.contains("Could not read Levels/Odd/deep.xml whole: elements nested deeper than 8 levels (line 3)"))
      << testing::PrintToString(log.lines());
  EXPECT_EQ(d->foreGround()->numTiles(), 3);
  EXPECT_EQ(pickup("lost"), nullptr);
  EXPECT_NE(d->getPlayer(), nullptr);
}
