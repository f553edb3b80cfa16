// The defaults store: libplist XML on disk, atomic saves with a backup, and recovery that moves
// unreadable files aside instead of losing them.
#include "foundation/UserDefaults.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/DataFolderLock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"

namespace {
// Dropped without saving: a test (or a restart) reads what reached the disk.
constinit SharedInstance<UserDefaults> standardInstance{shared::kFoundation + 0};
std::string& folderSetting() {
  static std::string folder;
  return folder;
}
void forgetFolder() { folderSetting().clear(); }
constinit SharedState folderState{shared::kFoundation + 5, &forgetFolder};

// Property-list dates count from 2001-01-01; ours from 1970-01-01.
constexpr double kPlistEpoch = 978307200.0;
// Deeper nesting than this is no settings file we wrote; refusing it keeps recursion bounded.
// setObject refuses values that would nest deeper, so every store that saves also loads.
constexpr int kMaxDepth = 200;
// An advisory lock on a folder the store writes into. A save holds it shared while its
// temporaries exist; the sweep of temporaries left by crashed saves takes it exclusively and only
// when it is free, so it never removes the file another running program is about to rename, and
// never waits for one.
class FolderLock {
 public:
  FolderLock(const std::string& folder, int operation) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc;
    do rc = ::flock(fd_, operation);
    while (rc != 0 && errno == EINTR);
    held_ = rc == 0;
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

void sweepTemporaries(const std::string& path) {
  FolderLock lock(files::parentFolder(path), LOCK_EX | LOCK_NB);
  if (lock.held()) files::removeStaleTemporaries(path);
}

struct PlistDeleter {
  void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

bool toValue(plist_t node, Value& out, int depth, std::string* error) {
  if (depth > kMaxDepth) {
    if (error) *error = "nesting too deep";
    return false;
  }
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      out = Value(b != 0);
      return true;
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      out = Value(static_cast<long long>(static_cast<int64_t>(u)));
      return true;
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      out = Value(d);
      return true;
    }
    case PLIST_STRING: {
      // The copying reader asserts (and aborts) on text holding a NUL, whose recorded length
      // then overstates the stored text; read up to the NUL instead.
      uint64_t n = 0;
      const char* p = plist_get_string_ptr(node, &n);
      out = Value(p ? std::string(p, strnlen(p, n)) : std::string());
      return true;
    }
    case PLIST_DATA: {
      uint64_t n = 0;
      const uint8_t* p = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &n));
      out = Value(p ? Data(p, p + n) : Data());
      return true;
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      out = Value(Date{kPlistEpoch + sec + usec / 1e6});
      return true;
    }
    case PLIST_ARRAY: {
      Array a;
      uint32_t n = plist_array_get_size(node);
      a.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        Value v;
        if (!toValue(plist_array_get_item(node, i), v, depth + 1, error)) return false;
        a.push_back(std::move(v));
      }
      out = Value(std::move(a));
      return true;
    }
    case PLIST_DICT: {
      Dictionary d;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      bool ok = true;
      while (ok) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        if (!item) {
          std::free(key);
          break;
        }
        Value v;
        ok = toValue(item, v, depth + 1, error);
        if (ok) d.set(key ? key : "", std::move(v));
        std::free(key);
      }
      std::free(it);
      if (!ok) return false;
      out = Value(std::move(d));
      return true;
    }
    default:
      if (error) *error = "a value of a type the store does not hold";
      return false;
  }
}

// Returns nullptr for values a property list cannot hold (object references, none) and, setting
// `tooDeep`, for values nested deeper than the reader accepts at `depth`.
plist_t toPlist(const Value& v, int depth, bool* tooDeep) {
  if (depth > kMaxDepth) {
    *tooDeep = true;
    return nullptr;
  }
  switch (v.type()) {
    case Value::Type::Bool: return plist_new_bool(v.boolValue());
    case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(v.intValue()));
    case Value::Type::Real: return plist_new_real(v.doubleValue());
    case Value::Type::String: return plist_new_string(v.asString()->c_str());
    case Value::Type::Data: {
      const Data& d = *v.asData();
      return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    case Value::Type::Date: {
      double rel = std::floor((v.asDate()->seconds - kPlistEpoch) * 1e6 + 0.5) / 1e6;
      if (!(rel == rel)) rel = 0;
      rel = std::fmax(std::fmin(rel, 2147483647.0), -2147483648.0);
      double sec = std::floor(rel);
      return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>((rel - sec) * 1e6));
    }
    case Value::Type::Array: {
      plist_t a = plist_new_array();
      for (const Value& item : *v.asArray()) {
        plist_t p = toPlist(item, depth + 1, tooDeep);
        if (!p) {
          plist_free(a);
          return nullptr;
        }
        plist_array_append_item(a, p);
      }
      return a;
    }
    case Value::Type::Dictionary: {
      plist_t d = plist_new_dict();
      for (const auto& [key, item] : *v.asDictionary()) {
        plist_t p = toPlist(item, depth + 1, tooDeep);
        if (!p) {
          plist_free(d);
          return nullptr;
        }
        plist_dict_set_item(d, key.c_str(), p);
      }
      return d;
    }
    case Value::Type::None:
    case Value::Type::Object: return nullptr;
  }
  return nullptr;
}

// The "number" family of property lists: what the numeric readers accept.
const Value* numberIn(const Dictionary& values, const std::string& key) {
  const Value* v = values.find(key);
  return v && v->isNumber() ? v : nullptr;
}
}  // namespace

UserDefaults* UserDefaults::standardUserDefaults() {
  return standardInstance.get([] {
    auto* d = new UserDefaults(storageFolder());
    d->load();
    return d;
  });
}

void UserDefaults::resetStandardUserDefaults() {
  standardInstance.reset();
}

void UserDefaults::setStorageFolder(const std::string& folder) {
  folderState.changing();
  folderSetting() = folder;
}

std::string UserDefaults::storageFolder() {
  return folderSetting().empty() ? files::applicationDataFolder() : folderSetting();
}

UserDefaults::UserDefaults(std::string folder) : folder_(std::move(folder)) {}

std::string UserDefaults::filePath() const { return files::join(folder_, kFileName); }
std::string UserDefaults::backupPath() const { return filePath() + kBackupSuffix; }

bool UserDefaults::parsePropertyList(const char* bytes, size_t length, Dictionary& out, std::string* error) {
  out = Dictionary();
  if (!bytes || length == 0 || length > std::numeric_limits<uint32_t>::max()) {
    if (error) *error = "empty or oversized property list";
    return false;
  }
  // XML only: the store never writes another form, so nothing else is trusted to be ours.
  plist_t raw = nullptr;
  plist_from_xml(bytes, static_cast<uint32_t>(length), &raw);
  PlistPtr root(raw);
  if (!root) {
    if (error) *error = "not an XML property list";
    return false;
  }
  if (plist_get_node_type(root.get()) != PLIST_DICT) {
    if (error) *error = "the root of the property list is not a dictionary";
    return false;
  }
  Value v;
  if (!toValue(root.get(), v, 0, error)) return false;
  out = std::move(*v.asDictionary());
  return true;
}

std::string UserDefaults::serializePropertyList(const Dictionary& values) {
  bool tooDeep = false;
  PlistPtr root(toPlist(Value(values), 0, &tooDeep));
  if (!root) return {};
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  std::string out(xml ? xml : "", xml ? length : 0);
  plist_to_xml_free(xml);
  return out;
}

bool UserDefaults::loadFile(const std::string& path, std::string* error) {
  std::string bytes;
  if (!files::readFile(path, bytes, error, kMaxFileSize)) return false;
  Dictionary d;
  if (!parsePropertyList(bytes.data(), bytes.size(), d, error)) return false;
  values_ = std::move(d);
  return true;
}

void UserDefaults::load() {
  // Through links, to where the bytes are: an unreadable file is moved aside there, so a link
  // the player made keeps its place and the next save refills its target.
  std::string file = filePath();
  std::string backup = backupPath();
  files::followLinks(file, file, nullptr);
  files::followLinks(backup, backup, nullptr);
  // Sweeping and moving aside write too: only where a save could.
  std::string error;
  const bool tidy = DataFolderLock::admitsWritesInto({files::parentFolder(file), files::parentFolder(backup)}, error);
  if (!tidy) LogWarning("UserDefaults: %s is read as it is, nothing moved or swept: %s", folder_, error);
  auto keepAside = [&](const std::string& path, const char* what) {
    if (!tidy) return;
    std::string aside = files::moveAside(path, "unreadable", &error);
    if (aside.empty()) LogWarning("UserDefaults: %s", error);
    else LogWarning("UserDefaults: the unreadable %s is kept as %s", what, aside);
  };
  if (tidy) {
    sweepTemporaries(file);
    sweepTemporaries(backup);
  }
  if (files::exists(file)) {
    files::FileStamp before, after;
    const bool stamped = files::stampOf(file, before);
    if (loadFile(file, &error)) {
      // Only a file that held still while it was read is known to be what was read.
      if (stamped && files::stampOf(file, after) && after == before) known_ = after;
      return;
    }
    LogWarning("UserDefaults: cannot load %s: %s", file, error);
    keepAside(file, "file");
  } else if (!files::exists(backup)) {
    return;  // a first start
  } else {
    LogWarning("UserDefaults: %s is missing", file);
  }
  if (files::exists(backup)) {
    if (loadFile(backup, &error)) {
      LogInfo("UserDefaults: loaded the backup %s", backup);
      dirty_ = true;  // the next synchronize puts a good file back in place
      return;
    }
    LogWarning("UserDefaults: cannot load the backup %s: %s", backup, error);
    keepAside(backup, "backup");
  }
  LogWarning("UserDefaults: no readable store in %s; starting empty", folder_);
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* v = numberIn(values_, key);
  return v ? v->intValue() : 0;
}

float UserDefaults::floatForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* v = numberIn(values_, key);
  return v ? v->floatValue() : 0.0f;
}

bool UserDefaults::boolForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* v = numberIn(values_, key);
  return v ? v->boolValue() : false;
}

Value UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* v = values_.find(key);
  return v ? *v : Value();
}

bool UserDefaults::hasObjectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.has(key);
}

void UserDefaults::setInteger(int64_t value, const std::string& forKey) {
  setObject(Value(static_cast<long long>(value)), forKey);
}
void UserDefaults::setFloat(float value, const std::string& forKey) { setObject(Value(value), forKey); }
void UserDefaults::setBool(bool value, const std::string& forKey) { setObject(Value(value), forKey); }

bool UserDefaults::setObject(const Value& value, const std::string& forKey) {
  if (value.isNone()) {
    removeObjectForKey(forKey);
    return true;
  }
  // Building the property list up front both validates the value and keeps a refused value out.
  // The value sits one level below the store's root dictionary.
  bool tooDeep = false;
  PlistPtr check(toPlist(value, 1, &tooDeep));
  if (tooDeep) {
    LogFault("UserDefaults: refused a value for \"%s\" nested deeper than %d levels", forKey, kMaxDepth);
    return false;
  }
  if (!check) {
    LogFault("UserDefaults: refused a value for \"%s\" that is not a property list: %@", forKey, value);
    return false;
  }
  std::lock_guard lock(mutex_);
  const Value* old = values_.find(forKey);
  if (old && *old == value) return true;
  values_.set(forKey, value);
  dirty_ = true;
  return true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!values_.has(key)) return;
  values_.remove(key);
  dirty_ = true;
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  if (!dirty_) return true;
  const std::string link = filePath();
  std::string error;
  // A store the next start would refuse to read is never written: the file in place stays the
  // last one that loads, and the failure is reported now rather than discovered then.
  const std::string bytes = serializePropertyList(values_);
  if (bytes.size() > kMaxFileSize) {
    LogFault("UserDefaults: failed to save %s: the store would take %zu bytes, more than the %zu a start can read", link,
        bytes.size(), kMaxFileSize);
    return false;
  }
  if (!files::makeFolders(folder_, &error)) {
    LogFault("UserDefaults: failed to save %s: %s", link, error);
    return false;
  }
  std::string file, backup;
  if (!files::followLinks(link, file, &error)) {
    LogFault("UserDefaults: failed to save %s: %s", link, error);
    return false;
  }
  bool backupReachable = files::followLinks(backupPath(), backup, &error);
  if (!backupReachable) LogWarning("UserDefaults: could not refresh the backup %s: %s", backupPath(), error);
  const std::string fileFolder = files::parentFolder(file), backupFolder = files::parentFolder(backup);
  // The links are followed once a save, and what is written is where they led when asked: moved
  // while the game plays, one may lead where another program saves, and this save must wait.
  std::vector<std::string> folders{fileFolder};
  if (backupReachable) folders.push_back(backupFolder);
  if (!DataFolderLock::admitsWritesInto(folders, error)) {
    LogFault("UserDefaults: refused to save %s: %s; the changes are kept for the next save", link, error);
    return false;
  }
  FolderLock saving(fileFolder, LOCK_SH);
  std::optional<FolderLock> savingBackup;
  if (backupReachable && backupFolder != fileFolder) savingBackup.emplace(backupFolder, LOCK_SH);
  if (!keepAsBackup(link, file, backupReachable ? &backup : nullptr)) return false;
  files::FileStamp written;
  known_.reset();
  if (!files::writeFileAtomically(file, bytes, &error, &written)) {
    LogFault("UserDefaults: failed to save %s: %s", link, error);
    return false;
  }
  known_ = written;
  dirty_ = false;
  return true;
}

bool UserDefaults::keepAsBackup(const std::string& link, const std::string& file, const std::string* backup) {
  if (!files::exists(file)) return true;
  std::string error;
  // The store this program read or wrote is good as it stands: the backup becomes a second name of
  // it, not a copy read and parsed again (a big store took seconds). Another file system, or one
  // without links, takes the copy below; a file changed since is checked there.
  files::FileStamp now;
  if (known_ && files::stampOf(file, now) && now == *known_) {
    if (!backup || files::replaceWithLink(file, *backup, *known_, &error)) return true;
  }
  // The file in place becomes the backup, but only when it still reads as a good store.
  std::string previous;
  Dictionary check;
  if (files::readFile(file, previous, &error, kMaxFileSize) &&
      parsePropertyList(previous.data(), previous.size(), check, &error)) {
    if (backup && !files::writeFileAtomically(*backup, previous, &error))
      LogWarning("UserDefaults: could not refresh the backup %s: %s", *backup, error);
    return true;
  }
  LogWarning("UserDefaults: the file in place is not a readable store (%s)", error);
  std::string aside = files::moveAside(file, "unreadable", &error);
  if (aside.empty()) {
    LogFault("UserDefaults: failed to save %s: %s", link, error);
    return false;
  }
  LogWarning("UserDefaults: the unreadable file is kept as %s", aside);
  return true;
}
