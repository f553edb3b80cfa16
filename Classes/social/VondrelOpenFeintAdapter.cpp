// The social-gaming glue's creation.
#include "social/VondrelOpenFeintAdapter.h"

bool VondrelOpenFeintAdapter::init() { return true; }
