// VondrelFacebookDelegate: the glue between the game and the social-network client. Created at
// launch on the director's GL view and kept for the whole run; reached through named events.
#pragma once

#include "foundation/Object.h"

class View;

class VondrelFacebookDelegate : public Object {
 public:
  bool initWithView(View* view);
};
