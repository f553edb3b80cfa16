// Command-line parsing for the program's launch options.
#include "ui/LaunchOptions.h"

#include <charconv>

#include "foundation/FileSystem.h"

namespace {
// Takes only a string that from_chars reads to its end within min..max. For example, "3x" stops at
// 'x' and fails, and "17" for --scale is above 16 and fails. A leading '+' or space also fails.
bool parseNumber(const std::string& s, long min, long max, long& out) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}
}  // namespace

const char* LaunchOptions::usage() {
  return "usage: vondrel [--scale N] [--headless] [--frames N] [--screenshot-at N PATH] [--resources DIR] [--help]";
}

std::optional<LaunchOptions> LaunchOptions::parse(int argc, char** argv, std::string& error) {
  std::vector<std::string> args;
  // argv[0] is skipped, as it is not an option.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args, error);
}

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // value takes the next argument by advancing i, so the loop's ++i steps past it. At the last
    // argument it sets the error and returns null.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--scale") {
      const std::string* v = value("a whole number");
      if (!v) return std::nullopt;
      if (!parseNumber(*v, 1, 16, n)) {
        error = "--scale needs a whole number from 1 to 16, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.scale = int(n);
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      // 0 frames is accepted.
      if (!parseNumber(*v, 0, 1L << 40, n)) {
        error = "--frames needs a number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--screenshot-at") {
      const std::string* v = value("a frame number and a path");
      if (!v) return std::nullopt;
      if (!parseNumber(*v, 0, 1L << 40, n)) {
        error = "--screenshot-at needs a frame number, not \"" + *v + "\"";
        return std::nullopt;
      }
      // The path comes after the frame number: "--screenshot-at 60 shot.png" sets screenshotAt to
      // 60 and screenshotPath to "shot.png".
      const std::string* path = value("a frame number and a path");
      if (!path) return std::nullopt;
      if (path->empty()) {
        error = "--screenshot-at needs a path";
        return std::nullopt;
      }
      o.screenshotAt = n;
      o.screenshotPath = *path;
    } else if (a == "--resources") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--resources needs a folder";
        return std::nullopt;
      }
      o.resources = *v;
    } else {
      // Any other argument, including a bare word, fails the whole parse.
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // A repeated option keeps its last value. --help only sets a flag, so the options after it are
  // still checked.
  return o;
}

// With no folder given, this passes. Otherwise each bundle file must exist in the folder, and the
// error names the first one that is missing.
bool LaunchOptions::checkResources(const std::vector<std::string>& bundleFiles, std::string& error) const {
  if (resources.empty()) return true;
  if (!files::isDirectory(resources)) {
    error = "--resources: \"" + resources + "\" is not a folder";
    return false;
  }
  for (const std::string& name : bundleFiles) {
    if (!files::exists(files::join(resources, name))) {
      error = "--resources: \"" + resources + "\" does not hold the game's resources (no \"" + name + "\")";
      return false;
    }
  }
  return true;
}
