// Every level file the bundle ships, read through the world's own reader: the power its LEVEL
// element opens is one the reader knows, so the button a new profile needs there opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "profile/Profile.h"
#include "support/game/GameTest.h"
#include "tessel2d/TextureMgr.h"
#include "world/ScrollingWorld.h"

namespace {

class ShippedLevelsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  void TearDown() override {
    GameTest::TearDown();
    TextureMgr::sharedTextureMgr()->removeAllTextures();
  }

  // The level files under the bundle's "Levels/", as bundle paths.
  static std::vector<std::string> levelFiles() {
    namespace fs = std::filesystem;
    const fs::path root = Bundle::mainBundle()->resourcePath();
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Levels")) {
      const fs::path& p = entry.path();
      if (p.extension() == ".xml" && p.filename() != "entities.xml")
        files.push_back(fs::relative(p, root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

}  // namespace

TEST_F(ShippedLevelsTest, EveryLevelOpensOnlyPowersTheReaderKnows) {
  const std::vector<std::string> files = levelFiles();
  ASSERT_GE(files.size(), 20u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    AutoreleasePool pass;
    Ref<ScrollingWorld> world(ScrollingWorld::node());
    ASSERT_TRUE(world->loadLevel(file));
    EXPECT_EQ(world->unknownUnlock(), std::nullopt) << "unlock=\"" << world->unknownUnlock().value_or("") << "\"";
  }
}
