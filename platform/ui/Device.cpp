// Device orientation notices.
#include "ui/Device.h"

#include "foundation/NotificationCenter.h"
#include "foundation/SharedInstance.h"

namespace {
constinit SharedInstance<Device> shared_{shared::kDevices + 4};
}

Device* Device::currentDevice() {
  return shared_.get([] { return new Device(); });
}

void Device::resetShared() {
  shared_.reset();
}

void Device::beginGeneratingDeviceOrientationNotifications() {
  // Post-increment means only the change from 0 to 1 posts the current orientation.
  if (generating_++ == 0)
    NotificationCenter::defaultCenter()->postNotification(DeviceOrientationDidChangeNotification, this);
}

void Device::endGeneratingDeviceOrientationNotifications() {
  // Extra ends are ignored, so the count never drops below zero.
  if (generating_ > 0) --generating_;
}

void Device::setOrientation(DeviceOrientation orientation) {
  // Setting the same orientation again posts nothing.
  if (orientation == orientation_) return;
  orientation_ = orientation;
  if (generating_ > 0) NotificationCenter::defaultCenter()->postNotification(DeviceOrientationDidChangeNotification, this);
}
