// The boss registry: templates kept for the program's life, and the boss classes by name.
#include "bosses/BossFactory.h"

#include <map>

#include "bosses/Devuzar.h"
#include "bosses/Dozuv.h"
#include "bosses/Golem.h"
#include "bosses/SwallowingBoss.h"
#include "bosses/TreeBoss.h"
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
// its own template through getBossTemplate.
struct BossClass {
  const char* name;
  Entity* (*make)(const std::string& ID);
};
constexpr BossClass kBossClasses[] = {
    {"DOZUV", [](const std::string& ID) -> Entity* { return Dozuv::dozuvWithID(ID); }},
    {"DEVUZAR", [](const std::string& ID) -> Entity* { return Devuzar::devuzarWithID(ID); }},
    {"GNARCISSUSPLANT", [](const std::string& ID) -> Entity* { return GnarcissusPlant::plantWithID(ID); }},
    {"TREEBOSS", [](const std::string& ID) -> Entity* { return TreeBoss::treeWithID(ID); }},
    {"CAVEEATER", [](const std::string& ID) -> Entity* { return CaveEater::eaterWithID(ID); }},
    {"GOLEM", [](const std::string& ID) -> Entity* { return Golem::golemWithID(ID); }},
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
  return c ? c->make(andID) : nullptr;
}

Entity* BossFactory::getBossFromEntity(Entity* entity) {
  if (!entity || !entity->eTemplate()) return nullptr;
  return isBossName(str::upper(entity->eTemplate()->name())) ? entity : nullptr;
}

bool BossFactory::isBossName(const std::string& upperName) { return bossClass(upperName) != nullptr; }
