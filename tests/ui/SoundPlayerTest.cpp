// The OpenAL sound player heard through OpenAL Soft's wave-file output: effects reach the mix,
// a track that does not loop ends, missing files and devices are survived with one log line, and
// a file whose header lies is refused without the memory it claims.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VONDREL_WATCH_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VONDREL_WATCH_ALLOCATIONS 1
#endif
#endif
#ifdef VONDREL_WATCH_ALLOCATIONS
// The sanitizer runtime's public hook interface; GCC ships the runtime without its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include "audio/OpenALSoundPlayer.h"
#include "support/WaveOutput.h"
#include "foundation/Log.h"

namespace fs = std::filesystem;

namespace {
using waveoutput::folder;
using waveoutput::loudSamples;
using waveoutput::mixFile;
using waveoutput::waitFor;
[[maybe_unused]] const bool waveOutput = waveoutput::install("vondrel-sound");

// A sine tone of `frames` frames as a mono file of the given format (16-bit unless it says otherwise).
fs::path writeFrames(const std::string& name, sf_count_t frames, int format, int rate = 22050) {
  fs::path path = folder() / name;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = (format & SF_FORMAT_SUBMASK) ? format : format | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<short> s(static_cast<size_t>(frames));
  for (size_t i = 0; i < s.size(); ++i) s[i] = short(20000 * std::sin(i * 2 * M_PI * 440 / rate));
  sf_writef_short(f, s.data(), frames);
  sf_close(f);
  return path;
}

fs::path writeTone(const std::string& name, double seconds, int format) {
  return writeFrames(name, sf_count_t(seconds * 22050), format);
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
    EXPECT_TRUE(waitFor([&] { return !player.effectsPlaying(); })) << "the mixer never played the effect through";
    player.unloadEffect("Sounds/blip.wav");
    EXPECT_EQ(player.cachedEffectCount(), 0u);
  }  // closing the device finishes the file
  EXPECT_GT(loudSamples(mixFile()), 1000u);
}

TEST(SoundPlayer, TrackThatDoesNotLoopStopsPlayingAtItsEnd) {
  fs::path track = writeTone("track.caf", 0.3, SF_FORMAT_CAF);
  OpenALSoundPlayer player;
  ASSERT_TRUE(player.hasDevice());
  player.playBackgroundMusic(track.string(), false);
  EXPECT_TRUE(player.isBackgroundMusicPlaying());
  EXPECT_TRUE(waitFor([&] { return !player.isBackgroundMusicPlaying(); }));

  player.playBackgroundMusic(track.string());  // loops
  // Mixed twice over and more: still playing.
  EXPECT_TRUE(waitFor([&] { return player.musicSecondsMixed() > 0.7; }));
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

namespace {
std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The 36-bit total-sample count of a FLAC stream's first block, which always is its STREAMINFO.
void setFlacFrames(std::vector<uint8_t>& flac, uint64_t frames) {
  uint64_t field = 0;
  for (int i = 0; i < 8; ++i) field = field << 8 | flac[18 + i];
  field = (field & ~((uint64_t(1) << 36) - 1)) | (frames & ((uint64_t(1) << 36) - 1));
  for (int i = 0; i < 8; ++i) flac[18 + i] = uint8_t(field >> (56 - 8 * i));
}

// A FLAC stream that is only its header: 4096-frame blocks, 16 bits, whatever length it claims.
std::vector<uint8_t> flacHeader(uint64_t frames, int rate, int channels) {
  std::vector<uint8_t> b = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0, 0x10, 0};
  b.resize(42);
  uint64_t field = uint64_t(rate) << 44 | uint64_t(channels - 1) << 41 | uint64_t(15) << 36;
  for (int i = 0; i < 8; ++i) b[18 + i] = uint8_t(field >> (56 - 8 * i));
  setFlacFrames(b, frames);
  return b;
}

// Rewrites the sample rate in an Ogg Vorbis stream's identification header and reseals its page.
void setOggVorbisRate(std::vector<uint8_t>& ogg, uint32_t rate) {
  size_t segments = ogg[26], length = 27 + segments;
  for (size_t i = 0; i < segments; ++i) length += ogg[27 + i];
  size_t packet = 27 + segments;  // 1, "vorbis", version (4), channels (1), rate (4)
  for (int i = 0; i < 4; ++i) ogg[packet + 12 + i] = uint8_t(rate >> (8 * i));
  for (int i = 0; i < 4; ++i) ogg[22 + i] = 0;
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= uint32_t(ogg[i]) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) ogg[22 + i] = uint8_t(crc >> (8 * i));
}

// The largest single allocation made on any thread while a watch is open, as the sanitizer's
// allocator reports them; without the sanitizer nothing is watched.
class LargestAllocation {
 public:
  static bool available() {
#ifdef VONDREL_WATCH_ALLOCATIONS
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
#else
    return false;
#endif
  }
  LargestAllocation() {
    largest_ = 0;
    watching_ = available();
  }
  ~LargestAllocation() { watching_ = false; }
  size_t bytes() const { return largest_; }

 private:
  static void onMalloc(const volatile void*, size_t size) {
    if (!watching_) return;
    size_t seen = largest_;
    while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
    }
  }
  static void onFree(const volatile void*) {}
  static inline std::atomic<bool> watching_{false};
  static inline std::atomic<size_t> largest_{0};
};

constexpr size_t kSmallAllocation = 1 << 20;
}  // namespace

TEST(SoundPlayer, FileWhoseHeaderLiesIsRefusedWithoutTheMemoryItClaims) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;
    const char* why;  // empty: libsndfile's own reason
  };
  auto fromTone = [](int format, double seconds, std::function<void(std::vector<uint8_t>&)> edit) {
    return [=](const fs::path& path) {
      std::vector<uint8_t> bytes = readBytes(writeFrames("source", sf_count_t(seconds * 22050), format));
      edit(bytes);
      writeBytes(path, bytes);
    };
  };
  const Case cases[] = {
      {"flac-2^36-frames.caf", [](const fs::path& p) { writeBytes(p, flacHeader((uint64_t(1) << 36) - 1, 44100, 2)); },
       "longer than 60 s"},
      {"flac-2^30-frames.caf", [](const fs::path& p) { writeBytes(p, flacHeader(uint64_t(1) << 30, 44100, 1)); },
       "longer than 60 s"},
      {"flac-50s-of-nothing.caf", [](const fs::path& p) { writeBytes(p, flacHeader(50 * 44100, 44100, 2)); },
       "the file ends before its samples do"},
      {"flac-cut-short.caf", fromTone(SF_FORMAT_FLAC, 0.5, [](auto& b) { b.resize(b.size() / 2); }),
       "the file ends before its samples do"},
      {"ogg-absurd-rate.caf",
       fromTone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.3, [](auto& b) { setOggVorbisRate(b, 0x7fffffff); }),
       "its header is damaged"},
      {"zero-channels.caf", fromTone(SF_FORMAT_CAF, 0.3, [](auto& b) { std::fill_n(b.begin() + 44, 4, 0); }), ""},
      {"caf-cut-short.caf", fromTone(SF_FORMAT_CAF, 0.5, [](auto& b) { b.resize(b.size() / 2); }), ""},
  };
  OpenALSoundPlayer player;
  ASSERT_TRUE(player.hasDevice());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = folder() / c.name;
    c.write(path);
    LogCapture log;
    {
      LargestAllocation watch;
      player.preloadEffect(path.string());
      player.playEffect(path.string());
      // Streamed music may play what a cut file still holds, but takes no more memory for a lie.
      player.playBackgroundMusic(path.string(), false);
      player.stopBackgroundMusic();
      if (LargestAllocation::available()) {
        EXPECT_LT(watch.bytes(), kSmallAllocation);
      }
    }
    EXPECT_EQ(player.cachedEffectCount(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Sound: cannot play " + path.string()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
  }
  // Content decides the decoder, whatever the name says: a sound FLAC under a ".caf" name plays.
  fs::path flac = writeFrames("real-flac.caf", 4410, SF_FORMAT_FLAC);
  player.playEffect(flac.string());
  EXPECT_EQ(player.cachedEffectCount(), 1u);
}

TEST(SoundPlayer, RefusedEffectIsNotOpenedAgainUntilUnloaded) {
  OpenALSoundPlayer player;
  ASSERT_TRUE(player.hasDevice());
  fs::path path = folder() / "mended.caf";
  writeBytes(path, {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'});
  LogCapture log;
  player.playEffect(path.string());
  // Mended on disk: a player that reopened the file at every play would now take it.
  writeTone("mended.caf", 0.1, SF_FORMAT_CAF);
  player.playEffect(path.string());
  player.preloadEffect(path.string());
  EXPECT_EQ(player.cachedEffectCount(), 0u);
  player.unloadEffect(path.string());
  player.playEffect(path.string());
  EXPECT_EQ(player.cachedEffectCount(), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SoundPlayer, EffectsAreCappedAtSixtySecondsWhetherOrNotTheirLengthIsKnown) {
  // At the lowest rate a player accepts, sixty seconds are small enough to write for real.
  constexpr int kRate = 1000;
  constexpr sf_count_t kCap = 60 * kRate;
  struct Case {
    const char* name;
    sf_count_t frames;
    bool lengthKnown;
    bool plays;
  };
  const Case cases[] = {
      {"at-cap.flac", kCap, true, true},
      {"over-cap.flac", kCap + 1, true, false},
      {"unknown-at-cap.flac", kCap, false, true},
      {"unknown-over-cap.flac", kCap + 1, false, false},
  };
  OpenALSoundPlayer player;
  ASSERT_TRUE(player.hasDevice());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = writeFrames(c.name, c.frames, SF_FORMAT_FLAC, kRate);
    if (!c.lengthKnown) {
      std::vector<uint8_t> bytes = readBytes(path);
      setFlacFrames(bytes, 0);  // a stream that never said how long it is
      writeBytes(path, bytes);
    }
    LogCapture log;
    player.preloadEffect(path.string());
    EXPECT_EQ(player.cachedEffectCount(), c.plays ? 1u : 0u);
    EXPECT_EQ(log.count("longer than 60 s"), c.plays ? 0u : 1u);
    player.unloadEffect(path.string());
  }
}
