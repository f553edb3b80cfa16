// The shipped figures of the first region: every animation file its "entities.xml" names is read,
// shows only rectangles its sheet's painter drew, and the hero has every state he is put into.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entities/EntityTestSupport.h"
#include "entities/EntityTemplate.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/XMLParser.h"
#include "tessel2d/Support/FileUtils.h"

TEST(ShippedEntities, AnimationFilesShowTheRectanglesTheirSheetsHold) {
  Bundle::resetMainBundle();
  const std::vector<EntityTypeLine> types = readEntityTypes(kFirstRegion);
  ASSERT_FALSE(types.empty());
  std::vector<std::string> names;
  LogCapture log;
  for (const EntityTypeLine& type : types) {
    SCOPED_TRACE(type.name);
    names.push_back(type.name);
    size_t filled = 0;
    Ref<EntityTemplate> t = readShippedType(type, &filled);
    ASSERT_TRUE(t);
    EXPECT_EQ(filled, type.anims.size());  // no file lost, none filed twice
    if (type.name == "Player") {
      for (int s : {kStateIdle, kStateWalk, kStateJump, kStateFly, kStateCrouch, kStateCrouchBoss, kStateShoot,
                    kStateInvincible, kStateInvincibleBoss, kStateFreezeTime, kStateFreezeTimeBoss, kStateFreezeTimeIdle,
                    kStateHurt, kStateDie})
        EXPECT_NE(t->getState(s), nullptr) << s;
      // Only the end of 13 or 14 unfreezes the world, so stop time must pass through 14.
      EXPECT_EQ(t->getState(kStateFreezeTime)->transition(), kStateFreezeTimeIdle);
      EXPECT_LT(t->getState(kStateFreezeTimeIdle)->transitionTime(), 10.0f);
      EXPECT_LT(t->getState(kStateFreezeTimeBoss)->transitionTime(), 10.0f);
    }
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  for (const char* needed : {"Player", "Golden Gnome", "Power Orb"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
}
