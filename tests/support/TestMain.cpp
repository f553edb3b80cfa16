// Entry of every test binary: assertions throw instead of aborting, each test runs inside an
// autorelease pool and ends with one reset of the whole process (every shared instance and
// state: folders, generators, installed players, caches), and no test reaches the runner's
// own files or sound device: the data home is a fresh temporary folder and the shared sound
// player records instead of playing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "audio/RecordingSoundPlayer.h"
#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/SharedInstance.h"
#include "support/TestEnvironment.h"
#include "support/TempFolder.h"

namespace {
RecordingSoundPlayer* gSounds = nullptr;
TempFolder* gDataHome = nullptr;

class TestProgram : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pool_ = new AutoreleasePool(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    delete pool_;
    pool_ = nullptr;
    // Whatever a test left behind (a director, a loaded store) is not the next test's start.
    AutoreleasePool pool;
    shared::resetAll();
  }
  AutoreleasePool* pool_ = nullptr;
};
}  // namespace

namespace testenv {
RecordingSoundPlayer& sounds() { return *gSounds; }
const std::string& dataHome() { return gDataHome->path(); }
}  // namespace testenv

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  assertion::setMode(assertion::Mode::Throw);
  // Settings, saves and documents all live under the data home: whatever the environment says,
  // they go to a folder of this run.
  TempFolder dataHome("vondrel-data-home");
  gDataHome = &dataHome;
  setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
  RecordingSoundPlayer sounds;
  gSounds = &sounds;
  SoundPlayer::setDefaultPlayer(&sounds);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestProgram);
  int result = RUN_ALL_TESTS();
  {
    AutoreleasePool pool;
    shared::resetAll();
  }
  SoundPlayer::setDefaultPlayer(nullptr);
  gSounds = nullptr;
  gDataHome = nullptr;
  return result;
}
