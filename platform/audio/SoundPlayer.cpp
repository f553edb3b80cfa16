// The shared sound player and the resolution of sound paths inside the bundle.
#include "audio/SoundPlayer.h"

#include "audio/OpenALSoundPlayer.h"
#include "foundation/Bundle.h"
#include "foundation/SharedInstance.h"

namespace {
SoundPlayer* installed = nullptr;
// The real player owns the sound device; one installed in its place (tests) is not owned.
constinit SharedInstance<OpenALSoundPlayer> real{shared::kDevices + 1};
std::function<std::string(const std::string&)> resolver;
}  // namespace

SoundPlayer* SoundPlayer::sharedPlayer() {
  if (installed) return installed;
  return real.get([] { return new OpenALSoundPlayer(); });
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
