// WorldParent: what the scrolling world asks of the story scene that holds it: the level's
// background picture, touch off and on around the tutorial pages, and the three ways a level ends.
// The scene sets itself as the world's parent when it adds the world and clears it when it lets
// the world go.
#pragma once

#include <string>

class WorldParent {
 public:
  virtual ~WorldParent() = default;

  // The level file's background picture, drawn behind the world band.
  virtual void applyBackgroundImage(const std::string& file) = 0;
  // Touch off for the board, the world and the HUD while the tutorial pages are open, and on again.
  virtual void lockTouch() = 0;
  virtual void unlockTouch() = 0;
  // The bonus count is over: the scene stores the score and shows the end-of-level panel.
  virtual void endSceneInvokeFacebook() = 0;
  // The hero is dead: the scene fades the world and shows the game-over panel.
  virtual void endSceneInvokeGameOver() = 0;
  // An exit warps to another level file: the scene replaces the world by a new one on that file.
  // The calling world is removed and released before the scene returns.
  virtual void endSceneInvokeLevel(const std::string& file) = 0;
};
