// The OpenAL Soft sound player: cached effects on a small pool of sources, music streamed from
// libsndfile into a queue of buffers by a thread of its own.
#include "audio/OpenALSoundPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>

#include "foundation/Log.h"

namespace {
constexpr size_t kMaxEffectSources = 16;
constexpr int kMusicBuffers = 4;
constexpr sf_count_t kMusicChunkFrames = 8192;  // about 0.19 s at 44.1 kHz

ALenum formatFor(int channels) {
  return channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
}
}  // namespace

struct OpenALSoundPlayer::Music {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  bool loop = false;
  ALuint buffers[kMusicBuffers] = {};
  std::vector<short> chunk;

  ~Music() {
    if (file) sf_close(file);
  }
  // Decodes the next chunk into `buffer`; a looping track starts again at its end.
  bool fill(ALuint buffer) {
    chunk.resize(size_t(kMusicChunkFrames) * info.channels);
    sf_count_t got = sf_readf_short(file, chunk.data(), kMusicChunkFrames);
    if (got <= 0 && loop) {
      sf_seek(file, 0, SEEK_SET);
      got = sf_readf_short(file, chunk.data(), kMusicChunkFrames);
    }
    if (got <= 0) return false;
    alBufferData(buffer, formatFor(info.channels), chunk.data(), ALsizei(got * info.channels * sizeof(short)), info.samplerate);
    return alGetError() == AL_NO_ERROR;
  }
};

OpenALSoundPlayer::OpenALSoundPlayer(std::string device) : deviceName_(std::move(device)) {}

OpenALSoundPlayer::~OpenALSoundPlayer() {
  {
    std::unique_lock lock(mutex_);
    quit_ = true;
    stopMusicLocked(lock);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (!context_) return;
  if (!effectSources_.empty()) {
    alSourceStopv(ALsizei(effectSources_.size()), effectSources_.data());
    alDeleteSources(ALsizei(effectSources_.size()), effectSources_.data());
  }
  for (auto& [path, buffer] : effects_) alDeleteBuffers(1, &buffer);
  if (musicSource_) alDeleteSources(1, &musicSource_);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenALSoundPlayer::ensureDevice() {
  if (triedDevice_) return context_ != nullptr;
  triedDevice_ = true;
  auto* device = alcOpenDevice(deviceName_.empty() ? nullptr : deviceName_.c_str());
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    Log("Sound: no audio device; the game goes on without sound");
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  return true;
}

bool OpenALSoundPlayer::hasDevice() { return ensureDevice(); }

void OpenALSoundPlayer::reportOnce(const std::string& path, const std::string& why) {
  if (reported_.insert(path).second) Log("Sound: cannot play %s (%s)", path, why);
}

unsigned OpenALSoundPlayer::loadEffect(const std::string& path) {
  std::string file = resolvePath(path);
  if (auto it = effects_.find(file); it != effects_.end()) return it->second;
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    reportOnce(path, sf_strerror(nullptr));
    return 0;
  }
  ALenum format = formatFor(info.channels);
  std::vector<short> samples;
  if (format && info.frames > 0) {
    samples.resize(size_t(info.frames) * info.channels);
    samples.resize(size_t(sf_readf_short(sf, samples.data(), info.frames)) * info.channels);
  }
  sf_close(sf);
  if (!format || samples.empty()) {
    reportOnce(path, format ? "no samples" : "only mono and stereo are played");
    return 0;
  }
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, format, samples.data(), ALsizei(samples.size() * sizeof(short)), info.samplerate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    reportOnce(path, "the mixer refused it");
    return 0;
  }
  effects_[file] = buffer;
  return buffer;
}

void OpenALSoundPlayer::preloadEffect(const std::string& path) {
  if (ensureDevice()) loadEffect(path);
}

unsigned OpenALSoundPlayer::freeEffectSource() {
  for (ALuint s : effectSources_) {
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return s;
  }
  if (effectSources_.size() < kMaxEffectSources) {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) {
      effectSources_.push_back(s);
      return s;
    }
  }
  // Every source is busy: the one that started first gives way.
  if (effectSources_.empty()) return 0;
  ALuint s = effectSources_.front();
  std::rotate(effectSources_.begin(), effectSources_.begin() + 1, effectSources_.end());
  alSourceStop(s);
  return s;
}

void OpenALSoundPlayer::playEffect(const std::string& path) {
  if (!ensureDevice()) return;
  ALuint buffer = loadEffect(path);
  if (!buffer) return;
  ALuint source = freeEffectSource();
  if (!source) return;
  // The most recently used source moves to the back of the line.
  std::erase(effectSources_, source);
  effectSources_.push_back(source);
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcef(source, AL_GAIN, effectsVolume_);
  alSourcePlay(source);
}

void OpenALSoundPlayer::unloadEffect(const std::string& path) {
  if (!context_) return;
  auto it = effects_.find(resolvePath(path));
  if (it == effects_.end()) return;
  for (ALuint s : effectSources_) {
    ALint b = 0;
    alGetSourcei(s, AL_BUFFER, &b);
    if (ALuint(b) == it->second) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &it->second);
  effects_.erase(it);
}

void OpenALSoundPlayer::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!context_) return;
  for (ALuint s : effectSources_) alSourcef(s, AL_GAIN, effectsVolume_);
}

void OpenALSoundPlayer::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  std::lock_guard lock(mutex_);
  if (context_ && musicSource_) alSourcef(musicSource_, AL_GAIN, musicVolume_);
}

void OpenALSoundPlayer::stopMusicLocked(std::unique_lock<std::mutex>&) {
  musicPlaying_ = false;
  if (!music_) return;
  alSourceStop(musicSource_);
  alSourcei(musicSource_, AL_BUFFER, 0);
  alDeleteBuffers(kMusicBuffers, music_->buffers);
  delete music_;
  music_ = nullptr;
}

void OpenALSoundPlayer::stopBackgroundMusic() {
  std::unique_lock lock(mutex_);
  stopMusicLocked(lock);
}

void OpenALSoundPlayer::playBackgroundMusic(const std::string& path, bool loop) {
  std::unique_lock lock(mutex_);
  stopMusicLocked(lock);
  if (!ensureDevice()) return;
  auto music = std::make_unique<Music>();
  music->loop = loop;
  music->file = sf_open(resolvePath(path).c_str(), SFM_READ, &music->info);
  if (!music->file) {
    reportOnce(path, sf_strerror(nullptr));
    return;
  }
  if (!formatFor(music->info.channels)) {
    reportOnce(path, "only mono and stereo are played");
    return;
  }
  alGetError();
  if (!musicSource_) alGenSources(1, &musicSource_);
  alGenBuffers(kMusicBuffers, music->buffers);
  if (alGetError() != AL_NO_ERROR) {
    reportOnce(path, "the mixer has no room for it");
    return;
  }
  int queued = 0;
  for (ALuint b : music->buffers) {
    if (!music->fill(b)) break;
    alSourceQueueBuffers(musicSource_, 1, &b);
    ++queued;
  }
  if (queued == 0) {
    alDeleteBuffers(kMusicBuffers, music->buffers);
    reportOnce(path, "no samples");
    return;
  }
  alSourcef(musicSource_, AL_GAIN, musicVolume_);
  alSourcePlay(musicSource_);
  music_ = music.release();
  musicPlaying_ = true;
  if (!thread_.joinable()) thread_ = std::thread([this] { musicThread(); });
  wake_.notify_all();
}

void OpenALSoundPlayer::musicThread() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    wake_.wait_for(lock, std::chrono::milliseconds(20));
    if (quit_ || !music_) continue;
    ALint processed = 0;
    alGetSourcei(musicSource_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(musicSource_, 1, &b);
      if (music_->fill(b)) alSourceQueueBuffers(musicSource_, 1, &b);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
    alGetSourcei(musicSource_, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING) {
      if (queued > 0) {
        alSourcePlay(musicSource_);  // ran dry while we decoded: go on
      } else {
        stopMusicLocked(lock);  // a track that does not loop has ended
      }
    }
  }
}
