// The OpenAL Soft sound player: cached effects on a small pool of sources, music streamed from
// libsndfile into a queue of buffers by a thread of its own.
#include "audio/OpenALSoundPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>

#include "foundation/Log.h"

namespace {
constexpr size_t kMaxEffectSources = 16;
constexpr int kMusicBuffers = 4;
constexpr sf_count_t kMusicChunkFrames = 8192;  // about 0.19 s at 44.1 kHz
// An effect is held whole in memory, so its length is capped: a file whose header claims more is
// refused before anything is decoded, and one of unknown length is refused once it runs past it.
constexpr sf_count_t kMaxEffectSeconds = 60;
constexpr sf_count_t kEffectChunkFrames = 16384;
// Rates outside what any real recording uses mean a damaged or hostile header.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

ALenum formatFor(int channels) {
  return channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
}

// Why a decoder's header cannot be played, or nullptr when its channels and rate are playable.
const char* headerFault(const SF_INFO& info) {
  if (info.channels < 1 || info.samplerate < kMinRate || info.samplerate > kMaxRate) return "its header is damaged";
  if (!formatFor(info.channels)) return "only mono and stereo are played";
  return nullptr;
}

// Decodes a whole effect into `samples`, never trusting the header's length with an allocation:
// memory grows only with what is really decoded. Returns why it cannot be played, or nullptr.
const char* decodeEffect(SNDFILE* sf, const SF_INFO& info, std::vector<short>& samples) {
  if (const char* fault = headerFault(info)) return fault;
  const sf_count_t cap = kMaxEffectSeconds * info.samplerate;
  // Some decoders report an unknown length as the largest count (or as nothing at all).
  const bool known = info.frames > 0 && info.frames != SF_COUNT_MAX;
  if (known && info.frames > cap) return "longer than 60 s";
  const sf_count_t wanted = known ? info.frames : cap + 1;
  sf_count_t got = 0;
  try {
    while (got < wanted) {
      sf_count_t n = std::min(kEffectChunkFrames, wanted - got);
      samples.resize(size_t(got + n) * info.channels);
      sf_count_t read = sf_readf_short(sf, samples.data() + size_t(got) * info.channels, n);
      if (read <= 0) break;
      got += read;
    }
    samples.resize(size_t(got) * info.channels);
  } catch (const std::bad_alloc&) {
    samples = {};
    return "not enough memory";
  }
  if (got > cap) return "longer than 60 s";
  if (known && got < info.frames) return "the file ends before its samples do";
  if (got == 0) return "no samples";
  return nullptr;
}
}  // namespace

struct OpenALSoundPlayer::Music {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  bool loop = false;
  ALuint buffers[kMusicBuffers] = {};
  std::vector<short> chunk;
  // Frames of the buffers the mixer has finished and the stream has taken back.
  int64_t framesRetired = 0;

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
    LogWarning("Sound: no audio device; the game goes on without sound");
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  return true;
}

bool OpenALSoundPlayer::hasDevice() { return ensureDevice(); }

bool OpenALSoundPlayer::effectsPlaying() {
  if (!context_) return false;
  for (ALuint s : effectSources_) {
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

double OpenALSoundPlayer::musicSecondsMixed() {
  std::lock_guard lock(mutex_);
  if (!music_) return 0;
  // The offset runs over the buffers still queued, finished ones included until taken back.
  ALint offset = 0;
  alGetSourcei(musicSource_, AL_SAMPLE_OFFSET, &offset);
  return double(music_->framesRetired + offset) / music_->info.samplerate;
}

void OpenALSoundPlayer::reportOnce(const std::string& path, const std::string& why) {
  if (reported_.insert(path).second) LogFault("Sound: cannot play %s (%s)", path, why);
}

unsigned OpenALSoundPlayer::loadEffect(const std::string& path) {
  std::string file = resolvePath(path);
  if (auto it = effects_.find(file); it != effects_.end()) return it->second;
  if (refusedEffects_.count(file)) return 0;
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    refusedEffects_.insert(file);
    reportOnce(path, sf_strerror(nullptr));
    return 0;
  }
  std::vector<short> samples;
  const char* fault = decodeEffect(sf, info, samples);
  sf_close(sf);
  if (fault) {
    refusedEffects_.insert(file);
    reportOnce(path, fault);
    return 0;
  }
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, formatFor(info.channels), samples.data(), ALsizei(samples.size() * sizeof(short)),
               info.samplerate);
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
  refusedEffects_.erase(resolvePath(path));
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
  // Music is streamed in fixed chunks, so its length needs no cap; its channels and rate do.
  if (const char* fault = headerFault(music->info)) {
    reportOnce(path, fault);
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
      ALint bytes = 0, bits = 0, channels = 0;
      alGetBufferi(b, AL_SIZE, &bytes);
      alGetBufferi(b, AL_BITS, &bits);
      alGetBufferi(b, AL_CHANNELS, &channels);
      if (bits > 0 && channels > 0) music_->framesRetired += bytes / (bits / 8 * channels);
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
