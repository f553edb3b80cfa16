// The whole game as a player meets it, in stages: a fresh install's splash screen, naming and
// first maps; the first level of the meadows played to its end panel; their boss beaten; gnomes
// bought in the store and spent at the merchant on an egg and feed; the egg hatched at the ranch
// after time away and the critter fed; a puzzle game with its coins turned into gnomes; the
// options with How to Play and the credits; the profiles screen. Each stage starts the program on
// the player the stages before it leave behind, saved in the store, and finds what it did kept
// after the program quits. Each screen is saved as screens/playthrough-<stage>-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "common/Events.h"
#include "app/VondrelAppDelegate.h"
#include "board/Gem.h"
#include "board/GemPuzzle.h"
#include "bosses/Dozuv.h"
#include "entities/FlyingEntity.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Clock.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "frontend/CreditsScene.h"
#include "frontend/HelpLayer.h"
#include "frontend/HelpScene.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/ProfileLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "frontend/SplashScene.h"
#include "frontend/WorldMapScene.h"
#include "support/game/SwapFinder.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "profile/Profile.h"
#include "puzzle/Coin.h"
#include "puzzle/GameOverScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "ranch/RanchCritter.h"
#include "ranch/RanchEgg.h"
#include "ranch/RanchScene.h"
#include "services/PaymentQueue.h"
#include "services/Reachability.h"
#include "store/InAppStore.h"
#include "store/ItemsLayer.h"
#include "store/MerchantScene.h"
#include "story/EndLevelLayer.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "story/OptionScene.h"
#include "support/game/GameTest.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/Transition.h"
#include "ui/AlertView.h"
#include "ui/NavigationBar.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/StoryLayer.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingWorld.h"

namespace {

// The main menu's buttons.
constexpr Point kStory{84, 190}, kPuzzle{84, 137}, kRanch{84, 85}, kOptions{84, 34}, kProfiles{115, 418},
    kStore{230, 60};
// What the merchant sells the player in the fifth stage.
constexpr const char* kBoughtAtTheMerchant[] = {"Stump Crab Egg 1", "Sweet Feed Bag (20)"};

class PlayThroughTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    wall_.install();
    Reachability::sharedReachability()->setForcedStatus(ReachableViaWiFiNetwork);
  }
  void TearDown() override {
    for (AlertView* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    terminate();
    app_ = nullptr;
    GameTest::TearDown();
  }

  // A stage after the first: the player it starts from, "Kim" with `progress` made on top of a
  // new profile, saved in the store and forgotten by the process; then the program started to its
  // main menu, which greets the player. Its screenshots are numbered after the stage.
  void beginStage(int stage, const std::function<void(Profile*)>& progress = {}) {
    stage_ = stage;
    Profile* p = profile();
    p->setProfileIndex(1);
    p->newProfile("Kim");
    if (progress) progress(p);
    ASSERT_TRUE(p->saveProfile());
    Profile::resetProfileManager();
    UserDefaults::resetStandardUserDefaults();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_TRUE(AlertView::visibleAlerts().empty());
    ASSERT_EQ(runningAs<MenuScene>()->content()->bmfProfileName()->string(), "Welcome Kim!");
  }
  // The program from its start to the main menu, through the splash screen's title.
  void start() {
    app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
    ASSERT_TRUE(launch(app_.get()));
    frame();
    ASSERT_NE(runningAs<SplashScene>(), nullptr);
    step(8.5);
  }
  void toTheMenu() {
    tap(Point{160, 240});
    step(1);
    ASSERT_NE(runningAs<MenuScene>(), nullptr);
  }
  // Quits as the platform ends the program, and forgets what only lived in memory.
  void quit() {
    terminate();
    app_ = nullptr;
    Profile::resetProfileManager();
    UserDefaults::resetStandardUserDefaults();
    PaymentQueue::resetDefault();
  }
  // Quits, and reads the player back from the store as the program does when it starts again.
  Profile* restarted() {
    quit();
    Profile* p = profile();
    EXPECT_TRUE(p->loadProfile());
    return p;
  }

  template <class S>
  S* runningAs() const {
    return dynamic_cast<S*>(Director::sharedDirector()->runningScene());
  }
  Profile* profile() const { return Profile::profileManager(); }
  // screens/playthrough-<stage>-NN-<screen>.png, numbered in the order the player meets them.
  void shot(const std::string& screen) { saveScreenshot(Format("playthrough-%d-%02d-%s", stage_, ++shots_, screen)); }
  // What the local payment service hands back on the run loop.
  void deliver() {
    for (int i = 0; i < 20 && RunLoop::main()->runOnce(); ++i) {
    }
    frame();
  }
  // A tap at a view point (origin top-left), as on the views laid over the game.
  void tapView(Point p) { tap(Point{p.x, 480 - p.y}); }
  // Leafs a page viewer through to its end, when it leaves the screen.
  void leafThrough(const std::function<TutorialLayer*()>& viewer) {
    auto shown = [&] { return viewer() && viewer()->parent(); };
    for (int page = 0; shown() && page < 20; ++page) {
      Button* next = viewer()->doneBtn()->visible() ? viewer()->doneBtn() : viewer()->forwardBtn();
      tap(next->parent()->convertToWorldSpace(next->position()));
      step(0.6);
    }
    ASSERT_FALSE(shown());
  }
  // The world map's introduction, told on a profile's first visit, read to its end.
  void readTheIntroduction(WorldMapScene* world) {
    StoryLayer* story = world->content()->story();
    for (size_t page = 1; page < story->pages()->count(); ++page) {
      tap(story->forwardBtn()->position());
      step(1.1);
    }
    tap(story->doneBtn()->position());
    frame();
  }
  // From the main menu to the world map, past its introduction.
  WorldMapScene* toTheWorldMap() {
    tap(kStory);
    step(4.2);
    auto* world = runningAs<WorldMapScene>();
    if (world && world->content()->story()) readTheIntroduction(world);
    return world;
  }
  // From the main menu to the meadows' region map.
  RegionMapScene* toTheMeadows() {
    WorldMapScene* world = toTheWorldMap();
    if (!world) return nullptr;
    tap(world->content()->regionNodes()[0]->position());
    step(4.2);
    return runningAs<RegionMapScene>();
  }
  // From the world map back to the main menu.
  void worldMapToTheMenu() {
    auto* world = runningAs<WorldMapScene>();
    ASSERT_NE(world, nullptr);
    tap(world->content()->returnToMenuButton()->position());
    step(2.5);
    ASSERT_NE(runningAs<MenuScene>(), nullptr);
  }

  // --- a story level: the board played for the wanted colour, powers where they help
  Point gemAt(GemPuzzle* board, int slot) const {
    const Gem* g = board->pieceAt(slot);
    return g->parent()->convertToWorldSpace(g->position());
  }
  void matchGems(GemPuzzle* board, int wanted) {
    if (board->boardIsMoving() || board->boardIsLocked()) return;
    if (std::optional<Swap> s = findSwap(board, wanted)) drag(gemAt(board, s->from), gemAt(board, s->to), 4);
  }
  // From the region map's tap to the hero walking: the level's tutorial pages, the matching phase
  // played for jumps, the count-down skipped.
  GameScene* startLevel() {
    auto* game = runningAs<GameScene>();
    if (!game) return nullptr;
    ScrollingWorld* world = game->world();
    for (int page = 0; world->tutorial() && page < 10; ++page) {
      TutorialLayer* book = world->tutorial();
      tap((book->doneBtn()->visible() ? book->doneBtn() : book->forwardBtn())->position());
      step(0.6);
    }
    for (int f = 0; f < 60 * 20 && world->getPlayer()->currAction() != kStateWalk; ++f) {
      if (profile()->getAbilityPoints(kPowerJump) < 2) {
        matchGems(game->puzzle(), kPowerJump);
      } else if (game->hud()->timerSkipBtn()->visible()) {
        tap(game->hud()->timerSkipBtn()->position());
      }
      frame();
    }
    return game;
  }
  // A power's button tapped when the hero can use it.
  void use(GameScene* game, int power) {
    const int s = game->world()->getPlayer()->currAction();
    if (s == kStateIdle || s == kStateWalk || s == kStateRun || (power == kPowerShoot && s == kStateFly))
      tap(game->hud()->powerButton(power)->position());
  }
  // What walks at the hero is shot, what flies is met invincible; whether anything was near.
  bool fightTheWay(GameScene* game) {
    const float x = game->world()->getPlayer()->position().x;
    for (const auto& e : game->world()->enemies()) {
      const float ahead = e->position().x - x;
      if (e->dead() || e->currAction() == kStateDie || ahead <= 0 || ahead > 190) continue;
      use(game, dynamic_cast<FlyingEntity*>(e.get()) ? kPowerInvincibility : kPowerShoot);
      return true;
    }
    return false;
  }
  // Frames of `play` until the end panel is up, the hero dies or `limit` seconds pass; the HUD's
  // tutorial boxes are closed by their buttons on the way, and the button a lesson then waits for
  // is tapped.
  void playToTheEnd(GameScene* game, const std::function<void()>& play, double limit) {
    for (int f = 0; f < int(limit * 60) && !game->endLvlLayer()->parent() && !game->world()->getPlayer()->dead(); ++f) {
      if (MessageBox* box = game->hud()->tutorialBox()) {
        Button* ok = box->okButton();
        tap(ok->parent()->convertToWorldSpace(ok->position()));
      } else if (const int awaited = game->hud()->awaitedPower(); awaited >= 0) {
        tap(game->hud()->powerButton(awaited)->position());
      } else {
        play();
      }
      frame();
    }
  }

  Ref<VondrelAppDelegate> app_;
  // The calendar the ranch and the game's seed read: some day in 2020, moved by the test.
  ManualWallClock wall_{1600000000};
  int stage_ = 1;
  int shots_ = 0;
};

}  // namespace

TEST_F(PlayThroughTest, AFreshInstallNamesItsPlayerWhoIsGreetedAfterARestart) {
  // --- the splash screen and a first profile
  ASSERT_NO_FATAL_FAILURE(start());
  shot("splash");
  ASSERT_NO_FATAL_FAILURE(toTheMenu());
  ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
  TextField::firstResponder()->insertText("Kim");
  step(0.2);
  shot("naming");
  TextField::firstResponder()->returnKey();
  step(0.7);
  EXPECT_EQ(runningAs<MenuScene>()->content()->bmfProfileName()->string(), "Welcome Kim!");
  shot("main-menu");

  // --- the world map with its introduction, and the meadows
  tap(kStory);
  step(4.2);
  auto* world = runningAs<WorldMapScene>();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->content()->story(), nullptr);
  shot("world-map-introduction");
  readTheIntroduction(world);
  shot("world-map");
  tap(world->content()->regionNodes()[0]->position());
  step(4.2);
  ASSERT_NE(runningAs<RegionMapScene>(), nullptr);
  shot("region-map");

  // --- quit, and start again: no name asked, the player greeted
  quit();
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(toTheMenu());
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(runningAs<MenuScene>()->content()->bmfProfileName()->string(), "Welcome Kim!");
  shot("restarted");
}

TEST_F(PlayThroughTest, TheFirstLevelIsPlayedToItsEndPanelAndItsScoreKept) {
  ASSERT_NO_FATAL_FAILURE(beginStage(2));
  RegionMapScene* meadows = toTheMeadows();
  ASSERT_NE(meadows, nullptr);
  tap(meadows->layer()->levelNodes()[0]->position());
  step(0.6);
  GameScene* game = startLevel();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->world()->getPlayer()->currAction(), kStateWalk);
  shot("story-level");
  bool jumpedThePit = false;
  playToTheEnd(game, [&] {
    const float x = game->world()->getPlayer()->position().x;
    if (!jumpedThePit && x > 1060) {
      tap(game->hud()->powerButton(kPowerJump)->position());
      jumpedThePit = true;
    } else if (!fightTheWay(game) && profile()->getAbilityPoints(kPowerJump) < 2) {
      matchGems(game->puzzle(), kPowerJump);
    }
  }, 90);
  ASSERT_EQ(game->endLvlLayer()->parent(), game) << "the hero did not reach the end of the first level";
  step(0.5);
  shot("end-of-level-panel");
  tap(game->endLvlLayer()->closeBtn()->position());
  frame();
  ASSERT_EQ(runningAs<RegionMapScene>(), meadows);
  step(0.5);
  shot("region-map-unlock");
  const int firstLevelScore = profile()->getScoreForLevel(1, 1);
  EXPECT_GT(firstLevelScore, 0);
  EXPECT_TRUE(profile()->isLevelUnlocked(2, "1"));

  Profile* kept = restarted();
  EXPECT_TRUE(kept->isLevelUnlocked(2, "1"));
  EXPECT_EQ(kept->getScoreForLevel(1, 1), firstLevelScore);
  EXPECT_TRUE(kept->hasGnomeWithID("forest1_gnome1"));
}

// The meadows' first five levels won: every power unlocked, the sixth level open, the merchant and
// the puzzle mode given.
TEST_F(PlayThroughTest, TheMeadowsBossIsBeatenAndTheNextLevelOpens) {
  ASSERT_NO_FATAL_FAILURE(beginStage(3, [](Profile* p) {
    for (int level = 2; level <= 6; ++level) p->unlockLevel(level, "1");
    for (int power = 0; power < kPowerCount; ++power) p->unlockPower(power);
    p->setMerchantUnlocked(true);
    p->setPuzzleModeUnlocked(true);
  }));
  RegionMapScene* meadows = toTheMeadows();
  ASSERT_NE(meadows, nullptr);
  LevelNode* bossLevel = meadows->layer()->levelNodes()[5].get();
  ASSERT_EQ(bossLevel->lvlfile(), "Levels/Dozuv/level.xml");
  tap(bossLevel->position());
  step(0.3);
  tap(bossLevel->position());
  step(0.6);
  GameScene* game = startLevel();
  ASSERT_NE(game, nullptr);
  Ref<Dozuv> dozuv;
  for (const auto& b : game->world()->bosses())
    if (auto* d = dynamic_cast<Dozuv*>(b.get())) dozuv = d;
  ASSERT_NE(dozuv, nullptr);
  bool bossShot = false;
  playToTheEnd(game, [&] {
    PlayerEntity* hero = game->world()->getPlayer();
    // The board's matches keep the powers filled, until the level's end counts them.
    for (int p = 0; p < kPowerCount && !game->world()->levelComplete(); ++p)
      if (profile()->getAbilityPoints(p) < 3) {
        profile()->setAbilityPoints(p, 6);
        profile()->setDisplayAbility(p, 6);
      }
    const Point h = hero->position();
    // Its low bolts are jumped; the high ones fly over.
    bool boltComing = false;
    for (const auto& p : game->world()->projectiles()) {
      const float dx = p->position().x - h.x;
      if (p->owner() != hero && dx > 0 && dx < 110 && p->mySpeed().x < 0 && p->position().y < h.y + 40) boltComing = true;
    }
    if (boltComing) {
      use(game, kPowerJump);
    } else if (hero->targetBoss() == dozuv && !dozuv->dead()) {
      if (!bossShot) {
        shot("boss-fight");
        bossShot = true;
      }
      use(game, kPowerShoot);
    } else {
      fightTheWay(game);
    }
  }, 150);
  ASSERT_EQ(game->endLvlLayer()->parent(), game) << "the boss level did not reach its end panel";
  EXPECT_TRUE(dozuv->dead());
  step(0.5);
  shot("boss-level-won");
  tap(game->endLvlLayer()->closeBtn()->position());
  frame();
  ASSERT_EQ(runningAs<RegionMapScene>(), meadows);
  EXPECT_TRUE(profile()->isLevelUnlocked(7, "1"));
  const int bossScore = profile()->getScoreForLevel(6, 1);
  EXPECT_GT(bossScore, 0);
  tap(meadows->layer()->returnToWorldButton()->position());
  step(4.2);
  ASSERT_NO_FATAL_FAILURE(worldMapToTheMenu());

  Profile* kept = restarted();
  EXPECT_TRUE(kept->isLevelUnlocked(7, "1"));
  EXPECT_EQ(kept->getScoreForLevel(6, 1), bossScore);
}

TEST_F(PlayThroughTest, GnomesAreBoughtInTheStoreAndKept) {
  ASSERT_NO_FATAL_FAILURE(beginStage(4));
  const int gnomesBeforeStore = profile()->totalCurrency();
  tap(kStore);
  deliver();
  ASSERT_EQ(InAppStore::openedStores().size(), 1u);
  InAppStore* store = InAppStore::openedStores().front();
  shot("store");
  TableViewCell* pack = store->storeTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
  ASSERT_NE(pack, nullptr);
  tapView(pack->convertPointToView(Point{pack->bounds().width() / 2, pack->bounds().height() / 2}, nullptr));
  deliver();
  EXPECT_EQ(profile()->totalCurrency(), gnomesBeforeStore + 500);
  shot("store-bought");
  Rect close = store->navBar()->leftButtonRect();
  tapView(store->navBar()->convertPointToView(Point{close.minX() + close.width() / 2, close.minY() + close.height() / 2}, nullptr));
  deliver();
  const int gnomes = profile()->totalCurrency();

  Profile* kept = restarted();
  EXPECT_EQ(kept->totalCurrency(), gnomes);
  EXPECT_EQ(UserDefaults::standardUserDefaults()->integerForKey("gnomesPurchased"), 500);
}

// With the gnomes of a pack bought in the store.
TEST_F(PlayThroughTest, TheMerchantSellsAnEggAndFeed) {
  ASSERT_NO_FATAL_FAILURE(beginStage(5, [](Profile* p) {
    p->setMerchantUnlocked(true);
    p->setTotalCurrency(500);
  }));
  WorldMapScene* world = toTheWorldMap();
  ASSERT_NE(world, nullptr);
  Button* stall = world->content()->merchantNode();
  ASSERT_TRUE(stall->visible());
  tap(stall->position());
  tap(stall->position());
  frame();
  auto* merchant = runningAs<MerchantScene>();
  ASSERT_NE(merchant, nullptr);
  step(0.5);
  shot("merchant");
  // The second page holds the eggs and the feed.
  press(Point{150, 395});
  frame();
  for (float dx : {-20.0f, -60.0f, -120.0f}) {
    moveTo(Point{150 + dx, 395});
    frame();
  }
  release(Point{30, 395});
  step(0.5);
  ASSERT_EQ(merchant->items()->currPage(), 1);
  const int gnomesBeforeMerchant = profile()->totalCurrency();
  int spent = 0;
  for (const char* name : kBoughtAtTheMerchant) {
    SCOPED_TRACE(name);
    PowerupItem* item = ItemManager::itemManager()->getItemByName(name);
    ASSERT_NE(item, nullptr);
    tap(item->parent()->convertToWorldSpace(item->position()));
    frame();
    ASSERT_NE(merchant->items()->popup(), nullptr);
    tap(Point{95, 225});  // Buy
    frame();
    EXPECT_TRUE(item->purchased());
    spent += item->cost();
  }
  EXPECT_EQ(profile()->totalCurrency(), gnomesBeforeMerchant - spent);
  step(0.2);
  shot("merchant-bought");
  tap(Point{160, 30});
  frame();
  ASSERT_NO_FATAL_FAILURE(worldMapToTheMenu());

  Profile* kept = restarted();
  EXPECT_EQ(kept->totalCurrency(), gnomesBeforeMerchant - spent);
  for (const char* item : kBoughtAtTheMerchant) {
    const std::vector<std::string>& owned = kept->powerUps();
    EXPECT_NE(std::find(owned.begin(), owned.end(), item), owned.end()) << item;
  }
}

// The ranch (the ninth level's reward) with what the merchant sold: the tutorial, the egg, time
// away, the hatching, a pellet eaten.
TEST_F(PlayThroughTest, TheEggHatchesAtTheRanchAfterTimeAwayAndTheCritterEats) {
  ASSERT_NO_FATAL_FAILURE(beginStage(6, [](Profile* p) {
    p->setMerchantUnlocked(true);
    p->setRanchUnlocked(true);
    p->setTotalCurrency(500);
    for (const char* name : kBoughtAtTheMerchant) {
      PowerupItem* item = ItemManager::itemManager()->getItemByName(name);
      ASSERT_NE(item, nullptr) << name;
      p->addPowerupItemAndChargePlayer(item);
    }
  }));
  tap(kRanch);
  step(0.6);
  auto* ranch = runningAs<RanchScene>();
  ASSERT_NE(ranch, nullptr);
  ASSERT_NE(ranch->layer()->tutorial(), nullptr);
  step(0.5);
  shot("ranch-tutorial");
  leafThrough([&] { return ranch->layer()->tutorial(); });
  ASSERT_EQ(ranch->layer()->critterList().size(), 1u);
  EXPECT_NE(dynamic_cast<RanchEgg*>(ranch->layer()->critterList()[0].get()), nullptr);
  shot("ranch-egg");
  auto leaveRanch = [&] {
    tap(ranch->layer()->mainMenu()->position());
    step(0.5);
    Button* ok = ranch->layer()->mainMenuMsg()->okButton();
    tap(ok->parent()->convertToWorldSpace(ok->position()));
    step(0.6);
    ASSERT_NE(runningAs<MenuScene>(), nullptr);
  };
  ASSERT_NO_FATAL_FAILURE(leaveRanch());
  // Two minutes away: the egg's clock has run out when the pen is built again.
  wall_.advance(120);
  tap(kRanch);
  step(0.6);
  ranch = runningAs<RanchScene>();
  ASSERT_NE(ranch, nullptr);
  RanchLayer* pen = ranch->layer();
  for (int f = 0; f < 60 * 5 && !pen->critterList().empty() && dynamic_cast<RanchEgg*>(pen->critterList()[0].get()); ++f)
    frame();
  ASSERT_EQ(pen->critterList().size(), 1u);
  RanchCritter* baby = pen->critterList()[0].get();
  ASSERT_EQ(dynamic_cast<RanchEgg*>(baby), nullptr) << "the egg has not hatched";
  EXPECT_EQ(baby->templateName(), "stumpCrabBaby");
  step(0.5);
  shot("ranch-hatched");
  const int pellets = profile()->feed().intForKey("sweetFeed");
  tap(Point{baby->position().x + 40, baby->position().y});
  EXPECT_EQ(profile()->feed().intForKey("sweetFeed"), pellets - 1);
  for (int f = 0; f < 60 * 15 && baby->hunger() == 0; ++f) frame();
  EXPECT_GT(baby->hunger(), 0) << "the critter did not eat the pellet";
  shot("ranch-fed");
  ASSERT_NO_FATAL_FAILURE(leaveRanch());

  Profile* kept = restarted();
  EXPECT_EQ(kept->feed().intForKey("sweetFeed"), pellets - 1);
  const Value* critter = kept->critters().find("critter0");
  ASSERT_NE(critter, nullptr);
  ASSERT_NE(critter->asDictionary(), nullptr);
  EXPECT_EQ(critter->asDictionary()->stringForKey("templateName"), "stumpCrabBaby");
}

// The puzzle mode (the fifth level's reward): the tutorial, gems swapped, two coins touched, the
// clock run out, the coins counted into gnomes on the game-over screen. The coins' draws, their
// level and the clock's end are scripted.
TEST_F(PlayThroughTest, APuzzleGameTurnsItsCoinsIntoGnomes) {
  ASSERT_NO_FATAL_FAILURE(beginStage(7, [](Profile* p) { p->setPuzzleModeUnlocked(true); }));
  tap(kPuzzle);
  step(0.6);
  auto* puzzle = runningAs<PuzzleModeScene>();
  ASSERT_NE(puzzle, nullptr);
  ASSERT_NE(puzzle->tutorial(), nullptr);
  shot("puzzle-tutorial");
  leafThrough([&] { return puzzle->tutorial(); });
  ASSERT_NE(puzzle->hud(), nullptr);
  profile()->setPuzzleLevel(20);
  profile()->setNextLevel(1000000);
  ASSERT_TRUE(puzzle->coins().empty());
  for (Point dropped : {Point{100, 150}, Point{220, 90}}) {
    puzzle->spawnCoin(dropped);
    step(0.6);
    tap(puzzle->coins().back()->position());
    frame();
  }
  EXPECT_EQ(profile()->currencyFound(), 40);
  for (int f = 0; f < 60 * 5; ++f) {
    if (f % 30 == 0) matchGems(puzzle->puzzle(), -1);
    frame();
  }
  EXPECT_GT(profile()->score(), 0);
  shot("puzzle");
  const int found = profile()->currencyFound();
  const int gnomesBeforePuzzleEnd = profile()->totalCurrency();
  profile()->setPuzzleLevel(400);
  for (int f = 0; f < 120 && !puzzle->puzzleDisabled(); ++f) frame();
  step(3.4);
  auto* over = runningAs<GameOverScene>();
  ASSERT_NE(over, nullptr);
  step(3);
  shot("puzzle-game-over");
  // Every 25 coins found make a gnome.
  const int gnomes = profile()->totalCurrency();
  EXPECT_EQ(gnomes, gnomesBeforePuzzleEnd + found / 25);
  const int puzzleBest = profile()->puzzleHighScore();
  EXPECT_GT(puzzleBest, 0);
  tap(over->content()->mainMenuBtn()->position());
  frame();
  frame();
  ASSERT_NE(runningAs<MenuScene>(), nullptr);

  Profile* kept = restarted();
  EXPECT_EQ(kept->puzzleHighScore(), puzzleBest);
  EXPECT_EQ(kept->totalCurrency(), gnomes);
}

TEST_F(PlayThroughTest, TheOptionsLeadToHowToPlayAndTheCredits) {
  ASSERT_NO_FATAL_FAILURE(beginStage(8));
  tap(kOptions);
  step(0.6);
  auto* options = runningAs<OptionScene>();
  ASSERT_NE(options, nullptr);
  shot("options");
  tap(options->layer()->howToPlayBtn()->position());
  step(0.3);
  auto* help = runningAs<HelpScene>();
  ASSERT_NE(help, nullptr);
  shot("how-to-play");
  tap(help->layer()->tutorialBtn(0)->position());
  step(0.6);
  shot("how-to-play-topic");
  leafThrough([&] { return help->layer()->tutorial(); });
  tap(help->layer()->menuBtn()->position());
  step(0.3);
  ASSERT_EQ(runningAs<OptionScene>(), options);
  tap(options->layer()->creditsBtn()->position());
  step(2);
  ASSERT_NE(runningAs<CreditsScene>(), nullptr);
  shot("credits");
  tap(Point{160, 240});
  step(0.3);
  ASSERT_EQ(runningAs<OptionScene>(), options);
  tap(options->layer()->returnBtn()->position());
  step(0.6);
  ASSERT_NE(runningAs<MenuScene>(), nullptr);
}

TEST_F(PlayThroughTest, TheProfilesScreenChoosesTheSlotInPlayAgain) {
  ASSERT_NO_FATAL_FAILURE(beginStage(9));
  tap(kProfiles);
  step(0.5);
  MenuLayer* menu = runningAs<MenuScene>()->content();
  ASSERT_TRUE(menu->profileLyr()->visible());
  shot("profiles");
  tap(menu->profileLyr()->slotButton(0)->position());
  step(0.7);
  EXPECT_FALSE(menu->profileLyr()->visible());
  EXPECT_EQ(menu->bmfProfileName()->string(), "Welcome Kim!");
}
