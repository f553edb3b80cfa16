// PuzzleHost: what the gem board asks of the scene that holds it in the puzzle-only mode, the
// pause flag that stops the puzzle timer while a power clear runs.
#pragma once

class TesselNode;

class PuzzleHost {
 public:
  virtual ~PuzzleHost() = default;
  virtual bool puzzleDisabled() const = 0;
  virtual void setPuzzleDisabled(bool disabled) = 0;

  // The host a node stands for, or nullptr when the node (the story scene, a bare parent) is none.
  static PuzzleHost* hostOf(TesselNode* node);
};
