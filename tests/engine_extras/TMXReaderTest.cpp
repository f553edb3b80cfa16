// Reading tile maps: the base64 and inflate routines under the layer data, and the map reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "support/TempFolder.h"
#include "tessel2d_extras/Support/Base64.h"
#include "tessel2d_extras/Support/Inflate.h"
#include "tessel2d_extras/TMXMapInfo.h"

namespace {
using Bytes = std::vector<unsigned char>;

// Runs a C-style decoder and hands back its buffer as bytes; ok tells whether it returned one.
template <class F>
Bytes collect(F decode, bool* ok) {
  // The pointer starts non-null, so ok turns false only when the decoder itself sets it to null.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  size_t n = decode(&out);
  *ok = out != nullptr;
  // When the decoder gave back null, both bounds are null and the vector is empty.
  Bytes b(out ? out : nullptr, out ? out + n : nullptr);
  // The decoder's buffer belongs to the caller; it is freed once copied, and free on null does
  // nothing.
  std::free(out);
  return b;
}

Bytes base64(const std::string& text, bool* ok) {
  return collect([&](unsigned char** out) {
    return base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
  }, ok);
}

// limit is the largest output inflateMemory may produce.
Bytes inflated(const Bytes& in, size_t limit, bool* ok) {
  return collect([&](unsigned char** out) { return inflateMemory(in.data(), in.size(), out, limit); }, ok);
}

// Deflates with a zlib (windowBits 15) or gzip (windowBits 31) wrapper.
Bytes deflated(const Bytes& in, int windowBits) {
  z_stream s{};
  deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound plus some room lets the single Z_FINISH call below finish the stream.
  Bytes out(deflateBound(&s, in.size()) + 32);
  s.next_in = const_cast<Bytef*>(in.data());
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  // Cuts the buffer down to the bytes deflate wrote.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}
}  // namespace

// A trailing group without padding is dropped ("QUJDRA" gives "ABC"), while one padding sign
// completes it ("QUJDRA=" gives "ABCD"). Whitespace and stray signs are skipped, and a '=' inside
// the text ends decoding. Empty text and a lone '=' give no bytes but still succeed.
TEST(Base64, DecodesGroupsPaddingAndSkipsNoise) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"QUJD", "ABC"},       {"QUI=", "AB"},          {"QQ==", "A"},
      {"QUJDRA", "ABC"},     {"QUJDRA=", "ABCD"},     {"QUJDREVG", "ABCDEF"},
      {"\n    QUJD\n    REVG\n  ", "ABCDEF"},         {"QU*J%D", "ABC"},
      {"QUJD=REVG", "ABC"},  {"", ""},                {"=", ""},
  };
  for (const auto& c : cases) {
    bool ok = false;
    Bytes b = base64(c.text, &ok);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(std::string(b.begin(), b.end()), c.bytes) << c.text;
  }

  LogCapture log;
  bool ok = true;
  // "Q=" carries only 6 bits, less than one byte, so decoding fails and both the decoder and its
  // wrapper log.
  EXPECT_TRUE(base64("Q=", &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.contains("base64Decode: encoding incomplete: at least 2 bits missing"));
  EXPECT_TRUE(log.contains("Base64Utils: error decoding"));
}

TEST(Base64, LongTextFitsItsBuffer) {
  // 2^25 + 3 characters: a single-precision size computation loses the low bits and falls short.
  std::string text(size_t(1) << 25, 'A');
  text += "QUI=";
  bool ok = false;
  Bytes b = base64(text, &ok);
  ASSERT_TRUE(ok);
  // 2^25 = 33554432 characters make 8388608 groups of three bytes, 25165824 bytes, and "QUI=" adds
  // 2 more. The 'A' characters decode to zero bytes, so the last two bytes can only come from
  // "QUI=".
  ASSERT_EQ(b.size(), (size_t(1) << 25) / 4 * 3 + 2);
  EXPECT_EQ(b[b.size() - 2], 'A');
  EXPECT_EQ(b.back(), 'B');
}

TEST(Inflate, ZlibAndGzipHeadersAreRecognised) {
  Bytes plain(300000);
  // i * 7 / 5 truncated to a byte gives data that compresses well without being uniform.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 7 / 5);
  for (int bits : {15, 31}) {
    bool ok = false;
    // Larger than the first buffer: it grows, but only up to the limit.
    EXPECT_EQ(inflated(deflated(plain, bits), plain.size(), &ok), plain) << bits;
    EXPECT_TRUE(ok);
    EXPECT_EQ(inflated(deflated(plain, bits), 1 << 30, &ok), plain) << bits;
  }
  bool ok = false;
  // An empty gzip stream inflates to nothing and still counts as success, even with a limit of 0.
  EXPECT_TRUE(inflated(deflated({}, 31), 0, &ok).empty());
  EXPECT_TRUE(ok);
}

TEST(Inflate, RefusesCorruptTruncatedAndOversizedStreams) {
  Bytes plain(1000, 'x');
  Bytes z = deflated(plain, 15);
  Bytes gz = deflated(plain, 31);
  Bytes corrupt = z;
  // Flipping bits in the middle of the stream corrupts it.
  corrupt[corrupt.size() / 2] ^= 0x55;
  struct Case {
    const char* what;
    Bytes in;
    size_t limit;
    const char* log;
  } cases[] = {
      {"truncated zlib", Bytes(z.begin(), z.end() - 6), 4096, "ends early"},
      {"truncated gzip trailer", Bytes(gz.begin(), gz.end() - 2), 4096, "ends early"},
      {"corrupt", corrupt, 4096, "inflateMemory"},
      {"not compressed", Bytes(64, 'A'), 4096, "corrupt"},
      {"empty input", Bytes(), 4096, "ends early"},
      {"one byte over the limit", z, 999, "longer than expected"},
      {"a bomb", deflated(Bytes(8 << 20, 0), 15), 1 << 20, "longer than expected"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    bool ok = true;
    EXPECT_TRUE(inflated(c.in, c.limit, &ok).empty()) << c.what;
    EXPECT_FALSE(ok) << c.what;
    EXPECT_TRUE(log.contains(c.log)) << c.what;
  }
  bool ok = false;
  // 1000 bytes under a limit of exactly 1000 pass, while 999 above fails.
  EXPECT_EQ(inflated(z, 1000, &ok), plain);  // exactly at the limit
}

namespace {
// Standard base64 alphabet; each three input bytes become four characters, and '=' stands for each
// missing byte.
std::string base64Encode(const Bytes& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    // Packs up to three bytes into a 24-bit value, and four 6-bit indexes are taken from it.
    uint32_t v = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) v |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= in[i + 2];
    out += abc[v >> 18];
    out += abc[(v >> 12) & 63];
    out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[v & 63] : '=';
  }
  return out;
}

// Each gid becomes four bytes, lowest first; 70000 = 0x11170 gives 0x70, 0x11, 0x01, 0x00.
Bytes littleEndian(const std::vector<uint32_t>& gids) {
  Bytes b;
  for (uint32_t g : gids)
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(g >> (8 * k)));
  return b;
}

// ZlibNamedGzip labels the data gzip but wraps it with zlib; the reader is expected to accept it
// either way.
enum class Packing { Plain, Zlib, Gzip, ZlibNamedGzip };

// A layer element of the given size whose data holds the ids, packed as asked.
std::string layer(const char* name, int w, int h, const std::vector<uint32_t>& gids, Packing packing,
                  const char* extra = "") {
  Bytes raw = littleEndian(gids);
  std::string attrs = " encoding=\"base64\"";
  // The comma operator makes each if set both the attribute and the compressed bytes.
  if (packing == Packing::Zlib) attrs += " compression=\"zlib\"", raw = deflated(raw, 15);
  if (packing == Packing::Gzip) attrs += " compression=\"gzip\"", raw = deflated(raw, 31);
  if (packing == Packing::ZlibNamedGzip) attrs += " compression=\"gzip\"", raw = deflated(raw, 15);
  // Indented over several lines, as map editors write it.
  std::string text = base64Encode(raw);
  std::string wrapped;
  // Splits the text into 16-character lines, so the reader has to skip newlines and indentation.
  for (size_t i = 0; i < text.size(); i += 16) wrapped += "\n      " + text.substr(i, 16);
  return Format("  <layer name=\"%s\" width=\"%d\" height=\"%d\"%s>\n    <data%s>%s\n    </data>\n  </layer>\n",
                name, w, h, extra, attrs, wrapped);
}

// A 3 x 2 map of 32 x 16 tiles with one tileset whose 32 x 32 tiles have spacing 2 and margin 1.
std::string map(const char* orientation, const std::string& body) {
  return Format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<map version=\"1.0\" orientation=\"%s\" width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"16\">\n"
                "  <tileset name=\"ground\" firstgid=\"1\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\">\n"
                "    <image source=\"tiles.png\"/>\n  </tileset>\n%s</map>\n",
                orientation, body);
}

std::vector<uint32_t> gridOf(const TMXLayerInfo* l) {
  // The tile count comes from layerSize and is multiplied in size_t.
  size_t n = size_t(l->layerSize().width) * size_t(l->layerSize().height);
  return std::vector<uint32_t>(l->tiles(), l->tiles() + n);
}

class TMXReader : public ::testing::Test {
 protected:
  // One test changes the resource root and the main bundle; both are reset here so later tests
  // start clean.
  void TearDown() override {
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    // The temporary stream is flushed and closed at the end of the statement, before the path is
    // returned.
    std::ofstream(path) << text;
    return path;
  }
  // Each call overwrites the same map.tmx.
  TMXMapInfo* read(const std::string& text) { return TMXMapInfo::formatWithTMXFile(write("map.tmx", text)); }

  TempFolder temp_{"vondrel-tmx"};
  // Members are initialised in declaration order, so temp_ must stay declared above dir_ for its
  // path to exist here.
  std::string dir_ = temp_.path();
};
}  // namespace

TEST_F(TMXReader, ReadsMapTilesetsAndLayersInEveryPacking) {
  // 70000 needs more than 16 bits, and 0x80000001 has its top bit set; both must come back
  // unchanged.
  const std::vector<uint32_t> gids = {1, 2, 0, 70000, 3, 0x80000001u};
  TMXMapInfo* info = read(map("isometric", layer("plain", 3, 2, gids, Packing::Plain) +
                                               layer("zlib", 3, 2, gids, Packing::Zlib, " visible=\"0\"") +
                                               layer("gzip", 3, 2, gids, Packing::Gzip, " opacity=\"0.5\"") +
                                               layer("zlib as gzip", 3, 2, gids, Packing::ZlibNamedGzip)));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->orientation(), TMXOrientationIso);
  EXPECT_EQ(info->mapSize(), Size(3, 2));
  EXPECT_EQ(info->tileSize(), Size(32, 16));

  ASSERT_EQ(info->tilesets().size(), 1u);
  const TMXTilesetInfo* ts = info->tilesets()[0];
  EXPECT_EQ(ts->name(), "ground");
  EXPECT_EQ(ts->firstGid(), 1u);
  EXPECT_EQ(ts->spacing(), 2u);
  EXPECT_EQ(ts->margin(), 1u);
  EXPECT_EQ(ts->tileSize(), Size(32, 32));
  // The image source is resolved against the map's folder.
  EXPECT_EQ(ts->sourceImage(), dir_ + "/tiles.png");

  ASSERT_EQ(info->layers().size(), 4u);
  const char* names[] = {"plain", "zlib", "gzip", "zlib as gzip"};
  for (size_t i = 0; i < 4; ++i) {
    const TMXLayerInfo* l = info->layers()[i];
    EXPECT_EQ(l->name(), names[i]);
    EXPECT_EQ(l->layerSize(), Size(3, 2));
    EXPECT_EQ(gridOf(l), gids) << names[i];
    EXPECT_TRUE(l->ownTiles());
  }
  EXPECT_TRUE(info->layers()[0]->visible());
  EXPECT_FALSE(info->layers()[1]->visible());
  EXPECT_EQ(info->layers()[0]->opacity(), 255);
  // 0.5 * 255 = 127.5, truncated to 127.
  EXPECT_EQ(info->layers()[2]->opacity(), 127);
}

TEST_F(TMXReader, OrientationVisibilityAndOpacityAttributes) {
  struct {
    const char* text;
    int orientation;
  } orientations[] = {{"orthogonal", TMXOrientationOrtho}, {"isometric", TMXOrientationIso},
                      {"hexagonal", TMXOrientationHex}, {"staggered", TMXOrientationOrtho}};
  for (const auto& o : orientations)
    EXPECT_EQ(read(map(o.text, ""))->orientation(), o.orientation) << o.text;

  struct {
    const char* attrs;
    bool visible;
    int opacity;
  } layers[] = {{"", true, 255},
                {" visible=\"0\"", false, 255},
                {" visible=\"false\"", true, 255},
                {" opacity=\"0.5\"", true, 127},
                {" opacity=\"0\"", true, 0},
                {" opacity=\"3.5\"", true, 255},
                {" opacity=\"-1\"", true, 0},
                {" opacity=\"half\"", true, 0}};
  for (const auto& c : layers) {
    TMXMapInfo* info = read(map("hexagonal", layer("l", 1, 1, {1}, Packing::Plain, c.attrs)));
    ASSERT_EQ(info->layers().size(), 1u);
    EXPECT_EQ(info->layers()[0]->visible(), c.visible) << c.attrs;
    EXPECT_EQ(info->layers()[0]->opacity(), c.opacity) << c.attrs;
  }
}

TEST_F(TMXReader, TileRectangles) {
  TMXTilesetInfo* ts = autoreleased(new TMXTilesetInfo());
  ts->setFirstGid(1);
  ts->setTileSize(Size(32, 32));
  ts->setSpacing(2);
  ts->setMargin(1);
  ts->setImageSize(Size(256, 128));
  // Tiles per row are (256 - 2 * 1 + 2) / (32 + 2) = 7. gid 9 is index 8, which is row 1 and
  // column 1, so x = y = 1 * 34 + 1 = 35.
  EXPECT_EQ(ts->rectForGID(9), Rect(35, 35, 32, 32));  // 7 tiles per row
  EXPECT_EQ(ts->rectForGID(1), Rect(1, 1, 32, 32));
  // An image narrower than one tile, or no image size yet: one tile per row, no division by zero.
  ts->setImageSize(Size(16, 16));
  // (16 - 2 + 2) / 34 = 0 is taken as one tile per row, so gid 3 is row 2, with y = 2 * 34 + 1 =
  // 69.
  EXPECT_EQ(ts->rectForGID(3), Rect(1, 69, 32, 32));
  ts->setSpacing(0);
  ts->setMargin(0);
  ts->setTileSize(Size(0, 0));
  ts->setImageSize(Size(0, 0));
  EXPECT_EQ(ts->rectForGID(5), Rect(0, 0, 0, 0));
}

TEST_F(TMXReader, BadLayerDataIsRefusedAndTheLayerLeftEmpty) {
  const std::vector<uint32_t> four = {1, 2, 3, 4};
  std::string gzipFirst = layer("a", 2, 2, four, Packing::Gzip);
  struct Case {
    const char* what;
    std::string body;
    const char* log;
    // A refused layer keeps its size but holds zero tiles. A 2 x 2 layer needs exactly 16 bytes,
    // and compressed data is inflated under that same limit, so 5000 gids (20000 bytes) are
    // refused by inflateMemory. Data outside a layer, or a second data element, is ignored, and
    // the first one is kept. The compression setting does not carry over from one layer to the
    // next. A negative size, a zero width or a size past the limit leaves the layer at 0 x 0.
    std::vector<std::vector<uint32_t>> grids;  // expected grid of each layer
  } cases[] = {
      {"data shorter than the layer", layer("a", 2, 2, {1, 2, 3}, Packing::Plain), "has 12 bytes", {{0, 0, 0, 0}}},
      {"data longer than the layer", layer("a", 2, 2, {1, 2, 3, 4, 5}, Packing::Plain), "has 20 bytes",
       {{0, 0, 0, 0}}},
      {"compressed data longer than the layer", layer("a", 2, 2, std::vector<uint32_t>(5000, 7), Packing::Zlib),
       "longer than expected", {{0, 0, 0, 0}}},
      {"compressed data shorter than the layer", layer("a", 2, 2, {1}, Packing::Gzip), "has 4 bytes", {{0, 0, 0, 0}}},
      {"data before any layer", "<data encoding=\"base64\">AQAAAA==</data>" + layer("a", 1, 1, {5}, Packing::Plain),
       "outside a layer", {{5}}},
      {"data between layers", layer("a", 1, 1, {5}, Packing::Plain) + "<data encoding=\"base64\">AgAAAA==</data>",
       "outside a layer", {{5}}},
      {"a layer without data", "<layer name=\"a\" width=\"2\" height=\"1\"/>", "no usable tile data", {{0, 0}}},
      {"a second data in one layer",
       "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"base64\">AQAAAA==</data>"
       "<data encoding=\"base64\">AgAAAA==</data></layer>",
       "more than one tile data", {{1}}},
      {"an unsupported encoding", "<layer name=\"a\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer>",
       "Only base64 and/or gzip maps are supported", {{0, 0}}},
      {"no encoding after a base64 layer",
       layer("a", 1, 1, {5}, Packing::Plain) +
           "<layer name=\"b\" width=\"1\" height=\"1\"><data><tile gid=\"1\"/></data></layer>",
       "Only base64 and/or gzip maps are supported", {{5}, {0}}},
      {"plain after a compressed layer", gzipFirst + layer("b", 2, 2, four, Packing::Plain), "", {four, four}},
      {"an unknown compression",
       "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"zstd\">AQAAAA==</data>"
       "</layer>",
       "compression \"zstd\" is not supported", {{0}}},
      {"broken base64", "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"base64\">Q=</data></layer>",
       "Base64Utils: error decoding", {{0}}},
      {"corrupt compressed data",
       "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"gzip\">AQAAAA==</data>"
       "</layer>",
       "inflateMemory", {{0}}},
      {"a negative size", layer("a", -2, 3, {}, Packing::Plain), "unusable size", {{}}},
      {"no columns", layer("a", 0, 2000000000, {}, Packing::Plain), "", {{}}},
      {"a size past the limit", layer("a", 100000, 100000, {1}, Packing::Plain), "unusable size", {{}}},
      {"a file cut off inside the data",
       "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"base64\">AQAA", "no usable tile data", {{0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    std::string text = map("orthogonal", c.body);
    // Cuts the file right after the first "AQAA", so the XML ends inside the data element.
    if (std::string(c.what).find("cut off") != std::string::npos) text = text.substr(0, text.find("AQAA") + 4);
    TMXMapInfo* info = read(text);
    ASSERT_NE(info, nullptr);
    // An empty log text means the case checks no message.
    if (*c.log) {
      EXPECT_TRUE(log.contains(c.log));
    }
    ASSERT_EQ(info->layers().size(), c.grids.size());
    for (size_t i = 0; i < c.grids.size(); ++i) {
      // tiles is never null, even for a refused or empty layer.
      ASSERT_NE(info->layers()[i]->tiles(), nullptr);
      EXPECT_EQ(gridOf(info->layers()[i]), c.grids[i]) << "layer " << i;
      // An empty expected grid also means the size was reset to 0 x 0.
      if (c.grids[i].empty()) {
        EXPECT_EQ(info->layers()[i]->layerSize(), Size(0, 0));
      }
    }
  }

  // The limit holds for all layers of a map together.
  LogCapture log;
  // 4096 x 4096 = 16777216 tiles fill the allowance, so the following one-tile layer is refused.
  TMXMapInfo* info = read(map("orthogonal", "<layer name=\"a\" width=\"4096\" height=\"4096\"/>" +
                                                layer("b", 1, 1, {1}, Packing::Plain)));
  ASSERT_EQ(info->layers().size(), 2u);
  EXPECT_EQ(info->layers()[0]->layerSize(), Size(4096, 4096));
  EXPECT_EQ(info->layers()[1]->layerSize(), Size(0, 0));
  EXPECT_TRUE(log.contains("\"b\" has an unusable size"));
}

TEST_F(TMXReader, TilesetImagesStayInsideTheMapFolder) {
  struct Case {
    const char* source;
    // Paths are normalised ("./art//tiles.png" becomes "art/tiles.png"). Any path that climbs
    // above the map folder, is absolute or is empty is refused, with a log line naming it, and
    // leaves an empty source.
    const char* expect;  // relative to the map's folder; nullptr when refused
  } cases[] = {
      {"tiles.png", "tiles.png"},          {"art/../tiles.png", "tiles.png"}, {"./art//tiles.png", "art/tiles.png"},
      {"../tiles.png", nullptr},           {"art/../../x.png", nullptr},      {"/etc/passwd", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    LogCapture log;
    TMXMapInfo* info = read(Format("<map><tileset firstgid=\"1\"><image source=\"%s\"/></tileset></map>", c.source));
    ASSERT_EQ(info->tilesets().size(), 1u);
    EXPECT_EQ(info->tilesets()[0]->sourceImage(), c.expect ? dir_ + "/" + c.expect : "");
    EXPECT_EQ(log.contains("is refused"), c.expect == nullptr);
  }

  // A map named relative to the resource folder keeps its images inside it as well.
  Bundle::setResourceRoot(dir_);
  Bundle::resetMainBundle();
  mkdir((dir_ + "/maps").c_str(), 0700);
  write("maps/level.tmx", "<map><tileset firstgid=\"1\"><image source=\"tiles.png\"/></tileset>"
                          "<tileset firstgid=\"9\"><image source=\"../../outside.png\"/></tileset></map>");
  TMXMapInfo* info = TMXMapInfo::formatWithTMXFile("maps/level.tmx");
  ASSERT_EQ(info->tilesets().size(), 2u);
  // A relative map path is resolved against the resource folder, and its images against the map's
  // own subfolder.
  EXPECT_EQ(info->tilesets()[0]->sourceImage(), Bundle::mainBundle()->resourcePath() + "/maps/tiles.png");
  // "../../outside.png" from maps/ climbs above the resource folder, so it is refused.
  EXPECT_EQ(info->tilesets()[1]->sourceImage(), "");
}

TEST_F(TMXReader, MissingOrBrokenFilesGiveWhatWasRead) {
  // A missing file still returns an object, with no tilesets and no layers.
  TMXMapInfo* missing = TMXMapInfo::formatWithTMXFile(dir_ + "/none.tmx");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->tilesets().empty());
  EXPECT_TRUE(missing->layers().empty());

  // The file stops inside a layer tag; what was read before the cut, the orientation and one
  // tileset, is kept.
  TMXMapInfo* broken = read("<map orientation=\"hexagonal\"><tileset firstgid=\"1\"/><layer name=\"a\" wi");
  EXPECT_EQ(broken->orientation(), TMXOrientationHex);
  EXPECT_EQ(broken->tilesets().size(), 1u);
}
