// LaunchOptions: the program's command line (--scale N, --headless, --frames N,
// --screenshot-at N PATH, --resources DIR, --help).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
  int scale = 0;  // window pixels per point; 0 = the largest that fits the desktop
  bool headless = false;
  long frames = -1;        // end normally after this many presented frames; -1 = run until closed
  long screenshotAt = -1;  // write this presented frame (counted from 0) as a PNG
  std::string screenshotPath;
  std::string resources;  // resource root override; empty = the default lookup
  bool help = false;      // print the usage and end

  // Parses the arguments after the program name. On a mistake returns nothing and sets `error`
  // to a one-line message.
  static std::optional<LaunchOptions> parse(const std::vector<std::string>& args, std::string& error);
  static std::optional<LaunchOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();

  // An explicit resource folder must be usable: true when none is set, or when it is a folder
  // holding every one of `bundleFiles` (paths inside the bundle). Otherwise sets `error` to a
  // one-line message naming what is missing.
  bool checkResources(const std::vector<std::string>& bundleFiles, std::string& error) const;
};
