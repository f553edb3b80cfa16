// LifetimeWatch: a watchdog over what the engine lets go. It keeps a weak reference to every scene
// the director lets go and every layer taken out of a running tree, and names those still alive
// after a grace (the screen tests' fixture and the soak each install one).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/WeakRef.h"
#include "tessel2d/LifetimeObserver.h"

class LifetimeWatch : public LifetimeObserver {
 public:
  // What outlived its grace: "MenuScene, let go by the director" or "MessageBox, removed from
  // ProfileLayer".
  struct Kept {
    std::string className;
    std::string how;
    long ticks;  // since it was let go
    std::string text() const { return className + ", " + how; }
  };

  // `grace`: how many ticks (frames) something let go may go on living after the frame it was let
  // go in (the autorelease pool of that frame, the last tick of a transition).
  explicit LifetimeWatch(long grace) : grace_(grace) {}
  ~LifetimeWatch() override;
  // Becomes the engine's observer.
  void install() { LifetimeObserver::install(this); }

  void sceneLetGo(Scene* scene) override;
  void layerRemoved(Layer* layer, TesselNode* parent) override;

  // One tick on (a frame). Returns what has now outlived its grace, each once. A layer whose
  // former parent is alive and running counts as kept by that parent, which may show it again;
  // anything on screen again, or held only by autorelease pools, is forgotten.
  std::vector<Kept> tick();
  // Everything let go and not yet reported that is still alive, whatever its grace (a run's end).
  std::vector<Kept> stillAlive();
  // `object` is kept alive on purpose from now on: never reported.
  void allow(const Object* object);
  // Asked of each object let go and still alive: how many references to it something keeps on
  // purpose for now (a test's record of the events it sent). While those and autorelease pools
  // are all that hold it, it waits; its grace starts once they end, or once anything else holds
  // it as well.
  void setKeptOnPurpose(std::function<size_t(const Object*)> references) { keptOnPurpose_ = std::move(references); }
  // How many of those let go are still alive.
  size_t alive();

 private:
  struct Watched {
    WeakRef<TesselNode> node;
    WeakRef<TesselNode> formerParent;  // layers only
    std::string className, how;
    long letGoAt;    // the frame it was let go in: the one the next tick ends
    long freeSince;  // the frame from which nothing keeps it on purpose; -1 while something does
    bool reported;
  };
  void watch(TesselNode* node, TesselNode* formerParent, std::string how);
  // Forgets the dead, the allowed and those on screen again; marks those that became free as
  // free since `frame`.
  void sweep(long frame);
  bool allowed(const Object* o) const;

  long grace_;
  long now_ = 0;
  std::vector<Watched> watched_;
  std::vector<WeakRef<Object>> allowed_;
  std::function<size_t(const Object*)> keptOnPurpose_;
};
