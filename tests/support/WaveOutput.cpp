// The wave-file output environment shared by the sound tests.
#include "support/WaveOutput.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace waveoutput {
namespace {
// A function-local name, since install() runs during other files' static initialisation.
std::string& prefix() {
  // The default prefix, used until install() sets another one.
  static std::string p = "vondrel-sound";
  return p;
}
// Created lazily by folder() and reset by the environment's TearDown.
std::unique_ptr<TempFolder>& temp() {
  static std::unique_ptr<TempFolder> t;
  return t;
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Runs before the first test. It writes a configuration that sends the mix through the wave
    // driver to mixFile(), and points OpenAL Soft at it before anything opens a device.
    fs::path conf = folder() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << mixFile().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  // Runs after the last test and removes the folder with the mix. A later folder() call would
  // create a fresh folder.
  void TearDown() override { temp().reset(); }
};
}  // namespace

bool install(const std::string& folderPrefix) {
  // Returns true so the call can initialise a namespace-scope variable. googletest owns the
  // registered environment.
  prefix() = folderPrefix;
  ::testing::AddGlobalTestEnvironment(new Environment);
  return true;
}

fs::path folder() {
  if (!temp()) temp() = std::make_unique<TempFolder>(prefix());
  return temp()->path();
}

fs::path mixFile() { return folder() / "mix.wav"; }

size_t loudSamples(const fs::path& wav) {
  SF_INFO info{};
  SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
  // A missing or unreadable file counts as 0 loud samples.
  if (!f) return 0;
  // The mix is written as floats; reading them as floats needs no scaling settings.
  std::vector<float> s(size_t(info.frames) * size_t(info.channels));
  // Reads every frame, with channels interleaved into s.
  sf_readf_float(f, s.data(), info.frames);
  sf_close(f);
  // Counts samples, not frames, above 0.03 in absolute value, so in stereo each channel counts
  // separately.
  return size_t(std::count_if(s.begin(), s.end(), [](float v) { return std::fabs(v) > 0.03f; }));
}

// done is checked before the clock, so a condition that already holds returns true at once. After
// that it is polled every 10 ms until the limit has passed.
bool waitFor(const std::function<bool()>& done, double limitSeconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
}  // namespace waveoutput
