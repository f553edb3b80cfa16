// vondrel-fontbake: bakes bitmap fonts from the recipes in content/fonts/ with FreeType.
// Writes a BMFont text description (".fnt") and its one page image (PNG) per recipe line.
#include "ImageFiles.h"
#include "Recipe.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <sstream>
#include <string>
#include <vector>

namespace {

using content::RecipeError;
using content::RecipeLine;

// "32-126,160,161-255" -> the codes in order.
std::vector<uint32_t> parseCharSet(const RecipeLine& r) {
  // Ranges are expanded in the order written: "32-126,160" gives 32 through 126 and then 160.
  std::vector<uint32_t> codes;
  std::stringstream in(r.str("chars"));
  for (std::string part; std::getline(in, part, ',');) {
    unsigned a = 0, b = 0;
    char extra = 0;
    // One number gives got == 1 and becomes a range of one code. A trailing character, as in
    // "32-126x", makes got 3 and fails.
    int got = std::sscanf(part.c_str(), "%u-%u%c", &a, &b, &extra);
    if (got == 1) b = a;
    else if (got != 2) r.fail("chars: bad range '" + part + "'");
    if (a > b || b >= 2048) r.fail("chars: codes must rise and stay below 2048");
    for (unsigned c = a; c <= b; ++c) codes.push_back(c);
  }
  // Reached when "chars=" is absent or empty, because then no codes were collected.
  if (codes.empty()) r.fail("missing 'chars='");
  return codes;
}

// Finds the font file for a fontconfig pattern and insists on the family it names: a silent
// fallback would bake a different look into the bundle.
std::string findFont(const RecipeLine& r, std::string& familyOut) {
  const std::string pattern = r.str("font");
  if (pattern.empty()) r.fail("missing 'font='");
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) r.fail("bad font pattern '" + pattern + "'");
  // Fontconfig needs the config and default substitutions applied before matching. The wanted
  // family is read from the substituted pattern, which is then freed.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8* wanted = nullptr;
  FcPatternGetString(pat, FC_FAMILY, 0, &wanted);
  std::string wantedFamily = wanted ? reinterpret_cast<char*>(wanted) : "";
  FcPatternDestroy(pat);
  if (!match) r.fail("no font matches '" + pattern + "'");
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetString(match, FC_FAMILY, 0, &family);
  std::string path = file ? reinterpret_cast<char*>(file) : "";
  familyOut = family ? reinterpret_cast<char*>(family) : "";
  FcPatternDestroy(match);
  // The matched family must equal the wanted one exactly. If it differs, fontconfig fell back to
  // another font, and the line fails.
  if (path.empty() || familyOut != wantedFamily)
    r.fail("font family '" + wantedFamily + "' is not installed (scripts/install-deps installs it)");
  return path;
}

struct Glyph {
  uint32_t code = 0;
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap origin relative to the pen, FreeType style (top is up)
  int advance = 0;
  std::vector<uint8_t> fill, edge;  // coverage, width x height; edge empty without an outline
  int x = 0, y = 0;                 // place in the page
};

// Renders one glyph; with a stroker the bitmap covers the outline and the fill is placed inside it.
Glyph renderGlyph(const RecipeLine& r, FT_Face face, FT_Stroker stroker, uint32_t code) {
  Glyph g;
  g.code = code;
  // Index 0 means the font has no glyph. Only the space, code 32, is let through and loaded as
  // glyph 0.
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 && code != 32) r.fail("the font has no glyph for code " + std::to_string(code));
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT)) r.fail("cannot load glyph " + std::to_string(code));
  // The advance is in 26.6 fixed point, and adding 32 before the shift rounds to the nearest
  // pixel: 600 gives 632 >> 6 = 9.
  g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);

  // Both FreeType calls are given destroy = 1, so they replace `glyph` in place. `out` therefore
  // owns the final bitmap glyph, and the caller frees it with FT_Done_Glyph.
  auto toBitmap = [&](FT_Glyph glyph, bool stroke, FT_BitmapGlyph& out) {
    if (stroke && FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1)) return false;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) return false;
    out = reinterpret_cast<FT_BitmapGlyph>(glyph);
    return true;
  };
  FT_Glyph base;
  if (FT_Get_Glyph(face->glyph, &base)) r.fail("cannot copy glyph " + std::to_string(code));
  // Each conversion consumes its glyph, so the fill and the outline each need their own copy. The
  // base glyph is freed straight away.
  FT_Glyph fillCopy, edgeCopy = nullptr;
  FT_Glyph_Copy(base, &fillCopy);
  if (stroker) FT_Glyph_Copy(base, &edgeCopy);
  FT_Done_Glyph(base);

  FT_BitmapGlyph fill = nullptr, edge = nullptr;
  if (!toBitmap(fillCopy, false, fill)) r.fail("cannot render glyph " + std::to_string(code));
  if (edgeCopy && !toBitmap(edgeCopy, true, edge)) {
    FT_Done_Glyph(reinterpret_cast<FT_Glyph>(fill));
    r.fail("cannot stroke glyph " + std::to_string(code));
  }
  // The stroked bitmap encloses the fill, so the glyph's box and origin come from it. Without a
  // stroker, the fill's own box is used.
  const FT_BitmapGlyph outer = edge ? edge : fill;
  g.width = static_cast<int>(outer->bitmap.width);
  g.height = static_cast<int>(outer->bitmap.rows);
  g.left = outer->left;
  g.top = outer->top;
  auto copyInto = [&](FT_BitmapGlyph src, std::vector<uint8_t>& dst) {
    dst.assign(static_cast<size_t>(g.width) * g.height, 0);
    // Places a bitmap inside the outer box. With outline left -1 and top 12 and fill left 0 and
    // top 11, dx = 1 and dy = 1, so fill pixel (0,0) lands at (1,1). dy is reversed because
    // FreeType's top counts upward.
    const int dx = src->left - g.left, dy = g.top - src->top;
    for (unsigned y = 0; y < src->bitmap.rows; ++y)
      for (unsigned x = 0; x < src->bitmap.width; ++x) {
        int tx = static_cast<int>(x) + dx, ty = static_cast<int>(y) + dy;
        if (tx < 0 || ty < 0 || tx >= g.width || ty >= g.height) continue;
        dst[static_cast<size_t>(ty) * g.width + tx] = src->bitmap.buffer[y * src->bitmap.pitch + x];
      }
  };
  copyInto(fill, g.fill);
  if (edge) copyInto(edge, g.edge);
  FT_Done_Glyph(reinterpret_cast<FT_Glyph>(fill));
  if (edge) FT_Done_Glyph(reinterpret_cast<FT_Glyph>(edge));
  return g;
}

// Shelf packing in code order; answers the page height used.
int pack(std::vector<Glyph>& glyphs, int pageWidth, int spacing) {
  // A spacing margin is left at the left and top edges and between glyphs. Zero-size glyphs, such
  // as the space, take no room.
  int x = spacing, y = spacing, shelf = 0;
  for (auto& g : glyphs) {
    if (g.width == 0 || g.height == 0) continue;
    // Opens a new shelf when the glyph would overrun the right margin. With page 64 and spacing 2,
    // 20-wide glyphs go at x = 2 and 24, and a third would need 46 + 20 + 2 = 68 > 64.
    if (x + g.width + spacing > pageWidth) {
      x = spacing;
      y += shelf + spacing;
      shelf = 0;
    }
    // A glyph wider than an empty shelf can never fit, and -1 tells the caller so.
    if (g.width + 2 * spacing > pageWidth) return -1;
    g.x = x;
    g.y = y;
    x += g.width + spacing;
    shelf = std::max(shelf, g.height);
  }
  // The used height includes the last shelf and the bottom margin.
  return y + shelf + spacing;
}

// The order is: find the font, render every glyph, read kerning, free the face, pack, paint the
// page, write the page image, and finally write the ".fnt" description.
void bake(const RecipeLine& r, FT_Library ft, const std::string& bundle) {
  std::string family;
  const std::string fontFile = findFont(r, family);
  const int size = r.integer("size", 0);
  if (size <= 0) r.fail("missing 'size='");
  const std::string page = r.str("page");
  if (!content::isSafeBundlePath(page)) r.fail("'page=' must be a bundle path");
  const int pageWidth = r.integer("page-width", 512);
  const int spacing = r.integer("spacing", 2);
  const double outlineWidth = r.num("outline-width", 0.0);
  const auto fillColour = r.colour("fill", {1, 1, 1, 1});
  const auto edgeColour = r.colour("outline", {0, 0, 0, 1});

  FT_Face face;
  if (FT_New_Face(ft, fontFile.c_str(), 0, &face)) r.fail("cannot open " + fontFile);
  FT_Stroker stroker = nullptr;
  std::vector<Glyph> glyphs;
  std::string failure;
  try {
    // Pixel size sets the height and leaves the width to follow it.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) r.fail("size not available");
    if (outlineWidth > 0) {
      FT_Stroker_New(ft, &stroker);
      // The outline width becomes the stroker radius in 26.6 units: 1.5 becomes 96.
      FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlineWidth * 64), FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
    }
    for (uint32_t code : parseCharSet(r)) glyphs.push_back(renderGlyph(r, face, stroker, code));
  } catch (...) {
    if (stroker) FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    throw;
  }
  // Both metrics are 26.6 values rounded to whole pixels. The ascender becomes the BMFont base,
  // from which char yoffsets are measured.
  const int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
  const int lineHeight = static_cast<int>(std::lround(face->size->metrics.height / 64.0));
  // The outline's reach in whole pixels, reported as the padding on every side.
  const int pad = static_cast<int>(std::ceil(outlineWidth));
  std::vector<std::string> kerning;
  if (FT_HAS_KERNING(face)) {
    // Every ordered pair is queried, so 95 glyphs make 9025 lookups. Only pairs whose rounded
    // amount is not zero are kept.
    for (const auto& a : glyphs)
      for (const auto& b : glyphs) {
        FT_Vector k;
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                           FT_KERNING_DEFAULT, &k) == 0) {
          long amount = std::lround(k.x / 64.0);
          if (amount != 0)
            kerning.push_back("kerning first=" + std::to_string(a.code) + " second=" + std::to_string(b.code) +
                              " amount=" + std::to_string(amount));
        }
      }
  }
  if (stroker) FT_Stroker_Done(stroker);
  FT_Done_Face(face);

  int used = pack(glyphs, pageWidth, spacing);
  int pageHeight = 1;
  while (pageHeight < used) pageHeight *= 2;
  // Only the height is rounded. The page width is taken as given and only checked against the 1024
  // limit.
  if (used < 0 || pageWidth > 1024 || pageHeight > 1024) r.fail("glyphs do not fit one 1024 x 1024 page");

  // Compose the page: the fill over its outline, premultiplied for Cairo.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageWidth, pageHeight);
  // Cairo has to be flushed before its pixel memory is written directly, and told through
  // cairo_surface_mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (const auto& g : glyphs) {
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        size_t i = static_cast<size_t>(y) * g.width + x;
        // The fill is composited over the outline using coverage times colour alpha: a = f + o(1 -
        // f). Full fill gives a = 1 in pure fill colour, and f = 0 with o = 1 gives the outline
        // colour.
        double f = g.fill[i] / 255.0 * fillColour[3];
        double o = g.edge.empty() ? 0.0 : g.edge[i] / 255.0 * edgeColour[3];
        double a = f + o * (1 - f);
        uint32_t px = 0;
        if (a > 0) {
          auto chan = [&](int c) {
            // The channels are premultiplied by their coverage, as ARGB32 requires. bmpBytes later
            // divides that back out.
            return static_cast<uint32_t>(std::lround((fillColour[c] * f + edgeColour[c] * o * (1 - f)) * 255));
          };
          px = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (chan(0) << 16) | (chan(1) << 8) | chan(2);
        }
        // Pixels go to the glyph's packed place. Zero-size glyphs have no rows, so they write
        // nothing.
        reinterpret_cast<uint32_t*>(data + static_cast<size_t>(g.y + y) * stride)[g.x + x] = px;
      }
  }
  cairo_surface_mark_dirty(surface);
  try {
    // The page image is written before the description, so a written ".fnt" always follows a
    // written page.
    content::writeImage(surface, bundle + "/" + page);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);

  std::ostringstream fnt;
  // The bold flag is 1 only when the font pattern contains "bold" in lower case.
  fnt << "info face=\"" << family << "\" size=" << size << " bold=" << (r.str("font").find("bold") != std::string::npos ? 1 : 0) << " italic=0 charset=\"\" unicode=1 stretchH=100"
      << " smooth=1 aa=1 padding=" << pad << "," << pad << "," << pad << "," << pad << " spacing=" << spacing << ","
      << spacing << "\n";
  fnt << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << pageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0\n";
  fnt << "page id=0 file=\"" << page << "\"\n";
  fnt << "chars count=" << glyphs.size() << "\n";
  for (const auto& g : glyphs) {
    const bool blank = g.width == 0 || g.height == 0;
    // Blank glyphs list a zero box but keep their advance. yoffset turns FreeType's top, measured
    // up from the baseline, into a distance down from the line top: ascender 15 and top 12 give 3.
    fnt << "char id=" << g.code << " x=" << (blank ? 0 : g.x) << " y=" << (blank ? 0 : g.y)
        << " width=" << (blank ? 0 : g.width) << " height=" << (blank ? 0 : g.height)
        << " xoffset=" << (blank ? 0 : g.left) << " yoffset=" << (blank ? 0 : ascender - g.top)
        << " xadvance=" << g.advance << " page=0 chnl=15\n";
  }
  if (!kerning.empty()) {
    fnt << "kernings count=" << kerning.size() << "\n";
    for (const auto& k : kerning) fnt << k << "\n";
  }
  content::writeFileAtomically(bundle + "/" + r.path, fnt.str());
}

}  // namespace

// Exit codes: 2 for bad usage, 1 for a FreeType start failure or a recipe error. The try wraps the
// whole loop, so the first failing line stops the lines after it.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RECIPE BUNDLE_DIR\n", argv[0]);
    return 2;
  }
  FT_Library ft;
  if (FT_Init_FreeType(&ft)) {
    std::fprintf(stderr, "vondrel-fontbake: cannot start FreeType\n");
    return 1;
  }
  int status = 0;
  try {
    for (const auto& line : content::readRecipe(argv[1])) {
      // Every line in a font recipe must be of the kind bitmap-font.
      if (line.kind != "bitmap-font") line.fail("unknown kind '" + line.kind + "' (bitmap-font)");
      bake(line, ft, argv[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vondrel-fontbake: %s\n", e.what());
    status = 1;
  }
  FT_Done_FreeType(ft);
  // Releases fontconfig's configuration, which FcFontMatch and FcConfigSubstitute loaded through
  // their null config arguments.
  FcFini();
  return status;
}
