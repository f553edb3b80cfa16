// The engine fixture's reset and frame stepping.
#include "support/engine/EngineTest.h"

#include <cmath>

#include "foundation/AutoreleasePool.h"
#include "foundation/RunLoop.h"
#include "tessel2d/ActionManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/TouchDispatcher.h"

void DirectorStepper::frame(double dt) {
  clock_.advance(dt);
  AutoreleasePool pool;
  Director::sharedDirector()->mainLoop();
  frames_++;
}

void DirectorStepper::advance(double seconds) {
  long n = std::lround(seconds / kFrame);
  for (long i = 0; i < n; i++) frame(kFrame);
}

void EngineTest::resetEngine() {
  Director::purgeSharedDirector();
  Scheduler::purgeSharedScheduler();
  ActionManager::purgeSharedManager();
  TouchDispatcher::sharedDispatcher()->removeAllDelegates();
  TouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
  RunLoop::resetMain();
}

void EngineTest::SetUp() { resetEngine(); }

void EngineTest::TearDown() {
  // Objects autoreleased by the test body go first, while the engine still stands.
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
  resetEngine();
}
