// The shared sound player and bundle-path resolution for sounds.
#include "audio/SoundPlayer.h"

#include <cstdlib>
#include <memory>

#include "audio/OpenALSoundPlayer.h"

namespace {
SoundPlayer* installed = nullptr;
std::unique_ptr<OpenALSoundPlayer> real;
std::function<std::string(const std::string&)> resolver;
}  // namespace

SoundPlayer* SoundPlayer::sharedPlayer() {
  if (installed) return installed;
  if (!real) real = std::make_unique<OpenALSoundPlayer>();
  return real.get();
}

void SoundPlayer::setSharedPlayer(SoundPlayer* player) { installed = player; }

void SoundPlayer::resetShared() { real.reset(); }

void SoundPlayer::setPathResolver(std::function<std::string(const std::string&)> r) { resolver = std::move(r); }

std::string SoundPlayer::resolvePath(const std::string& path) {
  if (resolver) return resolver(path);
  if (path.empty() || path.front() == '/') return path;
  const char* root = std::getenv("VONDREL_RESOURCES");
  if (root && *root) return std::string(root) + "/" + path;
  return path;
}
