// DataFolderLock: one running program per data folder. The program holds an advisory lock on a
// file of its data folder for its whole life; the kernel lets go when the process ends, however.
#pragma once

#include <string>

class DataFolderLock {
 public:
  // Beside the store, and a file of its own: the store's saves lock the folder itself.
  static constexpr const char* kFileName = "running.lock";

  // Takes the lock on `folder` (made when missing) for the rest of the process. Returns false,
  // with a one-line message in `error`, only when another live program holds it. A folder where
  // no lock can be taken (read-only, or without locks) is logged and let through: nothing is
  // saved there anyway, and the game still plays.
  static bool acquire(const std::string& folder, std::string& error);
  // Lets go of the lock this process holds (tests; the program keeps it to its end).
  static void release();
};
