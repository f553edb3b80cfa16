// Device orientation notices.
#include "ui/Device.h"

#include "foundation/NotificationCenter.h"

namespace {
Device* shared_ = nullptr;
}

Device* Device::currentDevice() {
  if (!shared_) shared_ = new Device();
  return shared_;
}

void Device::resetShared() {
  releaseIf(shared_);
  shared_ = nullptr;
}

void Device::beginGeneratingDeviceOrientationNotifications() {
  if (generating_++ == 0)
    NotificationCenter::defaultCenter()->postNotification(DeviceOrientationDidChangeNotification, this);
}

void Device::endGeneratingDeviceOrientationNotifications() {
  if (generating_ > 0) --generating_;
}

void Device::setOrientation(DeviceOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  if (generating_ > 0) NotificationCenter::defaultCenter()->postNotification(DeviceOrientationDidChangeNotification, this);
}
