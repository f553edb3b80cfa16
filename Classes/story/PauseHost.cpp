// The one place that asks whether a node is a pause host: the HUD and the panel may sit in any scene.
#include "story/PauseHost.h"

#include "tessel2d/TesselNode.h"

// A cross-cast to the interface, as the engine finds its node interfaces.
PauseHost* PauseHost::hostOf(TesselNode* node) { return dynamic_cast<PauseHost*>(node); }
