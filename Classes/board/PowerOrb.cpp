// The flying power orb's end.
#include "board/PowerOrb.h"

void PowerOrb::deleteMe() {
  stopAllActions();
  if (TesselNode* p = parent()) p->removeChild(this, true);
}
