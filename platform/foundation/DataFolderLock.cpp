// The data folder's lock: a non-blocking exclusive flock on a file of the game's own in each folder the
// store is saved in, holding its first line and the holder's process number for another start's message.
#include "foundation/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"

namespace {
using FolderId = std::pair<dev_t, ino_t>;

// Beyond the removals and new files a few programs starting and ending at once could make.
constexpr int kAttempts = 16;

std::string firstLine() { return std::string(DataFolderLock::kFirstLine) + "\n"; }

// The head of a lock file: the first line and the number are all a lock holds.
std::string readStart(int fd) {
  char buf[256];
  ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// The process number the holder wrote, or "" when there is none yet.
std::string holderOf(int fd) {
  std::string text = readStart(fd);
  if (text.starts_with(firstLine())) text.erase(0, firstLine().size());
  std::string pid;
  for (size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) pid += text[i];
  return pid;
}

// Whether the file is a lock the game made. In the data folder, which is the game's own, an empty
// file or one that holds only a number is an older program's lock too.
bool isGamesLock(int fd, bool dataFolder) {
  const std::string text = readStart(fd);
  if (text.starts_with(firstLine())) return true;
  if (!dataFolder) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '\n'; });
}

// Writes the game's first line and this process's number over what the file held.
bool mark(int fd) {
  const std::string text = firstLine() + std::to_string(::getpid()) + "\n";
  return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
         ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

bool lockNow(int fd) {
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

// Whether `path` still names the file open as `fd`: a program that ended may have removed it
// between our open and our lock, and a lock on a file without a name keeps no one out.
bool namesFile(const std::string& path, int fd) {
  struct stat byFd, byName;
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 && byFd.st_dev == byName.st_dev &&
         byFd.st_ino == byName.st_ino;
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

// A new lock file at `path`, whole and locked before its name appears, so that another start never
// finds one of ours empty (and takes it for someone's file) or free. The descriptor, or -1: with
// `problem` empty when the name is taken, set when the file cannot be made.
int makeLockFile(const std::string& place, const std::string& path, std::string& problem) {
  int fd = ::open(place.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    if (lockNow(fd) && mark(fd) &&
        ::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return fd;
    const int err = errno;
    ::close(fd);
    if (err == EEXIST) return -1;
  }
  // A file system without unnamed files (or no /proc): made under its name, then locked and
  // marked, which leaves a moment where another start may find it empty.
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (errno != EEXIST) problem = openFailure(path, errno);
    return -1;
  }
  if (lockNow(fd)) {
    (void)mark(fd);  // best kept: a full disk need not keep the game from starting
    return fd;
  }
  const int err = errno;
  ::close(fd);
  if (err == EWOULDBLOCK) return -1;  // another start got to it first: it is in use
  problem = std::string("cannot be locked: ") + std::strerror(err);
  ::unlink(path.c_str());
  return -1;
}

struct Held {
  int fd;
  FolderId folder;
  std::string path;
  bool removeAtEnd;  // made or taken in a folder that is not the game's
};

enum class Phase { Unguarded, Playing, Released };

struct State {
  std::mutex mutex;  // saves may come from any thread
  Phase phase = Phase::Unguarded;
  std::vector<Held> held;
  FolderId dataFolder{};
};
State& state() {
  static State* s = new State();  // a save at exit still finds it
  return *s;
}

void letGo(State& s) {
  for (const Held& h : s.held) {
    // Removed while still locked: a start that opened it meanwhile finds the name gone once it gets
    // the lock, and makes a new one.
    if (h.removeAtEnd && namesFile(h.path, h.fd)) ::unlink(h.path.c_str());
    ::close(h.fd);
  }
  s.held.clear();
}

// A test's lock goes with the test; the program never resets.
void forget() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  letGo(s);
  s.phase = Phase::Unguarded;
}
constinit SharedState lockState{shared::kFoundation + 12, &forget};

enum class Outcome { Held, Unlocked, Refused };

// Takes this program's lock in `place`, made or found at its name. Held: the lock is this program's
// until release. Unlocked: nothing can be written in `place` and the lock cannot be had; `why` says
// what stood in the way. Refused: `why` is the whole refusal, ending in what to do.
Outcome takeLock(State& s, const std::string& place, bool dataFolder, bool atStart, std::string& why) {
  const std::string path = files::join(place, DataFolderLock::kFileName);
  const bool writable = acceptsNewFiles(place);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string problem;
    int fd = writable ? makeLockFile(place, path, problem) : -1;
    bool nameAtFault = false, someoneElses = false;
    if (fd < 0 && problem.empty()) {
      // Never through a link, never waiting on something that is no file, and never truncating at
      // the open: what is there is looked at before anything is written into it.
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
      if (fd < 0 && errno == ENOENT && writable) continue;  // removed since
      problem = fd < 0 ? openFailure(path, errno) : notOurLock(fd);
      // What stands at the name is at fault, unless the name is fine and the locking itself fails.
      nameAtFault = !problem.empty();
      if (problem.empty()) {
        if (!lockNow(fd)) {
          if (errno == EWOULDBLOCK) {
            const std::string holder = holderOf(fd);
            ::close(fd);
            why = dataFolder ? "the data folder " + place
                             : "the folder " + place + ", where the store is saved through a link,";
            why += " is in use by another running copy of the game" +
                   (holder.empty() ? std::string() : " (process " + holder + ")") + "; close that one first";
            return Outcome::Refused;
          }
          problem = std::string("cannot be locked: ") + std::strerror(errno);
        } else if (!namesFile(path, fd)) {
          ::close(fd);  // the file of a program that ended and took it away: lock what the name holds now
          continue;
        } else if (!isGamesLock(fd, dataFolder)) {
          problem = "is not the game's lock file";
          nameAtFault = someoneElses = true;
        } else {
          (void)mark(fd);  // unwritten, it only leaves another start's message without our number
        }
      }
    }
    if (problem.empty()) {
      struct stat st;
      const FolderId id = ::stat(place.c_str(), &st) == 0 ? FolderId{st.st_dev, st.st_ino} : FolderId{};
      s.held.push_back({fd, id, path, !dataFolder});
      return Outcome::Held;
    }
    if (fd >= 0) ::close(fd);
    if (!writable) {
      why = path + " " + problem;
      return Outcome::Unlocked;
    }
    // Where the store can be saved, a second program would save over this one's purchases.
    why = std::string("cannot lock ") + (dataFolder ? "the data folder" : "the folder the store is saved in") +
          " against a second copy of the game: " + path + " " + problem;
    const std::string again = atStart ? " and start again" : "";
    struct stat st;
    if (someoneElses)
      why += "; move " + path + " elsewhere (the game keeps its lock under that name)" + again;
    else if (nameAtFault && ::lstat(path.c_str(), &st) == 0)
      why += "; remove " + path + " (with no copy of the game running on that folder)" + again;
    return Outcome::Refused;
  }
  why = path + " keeps being removed and made again";
  if (!writable) return Outcome::Unlocked;
  why = std::string("cannot lock ") + (dataFolder ? "the data folder" : "the folder the store is saved in") +
        " against a second copy of the game: " + why;
  return Outcome::Refused;
}

// Every folder a save of the store writes into, each once: the data folder, and the folders the
// store's file and its backup really are in when links put them elsewhere (followed as the store
// follows them). A link that cannot be followed, or into a folder that is not there, saves nothing.
std::vector<std::string> savedInto(const std::string& folder) {
  std::vector<std::string> places;
  std::vector<FolderId> seen;
  auto add = [&](const std::string& place) {
    struct stat st;
    if (::stat(place.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const FolderId id{st.st_dev, st.st_ino};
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
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.phase == Phase::Playing) return true;
  lockState.changing();
  s.phase = Phase::Playing;  // even a start that plays unlocked has every later write asked about
  std::string why;
  if (!files::makeFolders(folder, &why)) {
    LogWarning("The data folder is not locked against a second program: %s", why);
    return true;
  }
  struct stat st;
  s.dataFolder = ::stat(folder.c_str(), &st) == 0 ? FolderId{st.st_dev, st.st_ino} : FolderId{};
  std::string unlocked;  // what stands in the way where nothing can be written, for the warning
  const std::vector<std::string> places = savedInto(folder);
  for (size_t i = 0; i < places.size(); ++i) {
    switch (takeLock(s, places[i], i == 0, true, why)) {
      case Outcome::Held: break;
      case Outcome::Unlocked: unlocked += (unlocked.empty() ? "" : "; ") + why; break;
      case Outcome::Refused:
        letGo(s);
        s.phase = Phase::Unguarded;
        error = why;
        return false;
    }
  }
  if (s.held.empty())
    LogWarning("The data folder %s cannot be written; playing without the lock against a second program (%s)", folder,
               unlocked);
  return true;
}

bool DataFolderLock::admitsWritesInto(const std::vector<std::string>& folders, std::string& error) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.phase == Phase::Unguarded) return true;
  if (s.phase == Phase::Released) {
    error = "the program has let go of its locks";
    return false;
  }
  for (const std::string& folder : folders) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;  // nothing is saved there, as at a start
    const FolderId id{st.st_dev, st.st_ino};
    auto held = std::find_if(s.held.begin(), s.held.end(), [&](const Held& h) { return h.folder == id; });
    if (held != s.held.end()) {
      // Looked for by the name the folder has now: a folder renamed keeps its lock.
      const std::string path = files::join(folder, DataFolderLock::kFileName);
      if (namesFile(path, held->fd)) {
        held->path = path;
        continue;
      }
      // Its lock file was taken away: the lock keeps no one out any more, and is taken anew.
      ::close(held->fd);
      s.held.erase(held);
    }
    std::string why;
    if (takeLock(s, folder, id == s.dataFolder, false, why) == Outcome::Refused) {
      error = why;
      return false;
    }
  }
  return true;
}

void DataFolderLock::release() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  letGo(s);
  if (s.phase == Phase::Playing) s.phase = Phase::Released;
}
