// ActionManager: the engine singleton that steps every running action once per scheduler tick,
// keeps one ordered list per target node, and pauses and resumes them per node.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"

class Action;
class TesselNode;
struct tlHashSet;
struct tlHashElement;

class ActionManager : public Object {
 public:
  // Created on first use; its tick is registered with the scheduler at that moment, so it fires
  // before every timer registered later.
  static ActionManager* sharedManager();
  // Drops the shared instance (the director's end, and tests) after removing every action; a
  // later call makes a new one.
  static void purgeSharedManager();
  static bool hasSharedManager();

  // Fails an assertion when a shared instance exists: use sharedManager.
  ActionManager();
  ~ActionManager() override;
  bool init();

  // Appends the action to the target's list and starts it at once. A target seen for the first
  // time gets a record paused as asked; an existing record keeps its own pause state.
  void addAction(Action* action, TesselNode* target, bool paused);
  // Removal only releases: it never sends `stop`.
  void removeAction(Action* action);
  void removeActionByTag(int tag, TesselNode* target);
  void removeAllActionsFromTarget(TesselNode* target);
  void removeAllActions();
  // The first action in order of addition with that tag.
  Action* getActionByTag(int tag, TesselNode* target);
  // Paused or not.
  int numberOfRunningActionsInTarget(TesselNode* target);
  void pauseAllActionsForTarget(TesselNode* target);
  void resumeAllActionsForTarget(TesselNode* target);
  void tick(float dt);

 private:
  class DeferScope;

  tlHashElement* findElement(TesselNode* target) const;
  void removeActionAtIndex(uint32_t index, tlHashElement* element);
  void actionAllocWithHashElement(tlHashElement* element);
  void deleteHashElement(tlHashElement* element);
  // Objects the manager lets go of while it walks or edits its records are released only when
  // the outermost operation ends, so a node or action destroyed by that release cannot pull a
  // record out from under the walk.
  void releaseLater(Object* object);
  void flushDeferred();

  tlHashSet* targets_ = nullptr;
  tlHashElement* currentTarget_ = nullptr;
  bool currentTargetSalvaged_ = false;
  Ref<Object> timer_;
  int deferDepth_ = 0;
  std::vector<Object*> deferred_;
};
