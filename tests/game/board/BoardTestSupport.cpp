// The board fixtures' set-up, staging and recording helpers.
#include "BoardTestSupport.h"

#include "common/Events.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "support/SoundCalls.h"
#include "tessel2d/Director.h"

// With no cycle set, draws come from the seeded generator; otherwise values repeat in order, so
// {4} yields 4 forever and {0, 3} yields 0, 3, 0, 3 and so on.
int32_t ScriptedRandom::next() {
  if (cycle_.empty()) return fallback_.next();
  return cycle_[at_++ % cycle_.size()];
}

// The names the set-up's EventRecorder is made with.
std::vector<std::string> boardEvents() {
  return {evt::kPzlAddAbility,       evt::kPzlModeMatch,     evt::kHudUpdate,          evt::kPzlModeCombo,
          evt::kUnlockAchievement,   evt::kPzlModeResume,    evt::kPzlPowerUnavailable, evt::kPzlShuffleComplete};
}

// Cells are 37 points square from a board corner at (49, 17); column 2, row 2 gives (141.5,
// 109.5).
Point cellCentre(int column, int row) {
  return Point{49 + 37 * (static_cast<float>(column) + 0.5f), 17 + 37 * (static_cast<float>(row) + 0.5f)};
}

std::array<int, GemPuzzle::kSlots> gemTypes(const std::array<const char*, GemPuzzle::kRows>& rows) {
  std::array<int, GemPuzzle::kSlots> types{};
  for (int line = 0; line < GemPuzzle::kRows; ++line) {
    int row = GemPuzzle::kRows - 1 - line;
    for (int column = 0; column < GemPuzzle::kColumns; ++column) types[slotOf(column, row)] = rows[line][column] - '0';
  }
  return types;
}

std::array<int, GemPuzzle::kSlots> quietTypes() {
  std::array<int, GemPuzzle::kSlots> types{};
  // With column s % 6 and row s / 6, a right neighbour differs by 1 and an upper one by 2 modulo
  // 5, so no two neighbours match; slot 8 (column 2, row 1) gets type 4.
  for (int s = 0; s < GemPuzzle::kSlots; ++s) types[s] = (s % 6 + 2 * (s / 6)) % 5;
  return types;
}

// What the set-up installs holds until the reset that ends the test.
template <class Base>
void BoardFixture<Base>::SetUp() {
  // The base fixture is set up first, and everything installed after it is undone by the base's
  // reset.
  Base::SetUp();
  UserDefaults::setStorageFolder(folder_.folder("data"));
  SoundPlayer::setSharedPlayer(&boardSounds_);
  rnd::setRandomGenerator(&random_);
  rnd::setRandGenerator(&rand_);
  // Made last, so it records only what is posted from here on.
  posted_ = std::make_unique<EventRecorder>(boardEvents());
}

template <class Base>
void BoardFixture<Base>::TearDown() {
  // The board is dropped while scene_ still holds the scene it is removed from.
  dropBoard();
  scene_ = nullptr;
  // The recorder observes the notification centre, which the reset ends.
  posted_.reset();
  Base::TearDown();
}

template <class Base>
GemPuzzle* BoardFixture<Base>::makeBoard(bool story) {
  // One scene per test, reused by every later makeBoard; a frame is stepped so the scene is
  // running before any board joins it.
  if (!scene_) {
    scene_ = HostScene::node();
    Director::sharedDirector()->runWithScene(scene_.get());
    this->stepper_.frame();
  }
  board_ = story ? GemPuzzle::puzzleWithStoryMode() : GemPuzzle::puzzleWithPuzzleMode();
  scene_->addChild(board_, 1);
  // The puzzle-only scene hosts its board's pause flag; the story scene hosts none.
  if (!story) board_->setHost(scene_.get());
  // The added board gets one frame before the test touches it.
  this->stepper_.frame();
  return board_;
}

template <class Base>
void BoardFixture<Base>::dropBoard() {
  if (board_) {
    // The host is cleared before removal in either mode, so a removed board keeps no pointer to
    // the scene.
    board_->setHost(nullptr);
    scene_->removeChild(board_, true);
  }
  board_ = nullptr;
  // Draining the current pool releases what the dropped board autoreleased before a case makes the
  // next board.
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
}

template <class Base>
std::vector<std::string> BoardFixture<Base>::played(const std::string& part) const {
  return soundCalls(boardSounds_, "playEffect", part);
}

template <class Base>
void BoardFixture<Base>::post(const std::string& name, Dictionary payload) {
  NotificationCenter::defaultCenter()->postNotification(name, nullptr, std::move(payload));
}

// Explicit instantiations, because the member definitions live in this file rather than the
// header.
template class BoardFixture<EngineTest>;
template class BoardFixture<GameTest>;

void PrintTo(const Dictionary& d, std::ostream* os) {
  *os << "{";
  // Each value prints with its description and its type as a number.
  for (const auto& [k, v] : d) *os << " " << k << ": " << v.description() << " (" << static_cast<int>(v.type()) << ")";
  *os << " }";
}
