// The credits' lines stand out from the turning backdrop as the roll really moves them: each
// line's letters against the picture's texels beneath them, all roll long, at 60 and 30 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/CreditsArt.h"
#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"
#include "frontend/CreditsLayer.h"
#include "frontend/CreditsScene.h"
#include "support/game/GameTest.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/Support/PVRTCDecoder.h"
#include "tessel2d/Support/PVRTexture.h"

namespace {

double linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The backdrop's texels as the engine decodes them at upload: luminance, rows from the top.
std::vector<double> backdropLuminance(int& side) {
  std::string bytes;
  if (!files::readFile(Bundle::mainBundle()->fullPath(CreditsArt::kBackdrop), bytes)) return {};
  Ref<PVRTexture> pvr = Ref<PVRTexture>::adopt(new PVRTexture());
  if (!pvr->unpackPVRData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) || pvr->levels().empty()) return {};
  const bool twoBits = pvr->internalFormat() == kPVRTC_RGB_2BPP || pvr->internalFormat() == kPVRTC_RGBA_2BPP;
  side = int(pvr->width());
  std::vector<uint8_t> rgba(size_t(side) * side * 4);
  const std::vector<uint8_t>& level = pvr->levels()[0];
  if (!tlPVRTCDecompress(level.data(), level.size(), pvr->width(), pvr->height(), twoBits ? 2 : 4, rgba.data())) return {};
  std::vector<double> out(size_t(side) * side);
  for (size_t i = 0; i < out.size(); ++i) {
    // What the picture leaves clear shows the black the frame is cleared to.
    const double a = rgba[i * 4 + 3] / 255.0;
    out[i] = luminance(rgba[i * 4] * a, rgba[i * 4 + 1] * a, rgba[i * 4 + 2] * a);
  }
  return out;
}

// What passes over one texel in the roll: the dimmest light text and the brightest dark text
// (light text wants a dark ground, dark text a light one).
struct Passing {
  double light = 2, dark = -1;
};
bool isLight(double text) { return (text + 0.05) / 3 - 0.05 >= 0; }

// The contrast a line of luminance `text` must reach over a texel: 3:1, or where a light and a dark
// text pass that no ground serves both at 3:1, what the ground that serves them equally gives it.
double needed(double text, const Passing& p) {
  if (p.light > 1 || p.dark < 0 || (p.light + 0.05) / 3 >= 3 * (p.dark + 0.05)) return 3;
  const double even = std::sqrt((p.light + 0.05) * (p.dark + 0.05)) - 0.05;
  return std::min(3.0, contrast(text, even)) * 0.98;  // the encoding's rounding
}

class CreditsGround : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Director::sharedDirector()->runWithScene(Scene::node());
    frame();
  }
  void TearDown() override {
    roll_ = nullptr;
    GameTest::TearDown();
  }

  // The letters of a line: the box of its glyphs in the label's own space.
  static Rect letters(BitmapFontAtlas* label) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Ref<TesselNode>& child : label->children()) {
      auto* glyph = static_cast<AtlasSprite*>(child.get());
      const Size s = glyph->textureRect().size;
      if (!glyph->visible() || s.width <= 0 || s.height <= 0) continue;
      left = std::min(left, glyph->position().x - s.width / 2);
      right = std::max(right, glyph->position().x + s.width / 2);
      bottom = std::min(bottom, glyph->position().y - s.height / 2);
      top = std::max(top, glyph->position().y + s.height / 2);
    }
    return Rect{left, bottom, right - left, top - bottom};
  }

  // Calls `at(line, texel index)` for the screen points, one a point, of each line's letters
  // widened by `margin`, with the backdrop where it is now.
  template <typename At>
  void overLetters(float margin, At at) {
    Sprite* bg = roll_->bg();
    const float turn = bg->rotation() * float(M_PI) / 180, c = std::cos(turn), s = std::sin(turn);
    const Point centre = bg->position();
    const float scale = bg->scale();
    for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) {
      BitmapFontAtlas* label = roll_->line(slot);
      const Rect& box = boxes_[size_t(slot)];
      const Point p = label->position();
      const Size size = label->contentSize();
      const float ls = label->scale();
      const float x0 = std::max(0.0f, p.x + (box.origin.x - size.width / 2) * ls - margin);
      const float x1 = std::min(320.0f, p.x + (box.origin.x + box.size.width - size.width / 2) * ls + margin);
      const float y0 = std::max(0.0f, p.y + (box.origin.y - size.height / 2) * ls - margin);
      const float y1 = std::min(480.0f, p.y + (box.origin.y + box.size.height - size.height / 2) * ls + margin);
      for (float y = y0 + 0.5f; y < y1; y += 1) {
        for (float x = x0 + 0.5f; x < x1; x += 1) {
          // The picture is drawn turned clockwise and scaled about its centre: undo both.
          const float dx = x - centre.x, dy = y - centre.y;
          const float u = (c * dx - s * dy) / scale + float(side_) / 2, v = float(side_) / 2 - (s * dx + c * dy) / scale;
          if (u < 0 || v < 0 || u >= float(side_) || v >= float(side_)) continue;
          at(slot, size_t(v) * size_t(side_) + size_t(u));
        }
      }
    }
  }

  // Runs the roll from its start at `fps` frames a second (60 or 30), calling `sample` whenever the
  // lines have risen another point, until the roll ends; frames named in `shots` are drawn and saved.
  template <typename Sample>
  void roll(int fps, Sample sample, const std::vector<std::pair<int, std::string>>& shots = {}) {
    const int framesAPoint = fps == 60 ? 4 : 2;
    Ref<CreditsScene> scene(CreditsScene::node());
    Director::sharedDirector()->pushScene(scene.get());
    roll_ = scene->layer();
    frame();
    ASSERT_NE(roll_->bg(), nullptr);
    boxes_.clear();
    for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) boxes_.push_back(letters(roll_->line(slot)));
    for (int n = 1; roll_->line(CreditsLayer::kEndSlot)->position().y <= CreditsLayer::kEndY; ++n) {
      const auto shot = std::find_if(shots.begin(), shots.end(), [&](const auto& s) { return s.first == n; });
      const double step = 1.0 / fps;
      if (shot != shots.end()) {
        frame(step);
        saveScreenshot(shot->second);
      } else {
        Scheduler::sharedScheduler()->tick(float(step));
      }
      if (n % framesAPoint == 0) sample();
    }
    frame();  // the roll pops itself
    ASSERT_NE(Director::sharedDirector()->runningScene(), scene.get());
    roll_ = nullptr;
  }

  CreditsLayer* roll_ = nullptr;
  std::vector<Rect> boxes_;
  int side_ = 0;
};

}  // namespace

// At the game's 60 frames a second, and on a machine held to 30, whose roll turns the backdrop a
// little less for each point the lines rise.
TEST_F(CreditsGround, EveryLineStandsOutFromTheGroundItPasses) {
  const std::vector<double> ground = backdropLuminance(side_);
  ASSERT_EQ(side_, CreditsArt::kBackdropSize);
  ASSERT_FALSE(ground.empty());
  std::vector<double> text;
  for (const CreditsArt::Line& l : CreditsArt::kLines) text.push_back(luminance(l.colour.r, l.colour.g, l.colour.b));

  // First the ground every line passes at either rate, its letters widened by three points (a
  // point more than the painter widens them, so that this finds all the ground it could not serve).
  std::vector<Passing> passing(ground.size());
  for (int fps : {60, 30}) {
    roll(fps, [&] {
      overLetters(3, [&](int slot, size_t texel) {
        Passing& p = passing[texel];
        const double t = text[size_t(slot)];
        if (isLight(t)) {
          p.light = std::min(p.light, t);
        } else {
          p.dark = std::max(p.dark, t);
        }
      });
    });
  }
  // Then how well each line's letters stand out from it, seen at several moments.
  for (int fps : {60, 30}) {
    SCOPED_TRACE(fps);
    std::vector<long> points(CreditsLayer::kLineCount), good(CreditsLayer::kLineCount);
    std::vector<std::pair<int, std::string>> shots;
    if (fps == 60) {
      shots = {{600, "credits-roll-10s"}, {1800, "credits-roll-30s"}, {3000, "credits-roll-50s"},
               {3900, "credits-roll-65s"}, {4500, "credits-roll-75s"}};
    }
    roll(
        fps,
        [&] {
          overLetters(0, [&](int slot, size_t texel) {
            ++points[size_t(slot)];
            const double t = text[size_t(slot)];
            if (contrast(t, ground[texel]) >= needed(t, passing[texel])) ++good[size_t(slot)];
          });
        },
        shots);
    for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) {
      SCOPED_TRACE(CreditsArt::kLines[slot].text);
      ASSERT_GT(points[size_t(slot)], 1000);
      // A twinkle or the soft edge of a lit patch may cross a line, the ground it is written on may not.
      EXPECT_GE(double(good[size_t(slot)]) / double(points[size_t(slot)]), 0.97);
    }
  }
}
