// Reference counting and autorelease for the root object.
#include "foundation/Object.h"

#include <cinttypes>
#include <cstdio>
#include <typeinfo>

#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"

Object::~Object() {
  if (weakSlot_) weakSlot_->object = nullptr;
}

void Object::release() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    // Weak references see the object gone before any destructor runs, so nothing calls into a
    // half-destroyed object.
    if (weakSlot_) weakSlot_->object = nullptr;
    delete this;
  }
}

std::shared_ptr<WeakSlot> Object::weakSlot() {
  if (!weakSlot_) weakSlot_ = std::make_shared<WeakSlot>(WeakSlot{this});
  return weakSlot_;
}

Object* Object::autorelease() {
  if (AutoreleasePool* pool = AutoreleasePool::current()) {
    pool->add(this);
  } else {
    LogFault("autorelease with no pool in place - leaking %@", this);
  }
  return this;
}

std::string Object::description() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %p>", static_cast<const void*>(this));
  return std::string("<") + typeid(*this).name() + buf;
}
