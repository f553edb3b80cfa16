// Test fixture for engine code: a virtual clock, fresh shared instances for every test, and a
// director stepped frame by frame as the frame timer would.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "foundation/Clock.h"

class Director;

// Steps the shared director's frame loop under the virtual clock: each frame moves the clock
// by its step, runs one frame and drains that frame's autorelease pool, like a run-loop pass.
class DirectorStepper {
 public:
  explicit DirectorStepper(VirtualClock& clock) : clock_(clock) {}
  static constexpr double kFrame = 1.0 / 60;

  // One frame whose time step is `dt` seconds.
  void frame(double dt = kFrame);
  // Frames of 1/60 s covering `seconds` (rounded to whole frames).
  void advance(double seconds);
  int framesRun() const { return frames_; }
  // Called before each frame starts and after it ends, once its pool has drained (a fixture's
  // own pass of the run loop, its watchdog).
  void setBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }
  void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

 private:
  VirtualClock& clock_;
  int frames_ = 0;
  std::function<void()> beforeFrame_, afterFrame_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Ends every shared instance (director, scheduler, action manager, touch dispatcher, texture
  // cache, notification centre, run loop ...) and puts back every shared state (folders,
  // generators, installed players, clocks ...), so the test starts from nothing. What a derived
  // fixture installs after it holds until the reset at the test's end.
  static void resetEngine();

  // The clock the engine and the run loop read, from the set-up to the reset at the test's end.
  VirtualClock clock_{1000.0};
  DirectorStepper stepper_{clock_};
};
