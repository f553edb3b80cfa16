// Software decoding of PVRTC 2 and 4 bits-per-pixel data into R, G, B, A bytes (straight alpha).
// GL here has no PVRTC upload, so compressed levels are decoded at upload time, one by one.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of one level: 8 per block of 4 x 4 (4 bpp) or 8 x 4 (2 bpp) pixels, at least 2 x 2 blocks.
// 0 for a zero side or a bpp other than 2 or 4.
size_t tlPVRTCLevelSize(uint32_t width, uint32_t height, int bpp);

// Decodes one level of `width` x `height` pixels (both powers of two) whose blocks are stored in
// twiddled order. `rgba` receives width x height x 4 bytes, top row first. Returns false, writing
// nothing, when a side is not a power of two, bpp is not 2 or 4, or `size` is below the level size.
bool tlPVRTCDecompress(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bpp, uint8_t* rgba);

// Position of block (x, y) in a grid of blocksWide x blocksHigh blocks (both powers of two):
// the bits of y and x interleaved, y lowest, with the larger side's extra bits on top.
uint32_t tlPVRTCTwiddle(uint32_t x, uint32_t y, uint32_t blocksWide, uint32_t blocksHigh);
