// POSIX file helpers: the data folder, whole-file reads and atomic replacement.
#include "foundation/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "foundation/SharedInstance.h"

namespace files {
namespace {
std::mutex interruptMutex;
std::string interruptBeforeRename;
std::function<void(const std::string&)> beforeRename;
// A hook a test left on goes with the test.
void switchHooksOff() {
  std::lock_guard lock(interruptMutex);
  interruptBeforeRename.clear();
  beforeRename = nullptr;
}
constinit SharedState hooks{shared::kFoundation + 6, &switchHooksOff};

void setError(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
}

const char* tempMarker = ".tmp-";
// Beyond any chain of links a person sets up on purpose; a loop ends here.
constexpr int kMaxLinkHops = 40;
}  // namespace

std::string parentFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool followLinks(const std::string& path, std::string& out, std::string* error) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = current;
      return true;
    }
    char target[4096];
    ssize_t n = ::readlink(current.c_str(), target, sizeof target);
    if (n <= 0 || size_t(n) == sizeof target) {
      if (error) *error = "cannot read the link " + current + (n < 0 ? std::string(": ") + std::strerror(errno) : "");
      return false;
    }
    std::string next(target, size_t(n));
    current = next.front() == '/' ? next : join(parentFolder(current), next);
  }
  if (error) *error = "too many symbolic links from " + path;
  return false;
}

std::string applicationDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and would depend on the working directory.
  if (xdg && xdg[0] == '/') return join(xdg, "vondrel");
  const char* home = std::getenv("HOME");
  std::string base;
  if (home && home[0] == '/') {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    base = pw->pw_dir;
  } else {
    // No home at all: the working folder, never a shared one like /tmp that others can seed.
    char cwd[4096];
    base = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
  }
  return join(join(base, ".local/share"), "vondrel");
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  if (folder.back() == '/') return folder + (name.front() == '/' ? name.substr(1) : name);
  return folder + (name.front() == '/' ? "" : "/") + name;
}

bool exists(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return true;
  // Only a definite "no such file" counts as absent: a file that cannot even be looked at (a
  // folder without permission, an I/O error) may well be there and must not be replaced.
  return errno != ENOENT && errno != ENOTDIR;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "empty folder name";
    return false;
  }
  if (isDirectory(path)) return true;
  std::string parent = parentFolder(path);
  if (parent != path && !isDirectory(parent) && !makeFolders(parent, error)) return false;
  if (::mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && isDirectory(path))) {
    setError(error, "cannot create folder " + path, errno);
    return false;
  }
  return true;
}

bool readFile(const std::string& path, std::string& contents, std::string* error, size_t limit) {
  contents.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, "cannot open " + path, errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a regular file";
    ::close(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    if (error) *error = path + " is too large";
    ::close(fd);
    return false;
  }
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      setError(error, "cannot read " + path, errno);
      ::close(fd);
      contents.clear();
      return false;
    }
    if (n == 0) break;
    contents.append(buf, static_cast<size_t>(n));
    if (contents.size() > limit) {
      if (error) *error = path + " is too large";
      ::close(fd);
      contents.clear();
      return false;
    }
  }
  ::close(fd);
  return true;
}

namespace {
FileStamp stampFrom(const struct stat& st) {
  return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), int64_t(st.st_mtim.tv_sec),
                   int64_t(st.st_mtim.tv_nsec)};
}

// The last step of a replacement: the test hooks, the rename of `temp` over `path` and the sync of
// the folder that makes it durable. `temp` is removed when the rename fails.
bool renameIntoPlace(const std::string& temp, const std::string& path, std::string* error) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(interruptMutex);
    if (!interruptBeforeRename.empty() && interruptBeforeRename == path) {
      if (error) *error = "interrupted before the rename (test)";
      return false;
    }
    hook = beforeRename;
  }
  if (hook) hook(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    setError(error, "cannot rename " + temp + " to " + path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is on disk.
  const std::string folder = parentFolder(path);
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    setError(error, "cannot open folder " + folder, errno);
    return false;
  }
  int rc = ::fsync(dfd);
  int err = errno;
  ::close(dfd);
  if (rc != 0) {
    setError(error, "cannot sync folder " + folder, err);
    return false;
  }
  return true;
}
}  // namespace

bool stampOf(const std::string& path, FileStamp& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out = stampFrom(st);
  return true;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* error,
                         FileStamp* written) {
  std::string pattern = path + tempMarker + "XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    setError(error, "cannot create a temporary file beside " + path, errno);
    return false;
  }
  const std::string& temp = pattern;
  auto fail = [&](const std::string& what, int err) {
    setError(error, what, err);
    ::unlink(temp.c_str());
    return false;
  };
  ::fchmod(fd, 0600);
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return fail("cannot write " + temp, err);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("cannot sync " + temp, err);
  }
  // The rename keeps what tells this file apart: its stamp now is its stamp in place.
  struct stat st;
  if (written && ::fstat(fd, &st) == 0) *written = stampFrom(st);
  if (::close(fd) != 0) return fail("cannot close " + temp, errno);
  return renameIntoPlace(temp, path, error);
}

bool replaceWithLink(const std::string& from, const std::string& path, const FileStamp& expected, std::string* error) {
  static std::atomic<unsigned> counter{0};
  const char* digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string temp;
  for (int attempt = 0;; ++attempt) {
    // A name of the form an interrupted write leaves, so the sweep of temporaries takes it too.
    unsigned n = unsigned(::getpid()) * 2654435761u + counter.fetch_add(1) * 40503u + unsigned(attempt);
    temp = path + tempMarker;
    for (int i = 0; i < 6; ++i, n /= 62) temp += digits[n % 62];
    if (::link(from.c_str(), temp.c_str()) == 0) break;
    if (errno != EEXIST || attempt >= 100) {
      setError(error, "cannot link " + from + " as " + temp, errno);
      return false;
    }
  }
  // What was linked is what the name held at that moment: it must be the file expected.
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0 || !(stampFrom(st) == expected)) {
    ::unlink(temp.c_str());
    if (error) *error = from + " has changed";
    return false;
  }
  return renameIntoPlace(temp, path, error);
}

void setInterruptBeforeRenameForTesting(const std::string& path) {
  hooks.changing();
  std::lock_guard lock(interruptMutex);
  interruptBeforeRename = path;
}

void setBeforeRenameForTesting(std::function<void(const std::string& path)> hook) {
  hooks.changing();
  std::lock_guard lock(interruptMutex);
  beforeRename = std::move(hook);
}

void removeStaleTemporaries(const std::string& path) {
  std::string folder = parentFolder(path);
  std::string prefix = path.substr(path.find_last_of('/') + 1) + tempMarker;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      ::unlink(join(folder, name).c_str());
  }
  ::closedir(dir);
}

std::string moveAside(const std::string& path, const std::string& tag, std::string* error) {
  time_t now = ::time(nullptr);
  struct tm utc;
  char stamp[32] = "unknown";
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string base = path + "." + tag + "-" + stamp;
  std::string target = base;
  for (int n = 1; exists(target); ++n) {
    if (n > 1000) {
      if (error) *error = "no free name to move " + path + " aside";
      return {};
    }
    target = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    setError(error, "cannot move " + path + " aside", errno);
    return {};
  }
  return target;
}
bool normalise(const std::string& path, std::vector<std::string>& parts) {
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  return true;
}

}  // namespace files
