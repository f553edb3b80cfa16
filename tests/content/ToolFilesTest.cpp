// The generators' own file formats: recipe lines as every tool reads them, and the BMP writer
// read back through SDL, the reader the game uses for its particle images.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ImageFiles.h"
#include "Recipe.h"

namespace {

// Makes a uniquely named file by letting mkstemp fill in the XXXXXX of the template in place,
// closes that descriptor, then reopens the same name as a stream to write the text; the caller
// removes the file.
std::string writeTemp(const std::string& text) {
  char name[] = "/tmp/vondrel-recipe-XXXXXX";
  int fd = mkstemp(name);
  // A failed mkstemp is recorded without ending the test, so the write and the read that follow
  // then fail on their own.
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(name) << text;
  return name;
}

TEST(Recipe, ReadsQuotedValuesColoursAndComments) {
  std::string file = writeTemp(
      "# a comment line\n"
      "\n"
      "HUD/numbers.png  charmap  font=\"Comic Neue\" fill=#ffa800 size=25   # trailing comment\n"
      "fire.png flame size=64x64\n");
  auto lines = content::readRecipe(file);
  std::remove(file.c_str());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].path, "HUD/numbers.png");
  EXPECT_EQ(lines[0].kind, "charmap");
  EXPECT_EQ(lines[0].str("font"), "Comic Neue");
  EXPECT_EQ(lines[0].line, 3);
  // The colour comes back as four components from 0 to 1: #ffa800 gives 255/255, 168/255 and 0,
  // and alpha is 1 because the value has no alpha digits.
  auto colour = lines[0].colour("fill", {});
  ASSERT_EQ(colour.size(), 4u);
  EXPECT_DOUBLE_EQ(colour[0], 1.0);
  EXPECT_NEAR(colour[1], 168 / 255.0, 1e-9);
  EXPECT_DOUBLE_EQ(colour[3], 1.0);
  // The words after # are dropped as a comment, not read as arguments.
  EXPECT_EQ(lines[0].args.count("trailing"), 0u);
  EXPECT_EQ(lines[1].pair("size"), std::make_pair(64, 64));
}

TEST(Recipe, RefusesPathsOutsideTheBundleAndNamesTheLine) {
  for (const char* path : {"../escape.png", "/etc/passwd", "Fonts//a.fnt", "Fonts/./a.fnt", "Fonts/..", "a\\b.png"}) {
    std::string file = writeTemp(std::string("ok.png flame\n") + path + " flame\n");
    try {
      content::readRecipe(file);
      ADD_FAILURE() << path << " was accepted";
    } catch (const content::RecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(file + ":2:"), std::string::npos) << e.what();
    }
    std::remove(file.c_str());
  }
}

// Reading the file accepts the malformed values; only the typed accessors throw. A key that is
// absent and has no default also throws.
TEST(Recipe, ReportsBadValuesWithTheirKey) {
  std::string file = writeTemp("a.png charmap cell=20by26 size=big\n");
  auto lines = content::readRecipe(file);
  std::remove(file.c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THROW(lines[0].pair("cell"), content::RecipeError);
  EXPECT_THROW(lines[0].num("size", 1.0), content::RecipeError);
  EXPECT_THROW(lines[0].num("missing"), content::RecipeError);
}

// A 3 x 2 image: top row opaque red, half-transparent green, clear; bottom row opaque blue, white, black.
TEST(BmpWriter, ReadsBackThroughSdlUprightWithStraightAlpha) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  cairo_t* cr = cairo_create(s);
  // SOURCE replaces each pixel instead of blending over it, so the half-transparent and clear
  // pixels keep exactly the values set.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  const double pixels[6][4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5}, {0, 0, 0, 0}, {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
  for (int i = 0; i < 6; ++i) {
    cairo_set_source_rgba(cr, pixels[i][0], pixels[i][1], pixels[i][2], pixels[i][3]);
    // Pixel i is drawn at column i % 3 and row i / 3, which matches the table's top and bottom
    // rows.
    cairo_rectangle(cr, i % 3, i / 3, 1, 1);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  std::string bytes = content::bmpBytes(s);
  cairo_surface_destroy(s);

  // The final argument of 1 makes SDL free the memory stream once the load is done.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, 3);
  ASSERT_EQ(rgba->h, 2);
  for (int i = 0; i < 6; ++i) {
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + (i / 3) * rgba->pitch + (i % 3) * 4;
    // The expected alpha is rounded, so 0.5 gives 128. The tolerance of 1 allows for rounding in
    // the writer.
    const int alpha = static_cast<int>(pixels[i][3] * 255 + 0.5);
    EXPECT_NEAR(p[3], alpha, 1) << "pixel " << i;
    // A clear pixel's colour carries no information and is skipped; other channels get 2 of slack
    // for the rounding when half-transparent green is converted back to straight alpha.
    if (alpha == 0) continue;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], pixels[i][c] * 255, 2) << "pixel " << i << " channel " << c;
  }
  SDL_FreeSurface(rgba);
}

}  // namespace
