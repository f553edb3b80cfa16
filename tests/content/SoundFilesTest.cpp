// Generated sounds played through the program's sound player and heard in OpenAL Soft's wave-file
// output: an effect and a music loop from the bundle, by the bundle paths the game uses.
#include <gtest/gtest.h>

#include <string>

#include "audio/OpenALSoundPlayer.h"
#include "support/WaveOutput.h"
#include "foundation/Bundle.h"

namespace {
using waveoutput::loudSamples;
using waveoutput::mixFile;
using waveoutput::waitFor;
[[maybe_unused]] const bool waveOutput = waveoutput::install("vondrel-content-sound");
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
    // The effect played through, and half a second of the music.
    EXPECT_TRUE(waitFor([&] { return !player.effectsPlaying() && player.musicSecondsMixed() > 0.5; }));
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.stopBackgroundMusic();
  }  // closing the device finishes the file
  EXPECT_GT(loudSamples(mixFile()), 2000u);
}
