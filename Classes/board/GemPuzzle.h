// GemPuzzle: the 6 x 6 match-three board in the lower part of the screen. The player swaps
// neighbouring gems; the board resolves lines, cascades and refills, scores them through events
// and the profile, clears a colour for a spent power or a picked-up orb, and shuffles on request.
#pragma once

#include <array>
#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"

class AtlasSprite;
class AtlasSpriteManager;
class Gem;
class Notification;
class PuzzleHost;
class PuzzlePieceExplosion;
class SmokeEffect;
class Sprite;

class GemPuzzle : public ColorLayer {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kRows = 6;
  static constexpr int kSlots = kColumns * kRows;
  static constexpr int kGemTypes = 5;
  static constexpr int kComboPopups = 5;

  using GemList = std::vector<Ref<Gem>>;

  // The story scene's board (orbs and shuffles) and the puzzle-only mode's (power clears).
  static GemPuzzle* puzzleWithStoryMode();
  static GemPuzzle* puzzleWithPuzzleMode();
  // A board needs its mode.
  static GemPuzzle* node() = delete;
  bool initWithStoryMode();
  bool initWithPuzzleMode();
  ~GemPuzzle() override;
  // The puzzle-only scene whose pause flag a power clear checks and sets, set by that scene when
  // it adds the board and cleared when it lets the board go; the story scene sets none.
  void setHost(PuzzleHost* host) { host_ = host; }
  PuzzleHost* host() const { return host_; }

  // --- touches: a tap selects, a second tap or a drag swaps ---
  bool implementsStandardTouch(StandardOptional op) const override;
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  // --- cells and moves ---
  // The story scene's game over: board and gems fade away in a second.
  void fadeOut();
  void animateSwapGem(Gem* a, Gem* b);
  // The gem under a point in layer coordinates, or nullptr.
  Gem* getGemUnderPoint(Point p) const;
  void animateFallingGem(Gem* gem, int row);
  void generatePieces(bool animated);
  void disablePuzzle(Notification* n);

  // --- resolution: lines, scores, settling and refills ---
  void finishMove(float dt = 0);
  const GemList& checkForLines();
  void explodePieces();
  void computeScore(const GemList& list, int modifier);
  void removePieces(const GemList& list);
  void finishMove2(float dt = 0);
  void settlePieces();
  void dropNewPieces();
  void showComboPopup(int index);

  // --- colour clears and shuffles ---
  void removeAllPiecesOfType(Notification* n);
  void popPieces(float dt = 0);
  void shakePieces();
  void finishPopPieces(float dt = 0);
  void activatePowerOrb(Notification* n);
  void removeAllPiecesFromPowerOrb(float dt = 0);
  void hidePowerOrb();
  void shufflePuzzle(Notification* n);
  void shufflePuzzle2(float dt = 0);
  void shufflePuzzle3(float dt = 0);
  void cantShuffle();

  // --- state, read by the scenes and the tests ---
  Gem* pieceAt(int slot) const { return slot >= 0 && slot < kSlots ? piece_[slot].get() : nullptr; }
  Gem* selectedGem() const { return selectedGem_; }
  const GemList& piecesToRemove() const { return piecesToRemove_; }
  int colHeight(int column) const { return colHeight_[column]; }
  Rect puzzleBounds() const { return puzzleBounds_; }
  bool boardIsMoving() const { return boardIsMoving_; }
  bool boardIsLocked() const { return boardIsLocked_; }
  Sprite* background() const { return background_.get(); }
  AtlasSpriteManager* gemAtlas() const { return myAtlas_; }
  AtlasSprite* comboPopup(int index) const { return comboPopup_[index]; }
  AtlasSprite* powerOrb() const { return powerOrb_; }
  PuzzlePieceExplosion* explodeEffect(int slot) const { return explodeEffect_[slot].get(); }
  SmokeEffect* smokeEffect(int index) const { return smokeEffect_[index].get(); }
  // The cascade depth of the running chain, shared by every board.
  static int passes();

  // Test hook: re-types the gems, slot by slot (row 0 at the bottom), so a test can stage lines.
  void setPieceTypes(const std::array<int, kSlots>& types);

 private:
  bool initWithMode(bool story);
  void generatePuzzle();
  Point cellCentre(int slot) const;
  // Puts the selected gem, if any, back to rest and forgets it.
  void deselect();
  // Starts the grow-and-pop of every gem of one type (both colour clears).
  void startColourClear(int type);

  AtlasSpriteManager* myAtlas_ = nullptr;
  Ref<Sprite> background_;
  std::array<Ref<Gem>, kSlots> piece_;
  int colHeight_[kColumns] = {};
  Gem* selectedGem_ = nullptr;
  Rect puzzleBounds_;
  std::array<Ref<PuzzlePieceExplosion>, kSlots> explodeEffect_;
  std::array<Ref<SmokeEffect>, kSlots> smokeEffect_;
  AtlasSpriteManager* comboAtlas_ = nullptr;
  AtlasSprite* comboPopup_[kComboPopups] = {};
  Rect gemRect_[kGemTypes];
  GemList piecesToRemove_;
  int cellWidth_ = 37;
  int cellHeight_ = 37;
  bool boardIsMoving_ = false;
  bool boardIsLocked_ = false;
  // Set by "EVT_PZL_DISABLE" for good; the shuffle's end clears only its own lock.
  bool boardIsDisabled_ = false;
  AtlasSpriteManager* orbManager_ = nullptr;
  AtlasSprite* powerOrb_ = nullptr;
  PuzzleHost* host_ = nullptr;
};
