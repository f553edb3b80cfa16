// End to end: the first level of the first region played as a player would, from the region map
// through its tutorial pages, the matching phase and count-down, the walk with its jump tutorial,
// a pause with a visit to the options, the jump over the pit, to the end panel and back to the
// map, with the score, the gnomes and the unlock checked. Frames are saved under screens/.
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "StoryTest.h"
#include "common/Events.h"
#include "board/Gem.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/WeakRef.h"
#include "board/GemPuzzle.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "story/EndLevelLayer.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "story/OptionScene.h"
#include "story/PauseLayer.h"
#include "support/game/SwapFinder.h"
#include "tessel2d/Director.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingWorld.h"

namespace {

class FirstLevelTest : public StoryTest {
 protected:
  Point gemAt(int slot) const {
    const Gem* g = board_->pieceAt(slot);
    return g->parent()->convertToWorldSpace(g->position());
  }
  // One swap by a finger dragged from gem to gem, when the board is at rest.
  void matchGems() {
    if (board_->boardIsMoving() || board_->boardIsLocked()) return;
    std::optional<Swap> swap = findSwap(board_, kPowerJump);
    if (!swap) return;
    drag(gemAt(swap->from), gemAt(swap->to), 4);
    ++swaps_;
  }

  GemPuzzle* board_ = nullptr;
  int swaps_ = 0;
};

}  // namespace

TEST_F(FirstLevelTest, TheFirstLevelIsPlayedFromTheMapToItsEndPanelAndBack) {
  recordEvents({evt::kOpenFeintStoryScore, evt::kHudTutorialPopup, evt::kJumpPushed, evt::kVondrelDied});
  RegionMapScene* map = nullptr;
  {
    // The first region's map, as the world map builds it.
    AutoreleasePool pass;
    Ref<MapLayer> worldMap(MapLayer::node());
    map = RegionMapScene::sceneWithLayer(worldMap->regionNodes()[0]->layer());
    Director::sharedDirector()->replaceScene(map);
  }
  frame();
  const int gnomesBefore = profile()->totalCurrency();
  {
    // As the map does it, within one pass of the run loop.
    AutoreleasePool pass;
    map->layer()->loadLevelPhase2(0);
  }
  frame();
  auto* game = dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
  ASSERT_NE(game, nullptr);
  board_ = game->puzzle();
  ScrollingWorld* world = game->world();
  HUD* hud = game->hud();
  PlayerEntity* hero = world->getPlayer();
  ASSERT_NE(hero, nullptr);

  // The jump tutorial's pages, leafed through to the end.
  ASSERT_NE(world->tutorial(), nullptr);
  step(0.5);
  saveScreenshot("level1-01-tutorial-pages");
  for (int page = 0; world->tutorial() && page < 8; ++page) {
    TutorialLayer* book = world->tutorial();
    tap((book->doneBtn()->visible() ? book->doneBtn() : book->forwardBtn())->position());
    step(0.6);
  }
  ASSERT_EQ(world->tutorial(), nullptr);

  // The matching phase: green gems for jump points, then the count-down is skipped.
  bool countDownShot = false;
  for (int f = 0; f < 60 * 20 && hero->currAction() != kStateWalk; ++f) {
    if (profile()->getAbilityPoints(kPowerJump) < 2) {
      matchGems();
    } else if (hud->timerSkipBtn()->visible()) {
      if (!countDownShot) {
        expectScreen("level1-02-matching-phase");
        countDownShot = true;
      }
      tap(hud->timerSkipBtn()->position());
    }
    frame();
  }
  ASSERT_EQ(hero->currAction(), kStateWalk);
  EXPECT_GE(profile()->getAbilityPoints(kPowerJump), 2.0f);
  EXPECT_GT(swaps_, 0);

  // The walk: the jump tutorial's box is closed by its button, the pit is jumped, the board is
  // played on, and the game is paused once for the options.
  bool paused = false, jumpedThePit = false, boxShot = false;
  for (int f = 0; f < 60 * 90 && !game->endLvlLayer()->parent(); ++f) {
    const float x = hero->position().x;
    if (hud->tutorialBox()) {
      if (!boxShot) {
        frame();
        expectScreen("level1-04-jump-tutorial");
        boxShot = true;
      }
      tap(hud->powerButton(kPowerJump)->position());
    } else if (!paused && x > 500) {
      tap(hud->pauseBtn()->position());
      ASSERT_TRUE(Director::sharedDirector()->isPaused());
      frame();
      saveScreenshot("level1-03-paused");
      tap(game->pauseLayer()->optionBtn()->position());
      frame();
      auto* options = dynamic_cast<OptionScene*>(Director::sharedDirector()->runningScene());
      ASSERT_NE(options, nullptr);
      tap(options->layer()->returnBtn()->position());
      frame();
      ASSERT_EQ(Director::sharedDirector()->runningScene(), game);
      tap(game->pauseLayer()->resumeBtn()->position());
      EXPECT_FALSE(Director::sharedDirector()->isPaused());
      paused = true;
    } else if (!jumpedThePit && x > 1060) {
      tap(hud->powerButton(kPowerJump)->position());
      jumpedThePit = true;
    } else if (profile()->getAbilityPoints(kPowerJump) < 2) {
      matchGems();
    }
    frame();
  }
  ASSERT_EQ(events().count(evt::kVondrelDied), 0u);
  ASSERT_EQ(game->endLvlLayer()->parent(), game);
  EXPECT_TRUE(paused);
  EXPECT_EQ(events().count(evt::kHudTutorialPopup), 1u);
  EXPECT_GE(events().count(evt::kJumpPushed), 2u);

  // The end panel: this run's score, a first best offered for posting, and the gnomes found.
  step(0.5);
  saveScreenshot("level1-05-end-panel");
  const int score = profile()->score();
  EXPECT_GT(score, 0);
  EXPECT_EQ(profile()->getScoreForLevel(1, 1), score);
  EXPECT_EQ(profile()->roundGnomes(), 2u);
  EXPECT_EQ(profile()->totalCurrency(), gnomesBefore + 2);
  ASSERT_EQ(events().count(evt::kOpenFeintStoryScore), 1u);
  EXPECT_EQ(events().last(evt::kOpenFeintStoryScore)->userInfo().intForKey(key::kScore), score);
  EndLevelLayer* panel = game->endLvlLayer();
  EXPECT_TRUE(panel->fbData().has_value());

  // Done: the map again, with the second level open and saved.
  WeakRef<GameScene> leaving(game);
  // Recorded events keep their senders.
  events().clear();
  tap(panel->closeBtn()->position());
  frame();
  EXPECT_EQ(Director::sharedDirector()->runningScene(), map);
  EXPECT_EQ(leaving.get(), nullptr);
  const auto& levels = map->layer()->levelNodes();
  EXPECT_EQ(std::count_if(levels.begin(), levels.end(), [](const Ref<LevelNode>& l) { return !l->locked(); }), 2);
  saveScreenshot("level1-06-back-on-the-map");
  Profile::resetProfileManager();
  Profile::profileManager()->loadProfile();
  EXPECT_TRUE(Profile::profileManager()->isLevelUnlocked(2, "1"));
  EXPECT_EQ(Profile::profileManager()->getScoreForLevel(1, 1), score);
}
