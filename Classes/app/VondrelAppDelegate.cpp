// Launch, lifecycle, orientation and shake detection of the application delegate.
#include "app/VondrelAppDelegate.h"

#include <cmath>

#include "common/Events.h"
#include "profile/ItemManager.h"
#include "profile/Profile.h"
#include "store/InAppStoreObserver.h"
#include "frontend/SplashScene.h"
#include "social/VondrelFacebookDelegate.h"
#include "social/VondrelOpenFeintAdapter.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/TextureMgr.h"
#include "ui/Device.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {
int gShakeCount = 0;
void clearShakeCount() { gShakeCount = 0; }
constinit SharedState shakeState{shared::kGame + 50, &clearShakeCount};

// True when at least two of the three axes changed by more than the threshold.
bool L0AccelerationIsShaking(const Acceleration* last, const Acceleration* current, double threshold) {
  double dx = std::fabs(last->x() - current->x());
  double dy = std::fabs(last->y() - current->y());
  double dz = std::fabs(last->z() - current->z());
  return (dx > threshold && dy > threshold) || (dx > threshold && dz > threshold) ||
         (dy > threshold && dz > threshold);
}
}  // namespace

int VondrelAppDelegate::shakeCount() { return gShakeCount; }
void VondrelAppDelegate::resetShakeCount() { gShakeCount = 0; }

VondrelAppDelegate::VondrelAppDelegate() = default;

VondrelAppDelegate::~VondrelAppDelegate() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  if (Accelerometer::sharedAccelerometer()->delegate() == this) Accelerometer::sharedAccelerometer()->setDelegate(nullptr);
  Director::purgeSharedDirector();
  fbDelegate_ = nullptr;
  socialGamingDelegate_ = nullptr;
  window_ = nullptr;
}

void VondrelAppDelegate::applicationDidFinishLaunching(Application* application) {
  tl_srandom(static_cast<unsigned>(wallclock::time()));
  paused_ = false;

  window_ = Window::windowWithFrame(Screen::mainScreen()->bounds());
  window_->setUserInteractionEnabled(true);
  // The game is single-touch throughout.
  window_->setMultipleTouchEnabled(false);

  Director* director = Director::sharedDirector();
  director->setDisplayFPS(false);
  director->setAnimationInterval(static_cast<double>(1.0f / 60.0f));
  director->setDeviceOrientation(kOrientationPortrait);
  director->attachInWindow(window_.get());
  window_->makeKeyAndVisible();

  // The shop catalogue reads "Merchant/items.xml" now, before any screen needs it.
  ItemManager::itemManager();
  // The store's list of granted purchases is cut to what can come back before anything saves it.
  InAppStoreObserver::grantedTransactions();

  application->setStatusBarHidden(true, false);
  Device::currentDevice()->beginGeneratingDeviceOrientationNotifications();
  NotificationCenter::defaultCenter()->addObserver(this, SEL(VondrelAppDelegate::orientationChanged),
                                                   DeviceOrientationDidChangeNotification);

  // Both glue objects observe their events from here on, before any screen can post them.
  fbDelegate_ = Ref<VondrelFacebookDelegate>::adopt(new VondrelFacebookDelegate());
  fbDelegate_->initWithView(director->openGLView());
  socialGamingDelegate_ = Ref<VondrelOpenFeintAdapter>::adopt(new VondrelOpenFeintAdapter());
  socialGamingDelegate_->init();

  director->runWithScene(SplashScene::node());
  Accelerometer::sharedAccelerometer()->setDelegate(this);
}

void VondrelAppDelegate::orientationChanged(Notification*) {
  Director::sharedDirector()->setDeviceOrientation(kOrientationPortrait);
}

void VondrelAppDelegate::accelerometer(Accelerometer*, Acceleration* acceleration) {
  if (lastAcceleration_) {
    if (L0AccelerationIsShaking(lastAcceleration_.get(), acceleration, 0.5)) {
      shakeState.changing();
      gShakeCount++;
    } else if (!L0AccelerationIsShaking(lastAcceleration_.get(), acceleration, 0.0)) {
      // At most one axis moved at all: the device is at rest, the count starts again.
      gShakeCount = 0;
      setLastAcceleration(acceleration);
      return;
    }
    if (gShakeCount > 4) {
      NotificationCenter::defaultCenter()->postNotification(evt::kDeviceShaking, this);
      gShakeCount = 0;
    }
  }
  setLastAcceleration(acceleration);
}

void VondrelAppDelegate::applicationWillResignActive(Application*) {
  Director* director = Director::sharedDirector();
  paused_ = director->isPaused();
  director->pause();
}

void VondrelAppDelegate::applicationDidBecomeActive(Application*) {
  // A pause the game made itself (the pause panel) outlasts the inactive period.
  if (paused_) return;
  Director::sharedDirector()->resume();
  paused_ = false;
}

void VondrelAppDelegate::applicationDidReceiveMemoryWarning(Application*) {
  LogWarning("Received memory warning");
  TextureMgr::sharedTextureMgr()->removeAllTextures();
}

void VondrelAppDelegate::applicationWillTerminate(Application*) {
  NotificationCenter::defaultCenter()->postNotification(evt::kDelegateLogoutFacebook, this);
  ItemManager::releaseItemManager();
  Profile::profileManager()->saveProfile();
  Director::sharedDirector()->end();
}
