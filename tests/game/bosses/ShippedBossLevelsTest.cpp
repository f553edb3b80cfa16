// The shipped boss levels' figures: every animation file their "entities.xml" names shows only
// rectangles its sheet's painter drew, and each boss template has the states its class enters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entities/EntityTemplate.h"
#include "entities/EntityTestSupport.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"

TEST(ShippedBossLevels, FiguresShowTheirSheetsAndHaveTheirBossesStates) {
  Bundle::resetMainBundle();
  // The states each boss class puts itself into, and the arena floor's crack and fall states.
  const std::map<std::string, std::vector<int>> needed = {
      {"DOZUV", {kStateIdle, kStateShoot, kStateHurt, kStateDie}},
      {"DEVUZAR", {kStateIdle, kStateActivate, kStateJump, kStateFly, kStateCrouch, kStateSneak, kStateShoot, kStateRun,
                   kStateHurt, kStateDie}},
      {"ARENA FLOOR", {kStateIdle, kStateActivate, kStateWalk, kStateJump, kStateFly}},
      {"GNARCISSUSPLANT", {kStateIdle, kStateActivate, kStateHurt, kStateDie}},
      {"CAVEEATER", {kStateIdle, kStateActivate, kStateHurt, kStateDie}},
      {"TREEBOSS", {kStateIdle, kStateActivate, kStateShoot, kStateCrouch, kStateHurt, kStateDie}},
      {"GOLEM", {kStateIdle, kStateActivate, kStateCrouch, kStateSneak, kStateShoot, kStateHurt, kStateDie}},
      {"CRYSTAL CRAB", {kStateFly, kStateWalk, kStateDie}},
  };
  std::map<std::string, int> bossesSeen;
  LogCapture log;
  for (const char* folder : {"Dozuv", "Gnarcissus", "TreeBoss", "Devuzar", "CaveEater", "Golem"}) {
    SCOPED_TRACE(folder);
    const std::vector<EntityTypeLine> types = readEntityTypes(Format("Levels/%s/entities.xml", folder));
    ASSERT_FALSE(types.empty());
    int bosses = 0;
    for (const EntityTypeLine& type : types) {
      SCOPED_TRACE(type.name);
      Ref<EntityTemplate> t = readShippedType(type);
      ASSERT_TRUE(t);
      auto it = needed.find(str::upper(type.name));
      if (it == needed.end()) continue;
      for (int s : it->second) EXPECT_NE(t->getState(s), nullptr) << s;
      if (type.type == "BOSS") {
        bosses++;
        bossesSeen[str::upper(type.name)]++;
      }
    }
    EXPECT_EQ(bosses, 1);
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Each boss has its level.
  EXPECT_EQ(bossesSeen.size(), 6u);
}
