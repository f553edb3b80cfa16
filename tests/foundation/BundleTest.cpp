// The resource folder's choice and the contained lookup of names from data files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "support/TempFolder.h"

namespace {
// Builds res with Levels/one.xml inside it and outside/secret.txt beside it; "escape" links out
// and "alias" links to Levels. The main bundle is reset so that it is rebuilt on this root.
class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = temp_.path();
    root_ = top_ + "/res";
    mkdir(root_.c_str(), 0700);
    mkdir((root_ + "/Levels").c_str(), 0700);
    mkdir((top_ + "/outside").c_str(), 0700);
    std::ofstream(root_ + "/Levels/one.xml") << "<level/>";
    std::ofstream(top_ + "/outside/secret.txt") << "secret";
    symlink((top_ + "/outside").c_str(), (root_ + "/escape").c_str());
    // The relative target resolves against res itself, so this link stays inside.
    symlink("Levels", (root_ + "/alias").c_str());
    Bundle::setResourceRoot(root_);
    Bundle::resetMainBundle();
  }
  // Clearing the root and resetting keeps later tests off the deleted folder.
  void TearDown() override {
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  TempFolder temp_{"vondrel-bundle"};
  std::string top_, root_;
};
}  // namespace

// Paths are normalised, and a file that is missing but inside is allowed; paths outside, absolute
// paths and any path through "escape" are refused.
TEST_F(BundleTest, ContainedLookupStaysInsideTheResourceFolder) {
  struct Case {
    const char* path;
    const char* expect;  // relative to the root; nullptr when refused
  };
  const Case cases[] = {
      {"Levels/one.xml", "Levels/one.xml"},
      {"./Levels//one.xml", "Levels/one.xml"},
      {"Levels/../Levels/one.xml", "Levels/one.xml"},
      {"Levels/missing.png", "Levels/missing.png"},
      {"alias/one.xml", "alias/one.xml"},  // a link that stays inside is fine
      {"../outside/secret.txt", nullptr},
      {"Levels/../../outside/secret.txt", nullptr},
      {"/etc/passwd", nullptr},
      {"escape/secret.txt", nullptr},
      {"escape/not-there.txt", nullptr},
      {"escape", nullptr},
  };
  Bundle* b = Bundle::mainBundle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    // Each path is asked twice, without a refusal string and with one; the answers must match.
    std::string got = b->containedPath(c.path);
    // Asked for the refusal, the bundle hands its line over instead of logging it.
    std::string refusal;
    EXPECT_EQ(b->containedPath(c.path, &refusal), got);
    if (c.expect) {
      EXPECT_EQ(got, root_ + "/" + c.expect);
      EXPECT_TRUE(log.lines().empty());
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_EQ(got, "");
      // Only the first call logs, so one line in all, and the second call's refusal text is that
      // same line.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("refused"));
      EXPECT_EQ(refusal, log.lines()[0]);
    }
  }
}

// Unlike containedPath, this returns an empty string for a file that does not exist.
TEST_F(BundleTest, PathForResourceFindsOnlyExistingFilesInside) {
  Bundle* b = Bundle::mainBundle();
  EXPECT_EQ(b->pathForResource("one", "xml", "Levels"), root_ + "/Levels/one.xml");
  EXPECT_EQ(b->pathForResource("Levels/one.xml", ""), root_ + "/Levels/one.xml");
  EXPECT_EQ(b->pathForResource("two", "xml", "Levels"), "");
  LogCapture log;
  EXPECT_EQ(b->pathForResource("secret", "txt", "../outside"), "");
  EXPECT_TRUE(log.contains("refused"));
  EXPECT_EQ(b->fullPath("Levels/one.xml"), root_ + "/Levels/one.xml");
}

TEST_F(BundleTest, ExplicitFolderWinsOverTheEnvironmentWhichWinsOverTheBuild) {
  const char* before = std::getenv("VONDREL_RESOURCES");
  std::string saved = before ? before : "";
  setenv("VONDREL_RESOURCES", (top_ + "/outside").c_str(), 1);
  // The root set in SetUp wins over the environment variable.
  EXPECT_EQ(Bundle::mainBundle()->resourcePath(), root_);
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  EXPECT_EQ(Bundle::mainBundle()->resourcePath(), top_ + "/outside");
  unsetenv("VONDREL_RESOURCES");
  Bundle::resetMainBundle();
  {
    LogCapture quiet;  // the build's folder may not have been generated
    // With neither set, the build's folder is used, and its path ends in "/resources".
    EXPECT_EQ(Bundle::mainBundle()->resourcePath().substr(Bundle::mainBundle()->resourcePath().size() - 10),
              "/resources");
  }
  if (before) setenv("VONDREL_RESOURCES", saved.c_str(), 1);
}

TEST_F(BundleTest, DocumentsFolderFollowsXdgDataHomeAndIsCreated) {
  const char* before = std::getenv("XDG_DATA_HOME");
  std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", (top_ + "/data").c_str(), 1);
  // The documents folder is XDG_DATA_HOME/vondrel/Documents, and asking for it creates it.
  std::string docs = Bundle::documentsFolder();
  EXPECT_EQ(docs, top_ + "/data/vondrel/Documents");
  struct stat st;
  EXPECT_TRUE(stat(docs.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}
