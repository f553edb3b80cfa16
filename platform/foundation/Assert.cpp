// The assertion handler and named exceptions.
#include "foundation/Assert.h"

#include <atomic>
#include <cstdlib>

#include "foundation/Log.h"

namespace {
// Starts in Abort, so a program ends on a failed assertion until a test calls setMode(Throw). It
// is atomic so any thread can read it.
std::atomic<assertion::Mode> currentMode{assertion::Mode::Abort};
}

void raiseException(const std::string& name, const std::string& reason) { throw NamedException(name, reason); }

namespace assertion {
void setMode(Mode m) { currentMode = m; }
Mode mode() { return currentMode; }

// In Throw mode only the message is thrown, without file and line. Otherwise the failure is logged
// as a fault and the process aborts.
void fail(const std::string& message, const char* file, int line) {
  if (currentMode == Mode::Throw) throw AssertionFailure(message);
  LogFault("*** Assertion failure in %s:%d: %s", file, line, message);
  std::abort();
}
}  // namespace assertion
