// AutoreleasePool: per-thread nested pools that release their objects when drained.
// The run loop drains one after every pass; threads make their own.
#pragma once

#include <cstddef>
#include <vector>

class Object;

class AutoreleasePool {
 public:
  AutoreleasePool();
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  void add(Object* o) { objects_.push_back(o); }
  // Releases everything added so far, including objects autoreleased while draining.
  void drain();
  size_t size() const { return objects_.size(); }

  // The innermost pool of the calling thread, or nullptr.
  static AutoreleasePool* current();
  // How many releases the calling thread's pools still owe `o`: references that go when they drain.
  static size_t pendingReleases(const Object* o);

 private:
  std::vector<Object*> objects_;
  AutoreleasePool* outer_;
};
