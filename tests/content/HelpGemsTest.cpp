// The gems How to Play shows (its topic buttons, its page pictures and the puzzle tutorial's) are
// the board's own: each one matches the gem sheet's picture of its type, and no other type's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "SheetImages.h"
#include "art/GempiecesArt.h"
#include "art/HelpMenuArt.h"
#include "art/HelpPanelsArt.h"
#include "art/PuzzleTutorialArt.h"
#include "foundation/Bundle.h"

namespace {

using GempiecesArt::GemSpot;

// The mean difference, per colour channel, between the gem sheet's gem of `type` and the picture
// at (x, y), over the pixels the gem fills whole (its rim blends with what lies behind it).
double difference(const testimg::Pixels& gems, int type, const testimg::Pixels& picture, int x, int y) {
  const Rect& cell = GempiecesArt::kGem[type];
  long sum = 0, count = 0;
  for (int dy = 0; dy < int(cell.size.height); ++dy) {
    for (int dx = 0; dx < int(cell.size.width); ++dx) {
      const int gx = int(cell.origin.x) + dx, gy = int(cell.origin.y) + dy;
      if (gems.alpha(gx, gy) < 255) continue;
      const size_t g = (size_t(gy) * size_t(gems.w) + size_t(gx)) * 4;
      const size_t p = (size_t(y + dy) * size_t(picture.w) + size_t(x + dx)) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(gems.px[g + size_t(c)]) - int(picture.px[p + size_t(c)]));
      count += 3;
    }
  }
  return count ? double(sum) / double(count) : 255.0;
}

struct Case {
  std::string name;
  const ArtSheet* sheet;
  Rect picture;  // the rectangle the spots are counted in
  std::span<const GemSpot> spots;
};

}  // namespace

TEST(HelpPictures, ShowTheBoardsOwnGems) {
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  const testimg::Pixels gems = sheetimg::loadSheet(Bundle::mainBundle()->fullPath(GempiecesArt::kSheet.path));
  ASSERT_EQ(gems.w, GempiecesArt::kSheet.width);

  std::vector<Case> cases;
  static GemSpot topicGems[HelpMenuArt::kPowerTopics][2];
  for (int i = 0; i < HelpMenuArt::kPowerTopics; ++i) {
    topicGems[i][0] = HelpMenuArt::topicGem(i, false);
    topicGems[i][1] = HelpMenuArt::topicGem(i, true);
    cases.push_back({"topic " + std::to_string(i), &HelpMenuArt::kSheet, HelpMenuArt::topic(i), {&topicGems[i][0], 1}});
    cases.push_back({"topic " + std::to_string(i) + " pressed", &HelpMenuArt::kSheet, HelpMenuArt::topicPressed(i),
                     {&topicGems[i][1], 1}});
  }
  cases.push_back({"duck: match yellow", &HelpPanelsArt::kDuckShootPages, HelpPanelsArt::quarterAt(0, 0),
                   HelpPanelsArt::kDuckMatchGems});
  cases.push_back({"stop time: the board goes on", &HelpPanelsArt::kStopTimeInvincibilityPages,
                   HelpPanelsArt::quarterAt(256, 0), HelpPanelsArt::kStopTimeBoardGems});
  cases.push_back({"puzzle: title", &PuzzleTutorialArt::kHeaderSheet, PuzzleTutorialArt::kHeader,
                   PuzzleTutorialArt::kHeaderGems});
  cases.push_back({"puzzle: match", &PuzzleTutorialArt::kPagesSheet, PuzzleTutorialArt::kPages[0],
                   PuzzleTutorialArt::kMatchGems});
  cases.push_back({"puzzle: coins", &PuzzleTutorialArt::kPagesSheet, PuzzleTutorialArt::kPages[1],
                   PuzzleTutorialArt::kCoinsGems});
  cases.push_back({"puzzle: bars", &PuzzleTutorialArt::kPagesSheet, PuzzleTutorialArt::kPages[2],
                   PuzzleTutorialArt::kBarGems});
  cases.push_back({"puzzle: a colour bursts", &PuzzleTutorialArt::kPagesSheet, PuzzleTutorialArt::kPages[3],
                   PuzzleTutorialArt::kBurstGems});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testimg::Pixels picture = sheetimg::loadSheet(Bundle::mainBundle()->fullPath(c.sheet->path));
    ASSERT_EQ(picture.w, c.sheet->width);
    for (const GemSpot& spot : c.spots) {
      const int x = int(c.picture.origin.x + spot.x), y = int(c.picture.origin.y + spot.y);
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      ASSERT_LE(spot.x + GempiecesArt::kGem[0].size.width, c.picture.size.width);
      ASSERT_LE(spot.y + GempiecesArt::kGem[0].size.height, c.picture.size.height);
      const double own = difference(gems, spot.type, picture, x, y);
      // A PVR picture loses some detail to compression (up to about 17 here); a PNG one none.
      EXPECT_LT(own, 24.0) << "not the board's gem of type " << spot.type;
      for (int other = 0; other < 5; ++other) {
        if (other == spot.type) continue;
        EXPECT_GT(difference(gems, other, picture, x, y), own + 20) << "as like type " << other;
      }
    }
  }
  Bundle::resetMainBundle();
}
