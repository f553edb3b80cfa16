// Reading the services' settings file; the values stay in memory and out of every log line.
#include "services/ServiceSettings.h"

#include <cctype>

#include "foundation/CappedLog.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"
#include "foundation/UserDefaults.h"

namespace {
constinit SharedInstance<ServiceSettings> shared_{shared::kFoundation + 3};
}  // namespace

ServiceSettings* ServiceSettings::shared() {
  return shared_.get([] { return new ServiceSettings(); });
}

void ServiceSettings::resetShared() { shared_.reset(); }

std::string ServiceSettings::filePath() { return files::join(UserDefaults::storageFolder(), kFileName); }

ServiceSettings::ServiceSettings() {
  std::string path = filePath();
  // A missing file is not an error: the settings stay empty, and each one asked for is reported as
  // missing by value().
  if (!files::exists(path)) return;
  std::string text, error;
  if (!files::readFile(path, text, &error, kMaxFileSize)) {
    LogWarning("Service settings %s cannot be read: %s", path, error);
    return;
  }
  // Only the line numbers of skipped lines reach the log, never their text.
  std::vector<int> problems;
  values_ = parse(text, &problems);
  CappedLog skipped(Format("Service settings %s", path));
  for (int line : problems) skipped.warning("Service settings %s: line %d is not a setting and is skipped", path, line);
}

std::map<std::string, std::string> ServiceSettings::parse(const std::string& text, std::vector<int>* problemLines) {
  std::map<std::string, std::string> out;
  int number = 0;
  for (const std::string& raw : str::split(text, "\n")) {
    // Every line is counted, blank and comment lines included, so the reported numbers match the
    // file's own lines.
    ++number;
    std::string line = str::trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    // A line without '=' gets an empty name and is reported like one whose name holds a character
    // other than a letter, digit, '.', '-' or '_'; for example "api key = x" fails on its space.
    std::string name = eq == std::string::npos ? "" : str::trim(line.substr(0, eq));
    bool nameOk = !name.empty();
    for (char c : name) nameOk = nameOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
    if (!nameOk) {
      if (problemLines) problemLines->push_back(number);
      continue;
    }
    // A repeated name keeps the last value; an empty value is stored, but value() and has() treat
    // it as unset.
    out[name] = str::trim(line.substr(eq + 1));
  }
  return out;
}

std::string ServiceSettings::value(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(name);
  if (it != values_.end() && !it->second.empty()) return it->second;
  // insert reports true only the first time a name is added, so each missing name is logged once
  // until resetShared.
  if (reportedMissing_.insert(name).second)
    LogWarning("Setting %s is not set in %s; the local service runs without it", name, kFileName);
  return "";
}

bool ServiceSettings::has(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(name);
  return it != values_.end() && !it->second.empty();
}
