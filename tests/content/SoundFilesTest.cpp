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
#include "support/WaveOutput.h"
#include "foundation/Bundle.h"

namespace fs = std::filesystem;

namespace {
using waveoutput::folder;
using waveoutput::mixFile;
[[maybe_unused]] const bool waveOutput = waveoutput::install("vondrel-content-sound");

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
