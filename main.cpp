// Process entry: runs the application with the game's delegate.
#include "foundation/Log.h"

int main(int argc, char** argv) {
  Log("Vondrel: nothing to run yet");
  return 0;
}
