// Fixtures of the gem-board tests: a profile in a temporary store, recorded sounds and events,
// scripted draws for the two random generators, and a board standing in a scene that can play the
// puzzle scene's pause flag. BoardTest steps without drawing; BoardGLTest is a screen test that
// draws, takes a finger and saves screenshots.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/RecordingSoundPlayer.h"
#include "board/GemPuzzle.h"
#include "board/PuzzleHost.h"
#include "foundation/Random.h"
#include "support/EventRecorder.h"
#include "support/TempFolder.h"
#include "support/engine/EngineTest.h"
#include "support/game/GameTest.h"
#include "tessel2d/Scene.h"

// Draws a repeating cycle of values while one is set, else from a seeded generator. The particle
// effects draw from `random` too, so a refill's values cannot be queued in order; a cycle of one
// value, or of values that never line up, stages the refill whatever the bursts took before it.
class ScriptedRandom : public RandomGenerator {
 public:
  void seed(uint32_t s) override { fallback_.seed(s); }
  int32_t next() override;
  void cycle(std::vector<int32_t> values) {
    cycle_ = std::move(values);
    at_ = 0;
  }

 private:
  std::vector<int32_t> cycle_;
  size_t at_ = 0;
  AdditiveRandom fallback_{12345};
};

// The puzzle scene's pause flag, as the board sees it.
class HostScene : public Scene, public PuzzleHost {
 public:
  static HostScene* node() { return TesselNode::node<HostScene>(); }
  bool puzzleDisabled() const override { return disabled; }
  void setPuzzleDisabled(bool d) override { disabled = d; }
  bool disabled = false;
};

// Every event the board posts or the tests post to it.
std::vector<std::string> boardEvents();

// Cell centre of a slot in layer (and screen) points.
Point cellCentre(int column, int row);
inline int slotOf(int column, int row) { return row * GemPuzzle::kColumns + column; }

// Six rows of six type digits, the top row first, as a board reads on screen.
std::array<int, GemPuzzle::kSlots> gemTypes(const std::array<const char*, GemPuzzle::kRows>& rows);
// A board without lines, no two neighbours alike: the type at (column, row) is (column + 2 row) mod 5.
std::array<int, GemPuzzle::kSlots> quietTypes();

template <class Base>
class BoardFixture : public Base {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A board of either mode standing in a running scene that hosts the pause flag.
  GemPuzzle* makeBoard(bool story);
  // Drops the board as its scene would, cleaning up its timers and actions.
  void dropBoard();
  void stage(const std::array<const char*, GemPuzzle::kRows>& rows) { board_->setPieceTypes(gemTypes(rows)); }
  // The effects played, in order, optionally only those whose path contains `part`.
  std::vector<std::string> played(const std::string& part = "") const;
  void post(const std::string& name, Dictionary payload = {});

  TempFolder folder_{"vondrel-board"};
  RecordingSoundPlayer boardSounds_;
  ScriptedRandom random_, rand_;
  // The board's events, from the set-up on.
  std::unique_ptr<EventRecorder> posted_;
  Ref<HostScene> scene_;
  GemPuzzle* board_ = nullptr;
};

using BoardTest = BoardFixture<EngineTest>;
using BoardGLTest = BoardFixture<GameTest>;

// Payloads print as their keys and values when an expectation fails.
void PrintTo(const Dictionary& d, std::ostream* os);
