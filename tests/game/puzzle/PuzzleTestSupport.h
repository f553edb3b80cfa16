// Fixtures of the puzzle-mode tests: a saved profile in a temporary store, recorded sounds and
// events, scripted draws for the two random generators, and a puzzle scene or game-over screen
// running under the stepped director. PuzzleTest steps without drawing; PuzzleScreenTest draws,
// takes a finger and saves screenshots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/RecordingSoundPlayer.h"
#include "board/BoardTestSupport.h"
#include "foundation/Value.h"
#include "graphics/Geometry.h"
#include "support/EventRecorder.h"
#include "support/TempFolder.h"
#include "support/engine/EngineTest.h"
#include "support/game/GameTest.h"

class GameOverScene;
class Profile;
class PuzzleModeScene;
class Scene;

template <class Base>
class PuzzleFixture : public Base {
 protected:
  void SetUp() override;
  void TearDown() override;

  Profile* profile() const;
  // Runs the scene as the director's first, one frame in.
  template <class S>
  S* run(S* scene) {
    runScene(scene);
    return scene;
  }
  // The director goes, and with it every scene (each cleaned up, as when the program ends); the
  // events recorded so far are dropped.
  void endScenes();
  // A game started at once, as Play Again starts it.
  PuzzleModeScene* startGame();
  // What the board posts for one colour that scored: the points are already in the score. `coin`
  // decides the one-in-five draw for a coin.
  void match(int points, int matchCount = 1, int type = 0, Point at = Point{160, 128}, bool coin = false);
  void post(const std::string& name, Dictionary payload = {});
  // Frames of `dt` covering `seconds`.
  void wait(double seconds, double dt = 0.25);
  // The effects played, and the music started ("path loop" or "path once"), in order.
  std::vector<std::string> played(const std::string& part = "") const;
  std::vector<std::string> music() const;
  // What the store holds for the current slot, as a restarted program would read it.
  Dictionary storedProfile() const;

  TempFolder folder_{"vondrel-puzzle"};
  RecordingSoundPlayer sounds_;
  ScriptedRandom random_, rand_;
  std::unique_ptr<EventRecorder> posted_;

 private:
  void runScene(Scene* scene);
};

using PuzzleTest = PuzzleFixture<EngineTest>;
using PuzzleScreenTest = PuzzleFixture<GameTest>;
