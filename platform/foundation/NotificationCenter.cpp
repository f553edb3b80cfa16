// Synchronous named events over a snapshot of observers.
#include "foundation/NotificationCenter.h"

#include <algorithm>

#include "foundation/SharedInstance.h"

namespace {
// Near the end: everything above removes its observers while it goes.
constinit SharedInstance<NotificationCenter> defaultInstance{shared::kFoundation + 2};
}

NotificationCenter* NotificationCenter::defaultCenter() {
  return defaultInstance.get([] { return new NotificationCenter(); });
}

void NotificationCenter::resetDefault() {
  defaultInstance.reset();
}

void NotificationCenter::addObserver(Object* observer, Selector selector, const std::string& name, Object* sender) {
  if (!observer || !selector) return;
  entries_.push_back({nextId_++, observer, selector, name, sender});
}

void NotificationCenter::removeObserver(Object* observer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer; });
}

void NotificationCenter::removeObserver(Object* observer, const std::string& name, Object* sender) {
  std::erase_if(entries_, [&](const Entry& e) {
    return e.observer == observer && e.name == name && (!sender || e.sender == sender);
  });
}

void NotificationCenter::postNotification(const std::string& name, Object* sender, Dictionary userInfo) {
  Ref<Notification> n = Ref<Notification>::adopt(new Notification(name, sender, std::move(userInfo)));
  postNotification(n.get());
}

void NotificationCenter::postNotification(Notification* n) {
  if (!n) return;
  Ref<Notification> keep(n);
  std::vector<Entry> snapshot;
  for (const auto& e : entries_)
    if (e.name == n->name() && (!e.sender || e.sender == n->object())) snapshot.push_back(e);
  for (const auto& e : snapshot) {
    // Skip observers removed by an earlier call of this post.
    bool live = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
    // An observer whose destructor is running (and has not removed it yet) gets nothing:
    // retaining it from zero would destroy it a second time.
    if (!live || e.observer->retainCount() <= 0) continue;
    Ref<Object> receiver(e.observer);
    e.selector.invoke(e.observer, 0, n);
  }
}
