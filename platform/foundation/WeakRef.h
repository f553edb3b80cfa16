// WeakRef<T>: a reference that does not keep its object alive and reads as nullptr once the object
// is gone. For targets that are not owned but must not be called after their end (widget callbacks).
#pragma once

#include <memory>

#include "foundation/Object.h"

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  // An object being destroyed (count 0) is taken as already gone.
  WeakRef(T* p) {
    if (p && p->retainCount() > 0) {
      p_ = p;
      slot_ = static_cast<Object*>(p)->weakSlot();
    }
  }

  T* get() const { return slot_ && slot_->object ? p_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakRef(); }

 private:
  T* p_ = nullptr;
  std::shared_ptr<WeakSlot> slot_;
};
