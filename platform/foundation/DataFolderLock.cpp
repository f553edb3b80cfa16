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
}  // namespace

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
  if (heldFd >= 0) return true;
  std::string why;
  if (!files::makeFolders(folder, &why)) {
    LogWarning("The data folder is not locked against a second program: %s", why);
    return true;
  }
  const std::string path = files::join(folder, kFileName);
  // Never through a link, and never waiting on something that is no file.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    LogWarning("The data folder is not locked against a second program: cannot open %s: %s", path, std::strerror(errno));
    return true;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    LogWarning("The data folder is not locked against a second program: %s is not a file", path);
    ::close(fd);
    return true;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      const std::string holder = holderOf(fd);
      ::close(fd);
      error = "the data folder " + folder + " is in use by another running copy of the game" +
              (holder.empty() ? std::string() : " (process " + holder + ")") + "; close that one first";
      return false;
    }
    ::close(fd);
    LogWarning("The data folder is not locked against a second program: cannot lock %s: %s", path, std::strerror(err));
    return true;
  }
  // On a file opened read-only the lock holds all the same; the message then names no process.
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
