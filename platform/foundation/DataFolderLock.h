// DataFolderLock: one running program per data folder and per store. The program holds an advisory lock
// in each folder it saves the store into for its whole life; the kernel lets go when it ends, however.
#pragma once

#include <string>

class DataFolderLock {
 public:
  // Beside the store, and a file of its own: the store's saves lock the folder itself.
  static constexpr const char* kFileName = "running.lock";

  // Takes the lock on `folder` (made when missing) for the rest of the process, and on the folder
  // the store's file (and its backup) is really saved in when a symbolic link puts it elsewhere:
  // two data folders linked to one store are one store. Returns false, with a one-line message in
  // `error`, when another live program holds one of them, or when such a folder accepts new files
  // (so the store could be saved there) and its lock still cannot be had: the name is taken by
  // something that is not our lock file (a folder, a link, a file of another user or with other
  // names), which the message says to remove. A folder where nothing can be written goes unlocked,
  // since nothing is saved there; when none of them can be written, that is logged and the start is
  // let through.
  static bool acquire(const std::string& folder, std::string& error);
  // Lets go of the locks this process holds (tests; the program keeps them to its end).
  static void release();
};
