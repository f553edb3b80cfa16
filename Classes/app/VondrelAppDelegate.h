// VondrelAppDelegate: the application's delegate. Builds the window, configures and starts the
// director with the first scene, creates the long-lived services, keeps the screen in portrait,
// turns accelerometer samples into the shake event, and carries the lifecycle to the director,
// the texture cache, the profile and the social-network glue.
#pragma once

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "ui/Accelerometer.h"
#include "ui/Application.h"

class Notification;
class VondrelFacebookDelegate;
class VondrelOpenFeintAdapter;
class Window;

class VondrelAppDelegate : public Object, public ApplicationDelegate, public AccelerometerDelegate {
 public:
  VondrelAppDelegate();
  ~VondrelAppDelegate() override;

  void applicationDidFinishLaunching(Application* application) override;
  void applicationWillResignActive(Application* application) override;
  void applicationDidBecomeActive(Application* application) override;
  void applicationDidReceiveMemoryWarning(Application* application) override;
  void applicationWillTerminate(Application* application) override;

  // Whatever the notice says, the screen stays in portrait.
  void orientationChanged(Notification* notification);
  // Five strong samples in a row (each against the one before) post "EVT_DEVICE_SHAKING".
  void accelerometer(Accelerometer* accelerometer, Acceleration* acceleration) override;

  Acceleration* lastAcceleration() const { return lastAcceleration_.get(); }
  void setLastAcceleration(Acceleration* a) { lastAcceleration_ = a; }
  // Whether the director was already paused when the application last resigned active.
  bool paused() const { return paused_; }
  Window* window() const { return window_.get(); }
  VondrelFacebookDelegate* fbDelegate() const { return fbDelegate_.get(); }
  VondrelOpenFeintAdapter* socialGamingDelegate() const { return socialGamingDelegate_.get(); }

  // The process-wide count of strong samples since the last reset (shared::resetAll resets it too).
  static int shakeCount();
  static void resetShakeCount();

 private:
  Ref<Window> window_;
  Ref<VondrelFacebookDelegate> fbDelegate_;
  Ref<VondrelOpenFeintAdapter> socialGamingDelegate_;
  Ref<Acceleration> lastAcceleration_;
  bool paused_ = false;
};
