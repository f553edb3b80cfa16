// The registry behind shared::resetAll: every holder that has held an instance, with its order.
#include "foundation/SharedInstance.h"

#include <algorithm>
#include <vector>

namespace {
struct Holder {
  int order;
  void (*reset)(void*);
  bool (*exists)(const void*);
  void* holder;
};

std::mutex& registryLock() {
  static std::mutex lock;
  return lock;
}
std::vector<Holder>& registry() {
  // Never destroyed: holders may register from static initialisers and reset at exit.
  static auto* holders = new std::vector<Holder>();
  return *holders;
}

std::vector<Holder> snapshot() {
  std::lock_guard lock(registryLock());
  std::vector<Holder> holders = registry();
  // Same order: the one registered first goes first.
  std::stable_sort(holders.begin(), holders.end(), [](const Holder& a, const Holder& b) { return a.order < b.order; });
  return holders;
}
}  // namespace

namespace shared {
void registerHolder(int order, void (*reset)(void*), bool (*exists)(const void*), void* holder) {
  std::lock_guard lock(registryLock());
  registry().push_back({order, reset, exists, holder});
}

void resetAll() {
  // An instance winding down may ask for another that was already ended (a profile leaving
  // the notification centre it observed): go round again until nothing is left, a few times
  // at most, since an instance made while its own kind ends would come back forever.
  for (int round = 0; round < 4; ++round) {
    std::vector<Holder> holders = snapshot();
    for (const Holder& h : holders) h.reset(h.holder);
    if (std::none_of(holders.begin(), holders.end(), [](const Holder& h) { return h.exists(h.holder); }) &&
        snapshot().size() == holders.size()) {
      return;
    }
  }
}
}  // namespace shared
