// Camera actions: an orbit from a fresh camera, a camera whose eye sits at its centre, and the
// reverse that plays the same orbit backwards.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ActionTestNodes.h"
#include "tessel2d/Camera.h"
#include "tessel2d/CameraAction.h"

using namespace actiontest;

namespace {

class ActionCameraTest : public ActionTest {
 protected:
  static void expectEye(TesselNode* node, float x, float y, float z) {
    float ex, ey, ez;
    node->camera()->eyeX(&ex, &ey, &ez);
    EXPECT_NEAR(ex, x, 1e-3);
    EXPECT_NEAR(ey, y, 1e-3);
    EXPECT_NEAR(ez, z, 1e-3);
  }
};

}  // namespace

TEST_F(ActionCameraTest, AnOrbitSwingsTheEyeFromAboveTheCentreOntoTheXAxis) {
  RecNode* node = runningNode();
  float cx, cy, cz;
  node->camera()->centerX(&cx, &cy, &cz);
  float d = Camera::getZEye();
  Ref<OrbitCamera> orbit(OrbitCamera::actionWithDuration(2, 1, 0, 0, 90, 0, 0));
  orbit->startWithTarget(node);
  orbit->update(0);
  expectEye(node, cx, cy, cz + d);
  orbit->update(1);
  expectEye(node, cx + d, cy, cz);
  EXPECT_TRUE(node->camera()->dirty());

  // The reverse is the same orbit played backwards.
  FiniteTimeAction* back = orbit->reverse();
  EXPECT_NE(dynamic_cast<ReverseTime*>(back), nullptr);
  back->startWithTarget(node);
  back->update(0);
  expectEye(node, cx + d, cy, cz);
  back->update(1);
  expectEye(node, cx, cy, cz + d);
}

TEST_F(ActionCameraTest, AnEyeAtItsCentreGivesAZenithOfNinetyDegreesWithoutDividingByZero) {
  RecNode* node = runningNode();
  node->camera()->setEyeX(5, 6, 7);
  node->camera()->setCenterX(5, 6, 7);
  const float nan = std::nanf("");
  Ref<OrbitCamera> orbit(OrbitCamera::actionWithDuration(1, 1, 0, nan, 0, nan, 0));
  orbit->startWithTarget(node);
  float radius, zenith, azimuth;
  orbit->sphericalRadius(&radius, &zenith, &azimuth);
  EXPECT_FLOAT_EQ(zenith, acosf(0));
  EXPECT_EQ(azimuth, 0);
  EXPECT_EQ(radius, 1e-8f / Camera::getZEye());
  // The start replaced the NaN angles, and a copy carries the replacements.
  Ref<OrbitCamera> copy = Ref<OrbitCamera>::adopt(orbit->copyWithZone());
  RecNode* other = runningNode();
  copy->startWithTarget(other);
  copy->update(0);
  float ex, ey, ez;
  other->camera()->eyeX(&ex, &ey, &ez);
  EXPECT_FALSE(std::isnan(ex) || std::isnan(ey) || std::isnan(ez));
}
