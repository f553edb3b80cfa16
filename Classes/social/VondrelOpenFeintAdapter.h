// VondrelOpenFeintAdapter: the glue between the game and the social-gaming client. Created at
// launch, right after the social-network glue, and kept for the whole run.
#pragma once

#include "foundation/Object.h"

class VondrelOpenFeintAdapter : public Object {
 public:
  bool init();
};
