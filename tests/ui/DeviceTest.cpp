// Orientation notices flow only while switched on; the status bar keeps its state and says when
// it changes, without drawing anything.
#include <gtest/gtest.h>

#include "foundation/NotificationCenter.h"
#include "ui/Application.h"
#include "ui/Device.h"
#include "ui/StatusBar.h"

namespace {
// Counts every notification routed to its count method; one instance per notification name keeps
// the orientation and status-bar tallies apart.
class Counter : public Object {
 public:
  int notices = 0;
  void count(Notification*) { ++notices; }
};
}  // namespace

TEST(Device, OrientationNoticesAndStatusBarState) {
  Ref<Counter> orientation = Ref<Counter>::adopt(new Counter());
  Ref<Counter> bar = Ref<Counter>::adopt(new Counter());
  auto* center = NotificationCenter::defaultCenter();
  // The orientation notice is observed by its literal name and the status-bar notice by its
  // constant; both go to Counter::count.
  center->addObserver(orientation, SEL(Counter::count), "UIDeviceOrientationDidChangeNotification");
  center->addObserver(bar, SEL(Counter::count), StatusBarDidChangeNotification);

  Device* device = Device::currentDevice();
  device->setOrientation(DeviceOrientation::LandscapeLeft);  // notices are off
  EXPECT_EQ(orientation->notices, 0);
  device->beginGeneratingDeviceOrientationNotifications();  // tells the current orientation once
  EXPECT_EQ(orientation->notices, 1);
  device->setOrientation(DeviceOrientation::Portrait);
  // Only the first of these two calls is a change (LandscapeLeft to Portrait), so the count goes
  // from 1 to 2, not 3.
  device->setOrientation(DeviceOrientation::Portrait);
  EXPECT_EQ(orientation->notices, 2);
  device->endGeneratingDeviceOrientationNotifications();
  // This is a real change, yet once notices are switched off it posts nothing and the count stays
  // at 2.
  device->setOrientation(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(orientation->notices, 2);

  Application* app = Application::sharedApplication();
  app->setStatusBarHidden(true, false);
  // Hiding an already hidden bar is not a change, so only the first hide and the orientation
  // change are told: 2 notices.
  app->setStatusBarHidden(true, false);
  app->setStatusBarOrientation(InterfaceOrientation::LandscapeLeft, false);
  EXPECT_TRUE(app->isStatusBarHidden());
  EXPECT_EQ(app->statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(bar->notices, 2);

  // Observers are removed and the shared device, status bar and application reset so later tests
  // start from fresh shared objects with no state carried over.
  center->removeObserver(orientation);
  center->removeObserver(bar);
  Device::resetShared();
  StatusBar::resetShared();
  Application::resetShared();
}
