// UserDefaults: the player's settings and progress, kept as an XML property list in the user's
// data folder. Saves are atomic and keep the previous good file; nothing is ever silently reset.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/FileSystem.h"
#include "foundation/Value.h"

class UserDefaults {
 public:
  // The store's file in its folder, and what its backup adds to that name. Either may be a symbolic
  // link: the store reads and saves through it.
  static constexpr const char* kFileName = "defaults.plist";
  static constexpr const char* kBackupSuffix = ".backup";
  // The largest store file a start reads; synchronize refuses to write a larger one.
  static constexpr size_t kMaxFileSize = size_t(64) << 20;

  // The store, loaded from disk on first use.
  static UserDefaults* standardUserDefaults();
  // Drops the store without saving it; the next standardUserDefaults() loads from disk again.
  static void resetStandardUserDefaults();
  // Where the store lives; "" restores the default, the application data folder, as
  // shared::resetAll does. Takes effect for the next store that is loaded.
  static void setStorageFolder(const std::string& folder);
  static std::string storageFolder();

  // Numeric readers accept integer, real and boolean values; anything else reads as absent.
  int64_t integerForKey(const std::string& key) const;  // 0 when absent
  float floatForKey(const std::string& key) const;      // 0 when absent
  bool boolForKey(const std::string& key) const;        // false when absent
  Value objectForKey(const std::string& key) const;     // none when absent
  bool hasObjectForKey(const std::string& key) const;

  void setInteger(int64_t value, const std::string& forKey);
  void setFloat(float value, const std::string& forKey);
  void setBool(bool value, const std::string& forKey);
  // Property-list values only: a value holding an object reference (or a none inside a
  // container), or nested deeper than a start reads back, is refused with a log line and false.
  // Storing none removes the key.
  bool setObject(const Value& value, const std::string& forKey);
  void removeObjectForKey(const std::string& key);

  // Writes the store to disk when it changed. Returns false (and logs) when the write failed, the
  // store outgrew kMaxFileSize, or a folder it would write into is not this program's to write
  // (DataFolderLock::admitsWritesInto); the changes are kept and the next call tries again. When
  // the store's file (or its backup) is a symbolic link, the link's target is replaced and the link
  // stays. Other programs may use the same store at once: no one's half-done save is disturbed.
  bool synchronize();

  // The store's file and the backup of the previous good file.
  std::string filePath() const;
  std::string backupPath() const;

  // The property-list reader and writer behind the store. parse refuses anything but an XML
  // property list whose root is a dictionary, and sets `error` when it does.
  static bool parsePropertyList(const char* bytes, size_t length, Dictionary& out, std::string* error = nullptr);
  static std::string serializePropertyList(const Dictionary& values);

 private:
  explicit UserDefaults(std::string folder);
  void load();
  bool loadFile(const std::string& path, std::string* error);
  // Makes the file in place the backup before a save replaces it; false when the save must not go on.
  bool keepAsBackup(const std::string& link, const std::string& file, const std::string* backup);

  std::string folder_;
  Dictionary values_;
  bool dirty_ = false;
  // The store file this program last read whole or wrote, as it was then: while the file in place
  // still is that one it is a good store, and becomes the backup without being read again.
  std::optional<files::FileStamp> known_;
  mutable std::mutex mutex_;
};
