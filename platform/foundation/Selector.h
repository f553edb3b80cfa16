// Selector: a comparable, type-erased name for a member function of an Object subclass.
// Scheduling, unscheduling and "does the target implement this action" all key on it.
#pragma once

#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "foundation/Object.h"

class Selector {
 public:
  // The shapes of method a selector can name.
  enum class Kind { None, Void, Float, Object, ObjectData };

  Selector() = default;

  template <class T>
  Selector(void (T::*m)(), const char* name = nullptr) : Selector(Kind::Void, m, name) {
    invoke_ = [](const Selector& s, ::Object* t, float, ::Object*, void*) {
      if (T* o = dynamic_cast<T*>(t)) (o->*s.member<void (T::*)()>())();
    };
  }
  template <class T>
  Selector(void (T::*m)(float), const char* name = nullptr) : Selector(Kind::Float, m, name) {
    invoke_ = [](const Selector& s, ::Object* t, float dt, ::Object*, void*) {
      if (T* o = dynamic_cast<T*>(t)) (o->*s.member<void (T::*)(float)>())(dt);
    };
  }
  // A method taking an object argument (a sender, a notification, a timer...). The argument is
  // passed only when it is of the type the method takes; otherwise the method receives nullptr.
  template <class T, class A>
  Selector(void (T::*m)(A*), const char* name = nullptr) : Selector(Kind::Object, m, name) {
    static_assert(std::is_base_of_v<::Object, A>, "selector argument must be an Object");
    invoke_ = [](const Selector& s, ::Object* t, float, ::Object* arg, void*) {
      if (T* o = dynamic_cast<T*>(t)) (o->*s.member<void (T::*)(A*)>())(dynamic_cast<A*>(arg));
    };
  }
  // A method taking an object and an opaque data pointer (call-back with data).
  template <class T, class A>
  Selector(void (T::*m)(A*, void*), const char* name = nullptr) : Selector(Kind::ObjectData, m, name) {
    static_assert(std::is_base_of_v<::Object, A>, "selector argument must be an Object");
    invoke_ = [](const Selector& s, ::Object* t, float, ::Object* arg, void* data) {
      if (T* o = dynamic_cast<T*>(t)) (o->*s.member<void (T::*)(A*, void*)>())(dynamic_cast<A*>(arg), data);
    };
  }

  Kind kind() const { return kind_; }
  const char* name() const { return name_ ? name_ : "(selector)"; }
  explicit operator bool() const { return kind_ != Kind::None; }

  // Whether the target's class has this method (the "responds to" query).
  bool isImplementedBy(const ::Object* target) const { return target && accepts_ && accepts_(target); }

  // Calls the method; a target of another class is skipped. Extra arguments are ignored by
  // methods that do not take them.
  void invoke(::Object* target, float dt = 0, ::Object* arg = nullptr, void* data = nullptr) const {
    if (invoke_ && target) invoke_(*this, target, dt, arg, data);
  }

  bool operator==(const Selector& o) const {
    return kind_ == o.kind_ && (cls_ == o.cls_ || (cls_ && o.cls_ && *cls_ == *o.cls_)) && std::memcmp(bytes_, o.bytes_, sizeof bytes_) == 0;
  }
  bool operator!=(const Selector& o) const { return !(*this == o); }

 private:
  struct Dummy {
    void f();
  };
  using Bytes = unsigned char[sizeof(void (Dummy::*)())];

  template <class M>
  Selector(Kind k, M m, const char* name) : kind_(k), name_(name) {
    static_assert(sizeof(M) == sizeof(Bytes), "unsupported member pointer layout");
    std::memcpy(bytes_, &m, sizeof m);
    cls_ = &typeid(M);
    accepts_ = &acceptsImpl<M>;
  }
  template <class M>
  M member() const {
    M m;
    std::memcpy(&m, bytes_, sizeof m);
    return m;
  }
  template <class M>
  struct ClassOf;
  template <class T, class R, class... A>
  struct ClassOf<R (T::*)(A...)> {
    using type = T;
  };
  template <class M>
  static bool acceptsImpl(const ::Object* t) {
    return dynamic_cast<const typename ClassOf<M>::type*>(t) != nullptr;
  }

  Kind kind_ = Kind::None;
  const char* name_ = nullptr;
  const std::type_info* cls_ = nullptr;
  Bytes bytes_ = {};
  void (*invoke_)(const Selector&, ::Object*, float, ::Object*, void*) = nullptr;
  bool (*accepts_)(const ::Object*) = nullptr;
};

// SEL(Class::method) names a method together with its printable name.
#define SEL(m) Selector(&m, #m)
