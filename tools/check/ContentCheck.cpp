// vondrel-check: holds the generated bundle against the lists in content/manifest/ and fails the build on a mismatch.
// Each entry is decoded the way the program will read it (PNG, BMP, ".fnt" with its page, CAF, PVR, XML).
#include "Recipe.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <png.h>
#include <set>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using content::RecipeLine;
namespace fs = std::filesystem;

// Thrown for a bundle file that does not match its manifest entry. main catches it per entry,
// reports it and counts it, then goes on to the next entry. Any other std::exception reaches the
// outer handler and ends the whole run with status 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole file as bytes. A file that cannot be opened becomes Failure("missing"). The
// "file" kind is checked by this call alone.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("missing");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds a little-endian 32-bit value from four bytes starting at `at`, so the caller must ensure
// at + 4 <= size. Going through unsigned char stops bytes above 127 from sign-extending. For
// example, the bytes 0x10 0x00 0x00 0x00 give 16.
uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Decodes the whole image, so a truncated or corrupt file fails here and not in the game.
std::pair<int, int> imageSize(const std::string& path) {
  const std::string bytes = readFile(path);
  // A PNG is recognised by its 8-byte signature. Only after that is the whole image decoded.
  if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
      throw Failure(std::string("not a readable PNG: ") + image.message);
    image.format = PNG_FORMAT_RGBA;
    // With the RGBA format this buffer holds width * height * 4 bytes. The pixels are thrown away;
    // only a successful decode matters.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      std::string why = image.message;
      png_image_free(&image);
      throw Failure("PNG does not decode: " + why);
    }
    return {static_cast<int>(image.width), static_cast<int>(image.height)};
  }
  // 54 bytes is the 14-byte file header plus a 40-byte info header, which is the least that is
  // read below.
  if (bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M') {
    // Offset 10 holds where the pixels start, and offset 14 holds the info header's size.
    const uint32_t offset = le32(bytes, 10), header = le32(bytes, 14);
    const int32_t w = static_cast<int32_t>(le32(bytes, 18)), h = static_cast<int32_t>(le32(bytes, 22));
    const unsigned bpp = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
    if (header < 40 || w <= 0 || h == 0 || (bpp != 24 && bpp != 32)) throw Failure("unsupported BMP header");
    // Each row is padded to a multiple of 4 bytes. For example, width 10 at 24 bpp is 30 bytes,
    // and (30 + 3) / 4 * 4 gives 32.
    const uint64_t row = (static_cast<uint64_t>(w) * bpp / 8 + 3) / 4 * 4;
    // A negative height marks rows stored top-down, so only its magnitude counts toward the pixel
    // bytes and the returned size.
    if (offset + row * static_cast<uint64_t>(h < 0 ? -h : h) > bytes.size()) throw Failure("BMP pixels run past the file");
    return {w, h < 0 ? -h : h};
  }
  throw Failure("neither PNG nor BMP");
}

// v & (v - 1) clears the lowest set bit, so only a single set bit leaves 0. For example, 64 & 63
// is 0. Zero and negatives are rejected first.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

void checkImage(const RecipeLine& e, const std::string& file) {
  const auto [w, h] = imageSize(file);
  auto dims = [](int a, int b) { return std::to_string(a) + "x" + std::to_string(b); };
  // Every check on the entry is optional except the 1024 limit below, which applies to each image.
  if (e.has("size")) {
    const auto [ew, eh] = e.pair("size");
    if (w != ew || h != eh) throw Failure("is " + dims(w, h) + ", must be " + dims(ew, eh));
  }
  if (e.has("cells")) {
    const auto [cw, ch] = e.pair("cells");
    const int count = e.integer("count", 1);
    // Only whole cells count. For example, a 100x64 image with 32x32 cells holds 3 * 2 = 6 cells.
    // The count defaults to 1.
    if ((w / cw) * (h / ch) < count)
      throw Failure("is " + dims(w, h) + ": holds fewer than " + std::to_string(count) + " cells of " + dims(cw, ch));
  }
  if (e.str("pot") == "yes" && (!isPowerOfTwo(w) || !isPowerOfTwo(h)))
    throw Failure("is " + dims(w, h) + ", sides must be powers of two");
  if (w > 1024 || h > 1024) throw Failure("is " + dims(w, h) + ", larger than a texture may be");
}

// Values of a ".fnt" line by position, as the engine's reader takes them.
std::vector<long> fntValues(const std::string& line) {
  // Values are taken in order, one per '='. strtol gives 0 for a non-numeric value such as a
  // quoted file name. For example, "char id=65 x=3" yields {65, 3}, so the keys' order matters.
  std::vector<long> values;
  size_t pos = line.find('=');
  while (pos != std::string::npos) {
    values.push_back(std::strtol(line.c_str() + pos + 1, nullptr, 10));
    pos = line.find('=', pos + 1);
  }
  return values;
}

void checkFont(const RecipeLine& e, const std::string& bundle, const std::string& file) {
  std::istringstream in(readFile(file));
  long lineHeight = 0, pageW = 0, pageH = 0;
  std::string page;
  struct Rect { long x, y, w, h; };
  std::map<long, Rect> chars;
  for (std::string line; std::getline(in, line);) {
    // Positions 0, 2, 3 and 4 are read as the line height, the page width, the page height and the
    // page count.
    if (line.rfind("common lineHeight", 0) == 0) {
      auto v = fntValues(line);
      if (v.size() < 5) throw Failure("short common line");
      if (v[4] != 1) throw Failure("must have exactly one page");
      lineHeight = v[0];
      pageW = v[2];
      pageH = v[3];
    } else if (line.rfind("page id=", 0) == 0 && page.empty()) {
      if (fntValues(line).at(0) != 0) throw Failure("first page id must be 0");
      auto q1 = line.find('"'), q2 = line.find('"', q1 + 1);
      if (q1 == std::string::npos || q2 == std::string::npos) throw Failure("page line names no file");
      page = line.substr(q1 + 1, q2 - q1 - 1);
    } else if (line.rfind("chars c", 0) == 0) {
    } else if (line.rfind("char", 0) == 0) {
      auto v = fntValues(line);
      if (v.size() < 8) throw Failure("short char line");
      // Codes run from 0 to 2047. Positions 1 to 4 are the glyph's x, y, width and height on the
      // page.
      if (v[0] < 0 || v[0] >= 2048) throw Failure("character code " + std::to_string(v[0]) + " out of range");
      chars[v[0]] = {v[1], v[2], v[3], v[4]};
    }
  }
  if (lineHeight <= 0) throw Failure("no line height");
  if (pageW > 1024 || pageH > 1024) throw Failure("page larger than 1024x1024");
  // The page name must pass isSafeBundlePath before it is joined to the bundle directory.
  if (page.empty() || !content::isSafeBundlePath(page)) throw Failure("no page image inside the bundle");
  std::pair<int, int> size;
  try {
    size = imageSize(bundle + "/" + page);
  } catch (const Failure& f) {
    throw Failure("page " + page + ": " + f.what());
  }
  if (size.first != pageW || size.second != pageH) throw Failure("page " + page + " does not have the declared size");
  for (const auto& [code, r] : chars)
    if (r.x < 0 || r.y < 0 || r.w < 0 || r.h < 0 || r.x + r.w > pageW || r.y + r.h > pageH)
      throw Failure("glyph " + std::to_string(code) + " lies outside its page");
  std::stringstream ranges(e.str("chars"));
  for (std::string part; std::getline(ranges, part, ',');) {
    long a = 0, b = 0;
    // A part with only one number makes sscanf return 1, so the range is that single code. For
    // example, "32-126,169" requires codes 32 to 126 and 169. An empty chars value requires
    // nothing.
    if (std::sscanf(part.c_str(), "%ld-%ld", &a, &b) == 1) b = a;
    for (long c = a; c <= b; ++c)
      if (!chars.count(c)) throw Failure("has no glyph for character " + std::to_string(c));
  }
  if (e.has("line-height")) {
    long lo = 0, hi = 0;
    // line-height must give two numbers, and the font's line height must fall between them
    // inclusive.
    if (std::sscanf(e.str("line-height").c_str(), "%ld-%ld", &lo, &hi) != 2) e.fail("line-height=LOW-HIGH");
    if (lineHeight < lo || lineHeight > hi) throw Failure("line height " + std::to_string(lineHeight) + " out of range");
  }
}

void checkSound(const RecipeLine& e, const std::string& file) {
  // Existence is tested first, so a missing file reports "missing" rather than the sound library's
  // open error.
  if (!fs::exists(file)) throw Failure("missing");
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) throw Failure(std::string("does not open as sound: ") + sf_strerror(nullptr));
  std::vector<short> buffer(4096);
  sf_count_t total = 0, got;
  while ((got = sf_read_short(f, buffer.data(), static_cast<sf_count_t>(buffer.size()))) > 0) total += got;
  sf_close(f);
  if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_CAF) throw Failure("is not a CAF file");
  const int sub = info.format & SF_FORMAT_SUBMASK;
  if (sub != SF_FORMAT_PCM_16 && sub != SF_FORMAT_PCM_S8 && sub != SF_FORMAT_PCM_24)
    throw Failure("is not PCM");
  if (info.frames <= 0 || total != info.frames * info.channels) throw Failure("holds no complete sound");
  const double seconds = static_cast<double>(info.frames) / info.samplerate;
  // max-seconds defaults to 600.
  if (seconds > e.num("max-seconds", 600)) throw Failure("is longer than allowed");
}

void checkPvr(const RecipeLine& e, const std::string& file) {
  const std::string b = readFile(file);
  // The header is 52 bytes, with the tag at 44, the format's low byte at 16, the height at 4, the
  // width at 8 and the data length at 20.
  if (b.size() < 52) throw Failure("shorter than a PVR header");
  if (b.compare(44, 4, "PVR!") != 0) throw Failure("has no PVR! tag");
  const uint32_t type = le32(b, 16) & 0xFF;
  if (type != 24 && type != 25) throw Failure("is not PVRTC 2 or 4 bits per pixel");
  uint32_t w = le32(b, 8), h = le32(b, 4);
  if (e.has("size")) {
    const auto [ew, eh] = e.pair("size");
    if (static_cast<int>(w) != ew || static_cast<int>(h) != eh) throw Failure("has the wrong size");
  }
  if (e.has("bpp") && (type == 25 ? 4 : 2) != e.integer("bpp", 4)) throw Failure("has the wrong bits per pixel");
  const uint64_t length = le32(b, 20);
  if (52 + length != b.size()) throw Failure("data length does not match the file");
  uint64_t offset = 0;
  // Mipmap levels are summed until they reach the data length, which they must meet exactly. A
  // level has at least 2x2 blocks of 8 bytes. Type 25 uses 4-pixel-wide blocks; otherwise blocks
  // are 8 pixels wide. For example, 16x16 at type 25 gives 128 bytes, then 8x8 gives 32 bytes.
  while (offset < length) {
    uint64_t bw = std::max<uint64_t>(type == 25 ? w / 4 : w / 8, 2), bh = std::max<uint64_t>(h / 4, 2);
    offset += bw * bh * 8;
    w = std::max<uint32_t>(w / 2, 1);
    h = std::max<uint32_t>(h / 2, 1);
  }
  if (offset != length) throw Failure("levels do not add up to the data length");
}

void checkXml(const std::string& file) {
  const std::string text = readFile(file);
  XML_Parser p = XML_ParserCreate(nullptr);
  // The whole text goes in one call marked as final, so an unclosed document fails here.
  const bool ok = XML_Parse(p, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  // The error text and line are captured before the parser is freed.
  std::string why = ok ? "" : std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " +
                                  std::to_string(XML_GetCurrentLineNumber(p));
  XML_ParserFree(p);
  if (!ok) throw Failure("is not well-formed XML: " + why);
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, apart from the 1 used for check failures.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s MANIFEST BUNDLE_DIR [--skip KIND]...\n", argv[0]);
    return 2;
  }
  const std::string manifest = argv[1], bundle = argv[2];
  std::set<std::string> skip;
  // Options are read in pairs. A pair whose first word is not --skip is ignored, as is a trailing
  // lone argument.
  for (int i = 3; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--skip") == 0) skip.insert(argv[i + 1]);

  int failures = 0;
  std::set<std::string> listed;
  try {
    for (const auto& e : content::readRecipe(manifest)) {
      // A path is recorded before the skip test, so files of skipped kinds are not reported as
      // unlisted.
      listed.insert(e.path);
      if (skip.count(e.kind)) continue;
      const std::string file = bundle + "/" + e.path;
      try {
        if (e.kind == "image") checkImage(e, file);
        else if (e.kind == "font") {
          checkFont(e, bundle, file);
        } else if (e.kind == "sound") checkSound(e, file);
        else if (e.kind == "pvr") checkPvr(e, file);
        else if (e.kind == "xml") checkXml(file);
        else if (e.kind == "file") readFile(file);
        else e.fail("unknown kind '" + e.kind + "' (image, font, sound, pvr, xml, file)");
      } catch (const Failure& f) {
        // The file:line: error form points at the manifest entry, not the bundle file.
        std::fprintf(stderr, "%s:%d: error: bundle file %s %s\n", e.file.c_str(), e.line, e.path.c_str(), f.what());
        ++failures;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vondrel-check: %s\n", e.what());
    return 1;
  }
  // Files the manifest does not name still ship; say so, so that their entry gets written.
  std::error_code ec;
  // The error_code form stops quietly at the first error, so an unreadable bundle produces no
  // notes.
  for (auto it = fs::recursive_directory_iterator(bundle, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file()) continue;
    std::string rel = fs::relative(it->path(), bundle).generic_string();
    // Paths containing ".tmp" are passed over. An unlisted file is only a note and does not count
    // as a failure.
    if (!listed.count(rel) && rel.find(".tmp") == std::string::npos)
      std::fprintf(stderr, "vondrel-check: note: %s is not in %s\n", rel.c_str(), manifest.c_str());
  }
  // Failures are counted across all entries, so every mismatch is reported before the exit with
  // status 1.
  if (failures) {
    std::fprintf(stderr, "vondrel-check: %d bundle file(s) missing or not as the manifest says\n", failures);
    return 1;
  }
  return 0;
}
