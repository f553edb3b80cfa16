// DataFolderLock: one running program per data folder and per store. The program holds an advisory lock
// in each folder it saves the store into, and the store asks it before every write where a link leads.
#pragma once

#include <string>
#include <vector>

class DataFolderLock {
 public:
  // Beside the store, and a file of its own: the store's saves lock the folder itself.
  static constexpr const char* kFileName = "running.lock";
  // The first line of every lock file the game makes, the holder's process number on the next: a
  // file without it is someone else's, and is never written (an old lock that holds only a number
  // is still taken in the data folder, which is the game's own).
  static constexpr const char* kFirstLine = "vondrel: a running copy of the game holds this lock";

  // Takes the lock on `folder` (made when missing), and on the folder the store's file (and its
  // backup) is really saved in when a symbolic link puts it elsewhere: two data folders linked to
  // one store are one store. Returns false, with a one-line message in `error`, when another live
  // program holds one of them, or when such a folder accepts new files (so the store could be saved
  // there) and its lock still cannot be had: the name is taken by something that is not the game's
  // lock file (a folder, a link, a file of another user, with other names or holding something
  // else), which the message names and says what to do with. A folder where nothing can be written
  // goes unlocked, since nothing is saved there; when none of them can be written, that is logged
  // and the start is let through. From then on the store's writes go through admitsWritesInto.
  static bool acquire(const std::string& folder, std::string& error);

  // Whether the store may write into `folders` (where its links lead now, followed once by the
  // caller, which then writes there and nowhere else). True when no lock was taken in this process
  // (the store's own tests, tools that only read); otherwise when each folder is one this program
  // holds, one where nothing can be written, or one whose lock it takes now by the rules of a start.
  // False, with the reason in `error`, when another program holds one or its lock cannot be had,
  // and after release(). The store asks rather than being handed a hook: both live here, and the
  // rule stays in one place.
  static bool admitsWritesInto(const std::vector<std::string>& folders, std::string& error);

  // Lets go of the locks at the program's end, after its last save, and removes the lock files held
  // in folders other than the data folder (the player's, where the store is linked to), so that
  // nothing of the game is left there. The kernel lets go however the program ends; a file left by
  // a crash is the game's and taken again by the next start.
  static void release();
};
