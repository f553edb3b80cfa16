// ActionManager: the engine singleton that steps every running action once per scheduler tick,
// keeps one ordered list per target node, and pauses and resumes them per node.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"

class Action;
class TesselNode;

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
  // Target by target, in the order the tick walks them.
  void removeAllActions();
  // The first action in order of addition with that tag.
  Action* getActionByTag(int tag, TesselNode* target);
  // Paused or not.
  int numberOfRunningActionsInTarget(TesselNode* target);
  void pauseAllActionsForTarget(TesselNode* target);
  void resumeAllActionsForTarget(TesselNode* target);
  // Steps the targets in the order each was first given an action (since it last had none), so
  // that what one target's actions do to another comes out the same in every run, wherever the
  // allocator put the nodes. A target given its first action during the walk waits for the next
  // tick. A target's turn reads its list as it stands: an action run on that target during its
  // turn is stepped in the same turn unless the turn has passed its place in the list, so a chain
  // of actions that each start the next runs through in one tick. Removing one action moves the
  // turn's place back with the list; removing them all at once leaves it where it was, so actions
  // then run on the emptied target wait for the next tick as far as the place the turn had reached.
  // No action is stepped twice in one tick: one that its own step or stop runs again (on its node
  // or another) waits for the next tick, so an instant action that restarts itself cannot keep
  // a tick from ending.
  void tick(float dt);

 private:
  class DeferScope;

  // One per target that has actions (or had, until the end of its turn in the tick).
  struct Record {
    // The target's actions in order of addition, each retained; null until the first action.
    Action** actionSlots = nullptr;
    uint32_t actionCount = 0;
    uint32_t actionCapacity = 0;
    TesselNode* retainedTarget = nullptr;
    // The action being stepped during the record's turn, and whether it was removed in its step.
    uint32_t actionIndex = 0;
    Action* currentAction = nullptr;
    bool currentActionSalvaged = false;
    bool targetPaused = false;
    uint64_t serial = 0;
    Record* previous = nullptr;
    Record* next = nullptr;
  };

  Record* findRecord(TesselNode* target);
  void removeActionAtIndex(uint32_t index, Record* record);
  void makeRoomForAction(Record* record);
  void deleteRecord(Record* record);
  // Objects the manager lets go of while it walks or edits its records are released only when
  // the outermost operation ends, so a node or action destroyed by that release cannot pull a
  // record out from under the walk.
  void releaseLater(Object* object);
  void flushDeferred();

  // Found by target; walked through the records' own links, oldest first. A node-based map: a
  // record stays where it is while others come and go.
  std::unordered_map<TesselNode*, Record> targets_;
  Record* first_ = nullptr;
  Record* last_ = nullptr;
  // Numbers the records in order of creation: the tick visits only those older than its start.
  uint64_t nextSerial_ = 0;
  // Counts the ticks, so that an action knows whether this one has stepped it already.
  uint64_t tickCount_ = 0;
  Record* currentTarget_ = nullptr;
  bool currentTargetSalvaged_ = false;
  Ref<Object> timer_;
  int deferDepth_ = 0;
  std::vector<Object*> deferred_;
};
