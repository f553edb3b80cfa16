// The shared sound player and the resolution of sound paths inside the bundle.
#include "audio/SoundPlayer.h"

#include <memory>

#include "audio/OpenALSoundPlayer.h"
#include "foundation/Bundle.h"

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
  // Sound names also come from data files: they stay inside the bundle.
  return Bundle::mainBundle()->containedPath(path);
}
