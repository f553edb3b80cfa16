// The shipped figures of the first region: every animation file its "entities.xml" names is read,
// shows only rectangles its sheet's painter drew, and the hero has every state he is put into.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "art/CreaturesArt.h"
#include "art/PickupsArt.h"
#include "art/ProjectilesArt.h"
#include "art/VondrelArt.h"
#include "entities/EntityTestSupport.h"
#include "entities/EntityTemplate.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/XMLParser.h"
#include "tessel2d/Support/FileUtils.h"

namespace {

template <size_t N>
std::vector<Rect> rects(const Rect (&list)[N]) {
  return std::vector<Rect>(list, list + N);
}

}  // namespace

TEST(ShippedEntities, AnimationFilesShowTheRectanglesTheirSheetsHold) {
  Bundle::resetMainBundle();
  const std::map<std::string, std::vector<Rect>> sheets = {
      {"Sprites/Vondrel/vondrel.png", rects(VondrelArt::kFrames)},
      {"Sprites/Creatures/beetle.png", rects(BeetleArt::kFrames)},
      {"Sprites/Creatures/bat.png", rects(BatArt::kFrames)},
      {"Sprites/Creatures/stump.png", rects(StumpArt::kFrames)},
      {"Sprites/Pickups/pickups.png", [] {
         std::vector<Rect> all = rects(PickupsArt::kOrbs);
         for (Rect r : PickupsArt::kGnomes) all.push_back(r);
         return all;
       }()},
  };
  const std::vector<EntityTypeLine> types = readEntityTypes(kFirstRegion);
  ASSERT_FALSE(types.empty());
  std::vector<std::string> names;
  LogCapture log;
  for (const EntityTypeLine& type : types) {
    SCOPED_TRACE(type.name);
    names.push_back(type.name);
    ASSERT_TRUE(sheets.count(type.image)) << type.image;
    const std::vector<Rect>& drawn = sheets.at(type.image);
    Ref<EntityTemplate> t(EntityTemplate::templateWithName(type.name, nullptr, 0, 100, 0));
    for (const std::string& file : type.anims) t->parseAnimationFromFile(file);
    size_t filled = 0;
    for (int i = 0; i < kEntityStateCount; i++) {
      EntityState* state = t->getState(i);
      if (!state) continue;
      filled++;
      SCOPED_TRACE(state->animName());
      ASSERT_FALSE(state->anim()->frames().empty());
      for (const auto& f : state->anim()->frames()) {
        const Rect r = static_cast<AtlasSpriteFrame*>(f.get())->rect();
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), r), drawn.end())
            << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height;
      }
    }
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

TEST(ShippedEntities, SheetRectanglesLieInsideTheirSheets) {
  struct Case {
    const char* sheet;
    Size size;
    std::vector<Rect> rects;
  };
  std::vector<Rect> pickups = rects(PickupsArt::kOrbs);
  for (Rect r : PickupsArt::kGnomes) pickups.push_back(r);
  pickups.push_back(PickupsArt::kHiddenOrb);
  std::vector<Rect> shots = rects(ProjectilesArt::kAll);
  shots.push_back(ProjectilesArt::kInvisible);
  const Case cases[] = {
      {"hero", VondrelArt::kSheet, rects(VondrelArt::kFrames)}, {"beetle", BeetleArt::kSheet, rects(BeetleArt::kFrames)},
      {"bat", BatArt::kSheet, rects(BatArt::kFrames)},          {"stump", StumpArt::kSheet, rects(StumpArt::kFrames)},
      {"pickups", PickupsArt::kSheet, pickups},                 {"projectiles", ProjectilesArt::kSheet, shots},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    for (Rect r : c.rects) {
      EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
                  r.maxX() <= c.size.width && r.maxY() <= c.size.height)
          << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height;
    }
  }
}
