// Fixture of the ranch tests: the screen fixture with a profile in its own store, the wall clock
// and both random generators under the test's hand, and helpers that put animals into the profile,
// open the ranch and reach into its pen.
#pragma once

#include <string>

#include "foundation/Clock.h"
#include "foundation/Random.h"
#include "foundation/Value.h"
#include "profile/Profile.h"
#include "ranch/RanchScene.h"
#include "support/game/GameTest.h"

class RanchCritter;

class RanchTest : public GameTest {
 protected:
  // The wall clock at the start of every test: some day in 2020.
  static constexpr double kNow = 1600000000;

  void SetUp() override;
  void TearDown() override;

  Profile* profile() { return Profile::profileManager(); }
  // Writes the entry "critter<number>" as a saved ranch animal.
  void addAnimal(int number, const std::string& templateName, double hunger = 0, double fullCount = 0,
                 double hungerTimer = 0, const std::string& itemName = "Trihorn Egg 1");
  Dictionary entry(int number);
  // Builds the ranch scene and runs it, with one frame to enter it.
  void openRanch();
  // Ends the ranch as any replacement does, and drops it.
  void leaveRanch();
  RanchLayer* ranch() const { return scene_ ? scene_->layer() : nullptr; }
  // The animal whose entry key is "critter<number>", or nullptr.
  RanchCritter* animal(int number) const;
  // Puts a critter at a spot, idle there and looking for food from its next step.
  void placeCritter(RanchCritter* critter, Point at);
  // Steps until the condition holds or `seconds` have passed; whether it held.
  template <class Done>
  bool stepUntil(Done done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60) frame();
    return done();
  }

  // Cleared by fixtures of a profile's first visit, which opens with the tutorial.
  bool tutorialSeen_ = true;
  ManualWallClock wall_{kNow};
  AdditiveRandom random_{7};
  AdditiveRandom rand_{11};
  Ref<RanchScene> scene_;
};
