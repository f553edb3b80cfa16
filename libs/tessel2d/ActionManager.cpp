// The shared action manager's lifetime; the running of actions is filled in with the actions.
#include "tessel2d/ActionManager.h"

#include <mutex>
#include <utility>

#include "foundation/Assert.h"

namespace {
std::mutex gManagerLock;
ActionManager* gSharedManager = nullptr;
}  // namespace

ActionManager* ActionManager::sharedManager() {
  std::lock_guard<std::mutex> lock(gManagerLock);
  if (!gSharedManager) new ActionManager();
  return gSharedManager;
}

void ActionManager::purgeSharedManager() {
  ActionManager* m = nullptr;
  {
    std::lock_guard<std::mutex> lock(gManagerLock);
    m = std::exchange(gSharedManager, nullptr);
  }
  if (m) m->release();
}

bool ActionManager::hasSharedManager() { return gSharedManager != nullptr; }

ActionManager::ActionManager() {
  TL_ASSERT(gSharedManager == nullptr, "Attempted to allocate a second instance of a singleton.");
  gSharedManager = this;
}

ActionManager::~ActionManager() {
  if (gSharedManager == this) gSharedManager = nullptr;
}

void ActionManager::addAction(Action*, TesselNode*, bool) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeActionByTag(int, TesselNode*) {}
void ActionManager::removeAllActionsFromTarget(TesselNode*) {}
void ActionManager::removeAllActions() {}
Action* ActionManager::getActionByTag(int, TesselNode*) { return nullptr; }
int ActionManager::numberOfRunningActionsInTarget(TesselNode*) { return 0; }
void ActionManager::pauseAllActionsForTarget(TesselNode*) {}
void ActionManager::resumeAllActionsForTarget(TesselNode*) {}
void ActionManager::tick(float) {}
