// The one place that asks whether a node is a puzzle host: the board's parent may be any scene.
#include "board/PuzzleHost.h"

#include "tessel2d/TesselNode.h"

// A cross-cast to the interface, as the engine finds its node interfaces.
PuzzleHost* PuzzleHost::hostOf(TesselNode* node) { return dynamic_cast<PuzzleHost*>(node); }
