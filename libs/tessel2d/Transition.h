// Scene transitions: a scene the director runs in place of the next one for a while, drawing
// the outgoing and the incoming scene, then handing the incoming one over.
#pragma once

#include "tessel2d/Scene.h"

class TransitionScene : public Scene {};
