// The sheets of named rectangles as the bundle holds them: each image has its header's size,
// every rectangle the game reads lies inside it and shows something, and clear texels are clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtSheets.h"
#include "foundation/Bundle.h"
#include "SheetImages.h"

namespace {

bool isClearRect(const char* name) { return std::string(name).rfind("clear-", 0) == 0; }

}  // namespace

TEST(ArtSheets, EveryRectangleLiesInsideItsSheetAndIsPainted) {
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  for (const ArtSheet* sheet : kArtSheets) {
    SCOPED_TRACE(sheet->path);
    const testimg::Pixels image = sheetimg::loadSheet(Bundle::mainBundle()->fullPath(sheet->path));
    ASSERT_EQ(image.w, sheet->width);
    ASSERT_EQ(image.h, sheet->height);
    for (const ArtRect& r : *sheet) {
      SCOPED_TRACE(r.name);
      const Rect& rect = r.rect;
      EXPECT_GT(rect.size.width, 0);
      EXPECT_GT(rect.size.height, 0);
      ASSERT_GE(rect.origin.x, 0);
      ASSERT_GE(rect.origin.y, 0);
      ASSERT_LE(rect.origin.x + rect.size.width, float(image.w));
      ASSERT_LE(rect.origin.y + rect.size.height, float(image.h));
      int maxAlpha = 0;
      for (int y = int(rect.origin.y); y < int(rect.origin.y + rect.size.height); ++y) {
        for (int x = int(rect.origin.x); x < int(rect.origin.x + rect.size.width); ++x) {
          maxAlpha = std::max(maxAlpha, image.alpha(x, y));
        }
      }
      // A clear texel is read as nothing; every other rectangle must show its picture.
      if (isClearRect(r.name)) {
        EXPECT_EQ(maxAlpha, 0);
      } else {
        EXPECT_GT(maxAlpha, 128) << "nothing painted";
      }
    }
  }
  Bundle::resetMainBundle();
}
