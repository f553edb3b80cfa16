// OpenALSoundPlayer: the real sound player. OpenAL Soft mixes, libsndfile decodes (CAF, WAV, OGG);
// effects (up to 60 s) are decoded whole and cached, music is streamed by a thread of its own.
// Without an audio device it logs one line and stays silent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundPlayer.h"

class OpenALSoundPlayer : public SoundPlayer {
 public:
  using SoundPlayer::playBackgroundMusic;

  // `device` names an OpenAL device; empty opens the default one. The device opens on first use.
  explicit OpenALSoundPlayer(std::string device = "");
  ~OpenALSoundPlayer() override;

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

  // Whether a device is open and sound is heard (tests).
  bool hasDevice();
  size_t cachedEffectCount() const { return effects_.size(); }
  // What the mixer has done, so that tests wait on it instead of on the clock: whether an effect
  // is still being mixed, and the seconds of the current track mixed so far (loops counted).
  bool effectsPlaying();
  double musicSecondsMixed();

 private:
  struct Music;
  bool ensureDevice();
  unsigned loadEffect(const std::string& path);
  unsigned freeEffectSource();
  void reportOnce(const std::string& path, const std::string& why);
  void musicThread();
  void stopMusicLocked(std::unique_lock<std::mutex>& lock);

  std::string deviceName_;
  void* device_ = nullptr;
  void* context_ = nullptr;
  bool triedDevice_ = false;

  std::map<std::string, unsigned> effects_;  // resolved path -> buffer
  // Resolved paths of effects that could not be decoded: not opened again until unloaded, since an
  // effect is played over and over and a damaged file costs the decoder memory at every open.
  std::set<std::string> refusedEffects_;
  std::vector<unsigned> effectSources_;
  std::set<std::string> reported_;
  float effectsVolume_ = 1.0f;

  // Music: the streaming thread owns the decoder; the rest is shared under the mutex.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  bool quit_ = false;
  Music* music_ = nullptr;
  unsigned musicSource_ = 0;
  std::atomic<bool> musicPlaying_{false};
  std::atomic<float> musicVolume_{1.0f};
};
