// The credits' lines stand out from the turning sky as the player sees them: every line, all roll
// long, against the sky drawn beneath its letters in the 5-6-5 frame, at 60 and 30 frames a second.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Luminance.h"
#include "art/CreditsArt.h"
#include "frontend/CreditsLayer.h"
#include "frontend/CreditsScene.h"
#include "support/game/GameTest.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Sprite.h"

namespace {

// How a line's contrast is judged on a frame: the luminance its ink takes in the frame (the
// fullest pixel of the line drawn alone over the cleared frame) against that of every pixel of the
// sky whose centre lies inside one of its glyphs' boxes, the sky being the same frame drawn again
// with the lines hidden. The line stands at the lowest of those contrasts, which must reach 3:1 on
// every frame it shows on, in part or whole. Boxes rather than the inked pixels alone: the
// letters' soft edges blend into the ground right beside them, which has to carry them as well.
constexpr double kMinimum = 3.0;

constexpr int kWidth = 320, kHeight = 480;

// The frame as the 5-6-5 colour buffer holds it, read in its own format (a sixth of the time of a
// read-back widened to bytes, which would take most of the test's); rows from the bottom.
class Frame {
 public:
  static Frame read() {
    Frame f;
    f.texels_.resize(size_t(kWidth) * kHeight);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, f.texels_.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) ADD_FAILURE() << "cannot read the frame as 5-6-5: GL error " << error;
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return f;
  }
  double luminanceAt(int x, int y) const { return luminances()[texels_[size_t(y) * kWidth + size_t(x)]]; }

 private:
  // Of every texel, each channel widened to a byte as a read-back of the buffer widens it.
  static const std::vector<double>& luminances() {
    static const std::vector<double> all = [] {
      std::vector<double> l(65536);
      for (size_t t = 0; t < l.size(); ++t) {
        const int r = int(t >> 11), g = int(t >> 5) & 63, b = int(t) & 31;
        l[t] = content::relativeLuminance8((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
      }
      return l;
    }();
    return all;
  }
  std::vector<uint16_t> texels_;
};

// A line's glyph boxes on the screen, in points, clipped to it (none while the line is off it).
std::vector<Rect> glyphBoxes(BitmapFontAtlas* label) {
  std::vector<Rect> boxes;
  const AffineTransform toScreen = label->nodeToWorldTransform();
  for (const Ref<TesselNode>& child : label->children()) {
    auto* glyph = static_cast<AtlasSprite*>(child.get());
    const Size s = glyph->textureRect().size;
    if (!glyph->visible() || s.width <= 0 || s.height <= 0) continue;
    const Rect r = rectApplyAffineTransform(glyph->boundingBox(), toScreen);
    const float x0 = std::max(0.0f, r.origin.x), x1 = std::min(float(kWidth), r.origin.x + r.size.width);
    const float y0 = std::max(0.0f, r.origin.y), y1 = std::min(float(kHeight), r.origin.y + r.size.height);
    if (x0 < x1 && y0 < y1) boxes.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
  }
  return boxes;
}

// Calls `at(x, y)` for every pixel whose centre lies inside one of the boxes.
template <typename At>
void eachPixel(const std::vector<Rect>& boxes, At at) {
  for (const Rect& r : boxes) {
    const int x0 = int(std::ceil(r.origin.x - 0.5f)), x1 = int(std::ceil(r.origin.x + r.size.width - 0.5f));
    const int y0 = int(std::ceil(r.origin.y - 0.5f)), y1 = int(std::ceil(r.origin.y + r.size.height - 0.5f));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) at(x, y);
    }
  }
}

// The lowest contrast a line met, where and when.
struct Lowest {
  double contrast = 99;
  double second = 0;  // into the roll
  int x = 0, y = 0;
  long frames = 0;  // frames it was judged on
};

class CreditsGround : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Director::sharedDirector()->runWithScene(Scene::node());
    frame();
  }

  // The running scene drawn again as it stands, no time passing.
  Frame drawnAgain() {
    drawAgain();
    return Frame::read();
  }

  static void showLines(CreditsLayer* roll, bool shown) {
    for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) roll->line(slot)->setVisible(shown);
  }

  // Each line's ink: the line alone, for a moment in the middle of the screen, over the cleared frame.
  std::vector<double> inks(CreditsLayer* roll) {
    std::vector<double> ink(CreditsLayer::kLineCount, 0);
    roll->bg()->setVisible(false);
    showLines(roll, false);
    for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) {
      BitmapFontAtlas* line = roll->line(slot);
      const Point was = line->position();
      line->setPosition(Point{was.x, kHeight / 2});
      line->setVisible(true);
      const Frame alone = drawnAgain();
      eachPixel(glyphBoxes(line), [&](int x, int y) { ink[size_t(slot)] = std::max(ink[size_t(slot)], alone.luminanceAt(x, y)); });
      line->setVisible(false);
      line->setPosition(was);
    }
    showLines(roll, true);
    roll->bg()->setVisible(true);
    return ink;
  }

  // Rolls the credits from their push to their pop at `fps` frames a second, judging the lines on
  // screen each time they have risen another two points: the sky moves at most three points under
  // them meanwhile, less than a name's small letters are high, so no ground they cross goes
  // unseen. Frames at the seconds in `shots` are saved.
  std::vector<Lowest> roll(int fps, const std::vector<std::pair<double, std::string>>& shots = {}) {
    std::vector<Lowest> lowest(CreditsLayer::kLineCount);
    Ref<CreditsScene> scene(CreditsScene::node());
    Director::sharedDirector()->pushScene(scene.get());
    frame(1.0 / fps);
    CreditsLayer* roll = scene->layer();
    if (!roll->bg()) {
      ADD_FAILURE() << "no backdrop";
      return lowest;
    }
    const std::vector<double> ink = inks(roll);
    // The scroll's half-point steps come every other frame at 60 a second, every frame at 30.
    const int framesPerJudging = fps == 60 ? 8 : 4;
    size_t shot = 0;
    int n = 1;
    for (; roll->line(CreditsLayer::kEndSlot)->position().y <= CreditsLayer::kEndY && n < 10000; ++n) {
      const double second = double(n) / fps;
      const bool shoot = shot < shots.size() && second >= shots[shot].first;
      const bool judge = n % framesPerJudging == 0;
      // Frames nobody looks at only move time on.
      if (!shoot && !judge) {
        Scheduler::sharedScheduler()->tick(1.0f / float(fps));
        continue;
      }
      frame(1.0 / fps);
      if (shoot) saveScreenshot(shots[shot++].second);
      if (!judge) continue;

      std::vector<std::vector<Rect>> boxes;
      for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) boxes.push_back(glyphBoxes(roll->line(slot)));
      showLines(roll, false);
      const Frame sky = drawnAgain();
      showLines(roll, true);
      for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) {
        if (boxes[size_t(slot)].empty()) continue;
        Lowest& l = lowest[size_t(slot)];
        ++l.frames;
        eachPixel(boxes[size_t(slot)], [&](int x, int y) {
          const double c = content::contrastRatio(ink[size_t(slot)], sky.luminanceAt(x, y));
          if (c < l.contrast) l = Lowest{c, second, x, y, l.frames};
        });
      }
    }
    frame(1.0 / fps);
    EXPECT_NE(Director::sharedDirector()->runningScene(), scene.get()) << "the roll did not end after " << n << " frames";
    return lowest;
  }
};

}  // namespace

// At the game's 60 frames a second, and on a machine held to 30, where the sky turns a little less
// for each point the lines rise.
TEST_F(CreditsGround, EveryLineStandsOutFromTheSkyAllRollLong) {
  for (int fps : {60, 30}) {
    SCOPED_TRACE(fps);
    std::vector<std::pair<double, std::string>> shots;
    if (fps == 60) {
      shots = {{10, "credits-roll-10s"}, {30, "credits-roll-30s"}, {50, "credits-roll-50s"},
               {65, "credits-roll-65s"}, {75, "credits-roll-75s"}};
    }
    const std::vector<Lowest> lowest = roll(fps, shots);
    for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) {
      const Lowest& l = lowest[size_t(slot)];
      // Every line is judged all its way up the screen.
      EXPECT_GT(l.frames, 200) << CreditsArt::kLines[slot].text;
      EXPECT_GE(l.contrast, kMinimum) << CreditsArt::kLines[slot].text << ", " << l.second << " s into the roll, at ("
                                      << l.x << ", " << l.y << ")";
    }
  }
}
