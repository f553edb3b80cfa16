// Bundle: where the program's resources are read from, the lookup of a resource in it, and the
// contained lookup for names taken from data files, which never leaves the resource folder.
#pragma once

#include <string>

class Bundle {
 public:
  // The program's bundle. Its folder is, in this order: the folder set with setResourceRoot
  // (the command line's --resources), $VONDREL_RESOURCES, <program folder>/../share/vondrel
  // when it exists, and the resources the build generated.
  static Bundle* mainBundle();
  // Drops the bundle; the next mainBundle() chooses its folder again (tests, start-up).
  static void resetMainBundle();
  // "" forgets the setting, as shared::resetAll does. Takes effect for the next mainBundle().
  static void setResourceRoot(const std::string& folder);

  // The resource folder, absolute.
  const std::string& resourcePath() const { return root_; }

  // The path of an existing resource "name.type" (just "name" when the type is empty) in the
  // given subfolder, or "" when there is none or the name would leave the folder.
  std::string pathForResource(const std::string& name, const std::string& ofType,
                              const std::string& inDirectory = "") const;
  // A path from code, relative to the resource folder; an absolute path is returned unchanged.
  std::string fullPath(const std::string& relative) const;
  // A path read from a data file, relative to the resource folder. An absolute path, or one that
  // leaves the folder (by ".." or through a symbolic link), is refused with a log line and "".
  // The file need not exist.
  std::string containedPath(const std::string& relativeFromDataFile) const;
  // The same, with the line that would be logged put in `refusal` instead: a reader that may refuse
  // thousands of paths says how many with its other refusals.
  std::string containedPath(const std::string& relativeFromDataFile, std::string* refusal) const;

  // The application's documents folder, $XDG_DATA_HOME/vondrel/Documents unless set; created on
  // first use.
  static std::string documentsFolder();
  // "" restores the default, as shared::resetAll does.
  static void setDocumentsFolder(const std::string& folder);

 private:
  explicit Bundle(std::string root);
  bool insideRoot(const std::string& path) const;

  std::string root_;
  std::string realRoot_;  // with symbolic links resolved, for the containment test
};
