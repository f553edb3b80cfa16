// Fixture of the profile tests: a defaults store in a fresh temporary folder, a small
// catalogue, a fresh profile, and a recorder of posted events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/ItemManager.h"
#include "profile/Profile.h"
#include "foundation/NotificationCenter.h"

// Records the events of the given names, in order.
class EventRecorder : public Object {
 public:
  explicit EventRecorder(std::vector<std::string> names);
  ~EventRecorder() override;
  void received(Notification* n);
  std::vector<std::string> names;
  std::vector<Ref<Notification>> events;
  // The "achievement" payloads of the recorded achievement events.
  std::vector<std::string> achievements() const;
};

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Drops the store and the profile without saving, as a restarted program would find them.
  void restart();
  Profile* profile() { return Profile::profileManager(); }
  ItemManager* catalogue() { return ItemManager::itemManager(); }
  Dictionary storedSlot(int slot);

  std::string folder_;
};
