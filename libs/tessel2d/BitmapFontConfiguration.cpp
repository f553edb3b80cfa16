// The ".fnt" reader and the process-wide cache of parsed fonts. Values are taken by position:
// a line is split at "=", and the n-th piece after the first holds the n-th value as its leading
// integer. Every value is checked before it is used; one bad value refuses the whole file.
#include "tessel2d/BitmapFontConfiguration.h"

#include <algorithm>
#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/Ref.h"
#include "foundation/StringUtil.h"
#include "tessel2d/Support/FileUtils.h"

namespace {

// More pairs than a page could ever need glyphs for are not reserved up front, whatever the
// file's count says.
constexpr size_t kKerningReserveLimit = 1024;

// The result always has at least one piece; "a=b=" gives "a", "b" and "". The views point into
// `s`, so the text must outlive them.
std::vector<std::string_view> splitAt(std::string_view s, char c) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t i = s.find(c, start);
    if (i == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, i - start));
    start = i + 1;
  }
}

// The leading decimal integer of a piece: blanks skipped, an optional sign, digits up to the
// first other character. No digits, or more than fit the range, is an error.
bool leadingInteger(std::string_view piece, int64_t& out) {
  size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
  size_t digits = 0;
  int64_t v = 0;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i, ++digits) {
    // This check runs before each digit is added, so at most 10 digits are read, which fits
    // int64_t easily; an 11th digit refuses the piece. Leading zeros count toward the limit.
    if (digits >= 10) return false;
    v = v * 10 + (piece[i] - '0');
  }
  if (digits == 0) return false;
  out = negative ? -v : v;
  return true;
}

// Reads value n (1-based) of a line split at "=", checked against [lo, hi].
class Values {
 public:
  // The pieces are views into `line`, and error_ refers to the caller's string, so both must
  // outlive this object.
  Values(std::string_view line, std::string& error) : pieces_(splitAt(line, '=')), error_(error) {}

  // Piece 0 is the text before the first "=", so n counts values from 1; e.g. "common
  // lineHeight=32 base=26" splits into "common lineHeight", "32 base" and "26", and get(1, ...)
  // reads 32 from "32 base".
  bool get(size_t n, const char* what, int64_t lo, int64_t hi, int64_t& out) {
    if (n >= pieces_.size()) {
      error_ = Format("the value %s is missing", what);
      return false;
    }
    if (!leadingInteger(pieces_[n], out)) {
      error_ = Format("the value %s is not a number", what);
      return false;
    }
    if (out < lo || out > hi) {
      error_ = Format("the value %s (%lld) is outside %lld..%lld", what, (long long)out, (long long)lo, (long long)hi);
      return false;
    }
    return true;
  }

 private:
  std::vector<std::string_view> pieces_;
  std::string& error_;
};

// substr clamps to the length of `s`, so a line shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Lines are split at '\n' only, so a trailing '\r' stays on each line; leadingInteger stops at it,
// so values are still read.
std::vector<std::string_view> lines(std::string_view text) { return splitAt(text, '\n'); }

bool readDescription(const std::string& fntFile, std::string& text) {
  std::string path = FileUtils::fullPathFromRelativePath(fntFile);
  std::string error;
  if (files::readFile(path, text, &error)) return true;
  LogFault("BitmapFontAtlas: could not read %s: %s", fntFile, error);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- configuration

BitmapFontConfiguration* BitmapFontConfiguration::configurationWithFNTFile(const std::string& fntFile) {
  return construct<BitmapFontConfiguration>([&](BitmapFontConfiguration* c) { return c->initWithFNTfile(fntFile); });
}

bool BitmapFontConfiguration::initWithFNTfile(const std::string& fntFile) {
  // The parse result is ignored: a refused or unreadable file leaves the cleared, empty font and
  // still counts as a successful init.
  parseConfigFile(fntFile);
  return true;
}

void BitmapFontConfiguration::clear() {
  // The page size is reset to the maximum as well, so char lines read before any common line are
  // checked against 1024 x 1024.
  bitmapFontArray.fill(bitmapFontDef{});
  commonHeight = 0;
  kerningDictionary.reset();
  pageWidth_ = pageHeight_ = kBitmapFontMaxPageSide;
}

bool BitmapFontConfiguration::parseConfigFile(const std::string& fntFile) {
  std::string text;
  if (!readDescription(fntFile, text)) {
    clear();
    return false;
  }
  return parseConfigData(text, fntFile);
}

bool BitmapFontConfiguration::parseConfigData(std::string_view text, const std::string& fntFile) {
  // Clearing first means a second parse on the same object never mixes in glyphs or kerning pairs
  // from an earlier file.
  clear();
  int lineNumber = 0;
  for (std::string_view line : lines(text)) {
    ++lineNumber;
    std::string error;
    bool ok = true;
    if (startsWith(line, "info face")) {
      // Nothing of it is used.
    } else if (startsWith(line, "common lineHeight")) {
      ok = parseCommonArguments(line, error);
    } else if (startsWith(line, "chars c")) {
      // The count is not needed: records are stored by code.
    } else if (startsWith(line, "char")) {
      bitmapFontDef def;
      ok = parseCharacterDefinition(line, def, error);
      // The id was checked to lie in 0..kBitmapFontMaxChars-1, so the index is in bounds; a
      // repeated id overwrites the earlier record.
      if (ok) bitmapFontArray[def.charID] = def;
    } else if (startsWith(line, "kernings count")) {
      ok = parseKerningCapacity(line, error);
    } else if (startsWith(line, "kerning first")) {
      ok = parseKerningEntry(line, error);
    }
    if (!ok) {
      LogFault("BitmapFontAtlas: refusing %s, line %d: %s", fntFile, lineNumber, error);
      // Everything read so far is dropped, so a refused file never leaves a partly filled font.
      clear();
      return false;
    }
  }
  return true;
}

bool BitmapFontConfiguration::parseCommonArguments(std::string_view line, std::string& error) {
  Values v(line, error);
  int64_t height, base, width, pageHeight, pages;
  // Values are taken by position: lineHeight, base, scaleW, scaleH and pages, whatever keys the
  // line spells. The base is checked but never stored.
  if (!v.get(1, "lineHeight", 0, kBitmapFontMaxPageSide, height)) return false;
  if (!v.get(2, "base", -kBitmapFontMaxPageSide, kBitmapFontMaxPageSide, base)) return false;
  // Both sides are first accepted up to INT32_MAX so that a page that is too large gets its own
  // message below instead of a generic range error.
  if (!v.get(3, "scaleW", 1, INT32_MAX, width) || !v.get(4, "scaleH", 1, INT32_MAX, pageHeight)) return false;
  if (width > kBitmapFontMaxPageSide || pageHeight > kBitmapFontMaxPageSide) {
    error = "BitmapFontAtlas: page can't be larger than 1024x1024";
    return false;
  }
  if (!v.get(5, "pages", INT32_MIN, INT32_MAX, pages)) return false;
  if (pages != 1) {
    error = "BitfontAtlas: only supports 1 page";
    return false;
  }
  // The casts cannot lose anything, because the ranges checked above already bound each value.
  commonHeight = uint32_t(height);
  pageWidth_ = int32_t(width);
  pageHeight_ = int32_t(pageHeight);
  return true;
}

bool BitmapFontConfiguration::parseCharacterDefinition(std::string_view line, bitmapFontDef& charDef,
                                                       std::string& error) {
  Values v(line, error);
  int64_t id, x, y, w, h, xOffset, yOffset, xAdvance;
  if (!v.get(1, "id", INT32_MIN, INT32_MAX, id)) return false;
  if (id >= int64_t(kBitmapFontMaxChars)) {
    error = "BitmpaFontAtlas: CharID bigger than supported";
    return false;
  }
  if (id < 0) {
    error = "a negative character id";
    return false;
  }
  const int64_t side = kBitmapFontMaxPageSide;
  // The bounds depend on each other: with pageWidth_ 256 and x 250, the width may only be 0..6, so
  // a glyph rectangle never extends past the page.
  if (!v.get(2, "x", 0, pageWidth_, x) || !v.get(3, "y", 0, pageHeight_, y)) return false;
  if (!v.get(4, "width", 0, pageWidth_ - x, w) || !v.get(5, "height", 0, pageHeight_ - y, h)) return false;
  if (!v.get(6, "xoffset", -side, side, xOffset) || !v.get(7, "yoffset", -side, side, yOffset) ||
      !v.get(8, "xadvance", -side, side, xAdvance))
    return false;
  charDef.charID = uint32_t(id);
  charDef.rect = Rect(float(x), float(y), float(w), float(h));
  charDef.xOffset = int32_t(xOffset);
  charDef.yOffset = int32_t(yOffset);
  charDef.xAdvance = int32_t(xAdvance);
  return true;
}

bool BitmapFontConfiguration::parseKerningCapacity(std::string_view line, std::string& error) {
  // A second "kernings count" line is refused outright instead of replacing the pairs already
  // read.
  if (kerningDictionary) {
    error = "dictionary already initialized";
    return false;
  }
  Values v(line, error);
  int64_t count;
  // A count of -1 creates no dictionary, and later kerning lines are then read and checked but
  // ignored. A count of 50000 reserves only 1024 slots.
  if (!v.get(1, "count", -1, INT32_MAX, count)) return false;
  if (count == -1) return true;
  kerningDictionary = std::make_unique<std::unordered_map<uint32_t, int32_t>>();
  kerningDictionary->reserve(std::min<size_t>(size_t(count), kKerningReserveLimit));
  return true;
}

bool BitmapFontConfiguration::parseKerningEntry(std::string_view line, std::string& error) {
  Values v(line, error);
  int64_t first, second, amount;
  if (!v.get(1, "first", 0, 0xFFFF, first) || !v.get(2, "second", 0, 0xFFFF, second) ||
      !v.get(3, "amount", -kBitmapFontMaxPageSide, kBitmapFontMaxPageSide, amount))
    return false;
  // e.g. first 0x41 and second 0x56 give the key 0x00410056. Pairs read before any count line are
  // dropped, and a repeated pair keeps the last amount.
  if (kerningDictionary) (*kerningDictionary)[uint32_t(first) << 16 | uint32_t(second)] = int32_t(amount);
  return true;
}

int32_t BitmapFontConfiguration::kerningAmount(uint16_t first, uint16_t second) const {
  if (!kerningDictionary) return 0;
  // The key is built the same way as in parseKerningEntry, so a lookup finds exactly the pairs
  // stored there.
  auto it = kerningDictionary->find(uint32_t(first) << 16 | second);
  return it == kerningDictionary->end() ? 0 : it->second;
}

std::string BitmapFontConfiguration::pageFileFromData(std::string_view text, const std::string& fntFile) {
  for (std::string_view line : lines(text)) {
    // Only the first "page id=" line is considered; every path below returns.
    if (!startsWith(line, "page id=")) continue;
    std::string error;
    Values v(line, error);
    int64_t id;
    if (!v.get(1, "id", INT32_MIN, INT32_MAX, id)) {
      LogFault("BitmapFontAtlas: refusing the page of %s: %s", fntFile, error);
      return "";
    }
    if (id != 0) {
      LogFault("BitmapFontAtlas: refusing the page of %s: %s", fntFile, "XXX: BitmapFontAtlas only supports 1 page");
      return "";
    }
    std::vector<std::string_view> pieces = splitAt(line, '=');
    // e.g. `page id=0 file="a.png"` gives the pieces "page id", "0 file" and "\"a.png\"", and
    // splitting the third at '"' gives "", "a.png" and "", so quoted[1] is the name.
    std::vector<std::string_view> quoted = pieces.size() > 2 ? splitAt(pieces[2], '"') : std::vector<std::string_view>{};
    if (quoted.size() < 3) {
      LogFault("BitmapFontAtlas: refusing the page of %s: %s", fntFile, "the file name is not between two double quotes");
      return "";
    }
    if (quoted[1].empty()) {
      LogFault("BitmapFontAtlas: refusing the page of %s: %s", fntFile, "the file name is empty");
      return "";
    }
    return std::string(quoted[1]);
  }
  LogFault("BitmapFontAtlas: %s names no page image", fntFile);
  return "";
}

// ---------------------------------------------------------------- cache

namespace {
// The map is created on the first request and kept until FNTConfigPurgeCache; its Refs keep every
// parsed font alive.
std::unordered_map<std::string, Ref<BitmapFontConfiguration>>* configurations = nullptr;
}

BitmapFontConfiguration* FNTConfigLoadFile(const std::string& fntFile) {
  if (!configurations) {
    configurations = new std::unordered_map<std::string, Ref<BitmapFontConfiguration>>();
    configurations->reserve(3);
  }
  auto it = configurations->find(fntFile);
  // Keys are the file names exactly as the caller spells them, so two spellings of the same path
  // are parsed and cached separately.
  if (it != configurations->end()) return it->second.get();
  BitmapFontConfiguration* config = BitmapFontConfiguration::configurationWithFNTFile(fntFile);
  (*configurations)[fntFile] = config;
  return config;
}

void FNTConfigPurgeCache() {
  // Only the map's references are released; a label that holds its own Ref keeps its
  // configuration.
  delete configurations;
  configurations = nullptr;
}
