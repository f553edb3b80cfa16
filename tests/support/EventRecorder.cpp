// The recorder's observer object.
#include "support/EventRecorder.h"

#include <algorithm>
#include <set>

// Observer is an Object, so the default notification centre can call its received() member.
// Notifications are kept as Refs in arrival order. names lists what this recorder has registered
// for, which lets observe() skip a repeat.
class EventRecorder::Observer : public Object {
 public:
  // The notification itself is kept: it holds its sender safely, even one posting from its
  // destructor.
  void received(Notification* n) { events.emplace_back(n); }
  // Every notification delivered to this recorder, oldest first. clear() empties it; nothing else
  // removes entries.
  std::vector<Ref<Notification>> events;
  // The names registered with the centre, at most once each; clear() keeps them.
  std::vector<std::string> names;
};

namespace {
// A function-local static exists before any recorder registers, whatever the static initialisation
// order. It lists every live recorder for referencesTo().
std::vector<const EventRecorder*>& recorders() {
  static std::vector<const EventRecorder*> all;
  return all;
}
}  // namespace

// Registers each name through observe(), so a repeated name in the list is registered once, and
// then joins the registry of live recorders.
EventRecorder::EventRecorder(const std::vector<std::string>& names) : observer_(Ref<Observer>::adopt(new Observer())) {
  for (const std::string& name : names) observe(name);
  recorders().push_back(this);
}

// Leaves the registry first, so referencesTo() never visits a recorder being destroyed, then
// removes the observer from every name it registered.
EventRecorder::~EventRecorder() {
  std::erase(recorders(), this);
  NotificationCenter::defaultCenter()->removeObserver(observer_.get());
}

// Walks every live recorder's events, counting each distinct notification once.
size_t EventRecorder::referencesTo(const Object* object) {
  // Two recorders of one name share the notification, and with it its one reference.
  std::set<const Notification*> seen;
  size_t references = 0;
  for (const EventRecorder* r : recorders()) {
    for (const Ref<Notification>& n : r->events()) {
      // A notification already seen is skipped: two recorders of one name hold one post, which
      // counts once, not twice.
      if (!seen.insert(n.get()).second) continue;
      // The sender and each payload value are counted separately: a post with object o as its
      // sender and under two keys counts 3.
      if (n->object() == object) ++references;
      for (const auto& entry : n->userInfo())
        if (entry.second.asObject() == object) ++references;
    }
  }
  return references;
}

void EventRecorder::observe(const std::string& name) {
  // A linear search of the names registered so far; asking again for a known name does nothing.
  if (std::find(observer_->names.begin(), observer_->names.end(), name) != observer_->names.end()) return;
  observer_->names.push_back(name);
  NotificationCenter::defaultCenter()->addObserver(observer_.get(), SEL(Observer::received), name);
}

const std::vector<Ref<Notification>>& EventRecorder::events() const { return observer_->events; }

size_t EventRecorder::count(const std::string& name) const {
  return static_cast<size_t>(std::count_if(observer_->events.begin(), observer_->events.end(),
                                           [&](const Ref<Notification>& n) { return n->name() == name; }));
}

std::vector<std::string> EventRecorder::names() const {
  std::vector<std::string> out;
  for (const Ref<Notification>& n : observer_->events) out.push_back(n->name());
  return out;
}

const Notification* EventRecorder::last(const std::string& name) const {
  // Scans from the newest event backwards, so the first match is the latest post of that name. The
  // pointer is not owned: clear() or destroying the recorder can release what it points to.
  for (auto it = observer_->events.rbegin(); it != observer_->events.rend(); ++it) {
    if ((*it)->name() == name) return it->get();
  }
  return nullptr;
}

// Returns one entry for each event of that name, in posting order, whatever stringForKey gives
// when the key is absent.
std::vector<std::string> EventRecorder::strings(const std::string& name, const std::string& key) const {
  std::vector<std::string> out;
  for (const Ref<Notification>& n : observer_->events)
    if (n->name() == name) out.push_back(n->userInfo().stringForKey(key));
  return out;
}

// Drops the recorded events but keeps every registration, so recording goes on.
void EventRecorder::clear() { observer_->events.clear(); }
