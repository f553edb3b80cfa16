// The clocks' sources: what a test installs goes with the reset, and a clock that goes while
// installed leaves the system's clock in its place.
#include <gtest/gtest.h>

#include "foundation/Clock.h"
#include "foundation/SharedInstance.h"

TEST(Clocks, TheResetAndAnInstalledClockGoingPutTheSystemsClocksBack) {
  const double wallBefore = wallclock::now();
  {
    VirtualClock virtualClock(5);
    ManualWallClock wall(86400);
    Clock::setCurrent(&virtualClock);
    wall.install();
    EXPECT_EQ(Clock::current(), &virtualClock);
    EXPECT_EQ(wallclock::time(), 86400);

    shared::resetAll();
    EXPECT_FALSE(Clock::current()->isVirtual());
    EXPECT_GE(wallclock::now(), wallBefore);

    // Installed again and gone without a reset: nothing is left pointing at them.
    Clock::setCurrent(&virtualClock);
    wall.install();
  }
  EXPECT_FALSE(Clock::current()->isVirtual());
  EXPECT_GE(wallclock::now(), wallBefore);
}
