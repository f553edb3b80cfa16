// Accelerometer: the shared source of acceleration samples (in g) for one delegate. Samples come
// from a game controller's sensor when one is connected; otherwise the S key plays a short burst
// of strong alternating samples, enough to count as a shake.
#pragma once

#include <functional>

#include "foundation/Object.h"
#include "foundation/Ref.h"

class Timer;

class Acceleration : public Object {
 public:
  Acceleration(double x, double y, double z, double timestamp) : x_(x), y_(y), z_(z), timestamp_(timestamp) {}
  double x() const { return x_; }
  double y() const { return y_; }
  double z() const { return z_; }
  double timestamp() const { return timestamp_; }
  std::string description() const override;

 private:
  double x_, y_, z_, timestamp_;
};

class Accelerometer;

class AccelerometerDelegate {
 public:
  virtual ~AccelerometerDelegate() = default;
  virtual void accelerometer(Accelerometer* accelerometer, Acceleration* didAccelerate) = 0;
};

class Accelerometer : public Object {
 public:
  static Accelerometer* sharedAccelerometer();
  static void resetShared();  // tests

  static constexpr double kDefaultUpdateInterval = 1.0 / 10.0;

  AccelerometerDelegate* delegate() const { return delegate_; }
  // Sampling runs only while a delegate is set.
  void setDelegate(AccelerometerDelegate* delegate);
  double updateInterval() const { return updateInterval_; }
  void setUpdateInterval(double seconds);

  // Hands one sample to the delegate now (the platform's sources and tests).
  void deliver(double x, double y, double z);
  // Queues the shake burst: samples alternate between two strong readings, one per interval.
  void injectShake();
  // Where samples are read from between bursts: a connected controller's sensor (the platform
  // sets this when controllers come and go).
  void setSensorReader(std::function<bool(double& x, double& y, double& z)> reader);

 private:
  void sample(Timer* timer);
  void updateTimer();

  AccelerometerDelegate* delegate_ = nullptr;  // not owned
  double updateInterval_ = kDefaultUpdateInterval;
  Ref<Timer> timer_;
  int burstLeft_ = 0;
  std::function<bool(double&, double&, double&)> sensor_;
};
