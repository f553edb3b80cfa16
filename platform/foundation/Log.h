// The one log sink of the program: stderr by default, capturable in tests.
// Player text goes in as an argument, never as the format.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Format.h"

namespace logging {
using Sink = std::function<void(const std::string& line)>;
// Replaces the sink until the next shared::resetAll; an empty function restores stderr. Returns
// the previous sink.
Sink setSink(Sink sink);
void write(const std::string& line);
}  // namespace logging

template <class... A>
void Log(const char* fmt, const A&... a) {
  logging::write(Format(fmt, a...));
}

// Collects every line logged while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  size_t count(const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  logging::Sink previous_;
};
