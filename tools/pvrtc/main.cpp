// pvrtc-encode: turns a PNG whose sides are powers of two into a PVR version 2 file of PVRTC data.
// Usage: pvrtc-encode [--bpp 2|4] [--no-mipmaps] input.png output.pvr
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "PVRTCEncoder.h"

namespace {
// Status 2 marks bad arguments; read, encode and write failures return 1.
int usage() {
  std::fprintf(stderr, "usage: pvrtc-encode [--bpp 2|4] [--no-mipmaps] input.png output.pvr\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  pvrtc::FileOptions options;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A non-number reads as 0 and fails the check, and '--bpp' as the last argument falls to the
    // option branch below and also prints usage.
    if (a == "--bpp" && i + 1 < argc) {
      options.bpp = std::atoi(argv[++i]);
      if (options.bpp != 2 && options.bpp != 4) return usage();
    } else if (a == "--no-mipmaps") {
      options.mipmaps = false;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return usage();

  png_image image;
  // The simplified libpng reader needs a zeroed structure with its version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, files[0].c_str())) {
    std::fprintf(stderr, "pvrtc-encode: %s: %s\n", files[0].c_str(), image.message);
    return 1;
  }
  // Requesting 8-bit RGBA makes libpng convert the file's own colour type; PNG_IMAGE_SIZE sizes
  // the buffer for it, and stride 0 means packed rows.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "pvrtc-encode: %s: %s\n", files[0].c_str(), image.message);
    return 1;
  }
  std::vector<uint8_t> pvr = pvrtc::encodeFile(rgba.data(), image.width, image.height, options);
  // bpp was checked above, so only the sides can empty the result.
  if (pvr.empty()) {
    std::fprintf(stderr, "pvrtc-encode: %s: sides must be powers of two (got %u x %u)\n", files[0].c_str(),
                 image.width, image.height);
    return 1;
  }
  std::ofstream out(files[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(pvr.data()), std::streamsize(pvr.size()));
  // Testing after close also catches errors raised while flushing.
  out.close();
  if (!out) {
    std::fprintf(stderr, "pvrtc-encode: cannot write %s\n", files[1].c_str());
    return 1;
  }
  return 0;
}
