// Object: the reference-counted root of every engine and game object.
// Counts are intrusive because behaviour depends on them (caches drop objects held only by themselves).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>

class Object;

// What weak references to an object share: emptied when the object goes.
struct WeakSlot {
  Object* object;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A new object starts with a count of 1, owned by whoever called `new`.
  Object* retain() {
    refs_.fetch_add(1, std::memory_order_relaxed);
    return this;
  }
  void release();
  // Hands one reference to the innermost autorelease pool of this thread.
  Object* autorelease();
  int retainCount() const { return refs_.load(std::memory_order_relaxed); }

  // A short human-readable form, used by "%@" in log formats.
  virtual std::string description() const;
  virtual bool isEqual(const Object* other) const { return other == this; }

  // The slot weak references to this object share (see WeakRef.h); made on first use.
  std::shared_ptr<WeakSlot> weakSlot();

 protected:
  virtual ~Object();

 private:
  std::atomic<int> refs_{1};
  std::shared_ptr<WeakSlot> weakSlot_;
};

// Typed helpers so factories keep their static type.
template <class T>
T* autoreleased(T* o) {
  if (o) o->autorelease();
  return o;
}
template <class T>
T* retained(T* o) {
  if (o) o->retain();
  return o;
}
inline void releaseIf(Object* o) {
  if (o) o->release();
}

// Two-phase construction: `new`, then an init that may fail, or throw (a failed assertion in
// tests). Returns the object with the caller's one reference, or nullptr; an init that fails
// or throws leaves nothing behind.
template <class T, class Init>
T* constructOwned(Init&& init) {
  T* o = new T();
  bool ok = false;
  try {
    ok = init(o);
  } catch (...) {
    o->release();
    throw;
  }
  if (!ok) {
    o->release();
    return nullptr;
  }
  return o;
}

// The same, autoreleased: what a class-side factory returns.
template <class T, class Init>
T* construct(Init&& init) {
  return autoreleased(constructOwned<T>(std::forward<Init>(init)));
}
