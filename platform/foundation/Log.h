// The one log sink of the program: stderr by default, capturable in tests.
// Player text goes in as an argument, never as the format.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Format.h"

namespace logging {
// How much a line matters. A fault should not happen in a correct program with its shipped bundle
// (a broken state, a broken data file, a failed save, a missing resource); a warning is trouble
// from outside that the program handles and a player may meet (no network, a full disk, a refused
// input); info is news (started, loaded, granted).
enum class Severity { Fault, Warning, Info };
const char* severityName(Severity severity);

using Sink = std::function<void(Severity severity, const std::string& line)>;
// Replaces the sink until the next shared::resetAll; an empty function restores stderr. Returns
// the previous sink.
Sink setSink(Sink sink);
void write(Severity severity, const std::string& line);
}  // namespace logging

template <class... A>
void LogFault(const char* fmt, const A&... a) {
  logging::write(logging::Severity::Fault, Format(fmt, a...));
}

template <class... A>
void LogWarning(const char* fmt, const A&... a) {
  logging::write(logging::Severity::Warning, Format(fmt, a...));
}

template <class... A>
void LogInfo(const char* fmt, const A&... a) {
  logging::write(logging::Severity::Info, Format(fmt, a...));
}

// Collects every line logged while it lives, with its severity (tests). A capture made while
// another sink listens passes each line on to it too, so a fixture's capture still hears what a
// test collects for itself.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<logging::Severity>& severities() const { return severities_; }
  // The lines logged as faults, in order.
  std::vector<std::string> faults() const;
  bool contains(const std::string& text) const;
  size_t count(const std::string& text) const;
  void clear();

 private:
  std::vector<std::string> lines_;
  std::vector<logging::Severity> severities_;
  logging::Sink previous_;
};
