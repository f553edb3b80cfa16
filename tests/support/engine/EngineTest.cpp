// The engine fixture's reset and frame stepping.
#include "support/engine/EngineTest.h"

#include <cmath>

#include "foundation/AutoreleasePool.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/Director.h"

void DirectorStepper::frame(double dt) {
  if (beforeFrame_) beforeFrame_();
  clock_.advance(dt);
  {
    AutoreleasePool pool;
    Director::sharedDirector()->mainLoop();
    frames_++;
  }
  if (afterFrame_) afterFrame_();
}

void DirectorStepper::advance(double seconds) {
  long n = std::lround(seconds / kFrame);
  for (long i = 0; i < n; i++) frame(kFrame);
}

void EngineTest::resetEngine() { shared::resetAll(); }

void EngineTest::SetUp() {
  resetEngine();
  Clock::setCurrent(&clock_);
}

void EngineTest::TearDown() {
  // Objects autoreleased by the test body go first, while the engine still stands.
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
  resetEngine();
}
