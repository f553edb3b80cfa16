// The social-network glue's creation.
#include "social/VondrelFacebookDelegate.h"

bool VondrelFacebookDelegate::initWithView(View*) { return true; }
