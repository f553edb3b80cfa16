// The profile's progress flags: no two of one mask share a bit, or a saved profile could not tell
// one story, tutorial or boss from another.
#include <gtest/gtest.h>

#include <span>

#include "profile/ProgressFlags.h"

TEST(ProgressFlags, NoTwoFlagsOfOneMaskShareABit) {
  struct Case {
    const char* mask;
    std::span<const progress::Flag> flags;
  };
  const Case cases[] = {{"storiesViewed", progress::kViewedFlags}, {"bossesDefeated", progress::kBossFlags}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    int seen = 0;
    for (const progress::Flag& f : c.flags) {
      EXPECT_NE(f.bit, 0) << f.name;
      EXPECT_EQ(seen & f.bit, 0) << f.name << " shares a bit with an earlier flag";
      seen |= f.bit;
    }
  }
}
