// The temporary folder: made with mkdtemp (private to the user), removed without a shell.
#include "support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

TempFolder::TempFolder(const std::string& prefix) {
  // mkdtemp replaces the trailing six X's with a unique suffix.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites its argument in place, so it gets a writable, NUL-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::folder(const std::string& name) const {
  std::string p = file(name);
  // An existing folder is accepted. The overload without an error_code throws if creation fails.
  std::filesystem::create_directories(p);
  return p;
}
