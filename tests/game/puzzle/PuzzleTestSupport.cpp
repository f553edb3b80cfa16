// The puzzle fixtures' set-up, game and event helpers.
#include "puzzle/PuzzleTestSupport.h"

#include "common/Events.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "profile/Profile.h"
#include "puzzle/PuzzleModeScene.h"
#include "support/SoundCalls.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/TextureMgr.h"

// What the set-up installs holds until the reset that ends the test.
template <class Base>
void PuzzleFixture<Base>::SetUp() {
  Base::SetUp();
  UserDefaults::setStorageFolder(folder_.folder("data"));
  SoundPlayer::setSharedPlayer(&sounds_);
  rnd::setRandomGenerator(&random_);
  rnd::setRandGenerator(&rand_);
  posted_ = std::make_unique<EventRecorder>(std::vector<std::string>{
      evt::kHudUpdate, evt::kHudToggle, evt::kPzlDisable, evt::kUnlockAchievement, evt::kOpenFeintPuzzleScore,
      evt::kDelegateOpenFacebook});
  profile()->newProfile("Tester");
  profile()->saveProfile();
}

template <class Base>
void PuzzleFixture<Base>::TearDown() {
  // The scenes go with the director, while the engine still stands.
  endScenes();
  posted_.reset();
  Base::TearDown();
}

template <class Base>
Profile* PuzzleFixture<Base>::profile() const {
  return Profile::profileManager();
}

template <class Base>
void PuzzleFixture<Base>::runScene(Scene* scene) {
  Director::sharedDirector()->runWithScene(scene);
  this->stepper_.frame();
}

template <class Base>
void PuzzleFixture<Base>::endScenes() {
  Director::purgeSharedDirector();
  // A recorded event keeps its sender, a scene among them.
  if (posted_) posted_->clear();
  // The scheduler lets go of unscheduled timers at its next tick, and what the test body made is
  // the pool's until it drains: both happen in the program's next run-loop pass.
  Scheduler::sharedScheduler()->tick(0);
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
}

template <class Base>
PuzzleModeScene* PuzzleFixture<Base>::startGame() {
  return run(PuzzleModeScene::sceneAndStart());
}

template <class Base>
void PuzzleFixture<Base>::match(int points, int matchCount, int type, Point at, bool coin) {
  profile()->setScore(profile()->score() + points);
  // Every draw of the handler gives the same: 1 is the coin's one in five, 0 is not.
  random_.cycle({coin ? 1 : 0});
  post(evt::kPzlModeMatch, Dictionary{{"matchCount", static_cast<float>(matchCount)},
                                      {"points", points},
                                      {"pos_x", at.x},
                                      {"pos_y", at.y},
                                      {"type", type}});
  random_.cycle({});
}

template <class Base>
void PuzzleFixture<Base>::post(const std::string& name, Dictionary payload) {
  NotificationCenter::defaultCenter()->postNotification(name, nullptr, std::move(payload));
}

template <class Base>
void PuzzleFixture<Base>::wait(double seconds, double dt) {
  for (double t = dt / 2; t < seconds; t += dt) this->stepper_.frame(dt);
}

template <class Base>
std::vector<std::string> PuzzleFixture<Base>::played(const std::string& part) const {
  return soundCalls(sounds_, "playEffect", part);
}

template <class Base>
std::vector<std::string> PuzzleFixture<Base>::music() const {
  return soundCalls(sounds_, "playBackgroundMusic");
}

template <class Base>
Dictionary PuzzleFixture<Base>::storedProfile() const {
  UserDefaults* store = UserDefaults::standardUserDefaults();
  Value v = store->objectForKey(Format("profile%d", static_cast<int>(store->integerForKey("current"))));
  return v.asDictionary() ? *v.asDictionary() : Dictionary();
}

template class PuzzleFixture<EngineTest>;
template class PuzzleFixture<GameTest>;
