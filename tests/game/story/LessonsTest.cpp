// Every lesson our levels ship, followed as its words say: the box's own button (a box with a
// power), or OK and then the coloured button it names, by a quick finger and at a person's pace (a
// plain box); and, where the game waits for that button, by a restless player who touches the world
// (after a drag on the board or not) or opens the pause panel and resumes before tapping it. The
// prince must be past what the lesson is about, alive and unhurt, at every difficulty, with only
// the points the level itself gives him (an orb, the box's point), and the button the box names
// must show that point while the box is up, even when a match of the player's was still falling as
// he took the orb. A plain box must come while its danger is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "StoryTest.h"
#include "board/Gem.h"
#include "board/GemPuzzle.h"
#include "common/Events.h"
#include "entities/EntityTemplate.h"
#include "entities/PickupEntity.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Format.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "story/PauseLayer.h"
#include "support/game/SwapFinder.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingWorld.h"

namespace {

struct Lesson {
  const char* name;  // for the test's name and the screenshots
  const char* file;
  int regionID;
  // A plain box: OK, then the button of `power`, which the box names. A box with a power: its
  // own button, which lies over the button of `power`.
  bool plain;
  int power;
  // World x the prince has passed once he is past the danger.
  float pastX;
  // A plain box: the id of the figure it is about, which must still be there when the box comes.
  // nullptr for a box with a power.
  const char* danger;
  // A plain box: the game waits after OK for the button it names. The swallowing bosses' boxes go
  // on at OK, so that a player who lets the boss swallow him meets the shake that frees him.
  bool waits = false;
};

// What the player does between OK and the coloured button.
enum class Finger {
  Tap,                       // nothing: the button comes so long after OK
  TouchesTheWorld,           // touches the world band right after OK
  DragsThenTouchesTheWorld,  // drags a gem on the board, then touches the world
  PausesAndResumes,          // opens the pause panel and taps Resume
};

// From OK to the coloured button: a quick finger, and a person's pace.
constexpr double kTapsAfterOk[] = {0.25, 1.5};
// A restless player's button comes this long after what he did first.
constexpr double kRestlessTap = 0.5;
// How far ahead of the prince an orb is a tenth of a second before he takes it, with the time
// a finger takes to drag one gem onto the next.
constexpr float kOrbAboutToBeTaken = 56;

// Boxes with a power are the jump's lessons: the box's button jumps at once, so the danger of those
// in the boss levels, which warn of the boss, is where that jump lands.
const Lesson kLessons[] = {
    // the pit, 1080 to 1120
    {"ForestEdge1Jump", "Levels/Forest1/level1.xml", 1, false, kPowerJump, 1160, nullptr},
    // where the beetle set out
    {"ForestEdge2Shoot", "Levels/Forest1/level2.xml", 1, true, kPowerShoot, 900, "beetle1", true},
    // the beetle and the bat
    {"ForestEdge3Invincibility", "Levels/Forest1/level3.xml", 1, true, kPowerInvincibility, 650, "beetle3", true},
    // past the beetle, time going again
    {"ForestEdge4StopTime", "Levels/Forest1/level4.xml", 1, true, kPowerStopTime, 800, "beetle4", true},
    // the blufly's swoop
    {"ForestEdge5Duck", "Levels/Forest1/level5.xml", 1, true, kPowerDuck, 540, "blufly1", true},
    {"Dozuv", "Levels/Dozuv/level.xml", 1, false, kPowerShoot, 300, nullptr},
    // the plant at 1400
    {"Gnarcissus", "Levels/Gnarcissus/level.xml", 1, true, kPowerInvincibility, 1480, "plant"},
    {"TreeBoss", "Levels/TreeBoss/level.xml", 2, false, kPowerJump, 1700, nullptr},
    {"Devuzar", "Levels/Devuzar/level.xml", 2, false, kPowerShoot, 2100, nullptr},
    // the eater at 1500
    {"CaveEater", "Levels/CaveEater/level.xml", 3, true, kPowerInvincibility, 1580, "eater"},
    {"Golem", "Levels/Golem/level.xml", 3, false, kPowerJump, 1750, nullptr},
};

// A lesson as one player follows it: a plain box's button tapped so long after OK, or after what
// the player did first.
struct Run {
  Lesson lesson;
  double tapAfterOk;  // 0 for a box with a power
  Finger finger = Finger::Tap;
};

std::vector<Run> runs() {
  std::vector<Run> out;
  for (const Lesson& lesson : kLessons) {
    if (!lesson.plain) {
      out.push_back({lesson, 0});
      continue;
    }
    for (double t : kTapsAfterOk) out.push_back({lesson, t});
    if (!lesson.waits) continue;
    for (Finger f : {Finger::TouchesTheWorld, Finger::DragsThenTouchesTheWorld, Finger::PausesAndResumes})
      out.push_back({lesson, kRestlessTap, f});
  }
  return out;
}

std::string runName(const Run& run) {
  std::string name = run.lesson.name;
  switch (run.finger) {
    case Finger::Tap:
      if (run.lesson.plain) name += Format("TappedAfter%dms", int(std::lround(run.tapAfterOk * 1000)));
      break;
    case Finger::TouchesTheWorld: name += "TouchedTheWorld"; break;
    case Finger::DragsThenTouchesTheWorld: name += "DraggedAndTouchedTheWorld"; break;
    case Finger::PausesAndResumes: name += "PausedAndResumed"; break;
  }
  return name;
}

// The case's name in the test's report.
void PrintTo(const Run& run, std::ostream* os) { *os << runName(run); }

const char* const kDifficulties[] = {"Easy", "Medium", "Hard"};

class LessonTest : public StoryTest, public ::testing::WithParamInterface<std::tuple<Run, int>> {
 protected:
  const Lesson& lesson() const { return std::get<0>(GetParam()).lesson; }
  double tapAfterOk() const { return std::get<0>(GetParam()).tapAfterOk; }
  Finger finger() const { return std::get<0>(GetParam()).finger; }
  int difficulty() const { return std::get<1>(GetParam()); }

  // A first visit: the level started from its region map, as the map does it.
  GameScene* start() {
    RegionMapScene* map = nullptr;
    {
      AutoreleasePool pass;
      Ref<MapLayer> worldMap(MapLayer::node());
      RegionMapLayer* region = worldMap->regionNodes()[size_t(lesson().regionID - 1)]->layer();
      const auto& levels = region->levelNodes();
      auto it = std::find_if(levels.begin(), levels.end(),
                             [&](const Ref<LevelNode>& l) { return l->lvlfile() == lesson().file; });
      if (it == levels.end()) return nullptr;
      region->setLvlindex(int(it - levels.begin()));
      map = RegionMapScene::sceneWithLayer(region);
      Director::sharedDirector()->replaceScene(map);
    }
    frame();
    {
      AutoreleasePool pass;
      map->layer()->loadLevelPhase2(0);
    }
    frame();
    return dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
  }

  // A player who matches gems on the way, once: a match (not of the lesson's colour) made just
  // before the prince takes an orb is still falling when he takes it, and the orb's clear, which
  // pays its points, waits for the board.
  void matchAsHeNearsAnOrb(ScrollingWorld* world, GemPuzzle* board) {
    if (matched_ || board->boardIsMoving() || board->boardIsLocked()) return;
    const float x = world->getPlayer()->position().x;
    bool near = false;
    for (const auto& p : world->pickups()) {
      const float ahead = p->position().x - x;
      near = near || (p->eTemplate()->name() == "Power Orb" && !p->pickedUp() && ahead > 0 &&
                      ahead < kOrbAboutToBeTaken);
    }
    if (!near) return;
    for (int colour = 0; colour < kPowerCount; ++colour) {
      std::optional<Swap> swap = findSwap(board, colour);
      if (colour == lesson().power || !swap || swap->type != colour) continue;
      const Gem* from = board->pieceAt(swap->from);
      const Gem* to = board->pieceAt(swap->to);
      drag(from->parent()->convertToWorldSpace(from->position()), to->parent()->convertToWorldSpace(to->position()),
           4);
      matched_ = true;
      return;
    }
  }

  // A frame as screens/lesson-<name>-<what>.png, once, from the medium run with the quick finger
  // (or of the restless player's own doing).
  void shot(const std::string& what) {
    if (difficulty() == 1 && (tapAfterOk() <= kTapsAfterOk[0] || finger() != Finger::Tap))
      saveScreenshot(Format("lesson-%s-%s", lesson().name, what));
  }

  // What a restless player does while the game waits for the button: none of it may move the
  // world or the board, or end the wait.
  void fidget(GameScene* game) {
    recordEvents({evt::kPzlShuffle});
    GemPuzzle* board = game->puzzle();
    if (finger() == Finger::DragsThenTouchesTheWorld) {
      const Gem* gem = board->pieceAt(0);
      const Point from = gem->parent()->convertToWorldSpace(gem->position());
      drag(from, Point{from.x + 40, from.y}, 4);
      EXPECT_EQ(board->selectedGem(), nullptr) << "the board took a drag";
    }
    if (finger() == Finger::TouchesTheWorld || finger() == Finger::DragsThenTouchesTheWorld) {
      tap(Point{160, 400});
      EXPECT_EQ(events().count(evt::kPzlShuffle), 0u) << "the world took a touch";
    }
    if (finger() == Finger::PausesAndResumes) {
      tap(game->hud()->pauseBtn()->position());
      frame();
      ASSERT_TRUE(game->pauseLayer()->visible()) << "no pause panel during the wait";
      shot("paused-in-the-wait");
      Button* resume = game->pauseLayer()->resumeBtn();
      tap(resume->parent()->convertToWorldSpace(resume->position()));
      EXPECT_FALSE(game->pauseLayer()->visible());
    }
    frame();
    EXPECT_TRUE(Director::sharedDirector()->isPaused()) << "the wait ended";
    EXPECT_EQ(game->hud()->awaitedPower(), lesson().power);
  }

  bool matched_ = false;
};

}  // namespace

TEST_P(LessonTest, FollowedAsItsWordsSayItGetsThePrincePastItsDanger) {
  profile()->setDifficulty(difficulty());
  GameScene* game = start();
  ASSERT_NE(game, nullptr) << lesson().file << " is not on the map";
  ScrollingWorld* world = game->world();
  HUD* hud = game->hud();
  PlayerEntity* hero = world->getPlayer();

  // The level's opening pages, read to the end; then the count-down is skipped.
  for (int page = 0; world->tutorial() && page < 8; ++page) {
    step(0.6);
    shot(Format("page-%d", page));
    TutorialLayer* book = world->tutorial();
    tap((book->doneBtn()->visible() ? book->doneBtn() : book->forwardBtn())->position());
  }
  ASSERT_EQ(world->tutorial(), nullptr);
  for (int f = 0; f < 60 * 10 && hero->currAction() != kStateWalk; ++f) {
    if (hud->timerSkipBtn()->visible()) tap(hud->timerSkipBtn()->position());
    frame();
  }
  ASSERT_EQ(hero->currAction(), kStateWalk);

  // The way to the lesson is another test's business: a prince hurt on it is healed, so that
  // every difficulty meets the lesson.
  for (int f = 0; f < 60 * 60 && !hud->tutorialBox(); ++f) {
    matchAsHeNearsAnOrb(world, game->puzzle());
    frame();
    hero->setHealth(hero->eTemplate()->healthMax());
  }
  MessageBox* box = hud->tutorialBox();
  ASSERT_NE(box, nullptr) << "no lesson; the prince stopped at x " << hero->position().x;
  if (lesson().danger) {
    std::vector<Ref<Entity>> figures = world->enemies();
    figures.insert(figures.end(), world->bosses().begin(), world->bosses().end());
    const bool there = std::any_of(figures.begin(), figures.end(), [&](const Ref<Entity>& e) {
      return e->ID() == lesson().danger && !e->dead() && !e->flagDeleted();
    });
    EXPECT_TRUE(there) << lesson().danger << " is gone before its lesson, at x " << hero->position().x;
  }
  frame();
  shot("box");
  // The button the box names shows the point it is to spend.
  const float points = profile()->getAbilityPoints(lesson().power);
  EXPECT_GE(points, 1.0f) << "no point to spend while the box is up";
  EXPECT_EQ(text(hud->lblAbility(lesson().power)), std::to_string(int(points)));
  EXPECT_TRUE(hud->powerButton(lesson().power)->visible());

  const float health = hero->health();
  if (lesson().plain) {
    Button* ok = box->okButton();
    tap(ok->parent()->convertToWorldSpace(ok->position()));
    // The game waits for the button the box named, however long the player takes, or goes on.
    EXPECT_EQ(hud->awaitedPower(), lesson().waits ? lesson().power : -1);
    if (lesson().waits) {
      // The arrow points at the button the game waits for.
      EXPECT_EQ(hud->attentionArrow()->opacity(), 255);
      EXPECT_FLOAT_EQ(hud->attentionArrow()->position().x, hud->powerButton(lesson().power)->position().x);
    }
    if (finger() != Finger::Tap) fidget(game);
    step(tapAfterOk());
    EXPECT_EQ(Director::sharedDirector()->isPaused(), lesson().waits);
    if (finger() == Finger::Tap) shot(lesson().waits ? "awaiting-the-button" : "tap");
  }
  tap(hud->powerButton(lesson().power)->position());
  EXPECT_EQ(hud->tutorialBox(), nullptr);
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  EXPECT_EQ(hud->attentionArrow()->opacity(), 0);
  for (int f = 0; f < 60 * 20 && !hero->dead() && hero->position().x <= lesson().pastX; ++f) frame();
  EXPECT_FALSE(hero->dead()) << "died at x " << hero->position().x;
  EXPECT_GT(hero->position().x, lesson().pastX);
  EXPECT_EQ(hero->health(), health) << "hurt on the way past";
}

INSTANTIATE_TEST_SUITE_P(ShippedLessons, LessonTest,
                         ::testing::Combine(::testing::ValuesIn(runs()), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<Run, int>>& info) {
                           return runName(std::get<0>(info.param)) + kDifficulties[std::get<1>(info.param)];
                         });
