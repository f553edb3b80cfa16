// The engine presets' particle images as the generator wrote them into the bundle. Point sprites show
// the whole texture, so an image that does not fade out before its edge draws visible squares.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "support/ImageFiles.h"

namespace {

testimg::Pixels loadBmp(const std::string& path) {
  testimg::Pixels out;
  SDL_Surface* s = SDL_LoadBMP(path.c_str());
  if (!s) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return out;
  out.w = rgba->w;
  out.h = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    out.px.insert(out.px.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

TEST(ParticleImages, AreBrightInTheMiddleAndClearAtEveryEdge) {
  // Found the way the program finds them: the bundle the build generated, with nothing else set.
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  const Bundle* bundle = Bundle::mainBundle();
  const struct {
    const char* name;
    testimg::Pixels image;
  } cases[] = {{"fire.png", testimg::readPNG(bundle->pathForResource("fire", "png"))},
               {"Particles/particle.bmp", loadBmp(bundle->pathForResource("particle", "bmp", "Particles"))}};
  for (const auto& c : cases) {
    const testimg::Pixels& im = c.image;
    ASSERT_GT(im.w, 0) << c.name << " does not load";
    EXPECT_GT(im.alpha(im.w / 2, im.h / 2), 200) << c.name;
    for (int i = 0; i < im.w; ++i) {
      EXPECT_EQ(im.alpha(i, 0), 0) << c.name << " top edge at " << i;
      EXPECT_EQ(im.alpha(i, im.h - 1), 0) << c.name << " bottom edge at " << i;
    }
    for (int j = 0; j < im.h; ++j) {
      EXPECT_EQ(im.alpha(0, j), 0) << c.name << " left edge at " << j;
      EXPECT_EQ(im.alpha(im.w - 1, j), 0) << c.name << " right edge at " << j;
    }
  }
}

}  // namespace
