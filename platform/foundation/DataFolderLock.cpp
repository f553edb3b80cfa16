// The data folder's lock: a non-blocking exclusive flock on a file in each folder the store is saved
// in, with the holder's process number written in it for the message another start gives.
#include "foundation/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"

namespace {
// The lock files this process holds, open for its life.
std::vector<int>& held() {
  static std::vector<int> fds;
  return fds;
}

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
// Every folder a save of the store writes into, each once: the data folder, and the folders the
// store's file and its backup really are in when links put them elsewhere (followed as the store
// follows them). A link that cannot be followed, or into a folder that is not there, saves nothing.
std::vector<std::string> savedInto(const std::string& folder) {
  std::vector<std::string> places;
  std::vector<std::pair<dev_t, ino_t>> seen;
  auto add = [&](const std::string& place) {
    struct stat st;
    if (::stat(place.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) return;
    seen.push_back(id);
    places.push_back(place);
  };
  places.push_back(folder);
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) seen.emplace_back(st.st_dev, st.st_ino);
  const std::string store = files::join(folder, UserDefaults::kFileName);
  for (const std::string& name : {store, store + UserDefaults::kBackupSuffix}) {
    std::string file;
    if (files::followLinks(name, file)) add(files::parentFolder(file));
  }
  return places;
}
}  // namespace

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
  if (!held().empty()) return true;
  std::string why;
  if (!files::makeFolders(folder, &why)) {
    LogWarning("The data folder is not locked against a second program: %s", why);
    return true;
  }
  std::string unlocked;  // what stands in the way where nothing can be written, for the warning
  const std::vector<std::string> places = savedInto(folder);
  for (size_t i = 0; i < places.size(); ++i) {
    const std::string& place = places[i];
    const bool dataFolder = i == 0;
    const std::string path = files::join(place, kFileName);
    const bool writable = acceptsNewFiles(place);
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
        release();
        error = dataFolder ? "the data folder " + place
                           : "the folder " + place + ", where the store is saved through a link,";
        error += " is in use by another running copy of the game" +
                 (holder.empty() ? std::string() : " (process " + holder + ")") + "; close that one first";
        return false;
      }
      if (rc != 0) problem = std::string("cannot be locked: ") + std::strerror(errno);
    }
    if (!problem.empty()) {
      if (fd >= 0) ::close(fd);
      if (!writable) {
        unlocked += (unlocked.empty() ? "" : "; ") + path + " " + problem;
        continue;
      }
      // Where the store can be saved, a second program would save over this one's purchases.
      release();
      error = std::string("cannot lock ") + (dataFolder ? "the data folder" : "the folder the store is saved in") +
              " against a second copy of the game: " + path + " " + problem;
      struct stat st;
      if (nameAtFault && ::lstat(path.c_str(), &st) == 0)
        error += "; remove " + path + " (with no copy of the game running on that folder) and start again";
      return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    held().push_back(fd);
  }
  if (held().empty())
    LogWarning("The data folder %s cannot be written; playing without the lock against a second program (%s)", folder,
               unlocked);
  return true;
}

void DataFolderLock::release() {
  for (int fd : held()) ::close(fd);
  held().clear();
}
