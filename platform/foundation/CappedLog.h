// CappedLog: the log lines of one piece of work that may say the same thing without end (a file's
// refusals or its entries' news, a delivery's grants): the first few in full, the rest in one line.
#pragma once

#include <string>

#include "foundation/Log.h"

class CappedLog {
 public:
  // Lines logged in full; a file of a hundred thousand bad entries says this many and a count.
  static constexpr unsigned kShownLines = 5;

  // `subject` names the work in the closing line ("World map WorldMap/worldmap.xml").
  explicit CappedLog(std::string subject) : subject_(std::move(subject)) {}
  CappedLog(const CappedLog&) = delete;
  CappedLog& operator=(const CappedLog&) = delete;
  // Says how many lines were left out, at the gravest severity among them.
  ~CappedLog();

  template <class... A>
  void fault(const char* fmt, const A&... a) {
    write(logging::Severity::Fault, fmt, a...);
  }
  template <class... A>
  void warning(const char* fmt, const A&... a) {
    write(logging::Severity::Warning, fmt, a...);
  }
  template <class... A>
  void info(const char* fmt, const A&... a) {
    write(logging::Severity::Info, fmt, a...);
  }

  unsigned lines() const { return lines_; }

 private:
  template <class... A>
  void write(logging::Severity severity, const char* fmt, const A&... a) {
    // A line left out is not even formatted: the count is all it costs.
    if (++lines_ <= kShownLines) {
      logging::write(severity, Format(fmt, a...));
    } else if (severity < leftOutSeverity_) {
      leftOutSeverity_ = severity;
    }
  }

  std::string subject_;
  unsigned lines_ = 0;
  logging::Severity leftOutSeverity_ = logging::Severity::Info;
};
