// The program's command line: what each option accepts, the mistakes it refuses, and the check
// that an explicit resource folder holds the bundle.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "ui/LaunchOptions.h"

TEST(LaunchOptions, ParsesWhatItAcceptsAndRefusesMistakes) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
  };
  // Each row pairs arguments with the exact message parse must set: no arguments and --help alone
  // are accepted, -h is not taken as --help, and --screenshot-at with one value reports both parts
  // missing while an empty path reports only the path.
  const Case cases[] = {
      {{}, nullptr},
      {{"--help"}, nullptr},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not \"0\""},
      {{"--scale", "2x"}, "--scale needs a whole number from 1 to 16, not \"2x\""},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--screenshot-at", "3"}, "--screenshot-at needs a frame number and a path"},
      {{"--screenshot-at", "3", ""}, "--screenshot-at needs a path"},
      {{"--resources", ""}, "--resources needs a folder"},
      {{"-h"}, "unknown option \"-h\""},
  };
  for (const Case& c : cases) {
    std::string joined;
    // The arguments joined with trailing spaces become the trace label, so a failure names its
    // case; the empty case traces an empty string.
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::string error;
    auto options = LaunchOptions::parse(c.args, error);
    // A refused case must give an empty result and exactly the expected message; for an accepted
    // one any message is printed with the failure.
    if (c.error) {
      EXPECT_FALSE(options);
      EXPECT_EQ(error, c.error);
    } else {
      EXPECT_TRUE(options) << error;
    }
  }

  std::string error;
  // Every option at once: --help is recorded next to the other values rather than replacing them,
  // and numbers and paths land in their fields unchanged.
  auto all = LaunchOptions::parse({"--headless", "--scale", "2", "--frames", "10", "--screenshot-at", "9", "shot.png",
                                   "--resources", "res", "--help"},
                                  error);
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->headless);
  EXPECT_TRUE(all->help);
  EXPECT_EQ(all->scale, 2);
  EXPECT_EQ(all->frames, 10);
  EXPECT_EQ(all->screenshotAt, 9);
  EXPECT_EQ(all->screenshotPath, "shot.png");
  EXPECT_EQ(all->resources, "res");
  EXPECT_NE(std::string(LaunchOptions::usage()).find("[--help]"), std::string::npos);
}

TEST(LaunchOptions, AnExplicitResourceFolderMustHoldTheBundle) {
  TempFolder dir;
  // A Fonts subfolder with one file, a top-level bundle file, and a plain file that later stands
  // as a path that is not a folder.
  std::ofstream(dir.folder("Fonts") + "/font.fnt") << "x";
  std::ofstream(dir.file("items.xml")) << "x";
  std::ofstream(dir.file("plain")) << "x";
  // Bundle entries are paths relative to the resources folder.
  const std::vector<std::string> bundle = {"items.xml", "Fonts/font.fnt"};

  struct Case {
    std::string resources;
    std::vector<std::string> files;
    std::string error;  // "": usable
  };
  // An empty setting skips the check; a trailing slash and an empty file list still pass; a
  // missing path and a plain file both fail as "not a folder"; a folder lacking one listed file
  // names that file.
  const Case cases[] = {
      {"", bundle, ""},  // no override: the usual lookup
      {dir.path(), bundle, ""},
      {dir.path() + "/", {}, ""},
      {dir.file("missing"), bundle, "--resources: \"" + dir.file("missing") + "\" is not a folder"},
      {dir.file("plain"), bundle, "--resources: \"" + dir.file("plain") + "\" is not a folder"},
      {dir.path(), {"items.xml", "Fonts/other.fnt"},
       "--resources: \"" + dir.path() + "\" does not hold the game's resources (no \"Fonts/other.fnt\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resources);
    LaunchOptions options;
    options.resources = c.resources;
    std::string error;
    // checkResources returns true exactly when no message is expected, and on success leaves the
    // error string empty.
    EXPECT_EQ(options.checkResources(c.files, error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}
