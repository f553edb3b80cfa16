// The story screens' fixture: a profile with every power, a stand-in story scene and a layer
// behind the HUD.
#include "StoryTest.h"

#include "foundation/Bundle.h"
#include "profile/Profile.h"
#include "story/HUD.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/TextureMgr.h"

// Notes the request before pausing the director, so a test can read the order of requests in calls
// even while the director stays paused.
void StoryHostScene::showPauseMenu() {
  calls.push_back("show");
  Director::sharedDirector()->pause();
}

// Resumes only when no HUD is attached, or the attached one does not hold the game. A HUD lesson
// that holds the game therefore keeps the director paused after the panel closes.
void StoryHostScene::hidePauseMenu() {
  calls.push_back("hide");
  if (!hud || !hud->holdsGame()) Director::sharedDirector()->resume();
}

// Counts every touch-began that reaches it and claims it, so the count shows which touches the HUD
// let through.
bool StoryBehindLayer::tlTouchesBegan(const TouchSet&, Event*) {
  ++began;
  return true;
}

// Builds a new profile with powers 0 to 4 unlocked and story stats, puts the behind layer at z 0
// under the HUDs that add places at z 2, and runs one frame so the scene is running before any
// test adds to it.
void StoryTest::SetUp() {
  GameTest::SetUp();
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  Profile* p = profile();
  p->newProfile("Tester");
  for (int power = 0; power < 5; ++power) p->unlockPower(power);
  p->initializeStatsStoryMode();

  scene_ = StoryHostScene::node();
  behind_ = StoryBehindLayer::node();
  behind_->setIsTouchEnabled(true);
  scene_->addChild(behind_, 0);
  Director::sharedDirector()->runWithScene(scene_);
  frame();
}

void StoryTest::TearDown() {
  GameTest::TearDown();
  TextureMgr::sharedTextureMgr()->removeAllTextures();
}

Profile* StoryTest::profile() const { return Profile::profileManager(); }

HUD* StoryTest::add(HUD* hud) {
  scene_->addChild(hud, 2);
  frame();
  return hud;
}

// Wires the HUD both ways: it sends pause requests to the host scene, and the scene's weak hud
// lets hidePauseMenu ask whether the game is held.
HUD* StoryTest::addStoryHUD() {
  HUD* hud = add(HUD::hudWithStoryMode());
  hud->setPauseHost(scene_);
  scene_->hud = hud;
  return hud;
}

// Puzzle stats replace the story ones set in SetUp before this HUD is built, and it gets no pause
// host.
HUD* StoryTest::addPuzzleHUD() {
  profile()->initializeStatsPuzzleMode();
  return add(HUD::hudWithPuzzleMode());
}

// A node that is not a LabelAtlas gives "(no label)" instead of failing, so a wrong node shows up
// as a mismatch in the expectation.
std::string StoryTest::text(TesselNode* label) {
  auto* l = dynamic_cast<LabelAtlas*>(label);
  return l ? l->string() : "(no label)";
}
