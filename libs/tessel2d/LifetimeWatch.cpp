// The lifetime watchdog: weak references to what the engine let go, aged tick by tick.
#include "tessel2d/LifetimeWatch.h"

#include <algorithm>

#include "foundation/AutoreleasePool.h"

#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/ClassName.h"

LifetimeWatch::~LifetimeWatch() {
  if (LifetimeObserver::installed() == this) LifetimeObserver::install(nullptr);
}

void LifetimeWatch::sceneLetGo(Scene* scene) { watch(scene, nullptr, "let go by the director"); }

void LifetimeWatch::layerRemoved(Layer* layer, TesselNode* parent) {
  watch(layer, parent, "removed from " + tlClassName(parent));
}

void LifetimeWatch::watch(TesselNode* node, TesselNode* formerParent, std::string how) {
  if (allowed(node)) return;
  // Let go again: the clock starts again.
  std::erase_if(watched_, [node](const Watched& w) { return w.node.get() == node; });
  // Whatever happens between two ticks belongs to the frame that ends with the next one.
  watched_.push_back(Watched{WeakRef<TesselNode>(node), WeakRef<TesselNode>(formerParent),
                             tlClassName(node), std::move(how), now_ + 1, now_ + 1, false});
}

bool LifetimeWatch::allowed(const Object* o) const {
  return std::any_of(allowed_.begin(), allowed_.end(), [o](const WeakRef<Object>& a) { return a.get() == o; });
}

void LifetimeWatch::sweep(long frame) {
  // What only autorelease pools still hold goes when they drain (a test's own pool drains at its end).
  std::erase_if(watched_, [this](const Watched& w) {
    TesselNode* node = w.node.get();
    return !node || node->isRunning() || allowed(node) ||
           size_t(node->retainCount()) <= AutoreleasePool::pendingReleases(node);
  });
  std::erase_if(allowed_, [](const WeakRef<Object>& a) { return !a.get(); });
  for (Watched& w : watched_) {
    TesselNode* node = w.node.get();
    TesselNode* parent = w.formerParent.get();
    // A record kept on purpose excuses only its own references: a hold beside it is still a hold.
    size_t onPurpose = keptOnPurpose_ ? keptOnPurpose_(node) : 0;
    bool keptOnPurpose =
        onPurpose > 0 && size_t(node->retainCount()) <= AutoreleasePool::pendingReleases(node) + onPurpose;
    bool kept = (parent && parent->isRunning()) || keptOnPurpose;
    if (kept) {
      w.freeSince = -1;
    } else if (w.freeSince < 0) {
      w.freeSince = frame;
    }
  }
}

std::vector<LifetimeWatch::Kept> LifetimeWatch::tick() {
  ++now_;
  sweep(now_);
  std::vector<Kept> kept;
  for (Watched& w : watched_) {
    if (w.reported || w.freeSince < 0 || now_ - w.freeSince < grace_) continue;
    w.reported = true;
    kept.push_back(Kept{w.className, w.how, now_ - w.letGoAt});
  }
  return kept;
}

std::vector<LifetimeWatch::Kept> LifetimeWatch::stillAlive() {
  sweep(now_ + 1);
  std::vector<Kept> kept;
  for (Watched& w : watched_) {
    if (w.reported || w.freeSince < 0) continue;
    w.reported = true;
    kept.push_back(Kept{w.className, w.how, std::max(0L, now_ - w.letGoAt)});
  }
  return kept;
}

void LifetimeWatch::allow(const Object* object) {
  if (!object || allowed(object)) return;
  allowed_.emplace_back(const_cast<Object*>(object));
}

size_t LifetimeWatch::alive() {
  sweep(now_ + 1);
  return watched_.size();
}
