// EventRecorder: records the named events posted on the default notification centre, in order,
// with their senders and payloads, for tests that check what a component announced.
#pragma once

#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/Ref.h"

class EventRecorder {
 public:
  // Observes each of the names, from any sender, until destroyed.
  explicit EventRecorder(const std::vector<std::string>& names = {});
  ~EventRecorder();
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  // Observes one more name (once, however often it is asked).
  void observe(const std::string& name);

  // What was posted: name, sender (object()) and payload (userInfo()).
  const std::vector<Ref<Notification>>& events() const;
  size_t count(const std::string& name) const;
  // The names in the order they were posted.
  std::vector<std::string> names() const;
  // The last event of that name, or nullptr.
  const Notification* last(const std::string& name) const;
  // The string under `key` in the payload of each event of that name, in order.
  std::vector<std::string> strings(const std::string& name, const std::string& key) const;
  void clear();

  // How many references to `object` the recorders alive keep, as the sender or a payload value of
  // the events they recorded (the recorded events keep them alive on purpose).
  static size_t referencesTo(const Object* object);

 private:
  class Observer;
  Ref<Observer> observer_;
};
