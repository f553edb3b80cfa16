// Fuzz target: the world-map reader over arbitrary bytes, building the whole map as the world map
// does, then its locks; every level kept must be numbered inside the map it was read into.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTempFile.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSpriteManager.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::setSink([](logging::Severity, const std::string&) {});
  path = fuzzTempFile("/tmp/fuzz-worldmap-XXXXXX");
  static char folder[] = "/tmp/fuzz-worldmap-store-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  UserDefaults::setStorageFolder(folder);
  AutoreleasePool pool;
  Profile* profile = Profile::profileManager();
  profile->setProfileIndex(1);
  profile->newProfile("Fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  AutoreleasePool pool;
  Ref<MapLayer> map(construct<MapLayer>([](MapLayer* m) { return m->initWithFile(path); }));
  if (!map) std::abort();
  const auto& regions = map->regionNodes();
  for (size_t r = 0; r < regions.size(); ++r) {
    RegionMapLayer* layer = regions[r]->layer();
    if (!layer) std::abort();
    const auto& levels = layer->levelNodes();
    for (size_t l = 0; l < levels.size(); ++l) {
      LevelNode* level = levels[l].get();
      // Placed and numbered only by a finished map, and then in the region it was read into.
      if (level->parent() && level->parent() != static_cast<TesselNode*>(layer->backgroundAtlas())) std::abort();
      if (level->regionID() != 0 && level->regionID() != int(r) + 1) std::abort();
      if (level->levelID() != 0 && level->levelID() != int(l) + 1) std::abort();
      if (level->regionID() != 0 && level->hasNextLevel() != (l + 1 < levels.size())) std::abort();
    }
    layer->refreshRegion();
  }
  map->refreshRegions();
  // The next input starts from the stored profile again.
  Profile::profileManager()->loadProfile();
  return 0;
}
