// Action: a small object that changes a node over time, run by the action manager.
#pragma once

#include "foundation/Object.h"

class TesselNode;

class Action : public Object {
 public:
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  int tag_ = -1;
};
