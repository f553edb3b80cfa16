// Feeds arbitrary bytes to the PVR reader and decodes every level it accepts, as an upload would.
#include <cstdint>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"
#include "foundation/Ref.h"
#include "tessel2d/Support/PVRTCDecoder.h"
#include "tessel2d/Support/PVRTexture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::setSink([](logging::Severity, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AutoreleasePool pool;
  Ref<PVRTexture> t = Ref<PVRTexture>::adopt(new PVRTexture());
  if (!t->unpackPVRData(data, size)) return 0;
  const int bpp = t->internalFormat() == kPVRTC_RGBA_4BPP ? 4 : 2;
  uint32_t w = t->width(), h = t->height();
  std::vector<uint8_t> rgba;
  for (const auto& level : t->levels()) {
    if (uint64_t(w) * h > (1u << 22)) break;  // the reader accepts it; only the decode is skipped
    rgba.resize(size_t(w) * h * 4);
    tlPVRTCDecompress(level.data(), level.size(), w, h, bpp, rgba.data());
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return 0;
}
