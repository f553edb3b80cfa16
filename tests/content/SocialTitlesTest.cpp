// The social-gaming titles in the bundle: every achievement and leaderboard identifier the game's
// code names has a title and a line on how it is earned, so the dashboard never shows a bare number.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"
#include "services/SocialGamingClient.h"

TEST(SocialTitles, EveryIdentifierTheGameNamesHasATitleAndADescription) {
  // The service's identifiers are the only decimal strings of five digits or more in the game's code.
  const std::regex identifier(R"re("([0-9]{5,})")re");
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VONDREL_SOURCE_DIR) + "/Classes")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::string text;
    ASSERT_TRUE(files::readFile(entry.path().string(), text));
    for (std::sregex_iterator m(text.begin(), text.end(), identifier), end; m != end; ++m) ids.insert((*m)[1]);
  }
  ASSERT_EQ(ids.count("88014"), 1u) << "the scan misses the glue's own identifiers";

  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  const ServiceTitles titles = SocialGamingClient::loadTitles();
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    auto t = titles.find(id);
    ASSERT_NE(t, titles.end());
    EXPECT_FALSE(t->second.description.empty());
  }
}
