// Process entry: answers --help, refuses a resource folder that does not hold the game's bundle,
// and runs the application with the game's delegate.
#include <cstdio>
#include <string>
#include <vector>

#include "app/VondrelAppDelegate.h"
#include "foundation/AutoreleasePool.h"
#include "ui/Application.h"
#include "ui/LaunchOptions.h"

namespace {
// Every file the bundle holds, as the build lists them.
const std::vector<std::string> kBundleFiles = {
#include "BundleFiles.inc"
};
}  // namespace

int main(int argc, char** argv) {
  // The application parses the same arguments again; what is checked here needs the game's own
  // knowledge (its bundle) or ends the program before anything starts.
  std::string error;
  auto options = LaunchOptions::parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "vondrel: %s\n%s\n", error.c_str(), LaunchOptions::usage());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", LaunchOptions::usage());
    return 0;
  }
  if (!options->checkResources(kBundleFiles, error)) {
    std::fprintf(stderr, "vondrel: %s\n", error.c_str());
    return 2;
  }
  int result;
  {
    AutoreleasePool pool;
    result = ApplicationMain<VondrelAppDelegate>(argc, argv);
  }
  return result;
}
