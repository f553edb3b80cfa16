// Generated sounds played through the program's sound player and heard in OpenAL Soft's wave-file
// output: an effect and a music loop from the bundle, by the bundle paths the game uses.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "audio/OpenALSoundPlayer.h"
#include "foundation/Bundle.h"

namespace fs = std::filesystem;

namespace {
fs::path folder() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("vondrel-content-sound-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}
fs::path mixFile() { return folder() / "mix.wav"; }

// OpenAL Soft reads its configuration once per process: mix into a file, never a sound card.
class WaveOutput : public ::testing::Environment {
 public:
  void SetUp() override {
    fs::path conf = folder() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << mixFile().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  void TearDown() override { fs::remove_all(folder()); }
};
[[maybe_unused]] auto* waveOutput = ::testing::AddGlobalTestEnvironment(new WaveOutput);

size_t loudSamples(const fs::path& wav) {
  SF_INFO info{};
  SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
  if (!f) return 0;
  std::vector<float> s(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_float(f, s.data(), info.frames);
  sf_close(f);
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](float v) { return std::fabs(v) > 0.03f; }));
}
}  // namespace

TEST(GeneratedSounds, EffectAndMusicFromTheBundleAreHeard) {
  SoundPlayer::setPathResolver([](const std::string& p) { return Bundle::mainBundle()->fullPath(p); });
  {
    OpenALSoundPlayer player;
    ASSERT_TRUE(player.hasDevice());
    player.preloadEffect("Sounds/Puzzle/pop.caf");
    EXPECT_EQ(player.cachedEffectCount(), 1u) << "the effect did not decode";
    player.playEffect("Sounds/Puzzle/pop.caf");
    player.playBackgroundMusic("Sounds/Backgrounds/Intro1.caf");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.stopBackgroundMusic();
  }  // closing the device finishes the file
  SoundPlayer::setPathResolver(nullptr);
  EXPECT_GT(loudSamples(mixFile()), 2000u);
}
