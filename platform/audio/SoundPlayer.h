// SoundPlayer: the shared sound-effect and music player the game calls. Effects are decoded once
// and kept until unloaded; one background track plays at a time, looping unless told otherwise.
// Paths are bundle paths ("Sounds/button_sound.caf") or absolute paths.
#pragma once

#include <functional>
#include <string>

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // The shared player: the one installed, else the default, else the OpenAL one, made on first use.
  static SoundPlayer* sharedPlayer();
  // Installs a player (not owned; tests install a recording one) until the next
  // shared::resetAll; nullptr uninstalls it at once.
  static void setSharedPlayer(SoundPlayer* player);
  // Stands a player (not owned) in for the OpenAL one for the life of the process, across resets:
  // a test program's recording player, so that no test reaches the sound device. nullptr
  // restores the OpenAL one.
  static void setDefaultPlayer(SoundPlayer* player);
  // Ends the real player (its device is closed); the next sharedPlayer() makes a new one.
  static void resetShared();
  // Where bundle paths are found. By default a relative path is looked up inside the main bundle
  // (a path leaving it is refused with a log line and plays nothing); an absolute one is kept. A
  // resolver set here holds until the next shared::resetAll.
  static void setPathResolver(std::function<std::string(const std::string&)> resolver);
  static std::string resolvePath(const std::string& path);

  virtual void preloadEffect(const std::string& path) = 0;
  // Plays the effect once, loading it first if it was not preloaded.
  virtual void playEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;

  void playBackgroundMusic(const std::string& path) { playBackgroundMusic(path, true); }
  // Replaces whatever music plays.
  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  // False again once a track that does not loop has played to its end.
  virtual bool isBackgroundMusicPlaying() = 0;

  // Volumes 0..1 (values outside are clamped).
  virtual float backgroundMusicVolume() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;
  virtual void setEffectsVolume(float volume) = 0;
};
