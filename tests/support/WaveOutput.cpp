// The wave-file output environment shared by the sound tests.
#include "support/WaveOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace waveoutput {
namespace {
// A function-local name, since install() runs during other files' static initialisation.
std::string& prefix() {
  static std::string p = "vondrel-sound";
  return p;
}
std::unique_ptr<TempFolder>& temp() {
  static std::unique_ptr<TempFolder> t;
  return t;
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    fs::path conf = folder() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << mixFile().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  void TearDown() override { temp().reset(); }
};
}  // namespace

bool install(const std::string& folderPrefix) {
  prefix() = folderPrefix;
  ::testing::AddGlobalTestEnvironment(new Environment);
  return true;
}

fs::path folder() {
  if (!temp()) temp() = std::make_unique<TempFolder>(prefix());
  return temp()->path();
}

fs::path mixFile() { return folder() / "mix.wav"; }
}  // namespace waveoutput
