// PauseHost: what the HUD's pause button and the pause panel's buttons ask of the scene that
// holds them: to open the pause panel and to close it again.
#pragma once

class TesselNode;

class PauseHost {
 public:
  virtual ~PauseHost() = default;
  // Refused once the level has reached its end.
  virtual void showPauseMenu() = 0;
  virtual void hidePauseMenu() = 0;

  // The host a node stands for, or nullptr when the node (a bare parent, the puzzle scene) is none.
  static PauseHost* hostOf(TesselNode* node);
};
