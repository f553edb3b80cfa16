// Fatal assertions with fixed messages, and the one named-exception type of the engine.
// In the program a failed assertion ends the process; tests switch it to a catchable failure.
#pragma once

#include <stdexcept>
#include <string>

// Thrown instead of aborting when assertions are in throwing mode (tests).
class AssertionFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Engine misuse that raises by name ("SchedulerTimerAlreadyScheduled" ...).
class NamedException : public std::runtime_error {
 public:
  NamedException(std::string name, std::string reason)
      : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason)) {}
  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
};

[[noreturn]] void raiseException(const std::string& name, const std::string& reason);

namespace assertion {
enum class Mode { Abort, Throw };
void setMode(Mode m);
Mode mode();
[[noreturn]] void fail(const std::string& message, const char* file, int line);
}  // namespace assertion

#define TL_ASSERT(cond, msg)                                  \
  do {                                                        \
    if (!(cond)) ::assertion::fail((msg), __FILE__, __LINE__); \
  } while (0)
