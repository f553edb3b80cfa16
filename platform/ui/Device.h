// Device: the device's identity and orientation. This platform is portrait only; orientation
// notices are posted as "UIDeviceOrientationDidChangeNotification" while they are switched on.
#pragma once

#include <string>

#include "foundation/Object.h"

enum class DeviceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, FaceUp = 5, FaceDown = 6 };

inline constexpr const char* DeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

class Device : public Object {
 public:
  static Device* currentDevice();
  static void resetShared();  // tests

  std::string systemVersion() const { return "3.1.3"; }
  DeviceOrientation orientation() const { return orientation_; }
  bool isGeneratingDeviceOrientationNotifications() const { return generating_ > 0; }
  // Nested: notices flow until every begin has its end. The first begin posts the current
  // orientation once.
  void beginGeneratingDeviceOrientationNotifications();
  void endGeneratingDeviceOrientationNotifications();
  // A new physical orientation (tests; nothing on this platform turns the screen). Posts a notice
  // when notices are on.
  void setOrientation(DeviceOrientation orientation);

 private:
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
  int generating_ = 0;
};
