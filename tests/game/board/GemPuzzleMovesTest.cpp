// The board's cells and moves: the deal, taps and drags as the touch protocol delivers them, the
// swap and its timing, and the locks that refuse touches.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "common/Events.h"
#include "board/Gem.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/Touch.h"
#include "ui/Window.h"

namespace {

// Answers of the board to one touch at a screen point (engine coordinates, y up).
class Finger {
 public:
  // Holds the last touch begun, so an up() reports the end of that same touch.
  Finger(Window* window, GemPuzzle* board) : window_(window), board_(board) {}
  bool down(Point p) {
    // toView turns engine y (up) into view y (down): (141.5, 109.5) becomes (141.5, 370.5). The
    // handler's answer is whether the board took the touch.
    touch_ = Touch::touchBegan(window_, view(), toView(p), 1, 0);
    return board_->tlTouchesBegan(TouchSet{touch_.get()}, nullptr);
  }
  bool up(Point p) {
    // Moves the touch from the last down() to the end point with an Ended phase rather than
    // starting a new touch.
    touch_->update(TouchPhase::Ended, toView(p), 0);
    return board_->tlTouchesEnded(TouchSet{touch_.get()}, nullptr);
  }

 private:
  static View* view() { return Director::sharedDirector()->openGLView(); }
  static Point toView(Point p) { return Point{p.x, 480 - p.y}; }
  Window* window_;
  GemPuzzle* board_;
  Ref<Touch> touch_;
};

}  // namespace

TEST_F(BoardTest, EveryDealLeavesNoTwoNeighboursAlike) {
  makeBoard(true);
  // No cycle is set, so each seed drives random_'s fallback generator and gives a different deal.
  for (uint32_t seed : {1u, 2u, 7u, 42u, 1000u, 65537u, 123456789u, 4000000000u}) {
    SCOPED_TRACE(seed);
    random_.seed(seed);
    board_->generatePieces(false);
    for (int s = 0; s < GemPuzzle::kSlots; ++s) {
      Gem* g = board_->pieceAt(s);
      ASSERT_EQ(g->gemID(), s);
      // Each slot holds the gem with its own id, at that cell's centre.
      EXPECT_EQ(g->position(), cellCentre(s % 6, s / 6));
      // Column 5 has no right neighbour, and slots 30 to 35 (the top row) have none above.
      if (s % 6 != 5) {
        EXPECT_NE(g->getType(), board_->pieceAt(s + 1)->getType()) << "slot " << s;
      }
      if (s < 30) {
        EXPECT_NE(g->getType(), board_->pieceAt(s + 6)->getType()) << "slot " << s;
      }
    }
    EXPECT_TRUE(board_->checkForLines().empty());
  }
}

TEST_F(BoardGLTest, TapsAndDragsSelectAndSwapAsTheFingerSays) {
  struct Step {
    bool down;
    Point at;
    bool answer;
  };
  struct Case {
    const char* name;
    // With moving set, slots 0 and 1 are swapping before the steps run.
    bool moving;               // a swap elsewhere is still running
    std::vector<Step> steps;
    int selected;              // slot of the selected gem afterwards, -1 for none
    int swapA, swapB;          // slots exchanged, -1 for none
    int clicks;
  };
  const Point c22 = cellCentre(2, 2);
  // Clicks count the "click" effects played. The drag to the left ends 130 points away yet
  // exchanges the gem with its left neighbour only, and the equal-offset drag (-30, -30) goes down
  // a row, to row 1.
  const Case cases[] = {
      {"tap, then tap the right neighbour",
       false,
       {{true, c22, true}, {false, c22, true}, {true, cellCentre(3, 2), true}, {false, cellCentre(3, 2), false}},
       -1, slotOf(2, 2), slotOf(3, 2), 2},
      {"tap, then tap two cells away",
       false,
       {{true, c22, true}, {false, c22, true}, {true, cellCentre(4, 2), true}},
       -1, -1, -1, 2},
      {"tap the selected gem again", false, {{true, c22, true}, {false, c22, true}, {true, c22, true}}, -1, -1, -1, 2},
      {"a tap only selects", false, {{true, c22, true}, {false, {c22.x + 10, c22.y - 10}, true}}, slotOf(2, 2), -1, -1, 1},
      {"drag left, released outside the board",
       false,
       {{true, c22, true}, {false, {c22.x - 130, c22.y + 20}, true}},
       -1, slotOf(2, 2), slotOf(1, 2), 1},
      {"drag up", false, {{true, c22, true}, {false, {c22.x + 3, c22.y + 90}, true}}, -1, slotOf(2, 2), slotOf(2, 3), 1},
      {"equal |dx| and |dy| count as vertical",
       false,
       {{true, c22, true}, {false, {c22.x - 30, c22.y - 30}, true}},
       -1, slotOf(2, 2), slotOf(2, 1), 1},
      {"drag off the right edge ends the selection",
       false,
       {{true, cellCentre(5, 0), true}, {false, {315, cellCentre(5, 0).y}, true}},
       -1, -1, -1, 1},
      {"a touch while gems move is refused", true, {{true, c22, false}, {false, cellCentre(3, 2), false}}, -1, -1, -1, 0},
      {"a touch outside clears the selection", false, {{true, c22, true}, {false, c22, true}, {true, {20, 100}, false}}, -1, -1, -1, 1},
      {"the right edge finds no gem", false, {{true, c22, true}, {false, c22, true}, {true, {271, 100}, true}}, -1, -1, -1, 2},
      {"the top edge finds no gem", false, {{true, c22, true}, {false, c22, true}, {true, {100, 239}, true}}, -1, -1, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh board for each case, in the scene the first case made.
    makeBoard(true);
    // A board with no lines, so no swap starts a clear.
    board_->setPieceTypes(quietTypes());
    // Sounds from making and dealing the board are dropped, so only the steps' clicks are counted.
    boardSounds_.calls.clear();
    if (c.moving) board_->animateSwapGem(board_->pieceAt(0), board_->pieceAt(1));
    std::array<Gem*, GemPuzzle::kSlots> before{};
    // Slots are mapped to the gems they held before the steps, because a swap changes which gem
    // pieceAt returns.
    for (int s = 0; s < GemPuzzle::kSlots; ++s) before[s] = board_->pieceAt(s);

    Finger finger(window(), board_);
    for (const Step& step : c.steps) EXPECT_EQ(step.down ? finger.down(step.at) : finger.up(step.at), step.answer);

    EXPECT_EQ(board_->selectedGem(), c.selected < 0 ? nullptr : before[c.selected]);
    for (int s = 0; s < GemPuzzle::kSlots; ++s) {
      Gem* g = before[s];
      EXPECT_EQ(g->gemState(), s == c.selected ? Gem::kHover : Gem::kIdle) << "slot " << s;
      // In the moving case, slots 0 and 1 are already exchanging and are not checked.
      if (c.moving && s < 2) continue;
      // A swapped slot's gem should now stand at its partner's slot; every other gem stays in
      // place.
      int now = s == c.swapA ? c.swapB : s == c.swapB ? c.swapA : s;
      EXPECT_EQ(board_->pieceAt(now), g) << "slot " << s;
      EXPECT_EQ(g->gemID(), now) << "slot " << s;
    }
    EXPECT_EQ(played("click").size(), static_cast<size_t>(c.clicks));
    // The board is moving if a swap was already running or the steps started one.
    EXPECT_EQ(board_->boardIsMoving(), c.moving || c.swapA >= 0);
    dropBoard();
  }
}

TEST_F(BoardTest, ASwapExchangesTheSlotsAtOnceAndTheGemsInAQuarterSecond) {
  makeBoard(true);
  board_->setPieceTypes(quietTypes());
  Gem* a = board_->pieceAt(slotOf(1, 1));
  Gem* b = board_->pieceAt(slotOf(1, 2));
  const Point pa = a->position(), pb = b->position();
  board_->animateSwapGem(a, b);
  // The board's slots are exchanged as soon as animateSwapGem is called, before the gems have
  // moved.
  EXPECT_EQ(board_->pieceAt(slotOf(1, 1)), b);
  EXPECT_EQ(board_->pieceAt(slotOf(1, 2)), a);
  EXPECT_TRUE(board_->boardIsMoving());

  // At 0.2 s the move is not finished; at 0.3 s, past a quarter second, it is.
  stepper_.advance(0.2);
  EXPECT_NE(a->position(), pb);
  stepper_.advance(0.1);
  // No line: the gems stay exchanged, nothing is posted and the board is idle again at depth 0.
  EXPECT_EQ(a->position(), pb);
  EXPECT_EQ(b->position(), pa);
  EXPECT_FALSE(board_->boardIsMoving());
  // passes() is read from GemPuzzle itself, not from this board.
  EXPECT_EQ(GemPuzzle::passes(), 0);
  EXPECT_TRUE(posted_->events().empty());
}

TEST_F(BoardGLTest, ADisabledOrPausedBoardRefusesEveryTouch) {
  makeBoard(true);
  Finger finger(window(), board_);
  const Point c = cellCentre(2, 2);
  ASSERT_TRUE(finger.down(c));
  // While the director is paused, every touch is refused, and resuming brings back the selection
  // made before.
  Director::sharedDirector()->pause();
  EXPECT_FALSE(finger.down(cellCentre(2, 3)));
  EXPECT_FALSE(finger.up(cellCentre(2, 4)));
  Director::sharedDirector()->resume();

  // A disable posted from outside sets the lock that boardIsLocked reports.
  post(evt::kPzlDisable);
  // The selected gem rests but stays the selection; nothing takes a touch again.
  EXPECT_EQ(board_->selectedGem(), board_->pieceAt(slotOf(2, 2)));
  EXPECT_EQ(board_->selectedGem()->gemState(), Gem::kIdle);
  EXPECT_FALSE(finger.up(cellCentre(2, 4)));
  EXPECT_FALSE(finger.down(cellCentre(3, 3)));
  EXPECT_FALSE(board_->boardIsMoving());
  EXPECT_TRUE(board_->boardIsLocked());
}
