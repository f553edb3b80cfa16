// The generated pictures the board reads: every rectangle lies inside its sheet and shows
// something, and the texels the code relies on being clear are clear.
#include <gtest/gtest.h>

#include "art/GemBoardArt.h"
#include "art/GempiecesArt.h"
#include "art/PickupsArt.h"
#include "art/PuzzleModeArt.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "graphics/Image.h"

namespace {

class BoardArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test sets the resource root before resetting the main bundle, so the mainBundle() call
    // in load() resolves paths under that root rather than reusing a bundle set up by an earlier
    // test.
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  Ref<Image> load(const std::string& path) {
    // Objects autoreleased while the file is read are released when load() returns; the returned
    // Ref alone keeps the image alive.
    AutoreleasePool pool;
    Ref<Image> image = Image::imageWithContentsOfFile(Bundle::mainBundle()->fullPath(path));
    // EXPECT rather than ASSERT because the function returns a value; a missing file is reported
    // with its path, comes back null, and the ASSERT_TRUE in the test stops it.
    EXPECT_NE(image.get(), nullptr) << path;
    return image;
  }
  static uint8_t alpha(Image* image, int x, int y) {
    uint8_t px[4];
    // premultipliedPixel fills four channels and index 3 is alpha, which premultiplication leaves
    // unchanged, so a zero here means the texel shows nothing.
    image->bitmap()->premultipliedPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), px);
    return px[3];
  }
  // Inside the sheet, and at least one texel shows.
  static void expectDrawn(Image* image, const Rect& r) {
    SCOPED_TRACE(testing::Message() << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", "
                                    << r.size.height << ")");
    // A failed ASSERT here returns only from expectDrawn, so the caller goes on to its next
    // rectangle.
    ASSERT_GE(r.origin.x, 0);
    ASSERT_GE(r.origin.y, 0);
    ASSERT_LE(r.origin.x + r.size.width, image->size().width);
    ASSERT_LE(r.origin.y + r.size.height, image->size().height);
    int shown = 0;
    // Fractional origins and sizes are truncated to whole texels before the scan.
    for (int y = static_cast<int>(r.origin.y); y < static_cast<int>(r.origin.y + r.size.height); ++y)
      for (int x = static_cast<int>(r.origin.x); x < static_cast<int>(r.origin.x + r.size.width); ++x)
        shown += alpha(image, x, y) > 0 ? 1 : 0;
    // More than a tenth must show: for a 40 by 40 rectangle, at least 161 of its 1600 texels need
    // a nonzero alpha.
    EXPECT_GT(shown, static_cast<int>(r.size.width * r.size.height) / 10);
  }
};

}  // namespace

TEST_F(BoardArtTest, EveryRectangleTheBoardReadsIsDrawnInsideItsSheet) {
  Ref<Image> gems = load("Gemboard/Gempieces.png");
  Ref<Image> board = load("Gemboard/GemBoard.png");
  Ref<Image> combos = load("PuzzleMode/puzzlemode.png");
  Ref<Image> pickups = load("Sprites/Pickups/pickups.png");
  Ref<Image> orb = load("Gemboard/powerOrb.png");
  ASSERT_TRUE(gems && board && combos && pickups && orb);
  EXPECT_EQ(gems->size(), gempieces_art::kSheet);
  EXPECT_EQ(board->size(), gemboard_art::kSheet);
  EXPECT_EQ(combos->size(), puzzlemode_art::kSheet);
  EXPECT_EQ(pickups->size(), pickups_art::kSheet);

  namespace ga = gempieces_art;
  // The five gem types, 0 to 4, each with a still frame and two runs of hover frames on its row of
  // the sheet.
  for (int t = 0; t < 5; ++t) {
    SCOPED_TRACE(t);
    const Rect& still = ga::kGem[t];
    expectDrawn(gems.get(), still);
    for (int k = 0; k < ga::kHoverFrames; ++k) {
      // Hover frame k sits k strides to the right of the run's start, with the still frame's row
      // and size.
      const float dx = ga::kHoverStride * static_cast<float>(k);
      expectDrawn(gems.get(), Rect{ga::kHoverNewX + dx, still.origin.y, still.size.width, still.size.height});
      expectDrawn(gems.get(), Rect{ga::kHoverRefillX + dx, still.origin.y, still.size.width, still.size.height});
    }
    // Dealt and refilled gems read the same frames: the column only one reading holds is clear.
    for (int k = 0; k <= ga::kHoverFrames; ++k) {
      // k reaches kHoverFrames, one past the last frame, so the column just right of the final
      // refill frame is checked as well as each frame's left column.
      const int x = static_cast<int>(ga::kHoverRefillX + ga::kHoverStride * static_cast<float>(k));
      for (int y = static_cast<int>(still.origin.y); y < static_cast<int>(still.origin.y + still.size.height); ++y) {
        ASSERT_EQ(alpha(gems.get(), x, y), 0) << "column " << x << ", row " << y;
      }
    }
  }
  expectDrawn(board.get(), gemboard_art::kGrid);
  for (const Rect& r : puzzlemode_art::kComboPopup) expectDrawn(combos.get(), r);
  for (const Rect& r : pickups_art::kPowerOrb) expectDrawn(pickups.get(), r);
  // The story board's orb sprite shows this texel and must show nothing.
  EXPECT_EQ(alpha(pickups.get(), 0, 0), 0);
  // The orb picture is checked as a whole, from its origin to its full size.
  expectDrawn(orb.get(), Rect{PointZero, orb->size()});
}
