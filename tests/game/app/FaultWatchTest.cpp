// The screen fixture as a watchdog of the log: faults nobody declared, and declared faults that
// never came, fail the test; warnings and news pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "foundation/Log.h"
#include "support/game/GameTest.h"

namespace {
class FaultWatchTest : public GameTest {};
}  // namespace

TEST_F(FaultWatchTest, OnlyDeclaredFaultsPass) {
  struct Case {
    const char* what;
    std::vector<std::string> declared;
    const char* failure;  // "": the test passes
  };
  const Case cases[] = {
      {"a fault nobody declared", {}, "fault logged that the test did not expect: Could not read x.xml"},
      {"a fault declared by part of its text", {"read x.xml"}, ""},
      {"a declared fault among others", {"read x.xml", "the other"}, "expected a fault containing \"the other\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& text : c.declared) expectFault(text);
    LogWarning("no network");
    LogInfo("started");
    LogFault("Could not read %s", "x.xml");
    if (*c.failure) {
      EXPECT_NONFATAL_FAILURE(checkFaults(), c.failure);
    } else {
      checkFaults();
    }
  }
}
