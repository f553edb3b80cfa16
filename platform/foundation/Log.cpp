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

Sink setSink(Sink sink) {
  sinkState.changing();
  std::lock_guard lock(sinkMutex);
  Sink old = std::move(sinkRef());
  sinkRef() = std::move(sink);
  return old;
}

void write(const std::string& line) {
  std::lock_guard lock(sinkMutex);
  if (sinkRef()) {
    sinkRef()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
}  // namespace logging

LogCapture::LogCapture() {
  previous_ = logging::setSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { logging::setSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

size_t LogCapture::count(const std::string& text) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
