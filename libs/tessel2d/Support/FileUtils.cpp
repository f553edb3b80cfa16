// FileUtils: splitting a relative path into folder and resource name for the bundle's lookup.
#include "tessel2d/Support/FileUtils.h"

#include "foundation/Bundle.h"
#include "foundation/StringUtil.h"

std::string FileUtils::fullPathFromRelativePath(const std::string& relativePath) {
  // An absolute path is returned unchanged.
  if (!relativePath.empty() && relativePath[0] == '/') return relativePath;
  std::vector<std::string> parts;
  // Empty components are skipped, so "Levels//x.pvr" gives folder "Levels" and name "x.pvr".
  for (std::string& p : str::split(relativePath, "/"))
    if (!p.empty()) parts.push_back(std::move(p));
  // An empty path has no components and comes back as it is.
  if (parts.empty()) return relativePath;
  std::string name = parts.back();
  parts.pop_back();
  std::string folder;
  for (const std::string& p : parts) folder += (folder.empty() ? "" : "/") + p;
  std::string found = Bundle::mainBundle()->pathForResource(name, "", folder);
  // When the bundle has no such resource, the input path is returned.
  return found.empty() ? relativePath : found;
}
