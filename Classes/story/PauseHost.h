// PauseHost: what the HUD's pause button and the pause panel's buttons ask of the scene that
// holds them: to open the pause panel and to close it again. The scene sets itself as their host
// when it adds them and clears it when it lets them go.
#pragma once

class PauseHost {
 public:
  virtual ~PauseHost() = default;
  // Refused once the level has reached its end.
  virtual void showPauseMenu() = 0;
  virtual void hidePauseMenu() = 0;
};
