// The bundle's sheets as the tests read them: PNG files, and PVR files decoded as the engine
// decodes them at upload, both as straight R, G, B, A pixels.
#pragma once

#include <string>

#include "support/ImageFiles.h"

namespace sheetimg {
// The image at the path (a ".pvr" sheet's first level); 0 x 0 when it cannot be read.
testimg::Pixels loadSheet(const std::string& path);
}  // namespace sheetimg
