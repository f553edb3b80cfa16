// Feeds arbitrary bytes to the TGA reader through a file, as the tile-map atlas reads it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTempFile.h"
#include "foundation/Log.h"
#include "tessel2d_extras/Support/TGAReader.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::setSink([](logging::Severity, const std::string&) {});
  path = fuzzTempFile("/tmp/fuzz-tga-XXXXXX");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  sImageTGA* t = tgaLoad(path.c_str());
  if (!t) return 0;
  if (t->status == kTGAOk) {
    // Touch every byte the record claims to hold, so a short buffer shows up.
    size_t n = size_t(t->width) * size_t(t->height) * (t->pixelDepth / 8);
    volatile unsigned sum = 0;
    for (size_t i = 0; i < n; ++i) sum = sum + t->imageData[i];
    if (t->width <= 0 || t->height <= 0 || t->flipped) std::abort();
  } else if (t->imageData) {
    std::abort();
  }
  tgaDestroy(t);
  return 0;
}
