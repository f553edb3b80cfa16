// End to end: each boss level of the bundle played through the story scene as a player would, from
// the region map to the end panel: powers tapped on the HUD's buttons at the right moments, the
// device shaken when a swallower has the hero. The board's matches, which the first level's test
// plays out, are stood in for by the points they would bring. Frames are saved under screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "common/Events.h"
#include "app/VondrelAppDelegate.h"
#include "bosses/Devuzar.h"
#include "bosses/Dozuv.h"
#include "bosses/Golem.h"
#include "bosses/SwallowingBoss.h"
#include "bosses/TreeBoss.h"
#include "entities/FlyingEntity.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Format.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "story/EndLevelLayer.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "story/StoryTest.h"
#include "tessel2d/Director.h"
#include "ui/Accelerometer.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "world/ScrollingWorld.h"

namespace {

// A boss level as the world map names it.
struct BossLevel {
  const char* name;  // for the screenshots
  const char* file;
  int levelID, regionID;
};

constexpr BossLevel kDozuvLevel{"dozuv", "Levels/Dozuv/level.xml", 6, 1};
constexpr BossLevel kPlantLevel{"gnarcissus", "Levels/Gnarcissus/level.xml", 9, 1};
constexpr BossLevel kTreeLevel{"treeboss", "Levels/TreeBoss/level.xml", 3, 2};
constexpr BossLevel kDevuzarLevel{"devuzar", "Levels/Devuzar/level.xml", 6, 2};
constexpr BossLevel kEaterLevel{"caveeater", "Levels/CaveEater/level.xml", 3, 3};
constexpr BossLevel kGolemLevel{"golem", "Levels/Golem/level.xml", 5, 3};

class BossLevelTest : public StoryTest {
 protected:
  void TearDown() override {
    Accelerometer::sharedAccelerometer()->setDelegate(nullptr);
    app_ = nullptr;
    StoryTest::TearDown();
  }

  // The level found on the world map and started from its region map, past its matching phase:
  // the hero walks.
  void start(const BossLevel& level) {
    level_ = level;
    {
      AutoreleasePool pass;
      Ref<MapLayer> worldMap(MapLayer::node());
      ASSERT_GE(worldMap->regionNodes().size(), size_t(level.regionID));
      RegionMapLayer* region = worldMap->regionNodes()[size_t(level.regionID - 1)]->layer();
      const auto& levels = region->levelNodes();
      auto it = std::find_if(levels.begin(), levels.end(), [&](const Ref<LevelNode>& l) { return l->lvlfile() == level.file; });
      ASSERT_NE(it, levels.end()) << level.file << " is not on the map";
      EXPECT_EQ((*it)->levelID(), level.levelID);
      EXPECT_EQ((*it)->regionID(), level.regionID);
      region->setLvlindex(int(it - levels.begin()));
      map_ = RegionMapScene::sceneWithLayer(region);
      Director::sharedDirector()->replaceScene(map_);
    }
    frame();
    {
      // As the map does it, within one pass of the run loop.
      AutoreleasePool pass;
      map_->layer()->loadLevelPhase2(0);
    }
    frame();
    game_ = dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
    ASSERT_NE(game_, nullptr);
    for (int f = 0; f < 60 * 10 && hero()->currAction() != kStateWalk; ++f) {
      if (hud()->timerSkipBtn()->visible()) tap(hud()->timerSkipBtn()->position());
      frame();
    }
    ASSERT_EQ(hero()->currAction(), kStateWalk);
  }

  ScrollingWorld* world() const { return game_->world(); }
  HUD* hud() const { return game_->hud(); }
  PlayerEntity* hero() const { return world()->getPlayer(); }
  template <class B>
  B* boss() const {
    for (const auto& b : world()->bosses())
      if (auto* found = dynamic_cast<B*>(b.get())) return found;
    return nullptr;
  }

  // A tap on the power's button, when the hero may use it.
  void use(int power) {
    const int s = hero()->currAction();
    const bool free = s == kStateIdle || s == kStateWalk || s == kStateRun;
    if (free || (power == kPowerShoot && s == kStateFly)) tap(hud()->powerButton(power)->position());
  }
  // A shot of someone else's coming at the hero, less than `reach` away (centre to centre).
  Projectile* incoming(float reach, const std::function<bool(Projectile*)>& which = {}) const {
    const Point h = hero()->position();
    for (const auto& p : world()->projectiles()) {
      if (p->owner() == hero()) continue;
      const float dx = p->position().x - h.x;
      const bool closing = (dx > 0 && p->mySpeed().x < 0) || (dx < 0 && p->mySpeed().x > 0) || dx == 0;
      if (closing && std::fabs(dx) < reach && (!which || which(p.get()))) return p.get();
    }
    return nullptr;
  }
  // On the way to the boss: the first level's player, shooting what walks at him and turning
  // invincible for what flies.
  bool fightTheWay() {
    const float x = hero()->position().x;
    for (const auto& e : world()->enemies()) {
      const float ahead = e->position().x - x;
      if (e->dead() || e->currAction() == kStateDie || ahead <= 0 || ahead > 190) continue;
      use(dynamic_cast<FlyingEntity*>(e.get()) ? kPowerInvincibility : kPowerShoot);
      return true;
    }
    return false;
  }

  // Plays frames with the level's player until the end panel is up (or the hero dies, or `limit`
  // seconds pass). `play` acts for one frame; `shots` names the moments worth a screenshot.
  void playToTheEnd(const std::function<void()>& play, double limit = 150) {
    for (int f = 0; f < int(limit * 60) && !game_->endLvlLayer()->parent() && !hero()->dead(); ++f) {
      // The board's matches keep the powers filled, until the level's end counts them.
      for (int p = 0; p < kPowerCount && !world()->levelComplete(); ++p)
        if (profile()->getAbilityPoints(p) < 3) {
          profile()->setAbilityPoints(p, 6);
          profile()->setDisplayAbility(p, 6);
        }
      if (MessageBox* box = hud()->tutorialBox()) {
        frame();
        shot("tutorial");
        Button* ok = box->okButton();
        tap(ok->parent()->convertToWorldSpace(ok->position()));
      } else if (const int awaited = hud()->awaitedPower(); awaited >= 0) {
        tap(hud()->powerButton(awaited)->position());
      } else {
        play();
      }
      frame();
    }
    ASSERT_FALSE(hero()->dead()) << level_.name << ": the hero died at x " << hero()->position().x;
    ASSERT_EQ(game_->endLvlLayer()->parent(), game_) << level_.name << ": no end panel";
    step(0.5);
    shot("end-panel");
  }

  // Closes the end panel: back on the region map, the level won and the profile saved.
  void backToTheMap() {
    events().clear();
    tap(game_->endLvlLayer()->closeBtn()->position());
    frame();
    EXPECT_EQ(Director::sharedDirector()->runningScene(), map_);
    game_ = nullptr;
    Profile::resetProfileManager();
    Profile::profileManager()->loadProfile();
  }

  // A frame of the level, once per name, as screens/boss-<level>-<n>-<name>.png; the telling one
  // of each boss is also checked against its reference.
  void shot(const std::string& name, bool telling = false) {
    if (shots_.count(name)) return;
    shots_.insert(name);
    std::string file = Format("boss-%s-%d-%s", level_.name, int(shots_.size()), name);
    if (telling) {
      expectScreen(file);
    } else {
      saveScreenshot(file);
    }
  }

  // The player shakes the device: the platform's accelerometer hands strong samples to the
  // application delegate.
  void shakeTheDevice() {
    if (!app_) {
      app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
      Accelerometer::sharedAccelerometer()->setDelegate(app_.get());
    }
    for (int i = 0; i < 6; ++i) Accelerometer::sharedAccelerometer()->deliver(i % 2, i % 2, 0);
  }

  BossLevel level_{};
  RegionMapScene* map_ = nullptr;
  GameScene* game_ = nullptr;
  std::set<std::string> shots_;
  Ref<VondrelAppDelegate> app_;
};

}  // namespace

TEST_F(BossLevelTest, DozuvIsShotDownFromUnderItsBolts) {
  recordEvents({evt::kUnlockAchievement});
  ASSERT_NO_FATAL_FAILURE(start(kDozuvLevel));
  Ref<Dozuv> dozuv(boss<Dozuv>());
  ASSERT_NE(dozuv, nullptr);
  ASSERT_NO_FATAL_FAILURE(playToTheEnd([&] {
    const float heroY = hero()->position().y;
    // Its low bolts are jumped; the high ones fly over.
    auto low = [heroY](Projectile* p) { return p->position().y < heroY + 40; };
    if (incoming(110, low)) {
      use(kPowerJump);
    } else if (hero()->targetBoss() == dozuv && !dozuv->dead()) {
      shot("fight", true);
      if (!incoming(200, low)) use(kPowerShoot);
    } else if (!fightTheWay() && dozuv->dead()) {
      shot("beaten");
    }
  }));
  EXPECT_TRUE(dozuv->dead());
  EXPECT_NE(events().strings(evt::kUnlockAchievement, key::kAchievement).size(), 0u);
  backToTheMap();
  EXPECT_TRUE(profile()->isLevelUnlocked(7, "1"));
}

TEST_F(BossLevelTest, TheGnarcissusPlantSwallowsTheHeroAndAShakeFreesHim) {
  ASSERT_NO_FATAL_FAILURE(start(kPlantLevel));
  Ref<SwallowingBoss> plant(boss<SwallowingBoss>());
  ASSERT_NE(plant, nullptr);
  bool swallowed = false, shaken = false;
  GLubyte alert = 0;
  ASSERT_NO_FATAL_FAILURE(playToTheEnd([&] {
    if (hero()->currAction() == kStateLocked) {
      swallowed = true;
      // The HUD asks for the shake.
      alert = std::max(alert, hud()->shakeAlert()->opacity());
      if (alert == 255) shot("swallowed", true);
      // A moment inside, then the player shakes.
      if (!shaken && hero()->health() < 90) {
        shakeTheDevice();
        shaken = true;
      }
    } else if (shaken && hero()->visible()) {
      shot("spat-out");
    } else {
      fightTheWay();
    }
  }));
  EXPECT_TRUE(swallowed);
  EXPECT_EQ(alert, 255);
  EXPECT_TRUE(shaken);
  EXPECT_EQ(hud()->shakeAlert()->opacity(), 0);
  backToTheMap();
}

TEST_F(BossLevelTest, TheTreeBossIsBeatenBetweenItsLemonsAndRoots) {
  recordEvents({evt::kUnlockAchievement});
  ASSERT_NO_FATAL_FAILURE(start(kTreeLevel));
  Ref<TreeBoss> tree(boss<TreeBoss>());
  ASSERT_NE(tree, nullptr);
  ASSERT_NO_FATAL_FAILURE(playToTheEnd([&] {
    if (hero()->targetBoss() == tree && !tree->dead()) {
      shot("fight", true);
      if (tree->currAction() == kStateShoot || incoming(150, [&](Projectile* p) { return p->pTemplate() == tree->lemonTemplate(); })) {
        use(kPowerInvincibility);
      } else if (incoming(80, [&](Projectile* p) { return p->pTemplate() == tree->rootTemplate(); })) {
        shot("roots");
        use(kPowerJump);
      } else if (tree->currAction() != kStateCrouch) {
        use(kPowerShoot);
      }
    } else if (!fightTheWay() && tree->dead()) {
      shot("beaten");
    }
  }));
  EXPECT_TRUE(tree->dead());
  EXPECT_EQ(tree->parent(), nullptr);
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement).back(), "86993");
  backToTheMap();
  EXPECT_TRUE(profile()->isLevelUnlocked(4, "2"));
}

TEST_F(BossLevelTest, DevuzarFallsAndTheArenaFloorGoesWithIt) {
  recordEvents({evt::kUnlockAchievement});
  ASSERT_NO_FATAL_FAILURE(start(kDevuzarLevel));
  Ref<Devuzar> devuzar(boss<Devuzar>());
  ASSERT_NE(devuzar, nullptr);
  Ref<Entity> floor(world()->getStaticByID("ground"));
  ASSERT_NE(floor, nullptr);
  ASSERT_NO_FATAL_FAILURE(playToTheEnd([&] {
    if (devuzar->dead()) {
      shot(floor->currAction() == kStateFly ? "the-floor-falls" : "beaten");
      return;
    }
    if (!devuzar->activated()) {
      fightTheWay();
      return;
    }
    if (devuzar->landed())
      shot("fight", true);
    else if (devuzar->position().y < 440)
      shot("drop");
    if (Projectile* p = incoming(110)) {
      // Its boulders are jumped; its roar and its strike are too tall and too close for that.
      use(p->pTemplate() == devuzar->projTemplate(Devuzar::kBoulder) ? kPowerJump : kPowerInvincibility);
    } else if (devuzar->currAction() == kStateRun) {
      use(kPowerInvincibility);
    } else if (devuzar->landed()) {
      if (devuzar->health() < 60) shot("cracks");
      use(kPowerShoot);
    }
  }));
  EXPECT_TRUE(devuzar->dead());
  EXPECT_TRUE(profile()->defeatedBossAlready(Devuzar::kDefeatedBoss));
  backToTheMap();
  // The defeat is in the saved profile.
  EXPECT_TRUE(profile()->defeatedBossAlready(Devuzar::kDefeatedBoss));
}

TEST_F(BossLevelTest, AnInvincibleHeroWalksThroughTheCaveEater) {
  ASSERT_NO_FATAL_FAILURE(start(kEaterLevel));
  Ref<SwallowingBoss> eater(boss<SwallowingBoss>());
  ASSERT_NE(eater, nullptr);
  ASSERT_NO_FATAL_FAILURE(playToTheEnd([&] {
    const float ahead = eater->position().x - hero()->position().x;
    if (eater->currAction() != kStateDie && ahead > 0 && ahead < 60) {
      // The frame before this one's tap: what a touch does is drawn only by the next frame.
      if (ahead < 30) shot("invincible", true);
      use(kPowerInvincibility);
    } else if (!fightTheWay() && eater->currAction() == kStateDie) {
      shot("beaten");
    }
  }));
  EXPECT_EQ(eater->currAction(), kStateDie);
  EXPECT_GT(hero()->health(), 0);
  backToTheMap();
}

TEST_F(BossLevelTest, TheGolemIsBeatenAndItsDefeatSaved) {
  recordEvents({evt::kUnlockAchievement, evt::kSpawnEntity});
  ASSERT_NO_FATAL_FAILURE(start(kGolemLevel));
  Ref<Golem> golem(boss<Golem>());
  ASSERT_NE(golem, nullptr);
  ASSERT_NO_FATAL_FAILURE(playToTheEnd([&] {
    if (hero()->targetBoss() != golem || golem->dead()) {
      if (!fightTheWay() && golem->dead()) shot("beaten");
      return;
    }
    shot("fight", true);
    if (golem->currAction() == kStateCrouch) shot("stomp");
    const float x = hero()->position().x;
    bool crab = false;
    for (const auto& e : world()->enemies())
      crab = crab || (!e->dead() && e->position().x > x && e->position().x - x < 90 && e->currAction() == kStateWalk);
    if (incoming(110) || crab) {
      use(kPowerJump);
    } else {
      use(kPowerShoot);
    }
  }));
  EXPECT_TRUE(golem->dead());
  EXPECT_TRUE(profile()->defeatedBossAlready(Golem::kDefeatedBoss));
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement).back(), "188173");
  backToTheMap();
  EXPECT_TRUE(profile()->defeatedBossAlready(Golem::kDefeatedBoss));
}
