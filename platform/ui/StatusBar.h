// StatusBar: the phone's status bar, which this platform never draws. Its hidden state and
// orientation are kept and a change is posted as "StatusBarDidChangeNotification".
#pragma once

#include "foundation/Object.h"

inline constexpr const char* StatusBarDidChangeNotification = "StatusBarDidChangeNotification";

class StatusBar : public Object {
 public:
  static StatusBar* sharedStatusBar();
  static void resetShared();  // tests

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden, bool animated);
  // 1 portrait, 2 upside down, 3 landscape left, 4 landscape right.
  int orientation() const { return orientation_; }
  void setOrientation(int orientation, bool animated);

 private:
  bool hidden_ = false;
  int orientation_ = 1;
};
