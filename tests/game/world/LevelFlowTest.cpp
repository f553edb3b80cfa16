// The level flow: tutorial pages, the matching phase and its count-down (and its skip), the
// difficulty, the level's end with its bookings, achievements and bonus count, the end phase's
// fireworks, death and game over, the Devuzar ending and a warp fired from inside the frame step.
#include "world/WorldTestSupport.h"

#include <algorithm>
#include <cmath>

#include "effects/ParticleEffects.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/NotificationCenter.h"
#include "widgets/TutorialLayer.h"

namespace {

// Posts a bare notification through the default center; the tests check the world's state on the
// very next line, so each observer must have run by the time this returns.
void post(const char* name) { NotificationCenter::defaultCenter()->postNotification(name); }

// The sound stub records each call as one string holding the verb and its arguments, so a match
// needs the whole text, such as "playEffect Sounds/score_rolling.caf".
size_t count(const std::vector<std::string>& calls, const std::string& call) {
  return size_t(std::count(calls.begin(), calls.end(), call));
}

}  // namespace

TEST_F(WorldTest, MatchingPhaseAndCountDown) {
  ScrollingWorld* w = load(writeLevel(R"(<music file="Sounds/forest.caf"/>)"));
  // Cleared after the load, so the list compared below holds only what startLevelWithPause posts,
  // in the order it posts it.
  events().clear();
  w->startLevelWithPause(10);
  EXPECT_EQ(events().names(), (std::vector<std::string>{evt::kHudUpdate, evt::kPzlToggleActions, evt::kHudShowTimer,
                                                         evt::kHudStartMatching, evt::kUpdateDifficulty,
                                                         evt::kHudUpdateHealthBar}));
  const Dictionary& shown = events().last(evt::kHudShowTimer)->userInfo();
  EXPECT_TRUE(shown.boolForKey(key::kToggle));
  EXPECT_EQ(shown.intForKey(key::kTime), 10);
  // Exactly one looping start of the level's music, named by the level's music element.
  EXPECT_EQ(count(sound_.calls, "playBackgroundMusic Sounds/forest.caf loop"), 1u);

  seconds(2.9);
  // No timer update yet: at 2.9 s the count-down has not begun to tick.
  EXPECT_EQ(events().count(evt::kHudUpdateTimer), 0u);
  double elapsed = 2.9;
  // Steps one frame at a time so the walk's start is timed to a frame, with a 20 s cap so a walk
  // that never starts fails the bounds below instead of looping forever.
  while (hero()->currAction() != kStateWalk && elapsed < 20) {
    frame();
    elapsed += kFrame;
  }
  // The count-down ticks every 0.25 s from 3 s on; the walk starts at the first tick past 10.
  EXPECT_GT(elapsed, 13.2);
  EXPECT_LT(elapsed, 13.4);
  std::vector<float> times;
  for (const auto& n : events().events())
    if (n->name() == evt::kHudUpdateTimer) times.push_back(n->userInfo().floatForKey(key::kTime));
  // The HUD got the timer first at 10 with the show notice, so the updates carry the remaining
  // whole seconds from 9 down to 0, ten in all.
  EXPECT_EQ(times, (std::vector<float>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  const std::vector<std::string> names = events().names();
  // The last three notifications must be the actions toggle, the timer toggle and the level start,
  // in that order.
  std::vector<std::string> last(names.end() - 3, names.end());
  EXPECT_EQ(last, (std::vector<std::string>{evt::kPzlToggleActions, evt::kHudShowTimer, evt::kHudStartLevel}));
  // The second show-timer notice carries a toggle of false, which takes the timer off the HUD.
  EXPECT_FALSE(events().last(evt::kHudShowTimer)->userInfo().boolForKey(key::kToggle));
  EXPECT_TRUE(w->isScheduled(SEL(ScrollingWorld::updateWorld)));
}

TEST_F(WorldTest, ASkipEndsTheMatchingPhaseAtTheNextTick) {
  ScrollingWorld* w = load(writeLevel(""));
  w->startLevelWithPause(10);
  seconds(1);
  post(evt::kSkipTimer);
  // The skip leaves the timer as it is; its effect waits for the next tick.
  EXPECT_EQ(w->beginningLevelTimer(), 10);
  seconds(0.2);
  // At 1.2 s the hero still idles and by 1.3 s he walks, so the walk starts at a tick, not at the
  // skip itself.
  EXPECT_EQ(hero()->currAction(), kStateIdle);
  EXPECT_TRUE(stepUntil([&] { return hero()->currAction() == kStateWalk; }, 0.1));
  // A skipped phase posts no timer updates at all.
  EXPECT_EQ(events().count(evt::kHudUpdateTimer), 0u);
  // Once the level runs, a skip changes nothing.
  post(evt::kSkipTimer);
  // The timer has gone on counting past 10 since the walk began; a skip at this point would not
  // have held it at 10.
  EXPECT_GT(w->beginningLevelTimer(), 10);
}

TEST_F(WorldTest, WithoutAMatchingPhaseTheFirstTickStartsTheWalk) {
  ScrollingWorld* w = load(writeLevel("", 6, R"(secret="yes")"));
  // A pause of 0 means no matching phase, so no start-matching notice is posted.
  w->startLevelWithPause(0);
  EXPECT_EQ(events().count(evt::kHudStartMatching), 0u);
  ASSERT_EQ(events().count(evt::kUnlockAchievement), 1u);
  // The secret level unlocks exactly one achievement as it starts, with the id this test expects.
  EXPECT_EQ(events().last(evt::kUnlockAchievement)->userInfo().stringForKey(key::kAchievement), "87073");
  seconds(0.2);
  EXPECT_EQ(hero()->currAction(), kStateIdle);
  EXPECT_TRUE(stepUntil([&] { return hero()->currAction() == kStateWalk; }, 0.1));
}

TEST_F(WorldTest, DifficultyRescalesTheHerosHealth) {
  struct Case {
    int difficulty;
    float health, max;
    float newHealth, newMax;
    bool posted;
  };
  // Maxima are 300, 100 and 25 for difficulties 0, 1 and 2, and health keeps its share of the
  // maximum: 10 of 25 is 0.4, which gives 40 of 100 at difficulty 1. Out-of-range difficulties
  // change nothing and post nothing.
  const Case cases[] = {
      {0, 50, 100, 150, 300, true},   // medium to easy keeps half
      {2, 300, 300, 25, 25, true},
      {1, 10, 25, 40, 100, true},
      {3, 50, 100, 50, 100, false},   // no such difficulty: nothing changes
      {-1, 50, 100, 50, 100, false},
      {1, 0, 0, 100, 100, true},      // a maximum that was never above 0 gives full health
      {0, 5, -1, 300, 300, true},
  };
  ScrollingWorld* w = load(writeLevel(""));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", " << c.health << " of " << c.max);
    hero()->eTemplate()->setHealthMax(c.max);
    hero()->setHealth(c.health);
    profile()->setDifficulty(c.difficulty);
    // Cleared for each case, so the count below sees only this case's post.
    events().clear();
    post(evt::kUpdateDifficulty);
    EXPECT_FLOAT_EQ(hero()->health(), c.newHealth);
    EXPECT_FLOAT_EQ(hero()->eTemplate()->healthMax(), c.newMax);
    ASSERT_EQ(events().count(evt::kHudUpdateHealthBar), c.posted ? 1u : 0u);
    // With nothing posted there is no payload to check.
    if (!c.posted) continue;
    const Dictionary& info = events().last(evt::kHudUpdateHealthBar)->userInfo();
    // The health bar notice names the world as its sender, with the new health and maximum in its
    // user info.
    EXPECT_EQ(events().last(evt::kHudUpdateHealthBar)->object(), w);
    EXPECT_FLOAT_EQ(info.floatForKey(key::kCurrent), c.newHealth);
    EXPECT_FLOAT_EQ(info.floatForKey(key::kMax), c.newMax);
  }
}

TEST_F(WorldTest, TutorialPagesOpenUntilSeen) {
  const std::string level = writeLevel(
      R"(<tutorial tag="duck"><header file="Levels/Test/h.png" x="0" y="0" width="320" height="480"/></tutorial>)");
  ScrollingWorld* w = load(level);
  {
    // The viewer goes with its world, as it does between the game's frames.
    AutoreleasePool pool;
    w->startLevelWithTutorial();
  }
  // Opening the viewer locks the scene once; closing it must unlock it once.
  EXPECT_EQ(scene_->locks, 1);
  ASSERT_NE(w->tutorial(), nullptr);
  EXPECT_EQ(w->getChildByTag(ScrollingWorld::kTutorialTag), w->tutorial());
  EXPECT_EQ(w->tutorial()->zOrder(), 5);
  // The world keeps no pages once they have gone to the viewer.
  EXPECT_EQ(w->pages(), nullptr);
  // The duck tag's bit 0x200 is marked as seen as soon as the viewer opens, not when it closes.
  EXPECT_TRUE(profile()->viewedTutorialAlready(0x200));
  seconds(4);
  // While the viewer is open nothing starts: four seconds on, the hero still idles.
  EXPECT_EQ(hero()->currAction(), kStateIdle);

  events().clear();
  post(evt::kCloseTutorial);
  EXPECT_EQ(scene_->unlocks, 1);
  EXPECT_EQ(w->tutorial(), nullptr);
  EXPECT_EQ(w->getChildByTag(ScrollingWorld::kTutorialTag), nullptr);
  EXPECT_EQ(events().names()[0], evt::kHudToggle);
  // Closing starts the matching phase with the profile's starting time, just after the HUD toggle.
  EXPECT_EQ(events().last(evt::kHudShowTimer)->userInfo().intForKey(key::kTime), profile()->getStartingTime());
  // Another viewer's Done starts nothing here.
  events().clear();
  post(evt::kCloseTutorial);
  EXPECT_EQ(events().count(evt::kHudShowTimer), 0u);

  // Seen once, the pages are passed by; a tag of no bit shows them every time.
  ScrollingWorld* again = load(level);
  // The profile now has the duck bit, so this world opens no viewer, keeps no pages and takes no
  // lock.
  again->startLevelWithTutorial();
  EXPECT_EQ(again->tutorial(), nullptr);
  EXPECT_EQ(again->pages(), nullptr);
  EXPECT_EQ(scene_->locks, 0);
  // With no bit to record, the same untagged pages open on each of two loads.
  for (int i = 0; i < 2; i++) {
    ScrollingWorld* untagged = load(writeLevel(
        R"(<tutorial tag="none"><header file="Levels/Test/h.png" x="0" y="0" width="320" height="480"/></tutorial>)"));
    AutoreleasePool pool;
    untagged->startLevelWithTutorial();
    EXPECT_NE(untagged->tutorial(), nullptr) << i;
  }
}

TEST_F(WorldTest, TheLevelsEndBooksGnomesGrantsAchievementsAndCountsTheBonus) {
  ScrollingWorld* w = load(writeLevel(R"(<tutorial tag="jump"/><entity id="g1" type="Golden Gnome" x="40"/>)"
                                      R"(<entity id="g2" type="Giant Gnome" x="40"/>)"));
  // A gnome already in the profile: roundGnomes below must count only this round's two.
  profile()->addGnomeByID("old", 1);
  profile()->setTotalCurrency(0);
  // The hero at x 30 overlaps both gnomes placed at 40, so one collision pass collects them.
  w->processCollisions();
  ASSERT_EQ(w->gnomesCollected().size(), 2u);
  profile()->setScore(1000);
  // Points per power: 2.5 gives two whole points and leaves 0.5, 0 and -1 give none, and 1 gives
  // one, which makes three conversions reported as powers 0, 0 and 3.
  const float points[] = {2.5f, 0, -1, 1, 0};
  for (int p = 0; p < kPowerCount; p++) profile()->setAbilityPoints(p, points[p]);
  events().clear();
  sound_.calls.clear();

  w->endLevel();
  EXPECT_TRUE(w->levelComplete());
  EXPECT_EQ(profile()->roundGnomes(), 2u);
  EXPECT_TRUE(profile()->hasGnomeWithID("g1"));
  EXPECT_TRUE(profile()->hasGnomeWithID("g2"));
  EXPECT_EQ(profile()->totalCurrency(), 2 + 5);
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"86913"});
  // The puzzle is disabled once, with the world as sender.
  EXPECT_EQ(events().count(evt::kPzlDisable), 1u);
  EXPECT_EQ(events().last(evt::kPzlDisable)->object(), w);
  // Full health doubles the score as the health bonus.
  EXPECT_EQ(profile()->healthBonusPoints(), 2000);
  EXPECT_EQ(events().count(evt::kHudHealthBonus), 1u);

  seconds(1.9);
  // The health bonus is not added at once: the score holds at 1000 until about 2 s and then reads
  // 3000.
  EXPECT_EQ(profile()->score(), 1000);
  seconds(0.2);
  EXPECT_EQ(profile()->score(), 3000);
  // One whole point every 0.2 s, from the first power that has one: 0, 0, then 3.
  ASSERT_TRUE(stepUntil([&] { return scene_->levelEnds == 1; }, 2));
  std::vector<int> converted;
  for (const auto& n : events().events())
    if (n->name() == evt::kHudUpdateBonus) converted.push_back(int(n->userInfo().intForKey(key::kPieceType)));
  EXPECT_EQ(converted, (std::vector<int>{0, 0, 3}));
  EXPECT_FLOAT_EQ(profile()->getAbilityPoints(0), 0.5f);
  // One rolling sound for each converted point, and one unload once they are all done.
  EXPECT_EQ(count(sound_.calls, "playEffect Sounds/score_rolling.caf"), 3u);
  EXPECT_EQ(count(sound_.calls, "unloadEffect Sounds/score_rolling.caf"), 1u);
  // The power bonus is added to the score on top of the health bonus.
  EXPECT_EQ(profile()->score(), 3000 + profile()->powerBonusPoints());
  EXPECT_GT(profile()->powerBonusPoints(), 0);
  seconds(1);
  // The scene is told of the level's end only once, however long the world goes on.
  EXPECT_EQ(scene_->levelEnds, 1);
}

TEST_F(WorldTest, HealthBonusMultiplier) {
  struct Case {
    float health, max;
    int bonus;  // of a score of 1000
  };
  // A health within 0.05 of the maximum counts as full and doubles the score; otherwise the bonus
  // is score times health over maximum, for example 150 of 300 gives 1500.
  const Case cases[] = {{100, 100, 2000}, {99.95f, 100, 2000}, {99, 100, 990}, {150, 300, 1500}, {0, 25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " of " << c.max);
    ScrollingWorld* w = load(writeLevel(""));
    hero()->eTemplate()->setHealthMax(c.max);
    hero()->setHealth(c.health);
    profile()->setScore(1000);
    w->endLevel();
    EXPECT_EQ(profile()->healthBonusPoints(), c.bonus);
  }
}

TEST_F(WorldTest, AllPowersFullAndOpenEarnTheirAchievement) {
  ScrollingWorld* w = load(writeLevel(""));
  for (int p = 0; p < kPowerCount; p++) profile()->setAbilityPoints(p, 9);
  w->endLevel();
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"87093"});
  events().clear();
  ScrollingWorld* locked = load(writeLevel(""));
  // One locked power is enough to withhold the achievement, even with every power at 9.
  profile()->lockPower(kPowerDuck);
  locked->endLevel();
  EXPECT_EQ(events().count(evt::kUnlockAchievement), 0u);
}

TEST_F(WorldTest, EveryLevelsEndPhaseHasItsFireworks) {
  for (int level = 0; level < 2; level++) {
    SCOPED_TRACE(level);
    ScrollingWorld* w = walking("", 4);
    // Waits for the end phase, marked by the second frame step being scheduled.
    ASSERT_TRUE(stepUntil([&] { return w->isScheduled(SEL(ScrollingWorld::updateWorld2)); }, 20));
    sound_.calls.clear();
    seconds(1.1);
    size_t bursts = 0;
    // The three explosion sounds are counted together: two bursts in the first 1.1 s.
    for (const char* s : {"Sounds/Puzzle/Score_Expl1.caf", "Sounds/Puzzle/Score_Expl2.caf", "Sounds/Puzzle/Score_Expl3.caf"})
      bursts += count(sound_.calls, std::string("playEffect ") + s);
    EXPECT_EQ(bursts, 2u);
    // The two fireworks emitters sit under tags 15 and 16.
    EXPECT_NE(dynamic_cast<Fireworks*>(w->getChildByTag(15)), nullptr);
    EXPECT_NE(dynamic_cast<Fireworks*>(w->getChildByTag(16)), nullptr);
    // A hero who stops ends the show for this level.
    hero()->setCurrAction(kStateIdle);
    hero()->setCurrSpeed(PointZero);
    // The show is given 0.6 s to stop; after it, two whole seconds pass without a single sound.
    seconds(0.6);
    sound_.calls.clear();
    seconds(2);
    EXPECT_TRUE(sound_.calls.empty());
  }
  // A Devuzar ending level has none at all.
  ScrollingWorld* w = load(writeLevel("", 4, R"(overrideExit="DEVUZAR")"));
  w->startLevelWithPause(0);
  ASSERT_TRUE(stepUntil([&] { return w->isScheduled(SEL(ScrollingWorld::updateWorld2)); }, 20));
  seconds(2);
  // A level whose exit is overridden to Devuzar adds no fireworks child.
  EXPECT_EQ(w->getChildByTag(15), nullptr);
}

TEST_F(WorldTest, TheHeroWalksOffTheEndAndTheLevelEnds) {
  ScrollingWorld* w = walking("", 4);
  ASSERT_TRUE(stepUntil([&] { return w->levelComplete(); }, 30));
  // With 4 tiles of 200 the world is 800 long, and the level completes only once the hero has
  // passed 840.
  EXPECT_GT(hero()->position().x, 800 + 40);
  EXPECT_FALSE(w->isScheduled(SEL(ScrollingWorld::updateWorld2)));
  EXPECT_TRUE(stepUntil([&] { return scene_->levelEnds == 1; }, 5));
}

TEST_F(WorldTest, DeathLeadsToOneGameOverAndBooksNothing) {
  ScrollingWorld* w = walking(R"(<entity id="g" type="Golden Gnome" x="100"/>)");
  ASSERT_TRUE(stepUntil([&] { return w->gnomesCollected().size() == 1; }, 3));
  sound_.calls.clear();
  events().clear();
  // A thousand damage kills the hero; dead() is true before setDead makes it final.
  hero()->applyDamage(1000);
  ASSERT_TRUE(hero()->dead());
  hero()->setDead(true);
  EXPECT_EQ(events().count(evt::kVondrelDied), 1u);
  EXPECT_EQ(sound_.calls[0], "stopBackgroundMusic");
  // The level music stops first, then the death music plays once.
  EXPECT_EQ(sound_.calls[1], "playBackgroundMusic Sounds/DeathMusic.caf once");
  // Only the hero and the camera go on.
  const float focal = w->cameraFocalPoint().x;
  seconds(0.9);
  EXPECT_EQ(scene_->gameOvers, 0);
  // The camera holds while the hero dies.
  EXPECT_EQ(w->cameraFocalPoint().x, focal);
  seconds(0.2);
  // Game over comes between 0.9 s and 1.1 s after the death, and stays the only one through the
  // next three seconds.
  EXPECT_EQ(scene_->gameOvers, 1);
  EXPECT_EQ(events().count(evt::kPzlDisable), 1u);
  seconds(3);
  EXPECT_EQ(scene_->gameOvers, 1);
  // The gnome collected before the death is never booked into the profile.
  EXPECT_FALSE(profile()->hasGnomeWithID("g"));
}

TEST_F(WorldTest, TheDevuzarEndingDropsTheHeroThroughTheGround) {
  for (bool withGround : {true, false}) {
    SCOPED_TRACE(withGround ? "with the ground" : "without it");
    ScrollingWorld* w = walking(withGround ? R"(<entity id="ground" type="Rock" x="200"/>)" : "");
    OpenWorld* open = world();
    Ref<Entity> boss(Entity::entityWithTemplate(w->getEntityTemplateWithName("Devuzar"), "dev"));
    boss->setPosition(Point(hero()->position().x + 100, 320));
    boss->setCustomCenterFrames(true);
    boss->setCurrAction(kStateIdle);
    open->addBoss(boss);
    // The hero halts before the boss, as he would in play, before the boss dies.
    hero()->stopForBoss(boss);
    events().clear();
    boss->setDead(true);
    // Within a tenth of a second of the boss's death the puzzle is disabled and the main frame
    // step stops.
    ASSERT_TRUE(stepUntil([&] { return events().count(evt::kPzlDisable) == 1; }, 0.1));
    EXPECT_FALSE(w->isScheduled(SEL(ScrollingWorld::updateWorld)));
    seconds(0.9);
    // Turned back to the beast, he falls through the ground with it.
    EXPECT_EQ(hero()->currAction(), kStateFly);
    // From here the hero falls through ledges, whether a rock stands below him or not.
    EXPECT_TRUE(hero()->allowFallThroughGround());
    if (withGround) {
      EXPECT_EQ(w->getStaticByID("ground")->currAction(), kStateIdle);  // the rock has no fall of its own
    }
    ASSERT_TRUE(stepUntil([&] { return w->levelComplete(); }, 2));
    // The beast sinks and turns.
    EXPECT_GT(boss->rotation(), 40);
    EXPECT_LT(boss->position().y, 0);
    EXPECT_TRUE(stepUntil([&] { return scene_->levelEnds == 1; }, 5));
  }
}

TEST_F(WorldTest, BossesLeftBehindAreRemovedAndTheHeroWalksOn) {
  ScrollingWorld* w = walking("");
  Ref<Entity> boss(Entity::entityWithTemplate(w->getEntityTemplateWithName("Devuzar"), "dev"));
  boss->setPosition(Point(-400, 320));
  world()->addBoss(boss);
  frames(3);
  // A boss 400 points behind the start leaves both the world's list and its parent within three
  // frames.
  EXPECT_TRUE(w->bosses().empty());
  EXPECT_EQ(boss->parent(), nullptr);
}

TEST_F(WorldTest, AWarpFiredInsideTheStepLeavesTheOldWorldUntouched) {
  // The warp's target level, holding one rock, is written before the first world loads.
  writeLevel(R"(<entity id="there" type="Rock" x="50"/>)", 6, "", "b.xml");
  // The exit at 100 units comes first; the attention read before it is tested after it.
  ScrollingWorld* first = walking(R"(<entity id="g" type="Golden Gnome" x="60"/><trigger type="ATTENTION" x="100"/>)"
                                  R"(<trigger type="EXIT" x="100" warpTo="Levels/Test/b.xml"/>)");
  // Holds the first world alive after the warp takes it from the scene, so its state can still be
  // read.
  Ref<ScrollingWorld> keep(first);
  events().clear();
  ASSERT_TRUE(stepUntil([&] { return !scene_->warps.empty(); }, 3));
  EXPECT_EQ(scene_->warps, std::vector<std::string>{"Levels/Test/b.xml"});
  // Nothing of the old world's step ran after the exit.
  EXPECT_EQ(events().count(evt::kHudAttention), 0u);
  EXPECT_EQ(first->gnomesCollected().size(), 1u);
  // Unlike a death, a warp books the gnome collected before it.
  EXPECT_TRUE(profile()->hasGnomeWithID("g"));
  EXPECT_EQ(first->parent(), nullptr);
  // Held a moment longer, the old world answers no events.
  NotificationCenter::defaultCenter()->postNotification(evt::kWorldShake);
  EXPECT_FALSE(first->worldIsShaking());
  EXPECT_TRUE(world()->worldIsShaking());
  // Releasing the hold ends the old world here, before the new world is stepped.
  keep = nullptr;

  // The new world starts walking after its first count-down tick, without a matching phase.
  ASSERT_NE(world()->getStaticByID("there"), nullptr);
  EXPECT_EQ(events().count(evt::kHudStartMatching), 0u);
  // A warped-to level skips the matching phase, and its hero walks within 0.35 s.
  EXPECT_TRUE(stepUntil([&] { return hero()->currAction() == kStateWalk; }, 0.35));
  seconds(1);
  // After one second of walking the new hero has moved past x 30, where a level places him.
  EXPECT_GT(hero()->position().x, 30);
}
