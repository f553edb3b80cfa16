// Ref<T>: an owning handle that holds one retain on an Object for as long as it lives.
// Raw pointers elsewhere mean "not owned".
#pragma once

#include <cstddef>
#include <utility>

#include "foundation/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Taking a raw pointer retains it, like assigning to a retaining property.
  Ref(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  ~Ref() {
    if (p_) p_->release();
  }

  // Takes over a reference the caller already owns (the count is not raised).
  static Ref adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }

  Ref& operator=(const Ref& o) {
    reset(o.p_);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  Ref& operator=(T* p) {
    reset(p);
    return *this;
  }

  // Retains the new object before releasing the old one, so self-assignment is safe.
  void reset(T* p = nullptr) {
    if (p) p->retain();
    T* old = std::exchange(p_, p);
    if (old) old->release();
  }
  // Gives up ownership without releasing.
  T* detach() { return std::exchange(p_, nullptr); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  operator T*() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};
