// GameTest: the fixture of screen tests. Every test starts from nothing (the whole process reset)
// with its own temporary data and documents folders, the recording sound player
// installed, a director attached to a 320 x 480 headless window and stepped on a virtual clock,
// touches injected through the window as a player's finger, and frames saved as PNGs under
// screens/ in the build folder for a person to look at, the telling ones checked against reviewed
// references. It is also a watchdog: a scene the director lets go, or a layer taken off the
// screen, still alive three frames later or at the test's end fails the test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/RecordingSoundPlayer.h"
#include "foundation/Log.h"
#include "graphics/Geometry.h"
#include "support/EventRecorder.h"
#include "support/TempFolder.h"
#include "support/engine/EngineGLTest.h"
#include "support/game/ScreenReference.h"
#include "tessel2d/LifetimeWatch.h"
#include "ui/Window.h"

class ApplicationDelegate;

class GameTest : public EngineGLTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // --- time: each frame moves the virtual clock by its step and runs the director once
  void frame(double dt = DirectorStepper::kFrame);
  // Frames of 1/60 s covering `seconds`.
  void step(double seconds);

  // --- touches, at engine points (origin bottom-left), to the key window as the platform sends
  // them; `finger` tells fingers apart. Each answers whether the touch reached a view.
  bool press(Point p, uint64_t finger = 1);
  bool moveTo(Point p, uint64_t finger = 1);
  bool release(Point p, uint64_t finger = 1);
  // Press and release on the spot, within one frame.
  void tap(Point p, uint64_t finger = 1);
  // Press at `from`, `steps` moves along the line to `to` with a frame after each, release there.
  void drag(Point from, Point to, int steps = 8, uint64_t finger = 1);

  // --- what the player sees. Every frame runs whole (the scene is visited and every draw call
  // made), but only a frame somebody reads is rasterised: the software rasteriser's work is most
  // of a screen test's time, and a walk of many seconds is read once or twice. A read-back after a
  // frame draws the running scene again as it stands, no time passing; this does it at once.
  // A read-back after a touch with no frame between fails the test: the player sees what a touch
  // did only in the next frame, and a frame stepped for the test would move its clock unasked.
  void drawAgain();
  // The frame as screens/<name>.png in the build folder (its path, or
  // "" with a test failure when it cannot be written)
  std::string saveScreenshot(const std::string& name);
  // The same frame, checked against its reviewed reference tests/screens/<name>.png: a frame that
  // differs in any pixel, or has no reference yet, fails the test and says where to look and how
  // to accept it. For the one or few frames that tell a screen; the rest are only saved.
  void expectScreen(const std::string& name);
  // expectScreen's verdict on the current frame, saving nothing: for tests of the comparison.
  ::testing::AssertionResult screenMatches(const std::string& name);

  // --- what the game did
  RecordingSoundPlayer& sounds() { return sounds_; }
  // The paths of the effects played, in order.
  std::vector<std::string> effectsPlayed() const;
  // Starts recording the named events (on top of those already recorded).
  EventRecorder& recordEvents(const std::vector<std::string>& names);
  EventRecorder& events() { return *events_; }

  // --- faults: a line logged as a fault fails the test unless the test provokes it on purpose and
  // says so first; the declared text matches any fault line containing it, and a declared fault
  // that is never logged fails the test too.
  void expectFault(const std::string& text) { expectedFaults_.push_back(text); }
  // Judges the faults logged so far against those declared, and starts over (the tear-down does).
  void checkFaults();

  // --- the program's own way in: launches the application headless with `delegate`, which
  // builds its own window and director (the fixture's director is dropped first)
  ::testing::AssertionResult launch(ApplicationDelegate* delegate);
  // Ends the application as a quit does: the delegate is told it terminates.
  void terminate();

  // --- the watchdog: `object` is kept alive by the test on purpose and is not reported when it
  // outlives its time on screen.
  void allowAlive(const Object* object) { lifetimes_.allow(object); }
  // Frames something let go may live on: the pool of the frame it was let go in has drained.
  static constexpr long kLetGoFrames = 3;

  // Where the player's store and documents go during this test.
  std::string dataFolder() const { return folder_.file("data"); }
  std::string documentsFolder() const { return folder_.file("Documents"); }

 private:
  void beforeReadBack() override;
  // A touch was delivered: reading the screen before the next frame is a mistake of the test.
  void touched();
  // Between a frame's start and end: its draw calls fall outside an empty scissor box.
  void leaveUnrasterised(bool unrasterised);

  std::unique_ptr<LogCapture> log_;
  std::vector<std::string> expectedFaults_;
  bool unrasterised_ = false;  // the last frame left the colour buffer as it was
  bool touchedSinceFrame_ = false;
  TempFolder folder_{"vondrel-game"};
  RecordingSoundPlayer sounds_;
  std::unique_ptr<EventRecorder> events_;
  LifetimeWatch lifetimes_{kLetGoFrames};
};
