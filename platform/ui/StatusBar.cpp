// The status bar's kept state.
#include "ui/StatusBar.h"

#include "foundation/NotificationCenter.h"
#include "foundation/SharedInstance.h"

namespace {
constinit SharedInstance<StatusBar> shared_{shared::kDevices + 3};
}

// The lambda runs only when the shared holder has no instance yet, so the first caller creates the
// status bar and later callers get the same one.
StatusBar* StatusBar::sharedStatusBar() {
  return shared_.get([] { return new StatusBar(); });
}

void StatusBar::resetShared() {
  // After this reset, the next sharedStatusBar call goes through the creating lambda again.
  shared_.reset();
}

void StatusBar::setHidden(bool hidden, bool animated) {
  // A value equal to the kept one posts nothing, so observers hear only real changes; the animated
  // flag plays no part here or in setOrientation.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  NotificationCenter::defaultCenter()->postNotification(StatusBarDidChangeNotification, this);
}

void StatusBar::setOrientation(int orientation, bool animated) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  NotificationCenter::defaultCenter()->postNotification(StatusBarDidChangeNotification, this);
}
