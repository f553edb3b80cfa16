// The screens' captions stand out from our pictures behind them: over each caption's rectangle,
// in the colours the screen gives its text, the picture keeps a luminance contrast of 3:1. (The
// credits' roll, whose lines meet their ground as it turns, is checked on the frames it draws, in
// the game's tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BakedFont.h"
#include "Luminance.h"
#include "SheetImages.h"
#include "art/HUDArt.h"
#include "art/LoadingArt.h"
#include "art/MenuArt.h"
#include "art/MerchantBuyArt.h"
#include "art/OptionsArt.h"
#include "art/SplashArt.h"
#include "art/StoryTemplateArt.h"
#include "art/SubmenuArt.h"
#include "art/TutorialTemplateArt.h"
#include "foundation/Bundle.h"

namespace {

struct RGB {
  int r, g, b;
};

double luminance(RGB c) { return content::relativeLuminance8(c.r, c.g, c.b); }
using content::contrastRatio;

// The captions' bitmap font: a label is as wide as its characters' advances, one line high, and
// its letters are inked between their glyphs' highest top and lowest bottom in that line.
struct Font {
  content::BakedFont baked;
  int lineHeight = 0;

  explicit Font(const std::string& path) : baked(content::BakedFont::read(path)), lineHeight(baked.lineHeight) {}

  // The label's size, and the rows of it its letters ink (from its top, unscaled).
  Size size(const std::string& text, float scale, int& inkTop, int& inkBottom) const {
    int width = 0;
    inkTop = lineHeight;
    inkBottom = 0;
    for (unsigned char ch : text) {
      const auto g = baked.glyphs.find(ch);
      if (g == baked.glyphs.end()) continue;
      const content::BakedFont::Glyph& q = g->second;
      width += q.advance;
      if (q.height > 0) {
        inkTop = std::min(inkTop, q.yoffset);
        inkBottom = std::max(inkBottom, q.yoffset + q.height);
      }
    }
    return Size{float(width) * scale, float(lineHeight) * scale};
  }
};

// A sprite of a sheet's rectangle on the screen: its centre and scale. (x, y) in screen points
// shows the texel picked here.
struct Backdrop {
  const char* sheet;
  Rect rect;
  Point centre;
  float scaleX = 1, scaleY = 1;

  bool texelAt(Point p, int& tx, int& ty) const {
    const float left = centre.x - rect.size.width * scaleX / 2, top = centre.y + rect.size.height * scaleY / 2;
    const float u = (p.x - left) / scaleX, v = (top - p.y) / scaleY;
    if (u < 0 || v < 0 || u >= rect.size.width || v >= rect.size.height) return false;
    tx = int(rect.origin.x + u);
    ty = int(rect.origin.y + v);
    return true;
  }
};

RGB texel(const testimg::Pixels& im, int x, int y) {
  const size_t i = (size_t(y) * size_t(im.w) + size_t(x)) * 4;
  // What the picture leaves clear shows the black the frame is cleared to.
  const int a = im.px[i + 3];
  return RGB{im.px[i] * a / 255, im.px[i + 1] * a / 255, im.px[i + 2] * a / 255};
}

// The share of the points that reach `minimum` against the text colour.
double shareStandingOut(const std::vector<double>& luminances, RGB text, double minimum) {
  if (luminances.empty()) return 0;
  const double l = luminance(text);
  const auto good = std::count_if(luminances.begin(), luminances.end(), [&](double b) { return contrastRatio(l, b) >= minimum; });
  return double(good) / double(luminances.size());
}

// Nearly every point of a caption's rectangle must reach the contrast: a twinkle or the edge of
// a rim may cross a caption, a ground it is written on may not.
constexpr double kShare = 0.97;

struct Caption {
  const char* text;  // or none for a text box, whose lines fill `box`
  Point position;
  float scale;
  Point anchor;
  std::vector<RGB> colours;
  Size box{};
  float rotation = 0;  // degrees, clockwise, about the position
};

struct Screen {
  const char* name;
  Backdrop backdrop;
  std::vector<Caption> captions;
};

const RGB kBlack{0, 0, 0}, kWhite{255, 255, 255};
const Point kCentre{0.5f, 0.5f};

class CaptionContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  void TearDown() override { Bundle::resetMainBundle(); }
  std::string path(const char* file) { return Bundle::mainBundle()->fullPath(file); }
};

}  // namespace

TEST_F(CaptionContrast, EveryCaptionStandsOutFromThePictureBehindIt) {
  const Font font(path("Fonts/markerfelt.fnt"));
  ASSERT_GT(font.lineHeight, 0);
  const Screen screens[] = {
      {"options",
       {OptionsArt::kSheet.path, OptionsArt::kBackground, Point{160, 240}},
       {
           {"Music Volume", {130, 360}, 0.75f, kCentre, {kBlack}},
           {"Effects Volume", {133, 305}, 0.75f, kCentre, {kBlack}},
           {"Enable Star Flash", {180, 240}, 0.75f, kCentre, {kBlack}},
           {"Enable Alert Sound", {186, 210}, 0.75f, kCentre, {kBlack}},
           {"Story Mode Difficulty", {160, 120}, 0.7f, kCentre, {kBlack}},
           {"Easy", {75, 90}, 0.6f, kCentre, {{0, 200, 0}}},
           {"Medium", {170, 90}, 0.6f, kCentre, {{255, 255, 0}}},
           {"Hard", {270, 90}, 0.6f, kCentre, {{200, 0, 0}}},
       }},
      {"splash",
       {SplashArt::kSheet.path, SplashArt::kTitle, Point{160, 240}},
       // It pulses between scale 0.8 and 1.0.
       {{"Touch screen to continue", {160, 50}, 1.0f, kCentre, {kBlack}}}},
      {"main menu",
       {MenuArt::kSheet.path, MenuArt::kProfileFrame, Point{160, 435}, 1.3f, 1},
       // It rests at scale 0.7 after a pop.
       {{"Welcome Vondrel!", {160, 450}, 1.0f, kCentre, {kWhite}}}},
      {"pause panel",
       {HUDArt::kSheet.path, HUDArt::kPanelTop, Point{160, 420}},
       {{"Paused", {160, 394}, 1.0f, kCentre, {kBlack}}}},
      {"game-over panel",
       {HUDArt::kSheet.path, HUDArt::kPanel, Point{160, 140}},
       {{"Vondrel fell ", {160, 190}, 1.0f, kCentre, {kBlack}}, {"into the Unknown", {160, 160}, 1.0f, kCentre, {kBlack}}}},
      // Push buttons with words of the game's on them: the panels' and message boxes' green button,
      // and the profile slots.
      {"panel button",
       {HUDArt::kSheet.path, HUDArt::kButton, Point{160, 170}},
       {{"Continue", {160, 170}, 1.0f, kCentre, {kWhite}},
        {"Done", {160, 170}, 1.0f, kCentre, {kWhite}},
        {"Resume", {160, 170}, 1.0f, kCentre, {kWhite}},
        {"Options", {160, 170}, 1.0f, kCentre, {kWhite}},
        {"Quit", {160, 170}, 1.0f, kCentre, {kWhite}},
        {"OK", {160, 170}, 0.8f, kCentre, {kWhite}}}},
      {"profile slot",
       {SubmenuArt::kSheet.path, SubmenuArt::kSlot, Point{160, 300}},
       {{"Empty", {160, 300}, 1.0f, kCentre, {kWhite}}, {"Vondrel", {160, 300}, 1.0f, kCentre, {kWhite}}}},
      {"merchant's buy popup",
       {MerchantBuyArt::kSheet.path, MerchantBuyArt::kPopup, Point{170, 310}},
       // The title is tilted by 14 degrees, as its ribbon is.
       {{"Filling Feed Bag (20)", {225, 404}, 0.6f, kCentre, {kBlack}, Size{}, 14},
        {nullptr, {160, 290}, 1.0f, kCentre, {kBlack}, Size{200, 40}}}},
      // The page viewers write up to seven lines of a page's text from (30, 198) and (25, 190) down,
      // 20 points apart, at scale 0.7; the widest lines of the game's texts reach x 294 and 271.
      {"tutorial viewer",
       {TutorialTemplateArt::kSheet.path, TutorialTemplateArt::kTemplate, Point{160, 240}},
       {{nullptr, {163, 149}, 1.0f, kCentre, {kBlack}, Size{266, 142}}}},
      {"story viewer",
       {StoryTemplateArt::kSheet.path, StoryTemplateArt::kTemplate, Point{160, 240}},
       {{nullptr, {149, 141}, 1.0f, kCentre, {kBlack}, Size{248, 142}, 3}}},
      {"loading screen",
       {LoadingArt::kSheet.path, LoadingArt::kBackdropTexel, Point{160, 240}, 320, 480},
       {{nullptr, {160, 130}, 1.0f, kCentre, {{160, 160, 160}}, Size{200, 40}}}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    const testimg::Pixels picture = sheetimg::loadSheet(path(s.backdrop.sheet));
    ASSERT_GT(picture.w, 0);
    for (const Caption& c : s.captions) {
      SCOPED_TRACE(c.text ? c.text : "text box");
      // A text box's lines fill its box; a label's letters the band they ink across its line.
      int inkTop = 0, inkBottom = font.lineHeight;
      const Size size = c.text ? font.size(c.text, c.scale, inkTop, inkBottom) : c.box;
      const float left = c.position.x - size.width * c.anchor.x, top = c.position.y + size.height * (1 - c.anchor.y);
      const float inkFrom = c.text ? top - float(inkBottom) * c.scale : top - size.height;
      const float inkTo = c.text ? top - float(inkTop) * c.scale : top;
      std::vector<double> behind;
      for (float y = inkFrom + 0.5f; y < inkTo; y += 1) {
        for (float x = left + 0.5f; x < left + size.width; x += 1) {
          const float dx = x - c.position.x, dy = y - c.position.y, turn = c.rotation * float(M_PI) / 180;
          const Point p{c.position.x + dx * std::cos(turn) + dy * std::sin(turn),
                        c.position.y - dx * std::sin(turn) + dy * std::cos(turn)};
          int tx = 0, ty = 0;
          ASSERT_TRUE(s.backdrop.texelAt(p, tx, ty)) << "the caption reaches past its picture at " << p.x << ", " << p.y;
          behind.push_back(luminance(texel(picture, tx, ty)));
        }
      }
      for (RGB colour : c.colours) {
        EXPECT_GE(shareStandingOut(behind, colour, 3.0), kShare)
            << "in " << colour.r << ", " << colour.g << ", " << colour.b;
      }
    }
  }
}

// The puzzle mode's bonus counts stand over a backdrop turning at scale 2 about a point 6.35 below
// the screen's bottom middle: in time they pass over every part of it the screen shows, the disc of
// texels at most 256 from its centre (the screen's far corners lie 512 points from the turning point).
TEST_F(CaptionContrast, CaptionsStandOutFromTheWholeOfATurningBackdrop) {
  struct Case {
    const char* captions;
    const char* backdrop;
    RGB colour;
    double minimum;
  };
  const Case cases[] = {
      {"puzzle mode: time bonus", "nightsky.png", {0, 255, 255}, 3.0},
      {"puzzle mode: score bonus", "nightsky.png", {0, 255, 0}, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.captions);
    const testimg::Pixels backdrop = sheetimg::loadSheet(path(c.backdrop));
    ASSERT_EQ(backdrop.w, 512);
    ASSERT_EQ(backdrop.h, 512);
    std::vector<double> behind;
    for (int y = 0; y < backdrop.h; ++y) {
      for (int x = 0; x < backdrop.w; ++x) {
        if (std::hypot(x + 0.5 - 256, y + 0.5 - 256) <= 256) behind.push_back(luminance(texel(backdrop, x, y)));
      }
    }
    EXPECT_GE(shareStandingOut(behind, c.colour, c.minimum), kShare);
  }
}
