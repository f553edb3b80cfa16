// SharedInstance: the one way a process-wide instance is kept: made on first use, ended by a
// reset, and registered so that shared::resetAll() ends every one of them in a fixed order.
// SharedState: the same reset for process-wide state that is not an instance.
#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>

#include "foundation/Object.h"

namespace shared {
// Reset order, lower first. Each layer orders its own instances inside its band: an instance
// must go before everything it still calls while it winds down.
inline constexpr int kApplication = 0;   // shutting the application down talks to everything below
inline constexpr int kGame = 100;        // the game's instances hold engine objects and observe events
inline constexpr int kEngine = 200;      // director first: its scenes hold timers, actions, textures
inline constexpr int kDevices = 300;     // devices and services: their timers live on the run loop
inline constexpr int kFoundation = 400;  // events, settings, bundle and run loop, used by all above
inline constexpr int kProcess = -1;      // kept for the life of the process: resetAll leaves it

// Ends every shared instance that exists and puts every shared state back as the process
// started, in order (tests, between one test and the next). Instances made again while others
// wind down are ended too.
void resetAll();

// What a holder registers when it first holds an instance.
void registerHolder(int order, void (*reset)(void*), bool (*exists)(const void*), void* holder);
}  // namespace shared

template <class T>
class SharedInstance {
 public:
  // `purge`, when given, is the class's own reset: it winds the instance down while it is still
  // the shared one (stops its timers, cleans up its scenes) and then calls reset(). resetAll
  // calls it instead of reset().
  constexpr explicit SharedInstance(int order, void (*purge)() = nullptr) : order_(order), purge_(purge) {}
  SharedInstance(const SharedInstance&) = delete;
  SharedInstance& operator=(const SharedInstance&) = delete;

  // The instance, made by `make` when there is none. `make` returns a new instance holding the
  // reference the holder keeps, or nullptr; it may already have claimed the place (singletons
  // whose constructor does, so a second `new` fails).
  template <class Make>
  T* get(Make&& make) {
    if (T* p = instance_.load(std::memory_order_acquire)) return p;
    std::lock_guard lock(mutex_);
    if (T* p = instance_.load(std::memory_order_acquire)) return p;
    T* made = make();
    if (made && instance_.load(std::memory_order_acquire) != made) place(made);
    return instance_.load(std::memory_order_acquire);
  }

  T* peek() const { return instance_.load(std::memory_order_acquire); }
  bool exists() const { return peek() != nullptr; }

  // Takes the empty place for a new instance, without a reference of its own (constructors of
  // singletons). False, and nothing changes, when another instance holds it.
  bool claim(T* instance) {
    std::lock_guard lock(mutex_);
    if (instance_.load(std::memory_order_acquire)) return false;
    place(instance);
    return true;
  }
  // Gives up the place if `instance` holds it, without ending it (its destructor calls this).
  void forget(T* instance) {
    T* expected = instance;
    instance_.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
  }
  // Makes `instance` the shared one, taking over a reference the caller owns; the previous one
  // is ended. nullptr just ends the current one.
  void replace(T* instance) {
    if (instance == peek()) {
      if (instance) end(instance);  // the place already owns one reference
      return;
    }
    reset();
    if (!instance) return;
    std::lock_guard lock(mutex_);
    place(instance);
  }

  // Gives the instance up and releases (or deletes) it. The next get() makes a fresh one.
  void reset() {
    T* p = peek();
    if (!p) return;
    forget(p);
    end(p);
  }

 private:
  void place(T* instance) {
    instance_.store(instance, std::memory_order_release);
    if (order_ >= 0 && !registered_.exchange(true)) shared::registerHolder(order_, &resetThunk, &existsThunk, this);
  }
  static void end(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      p->release();
    } else {
      delete p;
    }
  }
  static void resetThunk(void* self) {
    auto* holder = static_cast<SharedInstance*>(self);
    if (holder->purge_) {
      holder->purge_();
    } else {
      holder->reset();
    }
  }
  static bool existsThunk(const void* self) { return static_cast<const SharedInstance*>(self)->exists(); }

  std::atomic<T*> instance_{nullptr};
  std::atomic<bool> registered_{false};
  std::recursive_mutex mutex_;
  int order_;
  void (*purge_)();
};

// Process-wide state that is not an instance: a setting (a folder, a generator or player a test
// installs), a cache, a count. Its `reset` puts it back as the process started; the owner calls
// changing() before the state first leaves that start, and from then on resetAll resets it.
class SharedState {
 public:
  constexpr SharedState(int order, void (*reset)()) : order_(order), reset_(reset) {}
  SharedState(const SharedState&) = delete;
  SharedState& operator=(const SharedState&) = delete;

  void changing() {
    if (!registered_.load(std::memory_order_acquire) && !registered_.exchange(true))
      shared::registerHolder(order_, &resetThunk, &existsThunk, this);
  }

 private:
  static void resetThunk(void* self) { static_cast<SharedState*>(self)->reset_(); }
  // Reset is all there is to it: nothing is left to end in another round.
  static bool existsThunk(const void*) { return false; }

  std::atomic<bool> registered_{false};
  int order_;
  void (*reset_)();
};
