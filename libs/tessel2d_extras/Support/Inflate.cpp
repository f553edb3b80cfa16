// Inflating zlib- or gzip-wrapped deflate data over zlib, with a caller-given output bound.
#include "tessel2d_extras/Support/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/Log.h"

namespace {
constexpr size_t kFirstBufferSize = 256 * 1024;
// Window bits 15 plus 32: zlib and gzip headers are both recognised.
constexpr int kAutoHeaderWindowBits = 15 + 32;

// zlib counts in uInt; feed and drain it in pieces it can express.
uInt chunk(size_t n) { return static_cast<uInt>(std::min<size_t>(n, UINT_MAX)); }
}  // namespace

size_t inflateMemory(const unsigned char* in, size_t inLength, unsigned char** out, size_t maxOutLength) {
  *out = nullptr;
  if (!in && inLength) return 0;

  z_stream stream{};
  if (inflateInit2(&stream, kAutoHeaderWindowBits) != Z_OK) {
    LogFault("inflateMemory: cannot start inflating");
    return 0;
  }

  size_t capacity = std::min(kFirstBufferSize, maxOutLength);
  auto* buffer = static_cast<unsigned char*>(std::malloc(std::max<size_t>(capacity, 1)));
  size_t produced = 0;
  size_t consumed = 0;
  const char* failure = buffer ? nullptr : "inflateMemory: out of memory";
  bool ended = false;

  while (!failure && !ended) {
    unsigned char probe = 0;
    bool probing = produced == capacity;
    if (probing && capacity < maxOutLength) {
      size_t grown = capacity > maxOutLength / 2 ? maxOutLength : capacity * 2;
      auto* bigger = static_cast<unsigned char*>(std::realloc(buffer, grown));
      if (!bigger) {
        failure = "inflateMemory: out of memory";
        break;
      }
      buffer = bigger;
      capacity = grown;
      probing = false;
    }
    // At the bound, one more byte of room tells a stream that merely has its trailer left
    // from one that would produce more than the caller accepts.
    stream.next_in = const_cast<Bytef*>(in + consumed);
    stream.avail_in = chunk(inLength - consumed);
    stream.next_out = probing ? &probe : buffer + produced;
    stream.avail_out = probing ? 1 : chunk(capacity - produced);
    uInt inBefore = stream.avail_in;
    uInt outBefore = stream.avail_out;
    int rc = inflate(&stream, Z_NO_FLUSH);
    consumed += inBefore - stream.avail_in;
    size_t made = outBefore - stream.avail_out;
    if (probing && made) {
      failure = "inflateMemory: inflated data is longer than expected";
      break;
    }
    if (!probing) produced += made;

    switch (rc) {
      case Z_STREAM_END:
        ended = true;
        break;
      case Z_OK:
      case Z_BUF_ERROR:
        // No progress with room left: the input ran out before the stream's end.
        if (stream.avail_out > 0 && consumed == inLength && made == 0 && inBefore == stream.avail_in)
          failure = "inflateMemory: compressed data ends early";
        break;
      case Z_MEM_ERROR:
        failure = "inflateMemory: out of memory";
        break;
      default:  // Z_NEED_DICT, Z_DATA_ERROR, Z_STREAM_ERROR
        failure = "inflateMemory: corrupt compressed data";
        break;
    }
  }
  inflateEnd(&stream);

  if (failure) {
    LogFault("%s", failure);
    std::free(buffer);
    return 0;
  }
  *out = buffer;
  return produced;
}
