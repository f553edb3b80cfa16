// The view controller's view loading.
#include "ui/ViewController.h"

void ViewController::loadView() { setView(View::viewWithFrame(Rect(0, 0, 320, 480))); }

View* ViewController::view() {
  if (!view_) loadView();
  return view_.get();
}
