// Resolutions: the lines found, the score per type and depth, the events and their payloads, the
// power orbs, and cascades with their sounds, pop-ups and the long-chain achievement.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "common/Events.h"
#include "board/Gem.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSprite.h"

namespace {

// The top row, listed first, starts with three ones. Every other row repeats a shifted 012340
// pattern, so no other line of three exists; finishing a move resolves exactly that line.
const std::array<const char*, 6> kTopLineOfOnes = {
    "111340",
    "340123",
    "123401",
    "401234",
    "234012",
    "012340",
};

}  // namespace

TEST_F(BoardTest, ScoresGrowWithTheLineAndTheCascadeDepth) {
  struct Case {
    int depth, gems;
    double matchCount;
    int points;
  };
  // Each case is {depth, gems, matchCount, points}. For three gems the points fit 5 × (depth +
  // 1)²: depth 0 gives 5, depth 1 gives 20, depth 3 gives 80, and the later chain test's depth 7
  // gives 320. Longer lines do not scale the same way: five gems at depth 1 give 39, not 9 × 4.
  const Case cases[] = {
      {0, 3, 1, 5}, {0, 4, 2, 6}, {0, 5, 3, 9}, {0, 6, 4, 13}, {1, 3, 4, 20},
      {1, 5, 8, 39}, {2, 4, 10, 62}, {3, 3, 10, 80}, {3, 6, 22, 219},
  };
  makeBoard(true);
  // Every slot holds type 2, so whichever slots are listed below score as one line of twos.
  // computeScore takes the list as given and does not check that the gems are in a line.
  std::array<int, GemPuzzle::kSlots> twos{};
  twos.fill(2);
  board_->setPieceTypes(twos);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << ", " << c.gems << " gems");
    posted_->clear();
    // Each case starts from a score of 100, so the final assertion isolates this call's points
    // from earlier cases.
    Profile::profileManager()->setScore(100);
    GemPuzzle::GemList list;
    for (int s = 0; s < c.gems; ++s) list.emplace_back(board_->pieceAt(s));
    board_->computeScore(list, c.depth);

    // One resolution posts exactly three events, in this order: the ability event, the match
    // event, then the HUD refresh.
    ASSERT_EQ(posted_->names(), (std::vector<std::string>{evt::kPzlAddAbility, evt::kPzlModeMatch, evt::kHudUpdate}));
    // abilityMod is the line length minus two, so a line of 3 gives 1 and a line of 6 gives 4.
    EXPECT_EQ(posted_->events()[0]->userInfo(), (Dictionary{{"pieceType", 2}, {"abilityMod", c.gems - 2}}));
    // The pop-up sits on the lower-middle gem of the list. For 4 gems, (4 - 1) / 2 picks index 1;
    // for 6 gems it picks index 2.
    Point mid = board_->pieceAt((c.gems - 1) / 2)->position();
    EXPECT_EQ(posted_->events()[1]->userInfo(), (Dictionary{{"matchCount", c.matchCount},
                                                        {"points", c.points},
                                                        {"pos_x", static_cast<double>(mid.x)},
                                                        {"pos_y", static_cast<double>(mid.y)},
                                                        {"type", 2}}));
    EXPECT_EQ(posted_->events()[1]->object(), board_);
    EXPECT_EQ(Profile::profileManager()->score(), 100 + c.points);
  }
}

TEST_F(BoardTest, AnLOfFiveCountsAsOneMatchOfFive) {
  makeBoard(true);
  // Column 0 holds three fours from the bottom up, and so does the bottom row. The two lines share
  // the corner gem, so five gems are removed in total.
  stage({
      "012340",
      "340123",
      "123401",
      "401234",
      "434012",
      "444340",
  });
  board_->finishMove();
  ASSERT_EQ(board_->piecesToRemove().size(), 5u);
  ASSERT_EQ(posted_->count(evt::kPzlModeMatch), 1u);
  const Dictionary& match = posted_->last(evt::kPzlModeMatch)->userInfo();
  // The L scores exactly like a straight five in the table above: matchCount 3, points 9 and
  // abilityMod 3.
  EXPECT_EQ(match.doubleForKey("matchCount"), 3.0);
  EXPECT_EQ(match.intForKey("points"), 9);
  EXPECT_EQ(match.intForKey("type"), 4);
  // Bottom row first, then the column above its corner.
  EXPECT_EQ(match.floatForKey("pos_x"), cellCentre(2, 0).x);
  EXPECT_EQ(posted_->last(evt::kPzlAddAbility)->userInfo().intForKey("abilityMod"), 3);
}

TEST_F(BoardTest, TwoColoursInOneResolutionShareThePositionAndOnlyUnlockedPowersSendOrbs) {
  makeBoard(true);
  Profile* profile = Profile::profileManager();
  // Power 3 is locked, so the type-3 line below still scores but must send no orbs.
  profile->lockPower(3);
  stage({
      "012340",
      "340123",
      "123401",
      "401233",
      "234013",
      "000343",
  });
  boardSounds_.calls.clear();
  board_->finishMove();

  ASSERT_EQ(posted_->names(), (std::vector<std::string>{evt::kPzlAddAbility, evt::kPzlAddAbility, evt::kPzlModeMatch,
                                                       evt::kPzlModeMatch, evt::kHudUpdate}));
  EXPECT_EQ(posted_->events()[0]->userInfo().intForKey("pieceType"), 0);
  EXPECT_EQ(posted_->events()[1]->userInfo().intForKey("pieceType"), 3);
  const Point shared = cellCentre(2, 0);  // the third of [row 0: 0 1 2, column 5: 5 11 17]
  for (int i : {2, 3}) {
    const Dictionary& m = posted_->events()[i]->userInfo();
    EXPECT_EQ(m.intForKey("type"), i == 2 ? 0 : 3);
    EXPECT_EQ(m.intForKey("points"), 5);
    EXPECT_EQ(m.floatForKey("pos_x"), shared.x);
    EXPECT_EQ(m.floatForKey("pos_y"), shared.y);
  }
  // Every type's counter was told, the absent ones with nothing.
  for (int t = 0; t < 5; ++t) EXPECT_EQ(profile->getRoundGemMatches(t), (t == 0 || t == 3) ? 3u : 0u) << t;
  // Each line earns 5 at depth 0, and the two together give 10.
  EXPECT_EQ(profile->score(), 10);

  std::vector<Ref<TesselNode>> orbs;
  for (const auto& child : board_->children())
    if (child->zOrder() == 50) orbs.push_back(child);
  // Orbs are the children at z-order 50. Three of them means as many as the unlocked type-0 gems;
  // the locked type-3 line adds none.
  EXPECT_EQ(orbs.size(), 3u);
  // Both lines resolved together play a single pop sound.
  EXPECT_EQ(played(), (std::vector<std::string>{"Sounds/Puzzle/pop.caf"}));
  // The removed gems wait hidden six rows up for the refill.
  for (const auto& g : board_->piecesToRemove()) {
    EXPECT_TRUE(g->deleted());
    EXPECT_FALSE(g->visible());
  }
  // Column 0 lost one gem and column 5 lost three, out of six rows each.
  EXPECT_EQ(board_->colHeight(0), 5);
  EXPECT_EQ(board_->colHeight(5), 3);
  // Each orb reaches its button in 0.4 s and leaves the board.
  stepper_.advance(0.45);
  for (const auto& orb : orbs) EXPECT_EQ(orb->parent(), nullptr);
}

TEST_F(BoardTest, ACascadeOfTwoScoresTheSecondLineAtDepthOneAndPlaysTheFirstCombo) {
  makeBoard(true);
  stage(kTopLineOfOnes);
  random_.cycle({2});  // the first refill lines up three twos
  boardSounds_.calls.clear();
  board_->finishMove();
  // After 0.3 s only the first line has resolved; passes counts the chain's depth so far.
  stepper_.advance(0.3);
  EXPECT_EQ(posted_->count(evt::kPzlModeMatch), 1u);
  EXPECT_EQ(GemPuzzle::passes(), 1);
  // Draws now alternate 4 and 0, so the next refill cannot form a line and the chain ends at depth
  // 1.
  random_.cycle({4, 0});  // the second lines up nothing
  stepper_.advance(0.2);
  ASSERT_EQ(posted_->count(evt::kPzlModeMatch), 2u);
  const Dictionary& second = posted_->last(evt::kPzlModeMatch)->userInfo();
  EXPECT_EQ(second.intForKey("type"), 2);
  EXPECT_EQ(second.doubleForKey("matchCount"), 4.0);
  // Three twos at depth 1 score like the {1, 3, 4, 20} case in the first test.
  EXPECT_EQ(second.intForKey("points"), 20);
  stepper_.advance(0.6);

  EXPECT_EQ(posted_->names(), (std::vector<std::string>{evt::kPzlAddAbility, evt::kPzlModeMatch, evt::kHudUpdate,
                                                       evt::kPzlAddAbility, evt::kPzlModeMatch, evt::kHudUpdate,
                                                       evt::kPzlModeCombo}));
  // The combo event reports two passes and plays combo1, yet none of the pop-ups is left showing.
  EXPECT_EQ(posted_->last(evt::kPzlModeCombo)->userInfo(), (Dictionary{{"passes", 2}}));
  EXPECT_EQ(played(), (std::vector<std::string>{"Sounds/Puzzle/pop.caf", "Sounds/Puzzle/pop.caf", "Sounds/Combos/combo1.caf"}));
  for (int j = 0; j < GemPuzzle::kComboPopups; ++j) EXPECT_EQ(board_->comboPopup(j)->opacity(), 0) << j;
  EXPECT_FALSE(board_->boardIsMoving());
  EXPECT_EQ(GemPuzzle::passes(), 0);
  // The refilled top row fell into place: every slot holds a visible gem that knows its slot.
  int first = board_->pieceAt(slotOf(0, 5))->getType();
  // The top row alternates first, 4 − first, first, depending on where the 4/0 cycle stood; either
  // way no three are alike.
  EXPECT_TRUE(first == 0 || first == 4);
  EXPECT_EQ(board_->pieceAt(slotOf(1, 5))->getType(), 4 - first);
  EXPECT_EQ(board_->pieceAt(slotOf(2, 5))->getType(), first);
  EXPECT_EQ(board_->pieceAt(slotOf(1, 5))->position().y, 37 * 6);
  for (int s = 0; s < GemPuzzle::kSlots; ++s) {
    // After settling, each gem's own ID matches the slot it fell into.
    EXPECT_EQ(board_->pieceAt(s)->gemID(), s);
    EXPECT_TRUE(board_->pieceAt(s)->visible());
  }
}

TEST_F(BoardTest, AChainOfEightPlaysEveryComboAndUnlocksTheAchievementFromTheSeventhStep) {
  makeBoard(true);
  stage(kTopLineOfOnes);
  // Refill n lines up its three gems for the first seven, then nothing.
  const std::vector<int32_t> refills[] = {{2}, {0}, {1}, {2}, {0}, {1}, {2}, {4, 0}};
  random_.cycle(refills[0]);
  boardSounds_.calls.clear();
  board_->finishMove();
  // Which pop-up starts at which depth.
  std::vector<std::pair<int, int>> started;
  int running[GemPuzzle::kComboPopups] = {};
  int refilled = 0;
  // The loop caps at five seconds of 60 fps frames. It stops once the board rests, and frame 0
  // always runs so the first step happens before the moving check.
  for (int frame = 0; frame < 5 * 60 && (board_->boardIsMoving() || frame == 0); ++frame) {
    stepper_.frame();
    // Each time passes rises, the next refill's draws are loaded. Index 7, with alternating 4 and
    // 0, breaks the chain after the eighth line.
    if (GemPuzzle::passes() > refilled && GemPuzzle::passes() < 8) {
      refilled = GemPuzzle::passes();
      random_.cycle(refills[refilled]);
    }
    for (int j = 0; j < GemPuzzle::kComboPopups; ++j) {
      int now = board_->comboPopup(j)->numberOfRunningActions();
      // A pop-up counts as started when its running-action count rises, and it is recorded with
      // the depth at that frame.
      if (now > running[j]) started.emplace_back(j, GemPuzzle::passes());
      running[j] = now;
    }
  }
  // Pop-ups begin at depth 3, one per depth. The fifth pop-up is reused at depth 8.
  EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {4, 8}}));
  // Seven combos play, and the sound stops at combo6, so depth 8 repeats it.
  EXPECT_EQ(played("Combos"), (std::vector<std::string>{"Sounds/Combos/combo1.caf", "Sounds/Combos/combo2.caf",
                                                        "Sounds/Combos/combo3.caf", "Sounds/Combos/combo4.caf",
                                                        "Sounds/Combos/combo5.caf", "Sounds/Combos/combo6.caf",
                                                        "Sounds/Combos/combo6.caf"}));
  std::vector<std::string> late;
  std::vector<int64_t> depths;
  for (const auto& e : posted_->events()) {
    if (e->name() == evt::kPzlModeCombo) depths.push_back(e->userInfo().intForKey("passes"));
    // Collects achievements together with combos of seven passes or more, to check their
    // interleaving.
    if (e->name() == evt::kUnlockAchievement || (e->name() == evt::kPzlModeCombo && e->userInfo().intForKey("passes") >= 7)) {
      late.push_back(e->name() == evt::kUnlockAchievement ? e->userInfo().stringForKey("achievement") : "combo");
    }
  }
  EXPECT_EQ(depths, (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8}));
  // The achievement is posted before each combo from depth 7 on, so it appears twice.
  EXPECT_EQ(late, (std::vector<std::string>{"87083", "combo", "87083", "combo"}));
  // The eighth line, three gems at depth 7: 24 counted, 5 x 8 x 8 points.
  EXPECT_EQ(posted_->last(evt::kPzlModeMatch)->userInfo().intForKey("points"), 320);
  EXPECT_EQ(GemPuzzle::passes(), 0);
}

TEST_F(BoardTest, ANewBoardStartsItsFirstChainAtDepthZero) {
  makeBoard(true);
  stage(kTopLineOfOnes);
  random_.cycle({2});
  board_->finishMove();
  // After 0.25 s the first line has resolved and the refill is still falling, so the chain is
  // mid-way.
  stepper_.advance(0.25);
  ASSERT_EQ(GemPuzzle::passes(), 1);
  // The scene is left while the refill falls: the chain never reaches its closing resolution.
  dropBoard();

  random_.cycle({});  // a deal redraws equal neighbours: it needs real draws
  makeBoard(true);
  // passes is static, so a new board must reset it. Otherwise the match below would score at the
  // leftover depth instead of 5.
  EXPECT_EQ(GemPuzzle::passes(), 0);
  stage(kTopLineOfOnes);
  posted_->clear();
  board_->finishMove();
  EXPECT_EQ(posted_->last(evt::kPzlModeMatch)->userInfo().intForKey("points"), 5);
}
