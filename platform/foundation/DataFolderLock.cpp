// The data folder's lock: a non-blocking exclusive flock on a file in the folder, with the holder's
// process number written in it for the message another start gives.
#include "foundation/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"

namespace {
int heldFd = -1;

// The process number the holder wrote, or "" when there is none yet.
std::string holderOf(int fd) {
  char buf[32];
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  std::string pid;
  for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buf[i])); ++i) pid += buf[i];
  return pid;
}

// Whether the folder takes a new file, the way the store saves (a temporary file renamed in). Only
// a definite no counts: on any other answer the lock must be had.
bool acceptsNewFiles(const std::string& folder) {
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
  return errno != EACCES && errno != EROFS && errno != EPERM;
}

// Why the open of the lock's name failed, in words that follow the path.
std::string openFailure(const std::string& path, int err) {
  switch (err) {
    case ELOOP: return "is a symbolic link";
    case EISDIR: return "is a folder";
    case ENXIO: return "is not a plain file";
    case ENOENT: return "does not exist";
    default: break;
  }
  struct stat st;
  if (err == EACCES && ::lstat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid()) return "belongs to another user";
  return std::string("cannot be opened: ") + std::strerror(err);
}

// Why the opened file cannot be taken as this program's lock, or "" when it can. Only such a
// file is locked and written: locking a file of another user would hold up whatever its owner
// locks it for, and a file with another name is someone's data that writing the number destroys.
std::string notOurLock(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::string("cannot be examined: ") + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "is not a plain file";
  if (st.st_uid != ::geteuid()) return "belongs to another user";
  if (st.st_nlink != 1) return "has another name (a hard link)";
  return "";
}
}  // namespace

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
  if (heldFd >= 0) return true;
  std::string why;
  if (!files::makeFolders(folder, &why)) {
    LogWarning("The data folder is not locked against a second program: %s", why);
    return true;
  }
  const std::string path = files::join(folder, kFileName);
  const bool writable = acceptsNewFiles(folder);
  // Never through a link, never waiting on something that is no file, and never truncating at the
  // open: what is there is looked at before anything is written into it.
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), writable ? flags | O_CREAT : flags, 0600);
  std::string problem = fd < 0 ? openFailure(path, errno) : notOurLock(fd);
  // What stands at the name is at fault, unless the name is fine and the locking itself fails.
  const bool nameAtFault = !problem.empty();
  if (problem.empty()) {
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
      const std::string holder = holderOf(fd);
      ::close(fd);
      error = "the data folder " + folder + " is in use by another running copy of the game" +
              (holder.empty() ? std::string() : " (process " + holder + ")") + "; close that one first";
      return false;
    }
    if (rc != 0) problem = std::string("cannot be locked: ") + std::strerror(errno);
  }
  if (!problem.empty()) {
    if (fd >= 0) ::close(fd);
    if (!writable) {
      LogWarning("The data folder %s cannot be written; playing without the lock against a second program (%s %s)",
                 folder, path, problem);
      return true;
    }
    // Where the store can be saved, a second program would save over this one's purchases.
    error = "cannot lock the data folder against a second copy of the game: " + path + " " + problem;
    struct stat st;
    if (nameAtFault && ::lstat(path.c_str(), &st) == 0)
      error += "; remove " + path + " (with no copy of the game running on that folder) and start again";
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  heldFd = fd;
  return true;
}

void DataFolderLock::release() {
  if (heldFd < 0) return;
  ::close(heldFd);
  heldFd = -1;
}
