// Entry of every test binary: assertions throw instead of aborting, and each test runs
// inside an autorelease pool.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"

namespace {
class PoolPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pool_ = new AutoreleasePool(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    delete pool_;
    pool_ = nullptr;
  }
  AutoreleasePool* pool_ = nullptr;
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  assertion::setMode(assertion::Mode::Throw);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PoolPerTest);
  return RUN_ALL_TESTS();
}
