// Application: the process's application object. Runs the main run loop, turns window-system
// events into touches and lifecycle callbacks for its delegate between run-loop passes, and ends
// the process cleanly after telling the delegate once that it terminates.
#pragma once

#include <functional>

#include "foundation/Object.h"
#include "ui/LaunchOptions.h"

class Application;

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching(Application* application) {}
  virtual void applicationWillResignActive(Application* application) {}
  virtual void applicationDidBecomeActive(Application* application) {}
  virtual void applicationDidReceiveMemoryWarning(Application* application) {}
  virtual void applicationWillTerminate(Application* application) {}
};

enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Application : public Object {
 public:
  static Application* sharedApplication();

  ApplicationDelegate* delegate() const { return delegate_; }
  const LaunchOptions& options() const { return options_; }
  bool isActive() const { return active_; }
  bool isRunning() const { return launched_ && !terminated_; }

  // The status bar is never drawn here; its state is kept for those who ask.
  void setStatusBarHidden(bool hidden, bool animated);
  bool isStatusBarHidden() const;
  void setStatusBarOrientation(InterfaceOrientation orientation, bool animated);
  InterfaceOrientation statusBarOrientation() const;

  // Opens the display for the options (unless one is open), installs the event source on the
  // main run loop and the SIGINT/SIGTERM/SIGHUP handlers (all terminate), ignores SIGXFSZ (a
  // write past the file-size limit then fails and is reported instead of killing the program),
  // and calls the delegate's applicationDidFinishLaunching, then applicationDidBecomeActive. On
  // failure returns NO with a one-line message in `error`.
  bool launch(ApplicationDelegate* delegate, const LaunchOptions& options, std::string& error);
  // Asks the application to end: the run loop stops after the current pass.
  void terminate();
  bool terminationRequested() const { return terminateRequested_; }
  // Tells the delegate applicationWillTerminate (once per launch), removes the event source and the
  // signal handlers, and closes the display if launch opened it.
  void shutdown();

  // Lifecycle transitions; each reaches the delegate only on a change of state.
  void resignActive();
  void becomeActive();
  void receiveMemoryWarning();

  // Forgets the shared application (tests); shuts it down first when it runs.
  static void resetShared();

 private:
  ApplicationDelegate* delegate_ = nullptr;  // not owned: lives for the process
  LaunchOptions options_;
  bool launched_ = false;
  bool active_ = false;
  bool terminateRequested_ = false;
  bool terminated_ = false;
  bool ownsDisplay_ = false;
};

// The process entry's body: parses the arguments, refuses a data folder that another running
// program holds, creates the delegate, launches, runs the main run loop until the application
// terminates and returns the process's exit status.
int ApplicationMain(int argc, char** argv, std::function<ApplicationDelegate*()> makeDelegate);

template <class Delegate>
int ApplicationMain(int argc, char** argv) {
  return ApplicationMain(argc, argv, [] { return static_cast<ApplicationDelegate*>(new Delegate()); });
}
