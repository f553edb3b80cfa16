// TempFolder: a fresh, private folder under the system's temporary folder for one test (or one
// test program), removed with everything in it when the object goes.
#pragma once

#include <string>

class TempFolder {
 public:
  // The folder's name starts with `prefix`, which makes a left-over folder easy to trace.
  explicit TempFolder(const std::string& prefix = "vondrel-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // A path inside the folder (nothing is created).
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // A subfolder, created when missing.
  std::string folder(const std::string& name) const;

 private:
  std::string path_;
};
