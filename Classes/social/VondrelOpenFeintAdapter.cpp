// The social-gaming glue's creation.
#include "VondrelOpenFeintAdapter.h"

bool VondrelOpenFeintAdapter::init() { return true; }
