// The social-network glue's creation.
#include "VondrelFacebookDelegate.h"

bool VondrelFacebookDelegate::initWithView(View*) { return true; }
