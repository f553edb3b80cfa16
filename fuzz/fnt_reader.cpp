// Feeds arbitrary bytes to the bitmap-font reader: the configuration and the page line, as a
// label reads them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"
#include "foundation/Ref.h"
#include "tessel2d/BitmapFontConfiguration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::setSink([](logging::Severity, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AutoreleasePool pool;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Ref<BitmapFontConfiguration> config = Ref<BitmapFontConfiguration>::adopt(new BitmapFontConfiguration());
  bool accepted = config->parseConfigData(text, "fuzz.fnt");

  // Every accepted glyph lies in a page of at most 1024 x 1024 and is stored under its own code.
  for (uint32_t code = 0; code < kBitmapFontMaxChars; ++code) {
    const bitmapFontDef& d = config->bitmapFontArray[code];
    if (!accepted && !(d.rect == RectZero)) std::abort();
    if (d.rect.origin.x < 0 || d.rect.origin.y < 0 || d.rect.size.width < 0 || d.rect.size.height < 0) std::abort();
    if (d.rect.origin.x + d.rect.size.width > 1024 || d.rect.origin.y + d.rect.size.height > 1024) std::abort();
    if (!(d.rect == RectZero) && d.charID != code) std::abort();
  }
  if (config->commonHeight > 1024) std::abort();
  (void)config->kerningAmount(65, 86);

  std::string page = BitmapFontConfiguration::pageFileFromData(text, "fuzz.fnt");
  if (page.find('"') != std::string::npos) std::abort();
  return 0;
}
