// Fixture of the profile tests: a defaults store in a fresh temporary folder, a small catalogue
// and a fresh profile.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/ItemManager.h"
#include "profile/Profile.h"
#include "support/TempFolder.h"

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Drops the store and the profile without saving, as a restarted program would find them.
  void restart();
  Profile* profile() { return Profile::profileManager(); }
  ItemManager* catalogue() { return ItemManager::itemManager(); }
  Dictionary storedSlot(int slot);

  TempFolder folder_{"vondrel-profile"};
};
