// Screen geometry in points for the view toolkit: the platform's one point, size and rectangle
// types (view coordinates have the origin at the top-left with y down).
#pragma once

#include <cmath>

#include "graphics/Geometry.h"
