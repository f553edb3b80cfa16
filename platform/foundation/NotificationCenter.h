// NotificationCenter: named events, posted synchronously on the main thread. Delivery walks a
// snapshot; observers removed during a post are not called afterwards; receivers stay alive
// for the length of their call.
#pragma once

#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "foundation/Value.h"

class Notification : public Object {
 public:
  // The sender is kept alive for the notification's life, unless it is already being destroyed
  // (posting from a destructor), where retaining it would destroy it a second time.
  Notification(std::string name, Object* sender, Dictionary userInfo)
      : name_(std::move(name)),
        sender_(sender),
        keepSender_(sender && sender->retainCount() > 0 ? sender : nullptr),
        userInfo_(std::move(userInfo)) {}
  const std::string& name() const { return name_; }
  Object* object() const { return sender_; }
  const Dictionary& userInfo() const { return userInfo_; }
  std::string description() const override { return "Notification " + name_; }

 private:
  std::string name_;
  Object* sender_;
  Ref<Object> keepSender_;
  Dictionary userInfo_;
};

class NotificationCenter {
 public:
  static NotificationCenter* defaultCenter();
  // Drops every observer (tests).
  static void resetDefault();

  // The selector takes the Notification (or nothing). Observer and sender are not retained.
  // A null sender observes the name from any sender.
  void addObserver(Object* observer, Selector selector, const std::string& name, Object* sender = nullptr);
  // Removes the observer from every name.
  void removeObserver(Object* observer);
  // Removes it from one name (and, when given, one sender).
  void removeObserver(Object* observer, const std::string& name, Object* sender = nullptr);

  void postNotification(const std::string& name, Object* sender = nullptr, Dictionary userInfo = {});
  void postNotification(Notification* n);

  size_t observerCount() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t id;
    Object* observer;
    Selector selector;
    std::string name;
    Object* sender;
  };
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
};
