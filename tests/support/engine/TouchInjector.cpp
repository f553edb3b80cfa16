// Touch injection through the window's pointer input.
#include "support/engine/TouchInjector.h"

#include "foundation/Clock.h"
#include "ui/Window.h"

// Without a clock of its own, each timestamp comes from whatever clock is current at that moment,
// so it follows a test that swaps clocks.
double TouchInjector::now() const { return clock_ ? clock_->now() : Clock::current()->now(); }

bool TouchInjector::down(Point p, uint64_t pointer) { return window_->pointerDown(pointer, p, now()); }
bool TouchInjector::move(Point p, uint64_t pointer) { return window_->pointerMoved(pointer, p, now()); }
bool TouchInjector::up(Point p, uint64_t pointer) { return window_->pointerUp(pointer, p, now()); }

// Both halves take their time from the same clock with nothing run between, so the window sees a
// press of no length.
void TouchInjector::tap(Point p, uint64_t pointer) {
  down(p, pointer);
  up(p, pointer);
}

void TouchInjector::cancelAll() { window_->cancelAllTouches(now()); }
