// Feeds arbitrary bytes to the TMX map reader. The first byte chooses the form: 0 means the rest
// is a whole map file; 1, 2 and 3 wrap the rest as a layer's data, base64-encoded and marked
// as gzip, zlib or uncompressed, so the inflate path sees mutated streams and not just bad text.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTempFile.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "tessel2d_extras/TMXMapInfo.h"

namespace {
std::string path;

std::string base64(const uint8_t* data, size_t size) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < size; i += 3) {
    uint32_t v = uint32_t(data[i]) << 16;
    if (i + 1 < size) v |= uint32_t(data[i + 1]) << 8;
    if (i + 2 < size) v |= data[i + 2];
    out += abc[v >> 18];
    out += abc[(v >> 12) & 63];
    out += i + 1 < size ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < size ? abc[v & 63] : '=';
  }
  return out;
}

std::string wrapped(uint8_t mode, const uint8_t* data, size_t size) {
  if (size < 2) return {};
  const char* compression = mode == 1 ? " compression=\"gzip\"" : mode == 2 ? " compression=\"zlib\"" : "";
  return Format("<map orientation=\"orthogonal\" width=\"%d\" height=\"%d\" tilewidth=\"8\" tileheight=\"8\">"
                "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\"/></tileset>"
                "<layer name=\"l\" width=\"%d\" height=\"%d\"><data encoding=\"base64\"%s>%s</data></layer></map>",
                data[0], data[1], data[0], data[1], compression, base64(data + 2, size - 2));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::setSink([](logging::Severity, const std::string&) {});
  path = fuzzTempFile("/tmp/fuzz-tmx-XXXXXX");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string text = data[0] == 0 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                  : wrapped(data[0] % 4, data + 1, size - 1);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);

  AutoreleasePool pool;
  TMXMapInfo* info = TMXMapInfo::formatWithTMXFile(path);
  if (!info) std::abort();
  // Every layer must come with a whole grid (its last id is read, so a short one shows up); the
  // first ids are placed in every tileset.
  volatile uint64_t sum = 0;
  for (const auto& layer : info->layers()) {
    if (!layer->tiles()) std::abort();
    size_t count = size_t(layer->layerSize().width) * size_t(layer->layerSize().height);
    if (count) sum = sum + layer->tiles()[count - 1];
    for (size_t i = 0; i < count && i < 1024; ++i) {
      uint32_t gid = layer->tiles()[i];
      sum = sum + gid;
      for (const auto& tileset : info->tilesets()) {
        tileset->setImageSize(Size(float(gid % 300), float(gid % 7)));
        Rect r = tileset->rectForGID(gid);
        sum = sum + uint64_t(r.size.width);
      }
    }
  }
  return 0;
}
