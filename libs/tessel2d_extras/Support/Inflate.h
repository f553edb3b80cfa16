// Inflating zlib- or gzip-wrapped deflate data (the header is recognised), for compressed tile data.
// The caller names the most output it will accept, so a small stream cannot grow without bound.
#pragma once

#include <cstddef>

// Inflates inLength bytes. On success stores a buffer allocated with malloc (the caller frees it
// with free) and returns the inflated byte count; on failure (corrupt or truncated stream, output
// longer than maxOutLength, no memory) logs why, stores nullptr and returns 0.
size_t inflateMemory(const unsigned char* in, size_t inLength, unsigned char** out, size_t maxOutLength);
