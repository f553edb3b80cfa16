// The recording sound player.
#include "audio/RecordingSoundPlayer.h"

#include <algorithm>

#include "foundation/Format.h"

// Each call is recorded as one line, the method name then the path, so a test can compare the
// calls list against expected strings.
void RecordingSoundPlayer::preloadEffect(const std::string& path) { calls.push_back("preloadEffect " + path); }
void RecordingSoundPlayer::playEffect(const std::string& path) { calls.push_back("playEffect " + path); }
void RecordingSoundPlayer::unloadEffect(const std::string& path) { calls.push_back("unloadEffect " + path); }

// The loop flag is written as " loop" or " once" so one string holds it. The track name and flag
// are kept because finishMusic needs the flag to decide whether playing stops.
void RecordingSoundPlayer::playBackgroundMusic(const std::string& path, bool loop) {
  calls.push_back("playBackgroundMusic " + path + (loop ? " loop" : " once"));
  music_ = path;
  musicLoops_ = loop;
  musicPlaying_ = true;
}

void RecordingSoundPlayer::stopBackgroundMusic() {
  calls.push_back("stopBackgroundMusic");
  musicPlaying_ = false;
}

// The clamped value is recorded, not the argument, with two decimals:
// setBackgroundMusicVolume(1.5) records "setBackgroundMusicVolume 1.00".
void RecordingSoundPlayer::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  calls.push_back(Format("setBackgroundMusicVolume %.2f", double(musicVolume_)));
}

void RecordingSoundPlayer::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  calls.push_back(Format("setEffectsVolume %.2f", double(effectsVolume_)));
}

// Stands in for a track reaching its end. A looping track keeps playing, and no line is added to
// calls.
void RecordingSoundPlayer::finishMusic() {
  if (!musicLoops_) musicPlaying_ = false;
}
