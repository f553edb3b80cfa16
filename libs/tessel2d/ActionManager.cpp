// The action manager: per-target action lists in a hash set, the tick that steps them, and the
// rules that keep the tick safe when actions or targets are removed during their own step.
#include "tessel2d/ActionManager.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/Assert.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/Action.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/HashSet.h"
#include "tessel2d/TesselNode.h"

// One per target that has or had actions.
struct tlHashElement {
  // The target's actions in order of addition, each retained; null until the first action.
  Action** actionSlots;
  uint32_t actionCount;
  uint32_t actionCapacity;
  TesselNode* retainedTarget;
  // The action being stepped during the record's turn, and whether it was removed in its step.
  uint32_t actionIndex;
  Action* currentAction;
  bool currentActionSalvaged;
  bool targetPaused;
};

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

// Records are equal when they are for the same target.
bool targetSetEql(void* a, void* b) {
  return static_cast<tlHashElement*>(a)->retainedTarget == static_cast<tlHashElement*>(b)->retainedTarget;
}

uint32_t hashOfTarget(const TesselNode* target) {
  auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target));
  return tl_hash_oat(&address, sizeof address);
}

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
  if (targets_) {
    removeAllActions();
    tlHashSetFree(targets_);
    targets_ = nullptr;
  }
  flushDeferred();
  gSharedManager.forget(this);
}

bool ActionManager::init() {
  tessel::Timer* timer = tessel::Timer::timerWithTarget(this, SEL(ActionManager::tick));
  timer_ = timer;
  Scheduler::sharedScheduler()->scheduleTimer(timer);
  targets_ = tlHashSetNew(131, targetSetEql);
  return true;
}

// ---------------------------------------------------------------- records

tlHashElement* ActionManager::findElement(TesselNode* target) const {
  if (!target || !targets_) return nullptr;
  tlHashElement key{};
  key.retainedTarget = target;
  return static_cast<tlHashElement*>(tlHashSetFind(targets_, hashOfTarget(target), &key));
}

void ActionManager::actionAllocWithHashElement(tlHashElement* element) {
  if (!element->actionSlots) {
    element->actionCapacity = 4;
    element->actionSlots = static_cast<Action**>(std::calloc(element->actionCapacity, sizeof(Action*)));
  } else if (element->actionCount == element->actionCapacity) {
    element->actionCapacity *= 2;
    element->actionSlots =
        static_cast<Action**>(std::realloc(element->actionSlots, element->actionCapacity * sizeof(Action*)));
  }
}

void ActionManager::deleteHashElement(tlHashElement* element) {
  // Last to first, the count lowered before each release.
  while (element->actionCount > 0) releaseLater(element->actionSlots[--element->actionCount]);
  std::free(element->actionSlots);
  element->actionSlots = nullptr;
  TesselNode* target = element->retainedTarget;
  tlHashSetRemove(targets_, hashOfTarget(target), element);
  std::free(element);
  releaseLater(target);
}

void ActionManager::removeActionAtIndex(uint32_t index, tlHashElement* element) {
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
      deleteHashElement(element);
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
  }
}

// ---------------------------------------------------------------- adding and removing

void ActionManager::addAction(Action* action, TesselNode* target, bool paused) {
  TL_ASSERT(action != nullptr, "Argument action must be non-nil");
  TL_ASSERT(target != nullptr, "Argument target must be non-nil");
  DeferScope defer(this);

  tlHashElement* element = findElement(target);
  if (!element) {
    element = static_cast<tlHashElement*>(std::calloc(1, sizeof(tlHashElement)));
    element->targetPaused = paused;
    element->retainedTarget = target;
    target->retain();
    tlHashSetInsert(targets_, hashOfTarget(target), element);
  }
  actionAllocWithHashElement(element);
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
  tlHashElement* element = findElement(action->originalTarget());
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
  tlHashElement* element = findElement(target);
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
  tlHashElement* element = findElement(target);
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
    deleteHashElement(element);
}

void ActionManager::removeAllActions() {
  if (!targets_) return;
  DeferScope defer(this);
  for (int32_t i = 0; i < targets_->bucketCount; i++) {
    tlHashSetBin* bin = targets_->bucketHeads[i];
    while (bin) {
      tlHashSetBin* next = bin->nextBin;
      removeAllActionsFromTarget(static_cast<tlHashElement*>(bin->storedElement)->retainedTarget);
      bin = next;
    }
  }
}

// ---------------------------------------------------------------- queries and pausing

Action* ActionManager::getActionByTag(int tag, TesselNode* target) {
  TL_ASSERT(tag != -1, "Invalid tag");
  tlHashElement* element = findElement(target);
  if (!element) return nullptr;
  for (uint32_t i = 0; i < element->actionCount; i++) {
    if (element->actionSlots[i]->tag() == tag) return element->actionSlots[i];
  }
  return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(TesselNode* target) {
  tlHashElement* element = findElement(target);
  return element ? static_cast<int>(element->actionCount) : 0;
}

void ActionManager::pauseAllActionsForTarget(TesselNode* target) {
  if (tlHashElement* element = findElement(target)) element->targetPaused = true;
}

void ActionManager::resumeAllActionsForTarget(TesselNode* target) {
  if (tlHashElement* element = findElement(target)) element->targetPaused = false;
}

// ---------------------------------------------------------------- the tick

void ActionManager::tick(float dt) {
  Ref<ActionManager> self(this);
  DeferScope defer(this);
  struct ClearCurrent {
    ActionManager* m;
    ~ClearCurrent() { m->currentTarget_ = nullptr; }
  } clearCurrent{this};

  // The bucket count is read again for every bucket: records added during a step may grow it.
  for (int32_t i = 0; i < targets_->bucketCount; i++) {
    tlHashSetBin* bin = targets_->bucketHeads[i];
    while (bin) {
      auto* element = static_cast<tlHashElement*>(bin->storedElement);
      currentTarget_ = element;
      currentTargetSalvaged_ = false;

      if (!element->targetPaused) {
        for (element->actionIndex = 0; element->actionIndex < element->actionCount; element->actionIndex++) {
          Action* action = element->actionSlots[element->actionIndex];
          element->currentAction = action;
          element->currentActionSalvaged = false;

          action->step(dt);

          if (element->currentActionSalvaged) {
            // Removed during its own step: only the hold taken then is let go.
            releaseLater(action);
          } else if (action->isDone()) {
            action->stop();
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
          element->currentAction = nullptr;
        }
      }

      // The next cell is read only after the record's turn.
      bin = bin->nextBin;
      if (currentTargetSalvaged_ && element->actionCount == 0) deleteHashElement(element);
    }
  }
}
