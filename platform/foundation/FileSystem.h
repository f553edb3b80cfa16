// File helpers shared by the defaults store, the bundle and the documents folder: the per-user
// data folder, whole-file reads and crash-safe replacement of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace files {
// `$XDG_DATA_HOME/vondrel` (an absolute XDG_DATA_HOME only), else `$HOME/.local/share/vondrel`.
std::string applicationDataFolder();

std::string join(const std::string& folder, const std::string& name);
// Splits on '/', dropping empty and "." parts and applying ".." by name alone (appended to
// `parts`). Returns false when a ".." would climb above the start.
bool normalise(const std::string& path, std::vector<std::string>& parts);
// True unless the path is definitely absent (a symbolic link counts as itself).
bool exists(const std::string& path);
bool isDirectory(const std::string& path);
// The folder part of `path`: "." when it has none, "/" for a name at the root.
std::string parentFolder(const std::string& path);
// The name that holds a file's bytes: symbolic links followed (a relative target counts from the
// link's folder), as the store saves through a link a player made. A name that does not exist yet,
// or cannot be looked at, is its own end. False, with `error` set, for a link that cannot be read
// or a chain longer than any set up on purpose (a loop).
bool followLinks(const std::string& path, std::string& out, std::string* error = nullptr);

// Creates the folder and its missing parents (mode 0700). On failure returns false and sets `error`.
bool makeFolders(const std::string& path, std::string* error = nullptr);

// Reads a whole regular file of at most `limit` bytes. On failure returns false and sets `error`.
bool readFile(const std::string& path, std::string& contents, std::string* error = nullptr,
              size_t limit = size_t(64) << 20);

// What tells one version of a file from another without reading it: a file replaced, or written
// in place, changes at least one of these.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the file `path` names (links followed). False when it cannot be looked at.
bool stampOf(const std::string& path, FileStamp& out);

// Replaces `path` with `contents` so that a crash at any moment leaves either the old or the new
// file: a temporary file in the same folder, fsync, rename over the target, fsync of the folder.
// `written`, when given, receives the new file's stamp.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* error = nullptr,
                         FileStamp* written = nullptr);

// Makes `path` a second name of the file `from` names, provided that file is still `expected`:
// a hard link beside `path` under a temporary name, renamed over it and the folder synced, so a
// crash leaves the old `path` or the new one. False, with `error` set and nothing changed, when
// the link cannot be made (another file system, one without links) or the file is another.
bool replaceWithLink(const std::string& from, const std::string& path, const FileStamp& expected,
                     std::string* error = nullptr);

// Removes temporaries that an interrupted writeFileAtomically of `path` left behind.
void removeStaleTemporaries(const std::string& path);

// Renames `path` to `path.<tag>-<UTC time>` (with a counter when that exists) so it is kept but out
// of the way. Returns the new name, or "" with `error` set.
std::string moveAside(const std::string& path, const std::string& tag, std::string* error = nullptr);

// Test hook: a write of `path` stops after its temporary file is written and synced, exactly where
// a crash before the rename would leave things, and reports failure. "" switches it off, as
// shared::resetAll does.
void setInterruptBeforeRenameForTesting(const std::string& path);
// Test hook: runs with the written temporary's target path just before every rename, so a test
// can act as another process at the moment a save is half done. An empty function switches it off,
// as shared::resetAll does.
void setBeforeRenameForTesting(std::function<void(const std::string& path)> hook);
}  // namespace files
