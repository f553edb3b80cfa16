// DataFolderLock: one running program per data folder. The program holds an advisory lock on a
// file of its data folder for its whole life; the kernel lets go when the process ends, however.
#pragma once

#include <string>

class DataFolderLock {
 public:
  // Beside the store, and a file of its own: the store's saves lock the folder itself.
  static constexpr const char* kFileName = "running.lock";

  // Takes the lock on `folder` (made when missing) for the rest of the process. Returns false,
  // with a one-line message in `error`, when another live program holds it, or when the folder
  // accepts new files (so the store could be saved there) and the lock still cannot be had: the
  // name is taken by something that is not our lock file (a folder, a link, a file of another
  // user or with other names), which the message says to remove. Only a folder where nothing can
  // be written is logged and let through unlocked: nothing is saved there anyway.
  static bool acquire(const std::string& folder, std::string& error);
  // Lets go of the lock this process holds (tests; the program keeps it to its end).
  static void release();
};
