// Fixture of the widget tests: the director's GL view with a running scene of one touch layer,
// the bundle's art, a recording sound player, touches sent through the touch dispatcher at engine
// points, and screenshots of the frame into the build folder's screens/.
#pragma once

#include <string>
#include <vector>

#include "audio/RecordingSoundPlayer.h"
#include "foundation/Ref.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "ui/Touch.h"
#include "ui/Window.h"


// A target whose actions count their calls, in order.
struct CallLog : Object {
  std::vector<std::string> calls;
  void ok() { calls.push_back("ok"); }
  void cancel() { calls.push_back("cancel"); }
  void pressed() { calls.push_back("pressed"); }
};

class WidgetTest : public EngineGLTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The running scene and a touch-enabled layer in it that the tests build on.
  Scene* scene() const { return scene_; }
  Layer* layer() const { return layer_; }

  // One touch at a time, through the dispatcher as the GL view hands it over.
  void down(Point gl);
  void move(Point gl);
  void up(Point gl);
  void tap(Point gl);
  // The effects played since the last call ("Sounds/button_sound.caf" ...).
  std::vector<std::string> playedSounds();

  // Draws a frame and writes it as screens/<name>.png in the build folder.
  void saveScreenshot(const std::string& name);

  RecordingSoundPlayer sounds_;

 private:
  Scene* scene_ = nullptr;
  Layer* layer_ = nullptr;
  Ref<Touch> touch_;
  size_t soundsSeen_ = 0;
};
