// Records named events posted on the default notification centre, in order, with sender and
// payload, for tests that check what a component announced.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Value.h"

class NotificationRecorder {
 public:
  struct Posted {
    std::string name;
    Ref<Object> sender;
    Dictionary userInfo;
  };

  // Observes each of the names, from any sender, until destroyed.
  explicit NotificationRecorder(std::vector<std::string> names);
  ~NotificationRecorder();
  NotificationRecorder(const NotificationRecorder&) = delete;
  NotificationRecorder& operator=(const NotificationRecorder&) = delete;

  const std::vector<Posted>& events() const;
  size_t count(const std::string& name) const;
  // The names in the order they were posted.
  std::vector<std::string> names() const;
  // The last event of that name, or nullptr.
  const Posted* last(const std::string& name) const;
  void clear();

 private:
  class Observer;
  Ref<Observer> observer_;
};
