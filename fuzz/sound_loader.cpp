// Feeds arbitrary bytes to the sound player as a ".caf" effect and as music, through a null audio
// device. A single allocation beyond what the longest allowed effect needs counts as a failure.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/OpenALSoundPlayer.h"
#include "foundation/Log.h"

namespace {
std::string path;
OpenALSoundPlayer* player = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  logging::setSink([](logging::Severity, const std::string&) {});
  setenv("ALSOFT_DRIVERS", "null", 0);
  // A 60 s stereo effect at the highest accepted rate is about 92 MB, twice that while its buffer
  // grows; anything past it means a header was believed. The flag goes first so that one given on
  // the command line still wins.
  static std::vector<char*> args;
  static char limit[] = "-malloc_limit_mb=256";
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, limit);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();

  static std::string name = "/tmp/fuzz-sound-XXXXXX.caf";
  int fd = mkstemps(name.data(), 4);
  if (fd < 0) std::abort();
  close(fd);
  path = name;
  std::atexit([] { unlink(path.c_str()); });
  player = new OpenALSoundPlayer;
  if (!player->hasDevice()) std::abort();
  std::atexit([] { delete player; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  player->preloadEffect(path);
  if (player->cachedEffectCount() > 1) std::abort();
  player->unloadEffect(path);
  if (player->cachedEffectCount() != 0) std::abort();
  player->playBackgroundMusic(path, false);
  player->stopBackgroundMusic();
  return 0;
}
