// ViewController: owns the view of one screen of platform views, made by loadView the first time
// the view is asked for (or when a subclass's loadView is called directly).
#pragma once

#include "foundation/Ref.h"
#include "ui/View.h"

class ViewController : public Object {
 public:
  virtual bool init() { return true; }

  // Makes the controller's view: here a plain full-screen view. Subclasses call it first, then
  // build their screen on it.
  virtual void loadView();
  // Loads the view when there is none yet.
  View* view();
  void setView(View* view) { view_ = view; }
  bool isViewLoaded() const { return view_ != nullptr; }

 private:
  Ref<View> view_;
};
