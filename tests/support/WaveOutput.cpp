// The wave-file output environment shared by the sound tests.
#include "support/WaveOutput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace waveoutput {
namespace {
// A function-local name, since install() runs during other files' static initialisation.
std::string& prefix() {
  static std::string p = "vondrel-sound";
  return p;
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    fs::path conf = folder() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << mixFile().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  void TearDown() override { fs::remove_all(folder()); }
};
}  // namespace

bool install(const std::string& folderPrefix) {
  prefix() = folderPrefix;
  ::testing::AddGlobalTestEnvironment(new Environment);
  return true;
}

fs::path folder() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / (prefix() + "-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

fs::path mixFile() { return folder() / "mix.wav"; }
}  // namespace waveoutput
