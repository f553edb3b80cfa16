// LifetimeObserver: what the engine tells a watchdog about the scenes and layers it lets go, so
// that something outside it (a test fixture, the soak) can check that nothing else keeps them.
#pragma once

class Layer;
class Scene;
class TesselNode;

class LifetimeObserver {
 public:
  virtual ~LifetimeObserver() = default;

  // The director holds `scene` no more: replaced, popped, ended, or given up by the transition
  // that held it as it ended. Called while the scene is still alive.
  virtual void sceneLetGo(Scene* scene) = 0;
  // `layer` was taken out of `parent`, which was running.
  virtual void layerRemoved(Layer* layer, TesselNode* parent) = 0;

  // The one observer, until another is installed or the next shared::resetAll; nullptr for none.
  static void install(LifetimeObserver* observer);
  static LifetimeObserver* installed();
};
