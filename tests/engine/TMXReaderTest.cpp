// Reading tile maps: the base64 and inflate routines under the layer data, and the map reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "tessel2d/Support/Base64.h"
#include "tessel2d/Support/Inflate.h"

namespace {
using Bytes = std::vector<unsigned char>;

// Runs a C-style decoder and hands back its buffer as bytes; ok tells whether it returned one.
template <class F>
Bytes collect(F decode, bool* ok) {
  // Starts non-null so that a decoder which reports failure by writing null through the pointer is
  // what turns ok false.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  size_t n = decode(&out);
  *ok = out != nullptr;
  // Copies the n bytes at out; when out is null both ends are null and the vector is empty.
  Bytes b(out ? out : nullptr, out ? out + n : nullptr);
  // std::free of a null pointer does nothing, so the failure path needs no separate branch.
  std::free(out);
  return b;
}

Bytes base64(const std::string& text, bool* ok) {
  return collect([&](unsigned char** out) {
    return base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
  }, ok);
}

// limit is the largest output the inflater may produce, inclusive: 1000 bytes pass at a limit of
// 1000 and fail at 999.
Bytes inflated(const Bytes& in, size_t limit, bool* ok) {
  return collect([&](unsigned char** out) { return inflateMemory(in.data(), in.size(), out, limit); }, ok);
}

// Deflates with a zlib (windowBits 15) or gzip (windowBits 31) wrapper.
Bytes deflated(const Bytes& in, int windowBits) {
  // Zero-initialising leaves zalloc, zfree and opaque as Z_NULL, so zlib uses its default
  // allocators.
  z_stream s{};
  // windowBits 15 writes a zlib header and Adler-32 trailer; 31 is 15 plus 16, which selects the
  // gzip wrapper instead; memLevel 8 is zlib's usual setting.
  deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives an upper bound for a whole-stream compression of this input, so one
  // Z_FINISH call has room to finish; the extra 32 bytes are slack.
  Bytes out(deflateBound(&s, in.size()) + 32);
  s.next_in = const_cast<Bytef*>(in.data());
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  // Trims the buffer to the bytes the stream actually wrote.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}
}  // namespace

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
  // The expected results show the decoder's rules: whitespace and other non-alphabet characters
  // are skipped, a trailing unpadded pair like "RA" is dropped while "RA=" yields a byte, decoding
  // stops at the first '=', and empty or padding-only text succeeds with no bytes.
  for (const auto& c : cases) {
    bool ok = false;
    Bytes b = base64(c.text, &ok);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(std::string(b.begin(), b.end()), c.bytes) << c.text;
  }

  // Collects log lines for this scope, so the messages of the failing decode below can be checked.
  LogCapture log;
  bool ok = true;
  // A lone 'Q' carries only six bits, fewer than one byte needs, so the decode fails, returns no
  // buffer and logs twice.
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
  // Each group of four 'A's gives three zero bytes: 33554432 / 4 × 3 = 25165824, and "QUI=" adds
  // "AB", for 25165826 in all.
  ASSERT_EQ(b.size(), (size_t(1) << 25) / 4 * 3 + 2);
  EXPECT_EQ(b[b.size() - 2], 'A');
  EXPECT_EQ(b.back(), 'B');
}

TEST(Inflate, ZlibAndGzipHeadersAreRecognised) {
  Bytes plain(300000);
  // i * 7 / 5 truncated to a byte gives a slowly climbing, wrapping pattern, so the data is not a
  // single repeated byte.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 7 / 5);
  for (int bits : {15, 31}) {
    bool ok = false;
    // Larger than the first buffer: it grows, but only up to the limit.
    EXPECT_EQ(inflated(deflated(plain, bits), plain.size(), &ok), plain) << bits;
    EXPECT_TRUE(ok);
    // A limit far above the data size must give the same result as an exact one.
    EXPECT_EQ(inflated(deflated(plain, bits), 1 << 30, &ok), plain) << bits;
  }
  bool ok = false;
  // An empty gzip stream inflated with a limit of 0 still counts as success, which tells an empty
  // result apart from a refusal.
  EXPECT_TRUE(inflated(deflated({}, 31), 0, &ok).empty());
  EXPECT_TRUE(ok);
}

TEST(Inflate, RefusesCorruptTruncatedAndOversizedStreams) {
  Bytes plain(1000, 'x');
  Bytes z = deflated(plain, 15);
  Bytes gz = deflated(plain, 31);
  Bytes corrupt = z;
  // Flipping bits in a middle byte damages the deflate data itself, not the header.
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
      {"a bomb", deflated(Bytes(50 << 20, 0), 15), 1 << 20, "longer than expected"},
  };
  // The cases cover a zlib stream missing its 4-byte Adler-32 trailer and two deflate bytes, a
  // gzip stream missing part of its 8-byte trailer, bytes whose first byte is not a valid zlib
  // header, and a 50 MiB run of zeros against a 1 MiB limit.
  for (const auto& c : cases) {
    LogCapture log;
    // ok starts true, so a false result proves the call set it.
    bool ok = true;
    EXPECT_TRUE(inflated(c.in, c.limit, &ok).empty()) << c.what;
    EXPECT_FALSE(ok) << c.what;
    EXPECT_TRUE(log.contains(c.log)) << c.what;
  }
  bool ok = false;
  EXPECT_EQ(inflated(z, 1000, &ok), plain);  // exactly at the limit
}
