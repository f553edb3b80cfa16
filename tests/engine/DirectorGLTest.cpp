// The director with its real GL view, headless: colour layers at the right pixels, blend state
// around translucent layers, the default camera, touches from the window down to a layer, and
// the director's end.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cmath>

#include "foundation/Log.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/ActionManager.h"
#include "tessel2d/Camera.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/Support/glu.h"
#include "tessel2d/TouchDispatcher.h"
#include "ui/Touch.h"
#include "ui/Window.h"

namespace {
// The probe reads the GL blend factors that are current when it draws; it is added above the
// translucent layer, so it sees the state that layer leaves behind.
struct BlendProbe : TesselNode {
  static BlendProbe* node() { return TesselNode::node<BlendProbe>(); }
  GLint src = 0, dst = 0;
  void draw() override {
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
  }
};

// The layer stores each began touch in its own coordinates and returns true to claim the touch.
struct TouchLayer : Layer {
  static TouchLayer* node() { return TesselNode::node<TouchLayer>(); }
  std::vector<Point> began;
  bool tlTouchesBegan(const TouchSet& touches, Event*) override {
    began.push_back(convertTouchToNodeSpace(touches.anyObject()));
    return true;
  }
};

class DirectorGLTest : public EngineGLTest {
 protected:
  Director* director() { return Director::sharedDirector(); }
};
}  // namespace

TEST_F(DirectorGLTest, ColourLayersDrawAtTheirPixelsThroughTheDirector) {
  ASSERT_EQ(director()->winSize(), (Size{320, 480}));
  Scene* scene = Scene::node();
  // The red layer covers x 0 to 320 and y 0 to 256; the blue square covers 200 to 300 on both axes
  // at alpha 128.
  scene->addChild(ColorLayer::layerWithColor(tlc4(255, 0, 0, 255), 320, 256));
  ColorLayer* blue = ColorLayer::layerWithColor(tlc4(0, 0, 255, 128), 100, 100);
  blue->setPosition(Point{200, 200});
  scene->addChild(blue, 1);
  BlendProbe* probe = TesselNode::node<BlendProbe>();
  scene->addChild(probe, 2);
  director()->runWithScene(scene);
  stepper_.frame();
  readPixels();

  EXPECT_TRUE(pixelNear(10, 10, tlc3(255, 0, 0)));
  EXPECT_TRUE(pixelNear(10, 400, tlc3(0, 0, 0)));      // cleared to opaque black
  // At (250, 230), blue lies over red: red 255 * (1 - 128/255) = 127, and blue 128.
  EXPECT_TRUE(pixelNear(250, 230, tlc3(127, 0, 128)));  // half blue over red, straight alpha
  EXPECT_TRUE(pixelNear(250, 280, tlc3(0, 0, 128)));    // half blue over black
  EXPECT_TRUE(pixelNear(150, 250, tlc3(255, 0, 0)));
  // Row 260 is above the red layer's 256-pixel height, so it shows the clear colour.
  EXPECT_TRUE(pixelNear(150, 260, tlc3(0, 0, 0)));
  // The translucent layer restored the engine's blend for the nodes after it.
  EXPECT_EQ(probe->src, GL_ONE);
  EXPECT_EQ(probe->dst, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(DirectorGLTest, TheDefaultCameraLooksAtTheScreenCentre) {
  Camera* camera = TesselNode::node()->camera();
  float x, y, z;
  camera->eyeX(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, 160);
  EXPECT_FLOAT_EQ(y, 240);
  // The eye sits above the screen centre, at x 160 and y 240 in the 320 x 480 window.
  EXPECT_NEAR(z, 415.01f, 0.01f);
  EXPECT_FALSE(camera->dirty());
  // Setting the eye marks the camera dirty even when the values do not change; restore clears the
  // flag.
  camera->setEyeX(x, y, z);  // same value, still a move
  EXPECT_TRUE(camera->dirty());
  camera->restore();
  EXPECT_FALSE(camera->dirty());
}

TEST_F(DirectorGLTest, ATouchOnTheWindowReachesALayerInNodeCoordinates) {
  Scene* scene = Scene::node();
  TouchLayer* layer = TesselNode::node<TouchLayer>();
  layer->isTouchEnabled_ = true;
  scene->addChild(layer);
  director()->runWithScene(scene);
  stepper_.frame();
  // down returns true because the layer claimed the touch.
  ASSERT_TRUE(touches_.down(Point{10, 20}));
  touches_.up(Point{10, 20});
  ASSERT_EQ(layer->began.size(), 1u);
  // The window's y runs the other way: 480 - 20 = 460, with the layer at the origin.
  EXPECT_EQ(layer->began[0], (Point{10, 460}));
}

TEST_F(DirectorGLTest, EndDetachesTheViewAndReleasesTheEngineSingletons) {
  director()->runWithScene(Scene::node());
  stepper_.frame();
  // These calls create both singletons, so the test can show that end releases them.
  Scheduler::sharedScheduler();
  ActionManager::sharedManager();
  EXPECT_TRUE(director()->isOpenGLAttached());
  director()->end();
  EXPECT_EQ(director()->runningScene(), nullptr);
  EXPECT_EQ(director()->openGLView(), nullptr);
  EXPECT_TRUE(window()->subviews().empty());
  EXPECT_FALSE(Scheduler::hasSharedScheduler());
  EXPECT_FALSE(ActionManager::hasSharedManager());
  EXPECT_TRUE(TouchDispatcher::sharedDispatcher()->handlers().empty());
}

TEST_F(DirectorGLTest, TheGLViewKeepsItsSurfaceUnlessTheSizeChangesAndRefusesAnIncompleteOne) {
  EAGLView* view = director()->openGLView();
  GLuint framebuffer = view->framebuffer();
  // The bounds are unchanged, so the framebuffer name must survive the layout.
  view->layoutSubviews();  // same rounded bounds: the surface stays
  EXPECT_EQ(view->framebuffer(), framebuffer);

  // A colour format as depth attachment cannot complete the framebuffer: creation fails, logged.
  LogCapture logs;
  // RGB565 passed as the depth format cannot complete the framebuffer, so the factory returns null
  // and logs the failure.
  EXPECT_EQ(EAGLView::viewWithFrame(Rect{0, 0, 64, 64}, ColorFormat::RGB565, GL_RGB565_OES, false), nullptr);
  EXPECT_TRUE(logs.contains("EAGLView: framebuffer incomplete"));
}

TEST_F(DirectorGLTest, LookAtWithTheEyeOnTheCentreStaysFinite) {
  director()->openGLView()->setCurrentContext();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With the eye equal to the centre, the view direction has zero length; every matrix element
  // must still be finite, and m[15] must stay 1.
  gluLookAt(5, 5, 5, 5, 5, 5, 0, 1, 0);
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (GLfloat v : m) EXPECT_TRUE(std::isfinite(v));
  EXPECT_FLOAT_EQ(m[15], 1);
}
