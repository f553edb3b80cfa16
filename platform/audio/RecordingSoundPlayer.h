// RecordingSoundPlayer: a sound player for tests that plays nothing and records every call as a
// line ("playEffect Sounds/a.caf", "playBackgroundMusic Sounds/m.caf loop", "setEffectsVolume 0.5").
#pragma once

#include <string>
#include <vector>

#include "audio/SoundPlayer.h"

class RecordingSoundPlayer : public SoundPlayer {
 public:
  using SoundPlayer::playBackgroundMusic;

  void preloadEffect(const std::string& path) override;
  void playEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() override { return musicPlaying_; }
  float backgroundMusicVolume() const override { return musicVolume_; }
  void setBackgroundMusicVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }
  void setEffectsVolume(float volume) override;

  // The current track reaches its end (a looping one goes on).
  void finishMusic();
  const std::string& music() const { return music_; }

  std::vector<std::string> calls;

 private:
  std::string music_;
  bool musicLoops_ = false;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};
