// The action manager: per-target action lists found by target and walked in order of creation, the
// tick that steps them, and the rules that keep the tick safe when actions or targets come and go.
#include "tessel2d/ActionManager.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/Assert.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/Action.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/TesselNode.h"

class ActionManager::DeferScope {
 public:
  explicit DeferScope(ActionManager* m) : m_(m) { m_->deferDepth_++; }
  ~DeferScope() {
    if (--m_->deferDepth_ == 0) m_->flushDeferred();
  }
  DeferScope(const DeferScope&) = delete;
  DeferScope& operator=(const DeferScope&) = delete;

 private:
  ActionManager* m_;
};

namespace {

// After the director (its scenes' nodes hold actions), before the scheduler that ticks it.
constinit SharedInstance<ActionManager> gSharedManager{shared::kEngine + 1, &ActionManager::purgeSharedManager};

}  // namespace

ActionManager* ActionManager::sharedManager() {
  // The constructor claims the shared place.
  return gSharedManager.get([] { return constructOwned<ActionManager>([](ActionManager* m) { return m->init(); }); });
}

void ActionManager::purgeSharedManager() {
  ActionManager* m = gSharedManager.peek();
  if (!m) return;
  Ref<ActionManager> keep(m);
  // Nodes destroyed while their records go still find this manager as the shared one.
  m->removeAllActions();
  gSharedManager.reset();
  // The timer retains the manager: take it out of a scheduler that still has it, so the old
  // manager neither ticks on beside a new one nor lives on in a cycle with its timer.
  Ref<Object> timer = std::move(m->timer_);
  if (timer && Scheduler::hasSharedScheduler()) {
    try {
      Scheduler::sharedScheduler()->unscheduleTimer(static_cast<tessel::Timer*>(timer.get()));
    } catch (const NamedException&) {
      // A scheduler made after ours never had the timer.
    }
  }
}

bool ActionManager::hasSharedManager() { return gSharedManager.exists(); }

ActionManager::ActionManager() {
  bool claimed = gSharedManager.claim(this);
  TL_ASSERT(claimed, "Attempted to allocate a second instance of a singleton.");
}

ActionManager::~ActionManager() {
  removeAllActions();
  flushDeferred();
  gSharedManager.forget(this);
}

bool ActionManager::init() {
  tessel::Timer* timer = tessel::Timer::timerWithTarget(this, SEL(ActionManager::tick));
  timer_ = timer;
  Scheduler::sharedScheduler()->scheduleTimer(timer);
  return true;
}

// ---------------------------------------------------------------- records

ActionManager::Record* ActionManager::findRecord(TesselNode* target) {
  if (!target) return nullptr;
  auto found = targets_.find(target);
  return found == targets_.end() ? nullptr : &found->second;
}

void ActionManager::makeRoomForAction(Record* element) {
  if (!element->actionSlots) {
    element->actionCapacity = 4;
    element->actionSlots = static_cast<Action**>(std::calloc(element->actionCapacity, sizeof(Action*)));
  } else if (element->actionCount == element->actionCapacity) {
    element->actionCapacity *= 2;
    element->actionSlots =
        static_cast<Action**>(std::realloc(element->actionSlots, element->actionCapacity * sizeof(Action*)));
  }
}

void ActionManager::deleteRecord(Record* element) {
  // Last to first, the count lowered before each release.
  while (element->actionCount > 0) releaseLater(element->actionSlots[--element->actionCount]);
  std::free(element->actionSlots);
  element->actionSlots = nullptr;
  // A walk reads a record's successor only after the record's turn, so unlinking one it has not
  // reached yet takes it out of this tick.
  (element->previous ? element->previous->next : first_) = element->next;
  (element->next ? element->next->previous : last_) = element->previous;
  TesselNode* target = element->retainedTarget;
  targets_.erase(target);
  releaseLater(target);
}

void ActionManager::removeActionAtIndex(uint32_t index, Record* element) {
  Action* action = element->actionSlots[index];
  // Whatever path removes the action being stepped, the tick must not touch it again.
  if (action == element->currentAction && !element->currentActionSalvaged) {
    action->retain();
    element->currentActionSalvaged = true;
  }
  std::memmove(element->actionSlots + index, element->actionSlots + index + 1,
               (element->actionCount - index - 1) * sizeof(Action*));
  element->actionCount--;
  releaseLater(action);
  // The tick adds 1 before it uses the index again, so wrapping below 0 is fine.
  if (index <= element->actionIndex) element->actionIndex--;
  if (element->actionCount == 0) {
    if (currentTarget_ == element)
      currentTargetSalvaged_ = true;
    else
      deleteRecord(element);
  }
}

void ActionManager::releaseLater(Object* object) {
  if (deferDepth_ > 0)
    deferred_.push_back(object);
  else
    object->release();
}

void ActionManager::flushDeferred() {
  while (!deferred_.empty()) {
    std::vector<Object*> batch;
    batch.swap(deferred_);
    for (Object* o : batch) o->release();
    // The list's room goes back for the next tick, which then releases without allocating.
    batch.clear();
    if (deferred_.empty()) deferred_.swap(batch);
  }
}

// ---------------------------------------------------------------- adding and removing

void ActionManager::addAction(Action* action, TesselNode* target, bool paused) {
  TL_ASSERT(action != nullptr, "Argument action must be non-nil");
  TL_ASSERT(target != nullptr, "Argument target must be non-nil");
  DeferScope defer(this);

  Record* element = findRecord(target);
  if (!element) {
    element = &targets_[target];
    element->targetPaused = paused;
    element->retainedTarget = target;
    target->retain();
    element->serial = nextSerial_++;
    element->previous = last_;
    (last_ ? last_->next : first_) = element;
    last_ = element;
  }
  makeRoomForAction(element);
  for (uint32_t i = 0; i < element->actionCount; i++) {
    TL_ASSERT(element->actionSlots[i] != action, "runAction: Action already running");
  }
  action->retain();
  element->actionSlots[element->actionCount++] = action;
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  DeferScope defer(this);
  Record* element = findRecord(action->originalTarget());
  if (!element) return;
  for (uint32_t i = 0; i < element->actionCount; i++) {
    if (element->actionSlots[i] == action) {
      removeActionAtIndex(i, element);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, TesselNode* target) {
  TL_ASSERT(tag != -1, "Invalid tag");
  TL_ASSERT(target != nullptr, "Target should be ! nil");
  DeferScope defer(this);
  Record* element = findRecord(target);
  if (!element) return;
  for (uint32_t i = 0; i < element->actionCount; i++) {
    Action* a = element->actionSlots[i];
    if (a->tag() == tag && a->originalTarget() == target) {
      removeActionAtIndex(i, element);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(TesselNode* target) {
  if (!target) return;
  DeferScope defer(this);
  Record* element = findRecord(target);
  if (!element) return;
  if (element->currentAction && !element->currentActionSalvaged) {
    for (uint32_t i = 0; i < element->actionCount; i++) {
      if (element->actionSlots[i] == element->currentAction) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
        break;
      }
    }
  }
  while (element->actionCount > 0) releaseLater(element->actionSlots[--element->actionCount]);
  if (currentTarget_ == element)
    currentTargetSalvaged_ = true;
  else
    deleteRecord(element);
}

void ActionManager::removeAllActions() {
  DeferScope defer(this);
  // Releases wait for the end of the call, so no record comes or goes but the one in hand.
  for (Record* element = first_; element;) {
    Record* next = element->next;
    removeAllActionsFromTarget(element->retainedTarget);
    element = next;
  }
}

// ---------------------------------------------------------------- queries and pausing

Action* ActionManager::getActionByTag(int tag, TesselNode* target) {
  TL_ASSERT(tag != -1, "Invalid tag");
  Record* element = findRecord(target);
  if (!element) return nullptr;
  for (uint32_t i = 0; i < element->actionCount; i++) {
    if (element->actionSlots[i]->tag() == tag) return element->actionSlots[i];
  }
  return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(TesselNode* target) {
  Record* element = findRecord(target);
  return element ? static_cast<int>(element->actionCount) : 0;
}

void ActionManager::pauseAllActionsForTarget(TesselNode* target) {
  if (Record* element = findRecord(target)) element->targetPaused = true;
}

void ActionManager::resumeAllActionsForTarget(TesselNode* target) {
  if (Record* element = findRecord(target)) element->targetPaused = false;
}

// ---------------------------------------------------------------- the tick

void ActionManager::tick(float dt) {
  Ref<ActionManager> self(this);
  DeferScope defer(this);
  struct ClearCurrent {
    ActionManager* m;
    ~ClearCurrent() { m->currentTarget_ = nullptr; }
  } clearCurrent{this};

  // Records made from here on are appended behind this mark and wait for the next tick.
  const uint64_t endSerial = nextSerial_;
  const uint64_t thisTick = ++tickCount_;
  for (Record* element = first_; element && element->serial < endSerial;) {
    currentTarget_ = element;
    currentTargetSalvaged_ = false;

    if (!element->targetPaused) {
      for (element->actionIndex = 0; element->actionIndex < element->actionCount; element->actionIndex++) {
        Action* action = element->actionSlots[element->actionIndex];
        // Back in a list after this tick stepped it (run again by its own step or stop): it
        // starts over at the next tick.
        if (action->steppedInTick_ == thisTick) continue;
        action->steppedInTick_ = thisTick;
        element->currentAction = action;
        element->currentActionSalvaged = false;

        action->step(dt);

        if (!element->currentActionSalvaged && action->isDone()) {
          action->stop();
          // A stop may remove its own action too (by stopping all its target's actions, say).
          if (!element->currentActionSalvaged) {
            element->currentAction = nullptr;
            // Taken from this record by identity: the action may since have been started on
            // another node, which moves its original target there.
            for (uint32_t k = 0; k < element->actionCount; k++) {
              if (element->actionSlots[k] == action) {
                removeActionAtIndex(k, element);
                break;
              }
            }
          }
        }
        // Removed during its step or its stop: only the hold taken then is let go. An action the
        // stop ran again after removing it stays in the list it is back in, and is not stepped
        // again before the next tick.
        if (element->currentActionSalvaged) releaseLater(action);
        element->currentAction = nullptr;
      }
    }

    // The successor is read only after the record's turn: one deleted meanwhile is unlinked.
    Record* next = element->next;
    if (currentTargetSalvaged_ && element->actionCount == 0) deleteRecord(element);
    element = next;
  }
}
