// The capped log: the first lines in full, then one line that counts the rest at the gravest
// severity among them, and no such line when nothing was left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CappedLog.h"
#include "foundation/Log.h"

TEST(CappedLog, SaysTheFirstLinesAndCountsTheRestAtTheGravestSeverityLeftOut) {
  using S = logging::Severity;
  struct Case {
    const char* name;
    std::vector<S> written;
    // The closing line's severity, when one is due.
    std::optional<S> closing;
  };
  const Case cases[] = {
      {"as many as are shown", {S::Info, S::Info, S::Info, S::Info, S::Info}, std::nullopt},
      {"news past the shown", {S::Fault, S::Fault, S::Fault, S::Fault, S::Fault, S::Info, S::Info}, S::Info},
      {"a warning among the news left out",
       {S::Info, S::Info, S::Info, S::Info, S::Info, S::Info, S::Warning, S::Info},
       S::Warning},
      {"a fault among them", {S::Info, S::Info, S::Info, S::Info, S::Info, S::Warning, S::Fault, S::Info}, S::Fault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    {
      CappedLog capped("Test file");
      int n = 0;
      for (S severity : c.written) {
        ++n;
        if (severity == S::Fault) capped.fault("line %d", n);
        if (severity == S::Warning) capped.warning("line %d", n);
        if (severity == S::Info) capped.info("line %d", n);
      }
      EXPECT_EQ(capped.lines(), c.written.size());
    }
    const size_t shown = std::min(c.written.size(), size_t(CappedLog::kShownLines));
    ASSERT_EQ(log.lines().size(), shown + (c.closing ? 1 : 0)) << testing::PrintToString(log.lines());
    for (size_t i = 0; i < shown; i++) {
      EXPECT_EQ(log.lines()[i], "line " + std::to_string(i + 1));
      EXPECT_EQ(log.severities()[i], c.written[i]);
    }
    if (!c.closing) continue;
    EXPECT_EQ(log.lines().back(),
              "Test file: " + std::to_string(c.written.size() - shown) + " more lines like these were left out");
    EXPECT_EQ(log.severities().back(), *c.closing);
  }
}
