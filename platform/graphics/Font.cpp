// Font resolution through fontconfig and text set with FreeType: greedy word wrap, alignment per
// line, glyph coverage painted into the current bitmap context. One lock guards FreeType's state.
#include "graphics/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "graphics/BitmapContext.h"

namespace {
// Every public function below takes this lock before touching the caches or any FreeType face.
std::mutex fontMutex;

struct FontState {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;         // by file path; kept for the process's life
  std::map<std::string, std::string> resolved;  // game font name -> file path
};
FontState& state() {
  // Heap-allocated and never deleted, so the caches stay usable even while static objects are
  // being destroyed.
  static FontState* s = new FontState();
  return *s;
}

// Asks fontconfig for the best file of a family; "" when it offers none of that family.
std::string matchFamily(const std::string& family, bool bold, bool requireFamily) {
  FcInit();
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  // The configuration and default substitutions fill in the pattern before matching, as fontconfig
  // expects.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  // fontconfig returns its closest font even from another family, hence the family check that
  // follows.
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* got = nullptr;
    // Without requireFamily, the first match is accepted whatever its family.
    bool familyOk = !requireFamily;
    // A match may list several family names; any one equal to the request, ignoring case, is
    // accepted.
    for (int i = 0; !familyOk && FcPatternGetString(match, FC_FAMILY, i, &got) == FcResultMatch; ++i)
      familyOk = str::lower(reinterpret_cast<const char*>(got)) == str::lower(family);
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    // The file string belongs to the match, so it is copied into path before the match is
    // destroyed.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

std::string resolveLocked(const std::string& name) {
  auto it = state().resolved.find(name);
  // Results are cached by the game's name, empty ones included, so a failed lookup is not
  // repeated.
  if (it != state().resolved.end()) return it->second;
  bool bold = false;
  std::string family = Font::familyForName(name, &bold);
  // The fallbacks run in order: the requested family, then DejaVu Sans exactly, then whatever
  // fontconfig offers for a DejaVu Sans request.
  std::string path = matchFamily(family, bold, true);
  if (path.empty()) path = matchFamily("DejaVu Sans", bold, true);
  if (path.empty()) path = matchFamily("DejaVu Sans", bold, false);
  state().resolved[name] = path;
  return path;
}

FT_Face faceLocked(const std::string& path) {
  FontState& s = state();
  auto it = s.faces.find(path);
  if (it != s.faces.end()) return it->second;
  // The library is created on the first face load; if that fails, nothing is cached and the next
  // call tries again.
  if (!s.library && FT_Init_FreeType(&s.library) != 0) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(s.library, path.c_str(), 0, &face) != 0) {
    LogFault("Could not open font file %s", path);
    face = nullptr;
  }
  // A failed open is cached as nullptr, so each bad path is reported once.
  s.faces[path] = face;
  return face;
}

// A face set to the font's size, or nullptr. Call with fontMutex held.
FT_Face sizedFace(Font* font) {
  if (!font) return nullptr;
  FT_Face face = faceLocked(font->filePath());
  if (!face) return nullptr;
  // FreeType takes 26.6 fixed point; at 72 dpi a point is a pixel, so 12 points becomes 768. Sizes
  // below 1 are raised to 1.
  FT_F26Dot6 size = FT_F26Dot6(std::lround(std::max(1.f, font->pointSize()) * 64));
  if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) return nullptr;
  return face;
}

struct Line {
  std::vector<char32_t> chars;
  long width = 0;  // 26.6, trailing blanks left out
};

long advanceOf(FT_Face face, char32_t c) {
  // A glyph that fails to load counts as zero width.
  if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
  return face->glyph->advance.x;
}

long widthOf(FT_Face face, const std::vector<char32_t>& chars) {
  size_t n = chars.size();
  while (n > 0 && chars[n - 1] == U' ') --n;
  long w = 0;
  for (size_t i = 0; i < n; ++i) w += advanceOf(face, chars[i]);
  return w;
}

// Greedy wrap: a line breaks after its last blank that keeps it within the width; a word wider
// than the width breaks between characters. maxWidth < 0 means one line per paragraph.
std::vector<Line> layout(FT_Face face, const std::string& text, long maxWidth, LineBreakMode mode) {
  std::vector<Line> lines;
  Line cur;
  long curWidth = 0;
  auto emit = [&](std::vector<char32_t> chars) {
    Line l;
    l.width = widthOf(face, chars);
    l.chars = std::move(chars);
    lines.push_back(std::move(l));
  };
  for (char32_t c : str::codePoints(text)) {
    // A newline ends the line whatever its width, and is not stored in any line.
    if (c == U'\n') {
      emit(std::move(cur.chars));
      cur.chars.clear();
      curWidth = 0;
      continue;
    }
    long adv = advanceOf(face, c);
    // Only a non-blank character that would overflow a non-empty line forces a break. Blanks may
    // run past the width because widthOf trims them, and Clip never breaks.
    if (maxWidth >= 0 && mode != LineBreakMode::Clip && c != U' ' && !cur.chars.empty() && curWidth + adv > maxWidth) {
      size_t breakAt = cur.chars.size();
      // With CharacterWrap, breakAt stays at the end, so the line breaks just before c.
      if (mode == LineBreakMode::WordWrap) {
        // With no blank on the line, breakAt stays at the end and the word breaks between
        // characters.
        for (size_t i = cur.chars.size(); i > 0; --i)
          if (cur.chars[i - 1] == U' ') {
            breakAt = i;
            break;
          }
      }
      // The partial word after the break moves to the new line, and its width is measured again
      // from its advances.
      std::vector<char32_t> rest(cur.chars.begin() + long(breakAt), cur.chars.end());
      cur.chars.resize(breakAt);
      emit(std::move(cur.chars));
      cur.chars = std::move(rest);
      curWidth = 0;
      for (char32_t r : cur.chars) curWidth += advanceOf(face, r);
    }
    cur.chars.push_back(c);
    curWidth += adv;
  }
  // The last line is emitted even when empty, so empty text still measures as one line.
  emit(std::move(cur.chars));
  return lines;
}

Size measure(FT_Face face, const std::vector<Line>& lines) {
  long w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  float lh = float(face->size->metrics.height) / 64.f;
  // A widest line of 1000 in 26.6 gives ceil(15.625) = 16 pixels; 3 lines at a 14.5 line height
  // give ceil(43.5) = 44.
  return Size(std::ceil(float(w) / 64.f), std::ceil(lh * float(lines.size())));
}
}  // namespace

Font* Font::fontWithName(const std::string& name, float pointSize) {
  std::lock_guard lock(fontMutex);
  std::string path = resolveLocked(name);
  if (path.empty()) {
    // Reached only when even the DejaVu Sans fallbacks found no file.
    LogFault("No font found for %s", name);
    return nullptr;
  }
  Font* f = new Font();
  f->name_ = name;
  f->path_ = path;
  f->size_ = pointSize;
  return autoreleased(f);
}

std::string Font::familyForName(const std::string& name, bool* bold) {
  std::string n = str::lower(name);
  // Weight is guessed from words in the name; any of these selects bold.
  bool b = str::contains(n, "bold") || str::contains(n, "wide") || str::contains(n, "black");
  if (bold) *bold = b;
  struct Alias {
    const char* prefix;
    const char* family;
  };
  // The device's fonts the game may name, mapped to free families this machine carries.
  static const Alias aliases[] = {
      {"marker felt", "Comic Neue"}, {"markerfelt", "Comic Neue"},   {"chalkboard", "Comic Neue"},
      {"arial", "DejaVu Sans"},      {"helvetica", "DejaVu Sans"},   {"verdana", "DejaVu Sans"},
      {"trebuchet", "DejaVu Sans"},  {"gill sans", "DejaVu Sans"},   {"courier", "DejaVu Sans Mono"},
      {"georgia", "DejaVu Serif"},   {"times", "DejaVu Serif"},      {"palatino", "DejaVu Serif"},
  };
  // The first prefix in table order that matches the lowered name wins.
  for (const Alias& a : aliases)
    if (str::hasPrefix(n, a.prefix)) return a.family;
  // Otherwise the family part of a PostScript-style name ("Family-Style").
  size_t dash = name.find('-');
  // The original, unlowered name is cut at its first dash: "Foo-Bold" asks for "Foo", and a name
  // without a dash is used whole.
  return dash == std::string::npos ? name : name.substr(0, dash);
}

float Font::lineHeight() const {
  std::lock_guard lock(fontMutex);
  FT_Face face = sizedFace(const_cast<Font*>(this));
  // Without a loadable face, the point size stands in for the line height.
  return face ? float(face->size->metrics.height) / 64.f : size_;
}

Size sizeWithFont(const std::string& text, Font* font) {
  std::lock_guard lock(fontMutex);
  FT_Face face = sizedFace(font);
  if (!face) return SizeZero;
  // A width of -1 turns wrapping off, so only newlines split lines.
  return measure(face, layout(face, text, -1, LineBreakMode::Clip));
}

Size sizeWithFont(const std::string& text, Font* font, float width, LineBreakMode mode) {
  std::lock_guard lock(fontMutex);
  FT_Face face = sizedFace(font);
  if (!face) return SizeZero;
  // Negative widths become 0; then any further non-blank character overflows, so each line breaks
  // as early as the mode allows.
  return measure(face, layout(face, text, std::lround(std::max(0.f, width) * 64), mode));
}

Size drawStringInRect(const std::string& text, const Rect& rect, Font* font, LineBreakMode mode, TextAlignment align) {
  std::lock_guard lock(fontMutex);
  FT_Face face = sizedFace(font);
  // With no current context the text is still laid out and measured, but nothing is painted.
  BitmapContext* ctx = graphics::currentContext();
  if (!face) return SizeZero;
  std::vector<Line> lines = layout(face, text, std::lround(std::max(0.f, rect.size.width) * 64), mode);
  float lineHeight = float(face->size->metrics.height) / 64.f;
  float ascender = std::round(float(face->size->metrics.ascender) / 64.f);
  size_t drawn = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float top = lineHeight * float(i);
    // Drawing stops at the first line that would pass the rectangle's height; the first line is
    // kept even when it does not fit.
    if (i > 0 && top + lineHeight > rect.size.height) break;
    ++drawn;
    if (!ctx) continue;
    const Line& line = lines[i];
    float lineWidth = float(line.width) / 64.f;
    float x = rect.origin.x;
    // The centring offset is floored to a whole pixel.
    if (align == TextAlignment::Center) x += std::floor((rect.size.width - lineWidth) / 2);
    if (align == TextAlignment::Right) x += rect.size.width - lineWidth;
    long pen = std::lround(x * 64);
    // Rounding the baseline keeps glyph coverage on the pixel grid. In this y-down space the first
    // baseline lies one ascender below the rectangle's top.
    float baseline = std::round(rect.origin.y + top + ascender);
    for (char32_t c : line.chars) {
      if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
      FT_GlyphSlot g = face->glyph;
      const FT_Bitmap& bm = g->bitmap;
      // Only 8-bit grey coverage is painted; other bitmaps, and empty ones such as a space, still
      // advance the pen.
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
        // The pen stays in 26.6, so fractional advances add up without drift; only each glyph's
        // position is rounded.
        float gx = std::round(float(pen) / 64.f) + float(g->bitmap_left);
        // bitmap_top is the height of the glyph's top row above the baseline, so in y-down space
        // it is subtracted.
        float gy = baseline - float(g->bitmap_top);
        ctx->fillCoverage(Point(gx, gy), bm.buffer, int(bm.width), int(bm.rows), bm.pitch);
      }
      pen += g->advance.x;
    }
  }
  // The returned size covers only the lines actually drawn.
  std::vector<Line> shown(lines.begin(), lines.begin() + long(drawn));
  return measure(face, shown);
}
