// A small reader of TGA images (uncompressed and run-length true colour, uncompressed grey scale),
// for tile-map layouts. Rows come back bottom-up, each pixel's bytes red first.
#pragma once

#include <cstdint>
#include <cstdio>

// Result codes of tgaLoad, kept in sImageTGA::status.
enum {
  kTGAOk = 0,
  kTGAFileOpenError = 1,
  kTGAReadError = 2,          // a stream error, a file that ends early, a header that cannot be right
  kTGAColorMapped = 3,        // colour-mapped images are not read
  kTGAMemoryError = 4,
  kTGAUnsupportedType = 5,    // another image type, or a pixel depth the reader does not handle
};

struct sImageTGA {
  int32_t status = kTGAOk;
  uint8_t type = 0;
  uint8_t pixelDepth = 0;  // bits per pixel: 8, 16, 24 or 32
  int16_t width = 0;
  int16_t height = 0;
  // width x height x pixelDepth / 8 bytes from the bottom row up; nullptr while there is no image.
  unsigned char* imageData = nullptr;
  int32_t flipped = 0;  // rows stored from the top and not turned yet
};

// Reads the file at path. Returns a new record (nullptr only when the record itself cannot be
// allocated) whose status tells the outcome; only a status of kTGAOk comes with image data.
sImageTGA* tgaLoad(const char* path);
// Steps of tgaLoad. Each returns false and sets status (logging why) when it refuses the file.
bool tgaLoadHeader(FILE* file, sImageTGA* info);
bool tgaLoadImageData(FILE* file, sImageTGA* info);
bool tgaLoadRLEImageData(FILE* file, sImageTGA* info);
// Turns the rows upside down and clears flipped; without memory for a row it changes nothing.
void tgaFlipImage(sImageTGA* info);
// Frees the image data and the record; nullptr is ignored.
void tgaDestroy(sImageTGA* info);
