// Base64 decoding of the standard alphabet, for tile data embedded in map files.
#include "tessel2d_extras/Support/Base64.h"

#include <cstdint>
#include <cstdlib>

#include "foundation/Log.h"

namespace {
// 0..63 for alphabet characters, -1 for everything else.
int sextet(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

size_t base64Decode(const unsigned char* in, size_t inLength, unsigned char** out) {
  *out = nullptr;
  if (!in && inLength) return 0;
  // Every four characters give three bytes; a trailing group of two or three gives one or two more.
  // Computed in integers: a float product loses the low bits of long texts and under-allocates.
  size_t capacity = inLength / 4 * 3 + 3;
  auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
  if (!buffer) return 0;

  size_t written = 0;
  uint32_t bits = 0;
  int pending = 0;
  bool failed = false;
  for (size_t i = 0; i < inLength; ++i) {
    unsigned char c = in[i];
    if (c == '=') {
      if (pending == 1) {
        LogFault("base64Decode: encoding incomplete: at least 2 bits missing");
        failed = true;
      } else if (pending == 2) {
        buffer[written++] = static_cast<unsigned char>(bits >> 4);
      } else if (pending == 3) {
        buffer[written++] = static_cast<unsigned char>(bits >> 10);
        buffer[written++] = static_cast<unsigned char>(bits >> 2);
      }
      pending = 0;
      break;
    }
    int v = sextet(c);
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++pending == 4) {
      buffer[written++] = static_cast<unsigned char>(bits >> 16);
      buffer[written++] = static_cast<unsigned char>(bits >> 8);
      buffer[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      pending = 0;
    }
  }
  // Text that ends without "=" simply ends: a partial group is dropped.

  if (failed) {
    LogFault("Base64Utils: error decoding");
    std::free(buffer);
    return 0;
  }
  *out = buffer;
  return written;
}
