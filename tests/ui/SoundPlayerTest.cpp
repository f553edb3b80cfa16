// The OpenAL sound player heard through OpenAL Soft's wave-file output: effects reach the mix,
// a track that does not loop ends, and missing files and devices are survived with one log line.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/OpenALSoundPlayer.h"
#include "support/WaveOutput.h"
#include "foundation/Log.h"

namespace fs = std::filesystem;

namespace {
using waveoutput::folder;
using waveoutput::mixFile;
[[maybe_unused]] const bool waveOutput = waveoutput::install("vondrel-sound");

// A sine tone as a 16-bit file of the given format.
fs::path writeTone(const std::string& name, double seconds, int format) {
  fs::path path = folder() / name;
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = format | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<short> s(size_t(seconds * info.samplerate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = short(20000 * std::sin(i * 2 * M_PI * 440 / info.samplerate));
  sf_writef_short(f, s.data(), sf_count_t(s.size()));
  sf_close(f);
  return path;
}

size_t loudSamples(const fs::path& wav) {
  SF_INFO info{};
  SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
  if (!f) return 0;
  // The mix is written as floats; reading them as floats needs no scaling settings.
  std::vector<float> s(size_t(info.frames) * info.channels);
  sf_readf_float(f, s.data(), info.frames);
  sf_close(f);
  return size_t(std::count_if(s.begin(), s.end(), [](float v) { return std::fabs(v) > 0.03f; }));
}

bool waitFor(const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}
}  // namespace

TEST(SoundPlayer, PlayedEffectReachesTheMixFromItsBundlePath) {
  fs::path tone = writeTone("blip.wav", 0.25, SF_FORMAT_WAV);
  SoundPlayer::setPathResolver([](const std::string& p) { return (folder() / fs::path(p).filename()).string(); });
  {
    OpenALSoundPlayer player;
    ASSERT_TRUE(player.hasDevice());
    player.playEffect("Sounds/blip.wav");  // not preloaded: loads it
    player.preloadEffect("Sounds/blip.wav");
    EXPECT_EQ(player.cachedEffectCount(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    player.unloadEffect("Sounds/blip.wav");
    EXPECT_EQ(player.cachedEffectCount(), 0u);
  }  // closing the device finishes the file
  SoundPlayer::setPathResolver(nullptr);
  EXPECT_GT(loudSamples(mixFile()), 1000u);
}

TEST(SoundPlayer, TrackThatDoesNotLoopStopsPlayingAtItsEnd) {
  fs::path track = writeTone("track.caf", 0.3, SF_FORMAT_CAF);
  OpenALSoundPlayer player;
  ASSERT_TRUE(player.hasDevice());
  player.playBackgroundMusic(track.string(), false);
  EXPECT_TRUE(player.isBackgroundMusicPlaying());
  EXPECT_TRUE(waitFor([&] { return !player.isBackgroundMusicPlaying(); }, 5.0));

  player.playBackgroundMusic(track.string());  // loops
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_TRUE(player.isBackgroundMusicPlaying());
  player.setBackgroundMusicVolume(2.0f);
  EXPECT_EQ(player.backgroundMusicVolume(), 1.0f);
  player.stopBackgroundMusic();
  EXPECT_FALSE(player.isBackgroundMusicPlaying());
}

TEST(SoundPlayer, MissingFileAndMissingDeviceAreSurvived) {
  {
    LogCapture log;
    OpenALSoundPlayer player;
    player.preloadEffect("/no/such/effect.caf");
    player.playEffect("/no/such/effect.caf");
    player.playBackgroundMusic("/no/such/music.caf", false);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(log.count("effect.caf"), 1u);
    EXPECT_EQ(log.count("music.caf"), 1u);
    EXPECT_EQ(player.cachedEffectCount(), 0u);
  }
  {
    LogCapture log;
    fs::path tone = writeTone("quiet.wav", 0.1, SF_FORMAT_WAV);
    OpenALSoundPlayer player("no such device");
    EXPECT_FALSE(player.hasDevice());
    player.playEffect(tone.string());
    player.playBackgroundMusic(tone.string());
    player.setEffectsVolume(0.5f);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.effectsVolume(), 0.5f);
    EXPECT_EQ(log.count("no audio device"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}
