// The installed lifetime observer, reset with the rest of the process.
#include "tessel2d/LifetimeObserver.h"

#include "foundation/SharedInstance.h"

namespace {
LifetimeObserver* gObserver = nullptr;
void uninstall() { gObserver = nullptr; }
// First of all: what the reset itself ends is not something the program let go.
constinit SharedState observerState{shared::kApplication, &uninstall};
}  // namespace

void LifetimeObserver::install(LifetimeObserver* observer) {
  observerState.changing();
  gObserver = observer;
}

LifetimeObserver* LifetimeObserver::installed() { return gObserver; }
