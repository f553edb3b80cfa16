// FileUtils: the engine's path helper for resource paths written in code ("Sounds/x.caf",
// "Levels/platforms.pvr"): the full path of the bundle resource, or the input when there is none.
#pragma once

#include <string>

class FileUtils {
 public:
  // An absolute path comes back unchanged; otherwise the last component is looked up in the
  // bundle, in the folder the other components name.
  static std::string fullPathFromRelativePath(const std::string& relativePath);
};
