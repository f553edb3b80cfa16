// The shared sound player and the resolution of sound paths inside the bundle.
#include "audio/SoundPlayer.h"

#include "audio/OpenALSoundPlayer.h"
#include "foundation/Bundle.h"
#include "foundation/SharedInstance.h"

namespace {
// The real player owns the sound device; one installed in its place (tests) is not owned.
constinit SharedInstance<OpenALSoundPlayer> real{shared::kDevices + 1};
SoundPlayer* installed = nullptr;
SoundPlayer* defaultPlayer = nullptr;
std::function<std::string(const std::string&)>& resolver() {
  static std::function<std::string(const std::string&)> r;
  return r;
}

// What a test installed goes with the test; the process's default stays.
void uninstall() {
  installed = nullptr;
  resolver() = nullptr;
}
constinit SharedState installedState{shared::kDevices + 1, &uninstall};
}  // namespace

SoundPlayer* SoundPlayer::sharedPlayer() {
  if (installed) return installed;
  if (defaultPlayer) return defaultPlayer;
  return real.get([] { return new OpenALSoundPlayer(); });
}

void SoundPlayer::setSharedPlayer(SoundPlayer* player) {
  installedState.changing();
  installed = player;
}

void SoundPlayer::setDefaultPlayer(SoundPlayer* player) { defaultPlayer = player; }

void SoundPlayer::resetShared() { real.reset(); }

void SoundPlayer::setPathResolver(std::function<std::string(const std::string&)> r) {
  installedState.changing();
  resolver() = std::move(r);
}

std::string SoundPlayer::resolvePath(const std::string& path) {
  if (resolver()) return resolver()(path);
  if (path.empty() || path.front() == '/') return path;
  // Sound names also come from data files: they stay inside the bundle.
  return Bundle::mainBundle()->containedPath(path);
}
