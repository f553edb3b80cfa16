// What the game's own benchmarks share: a data folder of the run's own, the game launched headless
// as the program launches it and ended as the program ends, and a few measurements.
#pragma once

#include <string>

#include "foundation/Ref.h"

class Object;
class VondrelAppDelegate;

namespace gamebench {

// A fresh folder that the store, the documents and the local services use for this run
// (XDG_DATA_HOME), never the player's own; "" with a message on stderr when none can be made.
std::string makeDataHome(const char* name);
void removeDataHome(const std::string& path);

// Runs the process on the first `cores` processors it may use, and has the software GL renderer
// start as many threads; 0 leaves both alone.
void useCores(int cores);

// Launches the game with a fresh delegate, as the program does: headless, or in a window of the
// display; on failure returns nullptr with a message on stderr.
Ref<VondrelAppDelegate> launch(bool headless = true);
// Ends it as the program ends: the delegate hears it terminates (and saves), then the delegate,
// its director and every shared instance go while the display is still open.
void end(Ref<VondrelAppDelegate>& app);

double residentMB();
std::string className(const Object* o);

}  // namespace gamebench
