// The shared accelerometer: samples from a controller's sensor, or the shake burst of the S key.
#include "ui/Accelerometer.h"

#include "foundation/Clock.h"
#include "foundation/Format.h"
#include "foundation/SharedInstance.h"
#include "foundation/Timer.h"

namespace {
// Its sampling timer lives on the run loop, reset after it.
constinit SharedInstance<Accelerometer> shared_{shared::kDevices + 0, &Accelerometer::resetShared};
// Eight strong readings swinging between two tilts (two axes change by 2.4 g each time), then rest.
constexpr int kBurstLength = 9;
}  // namespace

std::string Acceleration::description() const { return Format("Acceleration (%.3f, %.3f, %.3f)", x_, y_, z_); }

Accelerometer* Accelerometer::sharedAccelerometer() {
  return shared_.get([] { return new Accelerometer(); });
}

void Accelerometer::resetShared() {
  Accelerometer* a = shared_.peek();
  if (!a) return;
  if (a->timer_) a->timer_->invalidate();
  shared_.reset();
}

void Accelerometer::setDelegate(AccelerometerDelegate* delegate) {
  delegate_ = delegate;
  updateTimer();
}

void Accelerometer::setUpdateInterval(double seconds) {
  updateInterval_ = seconds > 0 ? seconds : kDefaultUpdateInterval;
  if (timer_) {
    timer_->invalidate();
    timer_ = nullptr;
  }
  updateTimer();
}

void Accelerometer::setSensorReader(std::function<bool(double&, double&, double&)> reader) {
  sensor_ = std::move(reader);
  updateTimer();
}

void Accelerometer::injectShake() {
  burstLeft_ = kBurstLength;
  updateTimer();
}

void Accelerometer::deliver(double x, double y, double z) {
  if (!delegate_) return;
  Ref<Acceleration> a = Ref<Acceleration>::adopt(new Acceleration(x, y, z, Clock::current()->now()));
  delegate_->accelerometer(this, a.get());
}

void Accelerometer::updateTimer() {
  bool wanted = delegate_ && (sensor_ || burstLeft_ > 0);
  if (wanted && !timer_) {
    timer_ = Timer::scheduledTimer(updateInterval_, true, [this](Timer* t) { sample(t); });
  } else if (!wanted && timer_) {
    timer_->invalidate();
    timer_ = nullptr;
  }
}

void Accelerometer::sample(Timer*) {
  Ref<Accelerometer> keep(this);
  if (burstLeft_ > 0) {
    int i = kBurstLength - burstLeft_--;
    if (burstLeft_ == 0) {
      deliver(0.0, 0.0, -1.0);
    } else {
      double s = i % 2 == 0 ? 1.2 : -1.2;
      deliver(s, s, -1.0);
    }
  } else if (sensor_) {
    double x = 0, y = 0, z = 0;
    if (sensor_(x, y, z)) deliver(x, y, z);
  }
  updateTimer();
}
