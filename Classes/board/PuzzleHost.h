// PuzzleHost: what the gem board asks of the scene that holds it in the puzzle-only mode, the
// pause flag that stops the puzzle timer while a power clear runs. The scene sets itself as the
// board's host when it adds the board and clears it when it lets the board go.
#pragma once

class PuzzleHost {
 public:
  virtual ~PuzzleHost() = default;
  virtual bool puzzleDisabled() const = 0;
  virtual void setPuzzleDisabled(bool disabled) = 0;
};
