// Process entry: runs the application with the game's delegate.
#include "app/VondrelAppDelegate.h"
#include "foundation/AutoreleasePool.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
  int result;
  {
    AutoreleasePool pool;
    result = ApplicationMain<VondrelAppDelegate>(argc, argv);
  }
  return result;
}
