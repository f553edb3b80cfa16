// Fixture of the story screens' tests: the screen fixture with a fresh profile whose powers are
// all unlocked, a story round started, and a running scene that stands in for the story scene
// (it notes the pause requests of the HUD and the pause panel).
#pragma once

#include <string>
#include <vector>

#include "foundation/WeakRef.h"
#include "story/PauseHost.h"
#include "support/game/GameTest.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "ui/Touch.h"

class HUD;
class Profile;

// The story scene's stand-in: it pauses and resumes the director as the scene does (a game that a
// lesson of its HUD holds stays paused).
class StoryHostScene : public Scene, public PauseHost {
 public:
  static StoryHostScene* node() { return TesselNode::node<StoryHostScene>(); }
  void showPauseMenu() override;
  void hidePauseMenu() override;
  std::vector<std::string> calls;
  WeakRef<HUD> hud;
};

// A layer behind the HUD that notes the touches reaching it.
class StoryBehindLayer : public Layer {
 public:
  static StoryBehindLayer* node() { return TesselNode::node<StoryBehindLayer>(); }
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  int began = 0;
};

class StoryTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Profile* profile() const;
  StoryHostScene* scene() const { return scene_; }
  StoryBehindLayer* behind() const { return behind_; }
  // Builds a HUD of the variant into the running scene, above the layer behind, and runs a frame.
  HUD* addStoryHUD();
  HUD* addPuzzleHUD();
  // The string a number label shows.
  static std::string text(TesselNode* label);

 private:
  HUD* add(HUD* hud);

  StoryHostScene* scene_ = nullptr;
  StoryBehindLayer* behind_ = nullptr;
};
