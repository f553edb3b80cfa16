// The boss registry: templates kept for the program's life, and the boss classes by name.
#include "world/BossFactory.h"

#include <map>

#include "entities/Entity.h"
#include "entities/EntityTemplate.h"
#include "foundation/Ref.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"

namespace {

// Templates by upper-cased name. Made at the first registration and never emptied while the
// program runs: each level's templates take over from the last level's.
struct BossTemplates {
  std::map<std::string, Ref<EntityTemplate>> byName;
};
constinit SharedInstance<BossTemplates> gTemplates{shared::kGame + 20};

BossTemplates* templates() {
  return gTemplates.get([] { return new BossTemplates(); });
}

// The six bosses and the class each name builds. A class's maker takes the identifier and finds
// its own template through getBossTemplate; a name whose class is not part of the game yet
// builds nothing.
struct BossClass {
  const char* name;
  Entity* (*make)(const std::string& ID);
};
constexpr BossClass kBossClasses[] = {
    {"DOZUV", nullptr},    {"DEVUZAR", nullptr}, {"GNARCISSUSPLANT", nullptr},
    {"TREEBOSS", nullptr}, {"CAVEEATER", nullptr}, {"GOLEM", nullptr},
};

const BossClass* bossClass(const std::string& upperName) {
  for (const BossClass& c : kBossClasses)
    if (upperName == c.name) return &c;
  return nullptr;
}

}  // namespace

void BossFactory::addBossTemplate(EntityTemplate* bossTemplate) {
  if (!bossTemplate) return;
  templates()->byName[str::upper(bossTemplate->name())] = bossTemplate;
}

EntityTemplate* BossFactory::getBossTemplate(const std::string& key) {
  BossTemplates* t = gTemplates.peek();
  if (!t) return nullptr;
  auto it = t->byName.find(key);
  return it == t->byName.end() ? nullptr : it->second.get();
}

Entity* BossFactory::makeBoss(const std::string& name, const std::string& andID) {
  const BossClass* c = bossClass(str::upper(name));
  return c && c->make ? c->make(andID) : nullptr;
}

Entity* BossFactory::getBossFromEntity(Entity* entity) {
  if (!entity || !entity->eTemplate()) return nullptr;
  return isBossName(str::upper(entity->eTemplate()->name())) ? entity : nullptr;
}

bool BossFactory::isBossName(const std::string& upperName) { return bossClass(upperName) != nullptr; }
