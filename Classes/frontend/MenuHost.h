// MenuHost: what the main menu asks of the scene that holds it: the loading overlay, shown before
// a heavy screen is built.
#pragma once

class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual void showLoadingScreen() = 0;
};
