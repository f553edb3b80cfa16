// FrameTiming: one frame of the game as the director's main loop runs it, with the CPU time of the
// game and the engine (update and batching) told apart from the time spent inside GL and presenting.
#pragma once

#include <algorithm>

class VirtualClock;

namespace frametiming {

inline constexpr double kFrameBudgetMs = 1000.0 / 60;

// Seconds spent inside the GL calls the engine makes, since the program started. The program
// that links FrameTiming.cpp times every such call.
double glSeconds();

struct Times {
  double update = 0, draw = 0, gl = 0, present = 0, whole = 0;
  // The frame whose update and batching took longest.
  double worstCpu = 0;
  long frames = 0;

  double cpuMs() const { return (update + draw) / double(std::max(1L, frames)) * 1000; }
};

// Advances the clock by a 60th of a second and runs one frame; adds its times to `times` (none:
// the frame is played, not counted).
void timedFrame(VirtualClock& clock, Times* times);

}  // namespace frametiming
