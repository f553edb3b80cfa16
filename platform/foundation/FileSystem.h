// File helpers shared by the defaults store, the bundle and the documents folder: the per-user
// data folder, whole-file reads and crash-safe replacement of a file.
#pragma once

#include <cstddef>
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

// Replaces `path` with `contents` so that a crash at any moment leaves either the old or the new
// file: a temporary file in the same folder, fsync, rename over the target, fsync of the folder.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* error = nullptr);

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
