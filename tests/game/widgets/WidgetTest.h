// Fixture of the widget tests: the screen fixture with a running scene of one touch layer to
// build on, and the bundle's art.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "support/game/GameTest.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "ui/Touch.h"
#include "widgets/ModalHost.h"

// A target whose actions note their calls, in order.
struct CallLog : Object {
  std::vector<std::string> calls;
  void ok() { calls.push_back("ok"); }
  void cancel() { calls.push_back("cancel"); }
  void pressed() { calls.push_back("pressed"); }
};

// The layer the tests build on; the boxes and viewers a test adds may take it as their host.
struct HostLayer : Layer, ModalHost {
  static HostLayer* node() { return TesselNode::node<HostLayer>(); }
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
};

class WidgetTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The running scene and a touch-enabled layer in it that the tests build on.
  Scene* scene() const { return scene_; }
  HostLayer* layer() const { return layer_; }
  // The effects played since the last call.
  std::vector<std::string> newEffects();
  // A touch set of one touch at an engine point, for calling a layer's callbacks directly.
  static TouchSet touchAt(Point gl);

 private:
  Scene* scene_ = nullptr;
  HostLayer* layer_ = nullptr;
  size_t effectsSeen_ = 0;
};
