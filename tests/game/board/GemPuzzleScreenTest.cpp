// The puzzle board as a player meets it, drawn headless: the deal, a swap by two taps, a cascade
// with its bursts, orbs and pop-up, and a colour clear bought with a power point. Each state is
// saved as a picture in the build folder's screens/.
#include <gtest/gtest.h>

#include <functional>

#include "BoardTestSupport.h"
#include "common/Events.h"
#include "board/Gem.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "widgets/PowerButton.h"

namespace {

class BoardScreenTest : public BoardGLTest {
 protected:
  void tapAndFrame(Point p) {
    tap(p);
    frame();
  }
  void runUntil(const std::function<bool()>& done, int maxFrames = 180) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
  }
};

}  // namespace

TEST_F(BoardScreenTest, DealSwapCascadeAndColourClear) {
  Profile* profile = Profile::profileManager();
  profile->initializeStatsPuzzleMode();
  random_.seed(11);
  makeBoard(false);
  step(0.2);
  saveScreenshot("board-1-dealt");
  // The frame's gold and a gem's own colour show through.
  readPixels();
  EXPECT_TRUE(pixelNear(160, 243, tlc3(240, 200, 115), 60));
  Gem* corner = board_->pieceAt(0);
  tlColor4B c = pixelAt(static_cast<int>(corner->position().x), static_cast<int>(corner->position().y));
  EXPECT_FALSE(c.r < 90 && c.g < 90 && c.b < 120) << "a gem covers the dark cell";

  // Two taps swap the third and fourth gems of the top row into a line of ones.
  stage({
      "110140",
      "340123",
      "123401",
      "401234",
      "234012",
      "012340",
  });
  frame();
  const std::vector<int32_t> refills[] = {{2}, {1}, {4, 3}};
  random_.cycle(refills[0]);
  tapAndFrame(cellCentre(2, 5));
  EXPECT_EQ(board_->selectedGem(), board_->pieceAt(slotOf(2, 5)));
  step(0.3);
  saveScreenshot("board-2-selected");
  tapAndFrame(cellCentre(3, 5));
  EXPECT_TRUE(board_->boardIsMoving());
  step(0.12);
  saveScreenshot("board-3-swap");

  // The line bursts; two refills line up again, and the third step shows the first pop-up.
  runUntil([&] { return posted_->count(evt::kPzlModeMatch) == 1; });
  step(0.1);
  expectScreen("board-4-burst");
  int refilled = 0;
  runUntil([&] {
    if (GemPuzzle::passes() > refilled && GemPuzzle::passes() < 3) random_.cycle(refills[refilled = GemPuzzle::passes()]);
    return board_->comboPopup(0)->opacity() == 255 && board_->comboPopup(0)->scaleX() > 1.0f;
  });
  saveScreenshot("board-5-cascade");
  EXPECT_EQ(posted_->count(evt::kPzlModeMatch), 3u);
  EXPECT_EQ(played("Combos"), (std::vector<std::string>{"Sounds/Combos/combo1.caf", "Sounds/Combos/combo2.caf"}));
  runUntil([&] { return !board_->boardIsMoving(); });
  EXPECT_EQ(GemPuzzle::passes(), 0);
  step(0.5);
  saveScreenshot("board-6-settled");

  // A jump point clears every green gem: they swell, pop in smoke with the board shaking, and refill.
  profile->setAbilityPoints(2, 2.5f);
  random_.cycle({});
  Ref<PowerButton> button = PowerButton::buttonWithPos(Point{160, 270}, Rect{0, 0, 40, 40}, board_->gemAtlas());
  button->setPower(2);
  post(evt::kJumpPushed, Dictionary{{"powerButton", static_cast<Object*>(button.get())}});
  ASSERT_FALSE(board_->piecesToRemove().empty());
  step(0.8);
  saveScreenshot("board-7-clear-grow");
  step(0.35);
  saveScreenshot("board-8-clear-pop");
  EXPECT_FALSE(board_->piecesToRemove()[0]->visible());
  runUntil([&] { return posted_->count(evt::kPzlModeResume) == 1; });
  runUntil([&] { return !board_->boardIsMoving(); }, 600);
  step(0.3);
  saveScreenshot("board-9-clear-refilled");
  EXPECT_FALSE(board_->boardIsMoving());
  for (int s = 0; s < GemPuzzle::kSlots; ++s) EXPECT_TRUE(board_->pieceAt(s)->visible());
}
