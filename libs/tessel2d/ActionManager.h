// ActionManager: the engine singleton that steps every running action once per scheduler tick,
// keeps one ordered list per target node, and pauses and resumes them per node.
#pragma once

#include "foundation/Object.h"

class Action;
class TesselNode;

class ActionManager : public Object {
 public:
  static ActionManager* sharedManager();
  // Drops the shared instance (the director's end, and tests); a later call makes a new one.
  static void purgeSharedManager();
  static bool hasSharedManager();

  ActionManager();
  ~ActionManager() override;

  void addAction(Action* action, TesselNode* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, TesselNode* target);
  void removeAllActionsFromTarget(TesselNode* target);
  void removeAllActions();
  Action* getActionByTag(int tag, TesselNode* target);
  int numberOfRunningActionsInTarget(TesselNode* target);
  void pauseAllActionsForTarget(TesselNode* target);
  void resumeAllActionsForTarget(TesselNode* target);
  void tick(float dt);
};
