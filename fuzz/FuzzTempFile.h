// A temporary file for fuzz targets whose readers take a path: made once per process and
// removed at exit.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

inline std::string fuzzTempFile(const char* pattern) {
  static std::string path;
  std::string name = pattern;
  int fd = mkstemp(name.data());
  if (fd < 0) std::abort();
  close(fd);
  path = name;
  std::atexit([] { unlink(path.c_str()); });
  return path;
}
