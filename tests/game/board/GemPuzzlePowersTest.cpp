// Requests from outside the board: the puzzle mode's power clears, the story mode's orb clears and
// shuffles, with their timing, payments, refusals and the locks they leave.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "common/Events.h"
#include "board/Gem.h"
#include "foundation/Log.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "effects/ParticleEffects.h"
#include "widgets/PowerButton.h"

namespace {

// Four types without a neighbour alike; the top row holds three jumps (type 2) apart.
const std::array<const char*, 6> kThreeJumpsOnTop = {
    "242124",
    "013401",
    "340134",
    "013401",
    "340134",
    "013401",
};

// The quiet board with eight jumps (type 2) and seven shoots (type 3), none in a line.
const std::array<const char*, 6> kEightJumps = {
    "012340",
    "340123",
    "123401",
    "401234",
    "234012",
    "012342",
};

// A button for power 2, type 2 being the jump, drawn from the gem sheet.
Ref<PowerButton> jumpButton() {
  Ref<PowerButton> b =
      PowerButton::buttonWithPos(Point{160, 270}, Rect{0, 0, 40, 40}, AtlasSpriteManager::spriteManagerWithFile("Gemboard/Gempieces.png"));
  b->setPower(2);
  return b;
}

}  // namespace

TEST_F(BoardTest, APuzzleClearSpendsAPointPopsTheColourAndTheChainAfterItScoresFromDepthTwo) {
  Profile* profile = Profile::profileManager();
  profile->initializeStatsPuzzleMode();
  makeBoard(false);
  stage(kThreeJumpsOnTop);
  Ref<PowerButton> button = jumpButton();
  // The button goes in the payload as an Object pointer under the key "powerButton".
  Dictionary request{{"powerButton", static_cast<Object*>(button.get())}};

  // Not enough for a point: the HUD is told and nothing else happens.
  profile->setAbilityPoints(2, 0.9f);
  post(evt::kJumpPushed, request);
  ASSERT_EQ(posted_->names(), (std::vector<std::string>{evt::kPzlPowerUnavailable}));
  // The refusal names the board as its sender and hands back the same button.
  EXPECT_EQ(posted_->events()[0]->userInfo().objectForKey("powerButton"), button.get());
  EXPECT_EQ(posted_->events()[0]->object(), board_);
  EXPECT_FALSE(board_->boardIsMoving());
  EXPECT_FALSE(scene_->disabled);
  EXPECT_FLOAT_EQ(profile->getAbilityPoints(2), 0.9f);

  posted_->clear();
  // Spending one point out of 2.5 should leave 1.5, checked below.
  profile->setAbilityPoints(2, 2.5f);
  random_.cycle({4});  // the refill lines up three fours with the one between the jumps
  post(evt::kJumpPushed, request);
  EXPECT_EQ(posted_->names(), (std::vector<std::string>{evt::kHudUpdate}));
  // The HUD update is posted with no sender object.
  EXPECT_EQ(posted_->events()[0]->object(), nullptr);
  EXPECT_FLOAT_EQ(profile->getAbilityPoints(2), 1.5f);
  EXPECT_FLOAT_EQ(profile->getDisplayAbility(2), 1.5f);
  // The scene's pause flag is set for as long as the clear runs.
  EXPECT_TRUE(scene_->disabled);
  EXPECT_TRUE(board_->boardIsMoving());
  // "242124" is the top row, row 5, so its jumps stand at columns 0, 2 and 4, which are slots 30,
  // 32 and 34, and they are removed in that order.
  std::vector<Gem*> jumps = {board_->pieceAt(30), board_->pieceAt(32), board_->pieceAt(34)};
  ASSERT_EQ(board_->piecesToRemove().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(board_->piecesToRemove()[i].get(), jumps[i]);

  // They grow for a second, then pop at once, with smoke where each stood.
  stepper_.advance(0.9);
  for (Gem* g : jumps) {
    EXPECT_TRUE(g->visible());
    EXPECT_GT(g->scaleX(), 1.3f);
  }
  EXPECT_TRUE(played("explode").empty());
  stepper_.advance(0.15);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(jumps[i]->visible());
    // A popped gem is hidden and its scale goes back to 1.
    EXPECT_EQ(jumps[i]->scaleX(), 1.0f);
    EXPECT_TRUE(board_->smokeEffect(static_cast<int>(i))->active());
  }
  EXPECT_EQ(played("explode"), (std::vector<std::string>{"Sounds/Puzzle/explode_allpieces.caf"}));
  EXPECT_EQ(posted_->count(evt::kPzlModeResume), 0u);

  // A second later the colour is refilled and the puzzle may resume.
  for (int frame = 0; frame < 90 && posted_->count(evt::kPzlModeResume) == 0; ++frame) stepper_.frame();
  ASSERT_EQ(posted_->count(evt::kPzlModeResume), 1u);
  // At the resume the depth counter stands at 2.
  EXPECT_EQ(GemPuzzle::passes(), 2);
  EXPECT_EQ(posted_->count(evt::kPzlModeMatch), 0u);
  random_.cycle({0, 3});  // nothing lines up after the chain's one line

  for (int frame = 0; frame < 60 && posted_->count(evt::kPzlModeCombo) == 0; ++frame) stepper_.frame();
  const Dictionary& match = posted_->last(evt::kPzlModeMatch)->userInfo();
  // The chain's line scores type 4 with a match count of 7 and 45 points, at pass 3, and those 45
  // points are the profile's whole score.
  EXPECT_EQ(match.intForKey("type"), 4);
  EXPECT_EQ(match.doubleForKey("matchCount"), 7.0);
  EXPECT_EQ(match.intForKey("points"), 45);
  EXPECT_EQ(posted_->last(evt::kPzlModeCombo)->userInfo().intForKey("passes"), 3);
  EXPECT_EQ(played("Combos"), (std::vector<std::string>{"Sounds/Combos/combo2.caf"}));
  EXPECT_EQ(board_->comboPopup(0)->numberOfRunningActions(), 1);
  EXPECT_EQ(profile->score(), 45);

  // Half a second later the board is idle and the counter is back at 0.
  stepper_.advance(0.5);
  EXPECT_FALSE(board_->boardIsMoving());
  EXPECT_EQ(GemPuzzle::passes(), 0);
}

// Each case sets up one reason to refuse and expects no event, no payment, no pause and no clear.
TEST_F(BoardTest, PowerRequestsTheBoardCannotTakeAreDropped) {
  struct Case {
    const char* name;
    bool moving, paused, withButton;
  };
  const Case cases[] = {
      {"while gems move", true, false, true},
      {"while the puzzle scene is paused", false, true, true},
      {"without a power button", false, false, false},
  };
  Profile* profile = Profile::profileManager();
  profile->initializeStatsPuzzleMode();
  Ref<PowerButton> button = jumpButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeBoard(false);
    board_->setPieceTypes(quietTypes());
    profile->setAbilityPoints(2, 2.5f);
    // The paused case sets the host's flag directly, as the puzzle scene would.
    scene_->disabled = c.paused;
    if (c.moving) board_->animateSwapGem(board_->pieceAt(0), board_->pieceAt(1));
    posted_->clear();
    // The case without a button posts an empty payload.
    post(evt::kJumpPushed, c.withButton ? Dictionary{{"powerButton", static_cast<Object*>(button.get())}} : Dictionary{});
    EXPECT_TRUE(posted_->events().empty());
    EXPECT_FLOAT_EQ(profile->getAbilityPoints(2), 2.5f);
    EXPECT_EQ(scene_->disabled, c.paused);
    EXPECT_EQ(board_->boardIsMoving(), c.moving);
    EXPECT_TRUE(board_->piecesToRemove().empty());
    dropBoard();
  }
}

// Each case gives a power and whether it is infinite, the gems it should clear and the ability
// points it should leave.
TEST_F(BoardTest, AnOrbClearsItsColourAndPaysTwiceTheModifierPerGemUpToNine) {
  struct Case {
    const char* name;
    int power;
    bool infinite;
    size_t gems;
    float points;
  };
  // Power 2 pays 8 × 1.0 × 2 = 16, capped at 9; power 3 pays 7 × 0.5 × 2 = 7; the infinite case
  // expects -1.
  const Case cases[] = {
      {"eight jumps: 0 + 8 x 1.0 x 2, capped", 2, false, 8, 9.0f},
      {"seven shoots: 0 + 7 x 0.5 x 2", 3, false, 7, 7.0f},
      {"an infinite power pays nothing", 3, true, 7, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh profile for each case, so points and power-ups from an earlier case do not carry
    // over.
    Profile::resetProfileManager();
    Profile* profile = Profile::profileManager();
    // The power-up is added before the story stats are set up, and the infinite case expects -1
    // from both getAbilityPoints and getDisplayAbility.
    if (c.infinite) profile->powerUps().push_back("Endless Quiver");
    profile->initializeStatsStoryMode();
    makeBoard(true);
    stage(kEightJumps);
    posted_->clear();
    // The orb's position comes in the payload as x and y.
    post(evt::kPzlActivatePowerOrb, Dictionary{{"power", c.power}, {"x", -40.0}, {"y", 300.0}});

    // The orb sprite reads the sheet row for its power, 42 points per power: power 3 starts at y =
    // 126.
    EXPECT_EQ(board_->powerOrb()->textureRect(), (Rect{0, 42.0f * static_cast<float>(c.power), 53, 42}));
    ASSERT_EQ(board_->piecesToRemove().size(), c.gems);
    for (const auto& g : board_->piecesToRemove()) EXPECT_EQ(g->getType(), c.power);
    EXPECT_FLOAT_EQ(profile->getAbilityPoints(c.power), c.points);
    EXPECT_EQ(profile->getDisplayAbility(c.power), c.infinite ? -1.0f : 0.0f);
    EXPECT_EQ(posted_->count(evt::kHudUpdate), c.infinite ? 0u : 1u);
    EXPECT_TRUE(board_->boardIsMoving());

    // The orb sprite zooms and fades without ever showing, then rests at scale 1.
    stepper_.advance(0.4);
    EXPECT_FALSE(board_->powerOrb()->visible());
    EXPECT_EQ(board_->powerOrb()->scaleX(), 1.0f);
    for (int frame = 0; frame < 120 && posted_->count(evt::kPzlModeResume) == 0; ++frame) stepper_.frame();
    EXPECT_EQ(posted_->count(evt::kPzlModeResume), 1u);
    EXPECT_EQ(posted_->count(evt::kPzlModeMatch), 0u) << "a clear scores nothing";
    dropBoard();
  }
}

// An orb posted while a cascade runs is held back and retried until the cascade ends.
TEST_F(BoardTest, AnOrbPickedUpDuringACascadeWaitsForItsEndAndClearsTheLastOrbsColour) {
  Profile* profile = Profile::profileManager();
  profile->initializeStatsStoryMode();
  makeBoard(true);
  stage({
      "111340",
      "340123",
      "123401",
      "401234",
      "234012",
      "012342",
  });
  // Alternating refills of 4 and 0, so the chain goes on past the first resolution and then stops.
  random_.cycle({4, 0});
  // finishMove resolves the top row's line of ones and starts the cascade.
  board_->finishMove();
  post(evt::kPzlActivatePowerOrb, Dictionary{{"power", 0}});
  // The later orb replaces the earlier one, so type 2 is cleared and type 0 never is.
  post(evt::kPzlActivatePowerOrb, Dictionary{{"power", 2}});
  EXPECT_TRUE(board_->isScheduled(SEL(GemPuzzle::removeAllPiecesFromPowerOrb)));
  // Until the retry runs, the only pieces waiting to be removed are from the cascade's line of
  // ones.
  for (const auto& g : board_->piecesToRemove()) EXPECT_EQ(g->getType(), 1);
  EXPECT_EQ(profile->getAbilityPoints(2), 0.0f);

  // The chain ends at its second resolution, 0.42 s in; the next retry takes the board.
  int frames = 0;
  while (frames < 60 && board_->isScheduled(SEL(GemPuzzle::removeAllPiecesFromPowerOrb))) {
    stepper_.frame();
    frames++;
  }
  EXPECT_FALSE(board_->isScheduled(SEL(GemPuzzle::removeAllPiecesFromPowerOrb)));
  // At least 0.42 × 60 = 25.2 frames, so 26 or more.
  EXPECT_GE(frames, 0.42 * 60);
  EXPECT_FALSE(board_->piecesToRemove().empty());
  for (const auto& g : board_->piecesToRemove()) EXPECT_EQ(g->getType(), 2);
  EXPECT_GT(profile->getAbilityPoints(2), 0.0f);
  EXPECT_EQ(profile->getAbilityPoints(0), 0.0f);
}

TEST_F(BoardTest, AShuffleLocksTheBoardForOnePointThreeSecondsAndRefusesWhatComesMeanwhile) {
  makeBoard(true);
  // The old board's gems go for good, even one that was hovering when the shuffle began.
  Ref<Gem> old = board_->pieceAt(0);
  old->setGemState(Gem::kHover);
  post(evt::kPzlShuffle);
  EXPECT_TRUE(board_->boardIsLocked());
  // Starting a shuffle plays only the popup sound.
  EXPECT_EQ(played(), (std::vector<std::string>{"Sounds/popup.caf"}));

  stepper_.advance(0.1);
  LogCapture log;
  // A second shuffle 0.1 s in is refused: it posts a completion at once, logs "cant shuffle" and
  // plays the bounce.
  post(evt::kPzlShuffle);
  EXPECT_EQ(posted_->count(evt::kPzlShuffleComplete), 1u) << "the refusal answers at once";
  EXPECT_TRUE(log.contains("cant shuffle"));
  EXPECT_EQ(played("bounce").size(), 1u);

  // 0.35 s in, the new gems are dealt and start smaller than full size, and the old gem has no
  // actions left running.
  stepper_.advance(0.25);
  EXPECT_NE(board_->pieceAt(0), old.get()) << "a new deal after 0.3 s";
  EXPECT_EQ(old->numberOfRunningActions(), 0);
  EXPECT_LT(board_->pieceAt(0)->scaleX(), 1.0f);
  for (int s = 0; s < GemPuzzle::kSlots; ++s) {
    if (s % 6 != 5) {
      EXPECT_NE(board_->pieceAt(s)->getType(), board_->pieceAt(s + 1)->getType());
    }
  }
  stepper_.advance(0.85);  // 1.2 s in
  EXPECT_TRUE(board_->boardIsLocked());
  EXPECT_EQ(posted_->count(evt::kPzlShuffleComplete), 1u);
  // 1.35 s in, the board is unlocked, posts the first shuffle's own completion and has its gems at
  // full size.
  stepper_.advance(0.15);
  EXPECT_FALSE(board_->boardIsLocked());
  EXPECT_EQ(posted_->count(evt::kPzlShuffleComplete), 2u);
  EXPECT_EQ(board_->pieceAt(0)->scaleX(), 1.0f);
  EXPECT_FALSE(board_->boardIsMoving());
}

// A disable posted during a shuffle lasts beyond the shuffle's end.
TEST_F(BoardTest, ABoardDisabledWhileItShufflesStaysDisabled) {
  makeBoard(true);
  post(evt::kPzlShuffle);
  stepper_.advance(0.5);
  post(evt::kPzlDisable);
  stepper_.advance(1.0);
  EXPECT_EQ(posted_->count(evt::kPzlShuffleComplete), 1u) << "the waiting world goes on";
  EXPECT_TRUE(board_->boardIsLocked());

  // A shuffle on a disabled board is answered at once, with no new bounce, and the board stays
  // locked.
  post(evt::kPzlShuffle);
  EXPECT_EQ(posted_->count(evt::kPzlShuffleComplete), 2u);
  EXPECT_EQ(played("bounce").size(), 1u);
  EXPECT_TRUE(board_->boardIsLocked());
}
