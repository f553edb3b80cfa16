// The one place that asks whether a node is the world's parent scene: the world may stand in any node.
#include "world/WorldParent.h"

#include "tessel2d/TesselNode.h"

// A cross-cast to the interface, as the engine finds its node interfaces.
WorldParent* WorldParent::parentOf(TesselNode* node) { return dynamic_cast<WorldParent*>(node); }
