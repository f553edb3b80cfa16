// Resource folder resolution and the bundle lookups.
#include "foundation/Bundle.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"

namespace {
constinit SharedInstance<Bundle> mainInstance{shared::kFoundation + 1};
std::string& rootSetting() {
  static std::string s;
  return s;
}
std::string& documentsSetting() {
  static std::string s;
  return s;
}
// Both folders as the process started (tests set their own).
void forgetFolders() {
  rootSetting().clear();
  documentsSetting().clear();
}
constinit SharedState folderSettings{shared::kFoundation + 4, &forgetFolders};

// Falls back to "/" when getcwd fails, for example when the folder's path does not fit in
// PATH_MAX.
std::string currentFolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

// readlink does not terminate buf, so the length n builds the string. An unreadable link gives "",
// which chooseRoot treats as no program folder. For example, "/opt/game/bin/game" gives
// "/opt/game/bin".
std::string programFolder() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.find_last_of('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Purely lexical: no link is resolved and nothing need exist. A relative path is joined to the
// working folder, and the parts files::normalise yields are rebuilt with leading slashes. An empty
// parts list gives "/".
std::string absolute(const std::string& path) {
  std::vector<std::string> parts;
  files::normalise(path[0] == '/' ? path : files::join(currentFolder(), path), parts);
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// realpath resolves symbolic links and fails on a path that does not exist. Callers treat "" as
// "does not exist".
std::string resolved(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// A root set in code wins, then a non-empty environment variable, then an installed share folder.
// After that comes the build's resources, or the program folder (the working folder when that is
// unknown).
std::string chooseRoot() {
  if (!rootSetting().empty()) return rootSetting();
  if (const char* env = std::getenv("VONDREL_RESOURCES"); env && *env) return env;
  std::string exe = programFolder();
  if (!exe.empty() && files::isDirectory(exe + "/../share/vondrel")) return exe + "/../share/vondrel";
#ifdef VONDREL_BUILD_RESOURCES
  return VONDREL_BUILD_RESOURCES;
#else
  return exe.empty() ? currentFolder() : exe;
#endif
}
}  // namespace

Bundle* Bundle::mainBundle() {
  return mainInstance.get([] { return new Bundle(chooseRoot()); });
}

void Bundle::resetMainBundle() {
  mainInstance.reset();
}

void Bundle::setResourceRoot(const std::string& folder) {
  folderSettings.changing();
  rootSetting() = folder;
}

// root_ keeps the lexical absolute form, so the paths handed out are built from it. realRoot_ is
// used only for the containment test. When the folder is missing, realRoot_ falls back to root_
// after the fault line, so lookups still compose paths.
Bundle::Bundle(std::string root) : root_(absolute(root)) {
  realRoot_ = resolved(root_);
  if (realRoot_.empty()) {
    LogFault("Bundle: the resource folder %s does not exist", root_);
    realRoot_ = root_;
  }
}

// Walks up until a prefix exists. With root "/r" and only "/r/Sounds" existing,
// "/r/Sounds/new/a.caf" probes "/r/Sounds/new" and then resolves "/r/Sounds", which is compared.
bool Bundle::insideRoot(const std::string& path) const {
  // Resolve the deepest part of the path that exists: a link anywhere along it counts.
  std::string probe = path;
  std::string real;
  while (true) {
    real = resolved(probe);
    if (!real.empty()) break;
    size_t slash = probe.find_last_of('/');
    // Once no existing prefix is found down to the root's length, the path is accepted.
    if (slash == std::string::npos || probe.size() <= root_.size()) return true;  // nothing exists yet
    probe.resize(slash);
  }
  // A root of "/" contains everything. The prefix test below would look for "//" and refuse it
  // all.
  if (realRoot_ == "/") return true;
  // The trailing slash in the prefix keeps "/r2/x" from passing as inside root "/r".
  return real == realRoot_ || real.compare(0, realRoot_.size() + 1, realRoot_ + "/") == 0;
}

std::string Bundle::containedPath(const std::string& relativeFromDataFile) const {
  std::string refusal;
  std::string path = containedPath(relativeFromDataFile, &refusal);
  if (!refusal.empty()) LogWarning("%s", refusal);
  return path;
}

std::string Bundle::containedPath(const std::string& relativeFromDataFile, std::string* refusal) const {
  const std::string& rel = relativeFromDataFile;
  if (rel.empty()) return {};
  std::vector<std::string> parts;
  // An embedded NUL is refused because the C library would cut the path there.
  if (rel[0] == '/' || rel.find('\0') != std::string::npos || !files::normalise(rel, parts)) {
    if (refusal) *refusal = Format("Bundle: refused the path \"%s\": it leaves the resource folder", rel);
    return {};
  }
  // The path is rebuilt from normalised parts so it stays under root_ lexically. insideRoot then
  // catches links that lead out.
  std::string path = root_;
  for (const auto& p : parts) path = files::join(path, p);
  if (!insideRoot(path)) {
    if (refusal) *refusal = Format("Bundle: refused the path \"%s\": it leads out of the resource folder", rel);
    return {};
  }
  return path;
}

std::string Bundle::pathForResource(const std::string& name, const std::string& ofType,
                                    const std::string& inDirectory) const {
  if (name.empty()) return {};
  // ".caf" and "caf" name the same file. An empty type looks up the bare name.
  std::string type = !ofType.empty() && ofType[0] == '.' ? ofType.substr(1) : ofType;
  std::string file = type.empty() ? name : name + "." + type;
  std::string path = containedPath(inDirectory.empty() ? file : files::join(inDirectory, file));
  // Unlike containedPath, this requires the file to exist; a missing file gives "".
  return !path.empty() && files::exists(path) ? path : std::string();
}

std::string Bundle::fullPath(const std::string& relative) const {
  // No containment test here: these paths come from code, not data files.
  if (!relative.empty() && relative[0] == '/') return relative;
  return files::join(root_, relative);
}

// The folder is created on every call. A failure is only logged, and the path is still returned.
std::string Bundle::documentsFolder() {
  std::string folder =
      documentsSetting().empty() ? files::join(files::applicationDataFolder(), "Documents") : documentsSetting();
  std::string error;
  if (!files::makeFolders(folder, &error)) LogWarning("Bundle: %s", error);
  return folder;
}

void Bundle::setDocumentsFolder(const std::string& folder) {
  folderSettings.changing();
  documentsSetting() = folder;
}
