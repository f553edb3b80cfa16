// The log sink and its test capture.
#include "foundation/Log.h"

#include <cstdio>
#include <mutex>

#include "foundation/SharedInstance.h"

namespace logging {
namespace {
std::mutex sinkMutex;
Sink& sinkRef() {
  static Sink s;
  return s;
}

// Last of all, so that what winds down before it still logs where the test listens.
void restoreStderr() {
  std::lock_guard lock(sinkMutex);
  sinkRef() = nullptr;
}
constinit SharedState sinkState{shared::kFoundation + 50, &restoreStderr};
}  // namespace

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::Fault: return "fault";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
  }
  return "?";
}

Sink setSink(Sink sink) {
  sinkState.changing();
  std::lock_guard lock(sinkMutex);
  Sink old = std::move(sinkRef());
  sinkRef() = std::move(sink);
  return old;
}

// stderr gets the line as it is: people and scripts read those lines word for word, and the
// severity is for the sinks that count them.
void write(Severity severity, const std::string& line) {
  std::lock_guard lock(sinkMutex);
  if (sinkRef()) {
    sinkRef()(severity, line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
}  // namespace logging

LogCapture::LogCapture() {
  // The sink is called under the sink's lock, so the line goes on to the previous sink directly.
  previous_ = logging::setSink([this](logging::Severity severity, const std::string& line) {
    lines_.push_back(line);
    severities_.push_back(severity);
    if (previous_) previous_(severity, line);
  });
}

LogCapture::~LogCapture() { logging::setSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

std::vector<std::string> LogCapture::faults() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (severities_[i] == logging::Severity::Fault) out.push_back(lines_[i]);
  return out;
}

void LogCapture::clear() {
  lines_.clear();
  severities_.clear();
}

size_t LogCapture::count(const std::string& text) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
