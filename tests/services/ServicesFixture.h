// A fresh data folder for each services test, with every shared service dropped before and after,
// and a way to let the main run loop deliver what the services deferred.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/RunLoop.h"

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs passes of the main run loop until nothing is left to do.
  static void deliver();
  // Drops the shared services as a restart of the program would; their files stay.
  static void restart();
  // The whole file, or "" when it is missing.
  static std::string slurp(const std::string& path);

  std::string folder_;
};
