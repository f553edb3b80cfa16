// The status bar's kept state.
#include "ui/StatusBar.h"

#include "foundation/NotificationCenter.h"

namespace {
StatusBar* shared_ = nullptr;
}

StatusBar* StatusBar::sharedStatusBar() {
  if (!shared_) shared_ = new StatusBar();
  return shared_;
}

void StatusBar::resetShared() {
  releaseIf(shared_);
  shared_ = nullptr;
}

void StatusBar::setHidden(bool hidden, bool animated) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  NotificationCenter::defaultCenter()->postNotification(StatusBarDidChangeNotification, this);
}

void StatusBar::setOrientation(int orientation, bool animated) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  NotificationCenter::defaultCenter()->postNotification(StatusBarDidChangeNotification, this);
}
