// The recorder's observer object.
#include "support/NotificationRecorder.h"

#include <algorithm>

#include "foundation/NotificationCenter.h"

// The observer copies each post's name, sender and payload when it arrives, instead of keeping the
// notification itself.
class NotificationRecorder::Observer : public Object {
 public:
  // The sender is held in a Ref, so it stays alive while the event is recorded.
  void onEvent(Notification* n) { events.push_back(Posted{n->name(), n->object(), n->userInfo()}); }
  std::vector<Posted> events;
};

// One registration per list entry, with no de-duplication of repeated names.
NotificationRecorder::NotificationRecorder(std::vector<std::string> names) : observer_(Ref<Observer>::adopt(new Observer())) {
  for (const std::string& name : names) {
    NotificationCenter::defaultCenter()->addObserver(observer_.get(), SEL(Observer::onEvent), name);
  }
}

// Removes the observer from every name at once.
NotificationRecorder::~NotificationRecorder() { NotificationCenter::defaultCenter()->removeObserver(observer_.get()); }

const std::vector<NotificationRecorder::Posted>& NotificationRecorder::events() const { return observer_->events; }

size_t NotificationRecorder::count(const std::string& name) const {
  return static_cast<size_t>(std::count_if(observer_->events.begin(), observer_->events.end(),
                                           [&](const Posted& p) { return p.name == name; }));
}

std::vector<std::string> NotificationRecorder::names() const {
  std::vector<std::string> out;
  for (const Posted& p : observer_->events) out.push_back(p.name);
  return out;
}

const NotificationRecorder::Posted* NotificationRecorder::last(const std::string& name) const {
  for (auto it = observer_->events.rbegin(); it != observer_->events.rend(); ++it) {
    // The pointer points into the vector, so a later recorded event that reallocates it, or
    // clear(), leaves it dangling.
    if (it->name == name) return &*it;
  }
  return nullptr;
}

// Empties the record but keeps the registrations.
void NotificationRecorder::clear() { observer_->events.clear(); }
