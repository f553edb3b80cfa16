// Per-thread stack of autorelease pools.
#include "foundation/AutoreleasePool.h"

#include <algorithm>

#include "foundation/Object.h"

namespace {
thread_local AutoreleasePool* innermost = nullptr;
}

AutoreleasePool::AutoreleasePool() : outer_(innermost) { innermost = this; }

AutoreleasePool::~AutoreleasePool() {
  drain();
  innermost = outer_;
}

void AutoreleasePool::drain() {
  // Releasing can autorelease more objects into this pool; keep going until it stays empty.
  while (!objects_.empty()) {
    std::vector<Object*> batch;
    batch.swap(objects_);
    for (Object* o : batch) o->release();
  }
}

AutoreleasePool* AutoreleasePool::current() { return innermost; }

size_t AutoreleasePool::pendingReleases(const Object* o) {
  size_t n = 0;
  for (const AutoreleasePool* p = innermost; p; p = p->outer_) n += size_t(std::count(p->objects_.begin(), p->objects_.end(), o));
  return n;
}
