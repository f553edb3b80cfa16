// The services tests' shared fixture.
#include "ServicesFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/UserDefaults.h"
#include "services/PaymentBackend.h"
#include "services/PaymentQueue.h"
#include "services/ServiceSettings.h"
#include "services/SocialGamingClient.h"
#include "ui/AlertView.h"

void ServicesTest::SetUp() {
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder, giving each test a data
  // folder of its own.
  char pattern[] = "/tmp/vondrel-services-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  UserDefaults::setStorageFolder(folder_);
  // Dropping the shared services here keeps state from an earlier test out of this one.
  restart();
}

void ServicesTest::TearDown() {
  // Open alerts are dismissed and deferred work is delivered before the services are dropped.
  for (AlertView* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
  deliver();
  restart();
  PaymentBackend::setCurrent(nullptr);
  UserDefaults::setStorageFolder("");
  std::filesystem::remove_all(folder_);
}

void ServicesTest::deliver() {
  // At most 20 passes, ending early once runOnce returns false, so work that keeps rescheduling
  // itself cannot hang a test.
  for (int i = 0; i < 20 && RunLoop::main()->runOnce(); ++i) {
  }
}

void ServicesTest::restart() {
  PaymentQueue::resetDefault();
  SocialGamingClient::resetShared();
  ServiceSettings::resetShared();
}

std::string ServicesTest::slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
