// Scene transitions: the protocol with the director (both scenes run, touches off, the hand-over
// one tick after the effect), the drawing order, and each effect's set-up.
#include "tessel2d/Transition.h"

#include "foundation/Assert.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/CameraAction.h"
#include "tessel2d/Camera.h"
#include "tessel2d/Director.h"
#include "tessel2d/EaseAction.h"
#include "tessel2d/Grid3DEffects.h"
#include "tessel2d/GridAction.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Layer.h"
#include "tessel2d/TiledGridEffects.h"
#include "tessel2d/TouchDispatcher.h"

namespace {
// Transitions made and not yet handed over (or freed). Touch dispatch comes back on when the
// last of them lets go, so a transition that is made and dropped unrun cannot leave the game
// deaf to touches, and one that is dropped cannot switch them on under another.
int gTouchHolds = 0;
// Drops every counted hold at once without touching the dispatcher. releaseTouches clamps the
// count at zero, so a transition that lets go afterwards cannot push it negative and still
// switches dispatch back on.
void forgetTouchHolds() { gTouchHolds = 0; }
// Ties the counter to SharedState together with its reset function; holdTouches calls changing()
// on it before each increment.
constinit SharedState touchHoldsState{shared::kEngine + 40, &forgetTouchHolds};

// Makes the instant step that ends each effect's sequence; when the sequence reaches it, it calls
// finish on the transition.
FiniteTimeAction* callFinish(TransitionScene* t) { return CallFunc::actionWithTarget(t, SEL(TransitionScene::finish)); }

// Undoes what the effects change on a scene (visibility, position, scale, rotation and camera), so
// a scene shown again after the transition starts from its plain state.
void resetScene(Scene* scene, bool visible) {
  scene->setVisible(visible);
  scene->setPosition(Point{0, 0});
  scene->setScale(1.0f);
  scene->setRotation(0.0f);
  scene->camera()->restore();
}

// Columns of the tile grids: (w / h) x 12, truncated; always 12 rows.
tlGridSize tileGrid() {
  // Example: a 480 x 320 window gives aspect 1.5 and a grid of 18 columns by 12 rows. A portrait
  // window gets fewer columns than rows.
  Size s = Director::sharedDirector()->winSize();
  float aspect = s.width / s.height;
  return tlg(int(12 * aspect), 12);
}
}  // namespace

// Defines a class's two-argument factory. construct<Class> is handed a lambda that runs the
// class's initWithDuration on the new object.
#define TL_TRANSITION_FACTORY(Class)                                                   \
  Class* Class::transitionWithDuration(float t, Scene* scene) {                        \
    return construct<Class>([&](Class* x) { return x->initWithDuration(t, scene); }); \
  }

// The same as the plain factory, for the classes whose init also takes the flip orientation.
#define TL_ORIENTED_FACTORY(Class)                                                                  \
  Class* Class::transitionWithDuration(float t, Scene* scene, int orientation) {                    \
    return construct<Class>([&](Class* x) { return x->initWithDuration(t, scene, orientation); }); \
  }

// ================================================================ TransitionScene

TL_TRANSITION_FACTORY(TransitionScene)

TransitionScene::~TransitionScene() { releaseTouches(); }

// The outgoing scene is whatever is running when the transition is made, and it may be null; every
// later use of outScene_ checks for that.
bool TransitionScene::initWithDuration(float t, Scene* scene) {
  TL_ASSERT(scene != nullptr, "Argument scene must be non-nil");
  if (!Scene::init()) return false;
  duration_ = t;
  inScene_ = scene;
  outScene_ = Director::sharedDirector()->runningScene();
  // Passing the running scene in again is refused, since a scene cannot transition to itself.
  if (inScene_ == outScene_) {
    raiseException("TransitionWithInvalidScene", "Incoming scene must be different from the outgoing scene");
  }
  // The hold is taken after both checks, so a check that leaves this call leaves no hold counted.
  // sceneOrder then runs as a virtual call, so a subclass that reads its own fields there must set
  // them before calling this init.
  holdTouches();
  sceneOrder();
  return true;
}

// holdsTouches_ makes a second call a no-op, so each transition adds at most one to gTouchHolds.
void TransitionScene::holdTouches() {
  if (holdsTouches_) return;
  holdsTouches_ = true;
  touchHoldsState.changing();
  ++gTouchHolds;
  TouchDispatcher::sharedDispatcher()->setDispatchEvents(false);
}

// Called both from the hand-over and from the destructor; holdsTouches_ makes the later of the two
// a no-op. Example: with two transitions made, the count is 2. The first to let go leaves 1 and
// dispatch stays off; the second reaches 0 and switches it on.
void TransitionScene::releaseTouches() {
  if (!holdsTouches_) return;
  holdsTouches_ = false;
  if (--gTouchHolds <= 0) {
    gTouchHolds = 0;
    TouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
  }
}

void TransitionScene::sceneOrder() { inSceneOnTop_ = true; }

// The scene visited last is drawn over the other. Without an outgoing scene, only the incoming one
// is drawn.
void TransitionScene::draw() {
  if (inSceneOnTop_) {
    if (outScene_) outScene_->visit();
    inScene_->visit();
  } else {
    inScene_->visit();
    if (outScene_) outScene_->visit();
  }
}

void TransitionScene::finish() {
  // The incoming scene ends visible. The outgoing one is hidden until setNewScene shows it again
  // after the switch.
  resetScene(inScene_.get(), true);
  if (outScene_) resetScene(outScene_.get(), false);
  // Interval 0 books setNewScene for the next tick, so the switch runs from the scheduler and not
  // from inside the CallFunc that called finish.
  schedule(SEL(TransitionScene::setNewScene), 0);
}

void TransitionScene::setNewScene(float) {
  // Unscheduled first, so the timer fires only once.
  unschedule(SEL(TransitionScene::setNewScene));
  // The director may free this transition during the switch; keep it for the rest of the call.
  Ref<TransitionScene> self(this);
  Director::sharedDirector()->replaceScene(inScene_.get());
  // Released only after the director has the incoming scene, so touches stay off for the whole
  // switch.
  releaseTouches();
  // Shown again: it may come back later, popped to once the incoming scene leaves.
  if (outScene_) outScene_->setVisible(true);
}

void TransitionScene::runOnOutScene(Action* action) {
  if (outScene_) {
    outScene_->runAction(action);
  } else {
    runAction(action);
  }
}

// Returns the outgoing scene when there is one, else the transition itself, so the flips always
// have a node to run the outgoing half on.
TesselNode* TransitionScene::outOrSelf() { return outScene_ ? static_cast<TesselNode*>(outScene_.get()) : this; }

void TransitionScene::hideOutShowIn() {
  inScene_->setVisible(true);
  if (outScene_) outScene_->setVisible(false);
}

// The incoming scene is entered together with the transition, before a subclass's onEnter sets up
// the effect on it.
void TransitionScene::onEnter() {
  Scene::onEnter();
  inScene_->onEnter();
}

// The outgoing scene's onExit comes only when the transition itself leaves. The incoming scene's
// onEnterTransitionDidFinish comes at the same point, after the effect.
void TransitionScene::onExit() {
  Scene::onExit();
  if (outScene_) outScene_->onExit();
  inScene_->onEnterTransitionDidFinish();
}

// Forwards only to the base; the incoming scene gets its own call from onExit instead.
void TransitionScene::onEnterTransitionDidFinish() { Scene::onEnterTransitionDidFinish(); }

// ================================================================ OrientedTransitionScene

TL_ORIENTED_FACTORY(OrientedTransitionScene)

bool OrientedTransitionScene::initWithDuration(float t, Scene* scene, int orientation) {
  // The base init runs first and may fail; orientation_ is stored only for a transition that
  // initialised.
  if (!TransitionScene::initWithDuration(t, scene)) return false;
  orientation_ = orientation;
  return true;
}

// ================================================================ RotoZoom, JumpZoom

TL_TRANSITION_FACTORY(RotoZoomTransition)

void RotoZoomTransition::onEnter() {
  TransitionScene::onEnter();
  // The incoming scene starts at 0.001, the factor the outgoing one shrinks by, so running the
  // shrink in reverse grows it back to 1. The centre anchors make both the scaling and the turning
  // happen about the middle.
  inScene_->setScale(0.001f);
  if (outScene_) outScene_->setScale(1.0f);
  inScene_->setAnchorPoint(Point{0.5f, 0.5f});
  if (outScene_) outScene_->setAnchorPoint(Point{0.5f, 0.5f});

  float d = duration_;
  // For the first half the scene shrinks by 0.001 while turning by 720; for the second half it
  // waits. Example: d = 2 gives 1 second of shrinking and turning, then 1 second still.
  auto* rotozoom = static_cast<IntervalAction*>(Sequence::actions(
      {Spawn::actions({ScaleBy::actionWithDuration(d / 2, 0.001f), RotateBy::actionWithDuration(d / 2, 720)}),
       DelayTime::actionWithDuration(d / 2)}));
  runOnOutScene(rotozoom);
  // The incoming scene runs the reverse of the same sequence, so its part mirrors the outgoing
  // one's; finish follows it.
  inScene_->runAction(Sequence::actions({rotozoom->reverse(), callFinish(this)}));
}

TL_TRANSITION_FACTORY(JumpZoomTransition)

void JumpZoomTransition::onEnter() {
  TransitionScene::onEnter();
  Size s = Director::sharedDirector()->winSize();
  // The incoming scene starts at half size, one window width to the right.
  inScene_->setScale(0.5f);
  inScene_->setPosition(Point{s.width, 0});
  inScene_->setAnchorPoint(Point{0.5f, 0.5f});
  if (outScene_) outScene_->setAnchorPoint(Point{0.5f, 0.5f});

  float d = duration_;
  // Each call makes a fresh JumpBy, so the two scenes never share one action object. It moves one
  // window width left in d/4, with two jumps a quarter of the width high. Example: a width of 480
  // gives a move of -480 with jumps 120 high.
  auto jump = [&] { return JumpBy::actionWithDuration(d / 4, Point{-s.width, 0}, s.width / 4, 2); };
  // The outgoing scene shrinks to half in d/4, then jumps off to the left; its part lasts d/2.
  runOnOutScene(Sequence::actions({ScaleTo::actionWithDuration(d / 4, 0.5f), jump()}));
  // The incoming scene waits out the outgoing half, jumps from x = width to 0, then grows to full
  // size. d/2 + d/4 + d/4 brings finish at d.
  inScene_->runAction(Sequence::actions(
      {DelayTime::actionWithDuration(d / 2), jump(), ScaleTo::actionWithDuration(d / 4, 1.0f), callFinish(this)}));
}

// ================================================================ MoveIn

TL_TRANSITION_FACTORY(MoveInLTransition)
TL_TRANSITION_FACTORY(MoveInRTransition)
TL_TRANSITION_FACTORY(MoveInTTransition)
TL_TRANSITION_FACTORY(MoveInBTransition)

void MoveInLTransition::onEnter() {
  TransitionScene::onEnter();
  // initScenes is virtual: the subclasses choose only the start position, and all share the move
  // to (0, 0) from action().
  initScenes();
  inScene_->runAction(Sequence::actions({easeActionWithAction(action()), callFinish(this)}));
}

// A MoveTo, so the end point is the origin whatever start initScenes chose.
IntervalAction* MoveInLTransition::action() { return MoveTo::actionWithDuration(duration_, Point{0, 0}); }

IntervalAction* MoveInLTransition::easeActionWithAction(IntervalAction* action) {
  // An ease-out of rate 2: quick at first, slowing into place.
  return EaseOut::actionWithAction(action, 2.0f);
}

void MoveInLTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{-s.width, 0});
}

void MoveInRTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{s.width, 0});
}

void MoveInTTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{0, s.height});
}

void MoveInBTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{0, -s.height});
}

// ================================================================ SlideIn

// The scenes move by the window less half a point, so that their edges never leave a seam.
constexpr float kSlideInAdjust = 0.5f;

TL_TRANSITION_FACTORY(SlideInLTransition)
TL_TRANSITION_FACTORY(SlideInRTransition)
TL_TRANSITION_FACTORY(SlideInTTransition)
TL_TRANSITION_FACTORY(SlideInBTransition)

void SlideInLTransition::onEnter() {
  TransitionScene::onEnter();
  initScenes();
  // action() is called twice, so each scene gets its own MoveBy of the same offset. Example: at
  // width 480 the incoming scene starts at x = -479.5, and both move by +479.5, so the outgoing
  // scene ends at 479.5.
  IntervalAction* in = action();
  IntervalAction* out = action();
  inScene_->runAction(easeActionWithAction(in));
  // finish sits on the outgoing scene's sequence, or on the transition's own when there is no
  // outgoing scene.
  runOnOutScene(Sequence::actions({easeActionWithAction(out), callFinish(this)}));
}

// Coming from the left or the top, the incoming scene is drawn under the outgoing one; from the
// right or the bottom it is drawn on top.
void SlideInLTransition::sceneOrder() { inSceneOnTop_ = false; }

void SlideInLTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  // Starts less than a full width away, matching the offset that action() moves by.
  inScene_->setPosition(Point{-(s.width - kSlideInAdjust), 0});
}

IntervalAction* SlideInLTransition::action() {
  Size s = Director::sharedDirector()->winSize();
  return MoveBy::actionWithDuration(duration_, Point{s.width - kSlideInAdjust, 0});
}

IntervalAction* SlideInLTransition::easeActionWithAction(IntervalAction* action) {
  return EaseOut::actionWithAction(action, 2.0f);
}

void SlideInRTransition::sceneOrder() { inSceneOnTop_ = true; }

void SlideInRTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{s.width - kSlideInAdjust, 0});
}

IntervalAction* SlideInRTransition::action() {
  Size s = Director::sharedDirector()->winSize();
  return MoveBy::actionWithDuration(duration_, Point{-(s.width - kSlideInAdjust), 0});
}

void SlideInTTransition::sceneOrder() { inSceneOnTop_ = false; }

void SlideInTTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{0, s.height - kSlideInAdjust});
}

IntervalAction* SlideInTTransition::action() {
  Size s = Director::sharedDirector()->winSize();
  return MoveBy::actionWithDuration(duration_, Point{0, -(s.height - kSlideInAdjust)});
}

void SlideInBTransition::sceneOrder() { inSceneOnTop_ = true; }

void SlideInBTransition::initScenes() {
  Size s = Director::sharedDirector()->winSize();
  inScene_->setPosition(Point{0, -(s.height - kSlideInAdjust)});
}

IntervalAction* SlideInBTransition::action() {
  Size s = Director::sharedDirector()->winSize();
  return MoveBy::actionWithDuration(duration_, Point{0, s.height - kSlideInAdjust});
}

// ================================================================ ShrinkGrow

TL_TRANSITION_FACTORY(ShrinkGrowTransition)

void ShrinkGrowTransition::onEnter() {
  TransitionScene::onEnter();
  // The incoming scene grows from 0.001 to 1 about a point two thirds across, while the outgoing
  // one shrinks to 0.01 about a point one third across, both over the full duration.
  inScene_->setScale(0.001f);
  if (outScene_) outScene_->setScale(1.0f);
  inScene_->setAnchorPoint(Point{2 / 3.0f, 0.5f});
  if (outScene_) outScene_->setAnchorPoint(Point{1 / 3.0f, 0.5f});
  inScene_->runAction(easeActionWithAction(ScaleTo::actionWithDuration(duration_, 1.0f)));
  // finish follows the outgoing scene's shrink, which is eased the same way and also lasts
  // duration_.
  runOnOutScene(
      Sequence::actions({easeActionWithAction(ScaleTo::actionWithDuration(duration_, 0.01f)), callFinish(this)}));
}

IntervalAction* ShrinkGrowTransition::easeActionWithAction(IntervalAction* action) {
  return EaseOut::actionWithAction(action, 2.0f);
}

// ================================================================ flips

namespace {
// The start angles and deltas about Z for the two orbit cameras.
struct FlipAngles {
  float inAngleZ, inDeltaZ, outAngleZ, outDeltaZ;
};

FlipAngles flipAngles(bool positive) {
  // When positive, the incoming camera starts at 270 and turns by +90, and the outgoing one turns
  // from 0 by +90. Otherwise the incoming camera starts at 90 and both turn by -90.
  return positive ? FlipAngles{270, 90, 0, 90} : FlipAngles{90, -90, 0, -90};
}

// Turns the incoming scene in after the outgoing one has turned away; with `zoom` both also
// scale between 0.5 and 1.
void runFlip(TransitionScene* t, Scene* in, TesselNode* out, const FlipAngles& a, float inAngleX, float outAngleX,
             bool zoom) {
  float d = t->duration();
  // The incoming scene is hidden until its Show step, so only the outgoing scene is seen during
  // the first half.
  in->setVisible(false);
  OrbitCamera* orbitIn = OrbitCamera::actionWithDuration(d / 2, 1, 0, a.inAngleZ, a.inDeltaZ, inAngleX, 0);
  OrbitCamera* orbitOut = OrbitCamera::actionWithDuration(d / 2, 1, 0, a.outAngleZ, a.outDeltaZ, outAngleX, 0);
  // Without zoom, the outgoing scene orbits for d/2 and is hidden. Meanwhile the incoming one
  // waits d/2, is shown and orbits for d/2, so finish comes at d.
  if (!zoom) {
    in->runAction(
        Sequence::actions({DelayTime::actionWithDuration(d / 2), Show::action(), orbitIn, callFinish(t)}));
    out->runAction(Sequence::actions({orbitOut, Hide::action(), DelayTime::actionWithDuration(d / 2)}));
  } else {
    // With zoom, the incoming scene starts at half size and grows to 1 while it orbits, as the
    // outgoing one shrinks to 0.5 during its own orbit.
    in->setScale(0.5f);
    in->runAction(Sequence::actions(
        {DelayTime::actionWithDuration(d / 2),
         Spawn::actions({orbitIn, ScaleTo::actionWithDuration(d / 2, 1.0f), Show::action()}), callFinish(t)}));
    out->runAction(Sequence::actions({Spawn::actions({orbitOut, ScaleTo::actionWithDuration(d / 2, 0.5f)}),
                                      Hide::action(), DelayTime::actionWithDuration(d / 2)}));
  }
}
}  // namespace

TL_ORIENTED_FACTORY(FlipXTransition)
TL_ORIENTED_FACTORY(FlipYTransition)
TL_ORIENTED_FACTORY(FlipAngularTransition)
TL_ORIENTED_FACTORY(ZoomFlipXTransition)
TL_ORIENTED_FACTORY(ZoomFlipYTransition)
TL_ORIENTED_FACTORY(ZoomFlipAngularTransition)

void FlipXTransition::onEnter() {
  TransitionScene::onEnter();
  // kOrientationRightOver picks the positive angles; the X flips pass 0 as both inAngleX and
  // outAngleX.
  runFlip(this, inScene_.get(), outOrSelf(), flipAngles(orientation_ == kOrientationRightOver), 0, 0, false);
}

void FlipYTransition::onEnter() {
  TransitionScene::onEnter();
  // The Y flips use kOrientationUpOver for the positive angles and pass 90 for both cameras.
  runFlip(this, inScene_.get(), outOrSelf(), flipAngles(orientation_ == kOrientationUpOver), 90, 90, false);
}

void FlipAngularTransition::onEnter() {
  TransitionScene::onEnter();
  // The angular flips give the incoming camera -45 and the outgoing one 45.
  runFlip(this, inScene_.get(), outOrSelf(), flipAngles(orientation_ == kOrientationRightOver), -45, 45, false);
}

void ZoomFlipXTransition::onEnter() {
  TransitionScene::onEnter();
  runFlip(this, inScene_.get(), outOrSelf(), flipAngles(orientation_ == kOrientationRightOver), 0, 0, true);
}

void ZoomFlipYTransition::onEnter() {
  TransitionScene::onEnter();
  runFlip(this, inScene_.get(), outOrSelf(), flipAngles(orientation_ == kOrientationUpOver), 90, 90, true);
}

void ZoomFlipAngularTransition::onEnter() {
  TransitionScene::onEnter();
  runFlip(this, inScene_.get(), outOrSelf(), flipAngles(orientation_ == kOrientationRightOver), -45, 45, true);
}

// ================================================================ FadeTransition

FadeTransition* FadeTransition::transitionWithDuration(float t, Scene* scene) {
  return construct<FadeTransition>([&](FadeTransition* x) { return x->initWithDuration(t, scene); });
}

FadeTransition* FadeTransition::transitionWithDuration(float t, Scene* scene, tlColor3B color) {
  return construct<FadeTransition>([&](FadeTransition* x) { return x->initWithDuration(t, scene, color); });
}

// Without a colour, the fade goes through tlBLACK.
bool FadeTransition::initWithDuration(float t, Scene* scene) { return initWithDuration(t, scene, tlBLACK); }

bool FadeTransition::initWithDuration(float t, Scene* scene, tlColor3B color) {
  if (!TransitionScene::initWithDuration(t, scene)) return false;
  // Alpha 0: the colour layer starts transparent, and FadeIn brings it up.
  color_ = tlColor4B{color.r, color.g, color.b, 0};
  return true;
}

void FadeTransition::onEnter() {
  TransitionScene::onEnter();
  ColorLayer* layer = ColorLayer::layerWithColor(color_);
  // The incoming scene stays hidden until hideOutShowIn at the midpoint, when the layer is fully
  // faded in.
  inScene_->setVisible(false);
  // The layer is kept under the tag kSceneFade, so that onExit can find it and take it off.
  addChild(layer, 2, kSceneFade);
  TesselNode* f = getChildByTag(kSceneFade);
  float d = duration_;
  // The layer fades in for d/2 over the outgoing scene, the scenes swap, and it fades out for d/2
  // over the incoming one; then finish runs.
  f->runAction(Sequence::actions({FadeIn::actionWithDuration(d / 2),
                                  CallFunc::actionWithTarget(this, SEL(TransitionScene::hideOutShowIn)),
                                  FadeOut::actionWithDuration(d / 2), callFinish(this)}));
}

void FadeTransition::onExit() {
  TransitionScene::onExit();
  // Takes off the layer that onEnter added.
  removeChildByTag(kSceneFade, false);
}

// ================================================================ TurnOffTiles

TL_TRANSITION_FACTORY(TurnOffTilesTransition)

void TurnOffTilesTransition::sceneOrder() { inSceneOnTop_ = false; }

// sceneOrder draws the outgoing scene over the incoming one, so each tile that switches off shows
// the incoming scene beneath.
void TurnOffTilesTransition::onEnter() {
  TransitionScene::onEnter();
  TurnOffTiles* toff = TurnOffTiles::actionWithSize(tileGrid(), duration_);
  // finish only books the hand-over, so StopGrid still runs as the sequence's last step.
  runOnOutScene(
      Sequence::actions({easeActionWithAction(toff), callFinish(this), StopGrid::action()}));
}

// No easing: the action is returned as it is.
IntervalAction* TurnOffTilesTransition::easeActionWithAction(IntervalAction* action) { return action; }

// ================================================================ SplitCols, SplitRows

TL_TRANSITION_FACTORY(SplitColsTransition)
TL_TRANSITION_FACTORY(SplitRowsTransition)

void SplitColsTransition::onEnter() {
  TransitionScene::onEnter();
  // The incoming scene stays hidden until hideOutShowIn, between the opening and the closing
  // split.
  inScene_->setVisible(false);
  // One split runs forwards and then reversed, each for half the duration: the columns open, the
  // scenes swap, and the columns close. Example: a duration of 1 gives 0.5 seconds opening and 0.5
  // closing.
  IntervalAction* split = action();
  auto* seq = static_cast<IntervalAction*>(Sequence::actions(
      {split, CallFunc::actionWithTarget(this, SEL(TransitionScene::hideOutShowIn)), split->reverse()}));
  // Runs on the transition itself, whose picture holds both scenes; the ease spans the whole
  // open-and-close sequence.
  runAction(Sequence::actions({easeActionWithAction(seq), callFinish(this), StopGrid::action()}));
}

// Three columns over half the duration; SplitRows uses three rows instead.
IntervalAction* SplitColsTransition::action() { return SplitCols::actionWithCols(3, duration_ / 2.0f); }

IntervalAction* SplitColsTransition::easeActionWithAction(IntervalAction* action) {
  return EaseInOut::actionWithAction(action, 3.0f);
}

IntervalAction* SplitRowsTransition::action() { return SplitRows::actionWithRows(3, duration_ / 2.0f); }

// ================================================================ FadeTR, FadeBL, FadeUp, FadeDown

TL_TRANSITION_FACTORY(FadeTRTransition)
TL_TRANSITION_FACTORY(FadeBLTransition)
TL_TRANSITION_FACTORY(FadeUpTransition)
TL_TRANSITION_FACTORY(FadeDownTransition)

void FadeTRTransition::sceneOrder() { inSceneOnTop_ = false; }

// sceneOrder draws the outgoing scene on top, so its tiles fading out show the incoming scene
// underneath.
void FadeTRTransition::onEnter() {
  TransitionScene::onEnter();
  // The grid follows the window's shape, as tileGrid sets it; the four classes differ only in
  // actionWithSize.
  IntervalAction* action = actionWithSize(tileGrid());
  runOnOutScene(Sequence::actions({easeActionWithAction(action), callFinish(this), StopGrid::action()}));
}

IntervalAction* FadeTRTransition::actionWithSize(tlGridSize size) {
  return FadeOutTRTiles::actionWithSize(size, duration_);
}

// No easing: the tile fade runs at its own pace.
IntervalAction* FadeTRTransition::easeActionWithAction(IntervalAction* action) { return action; }

IntervalAction* FadeBLTransition::actionWithSize(tlGridSize size) {
  return FadeOutBLTiles::actionWithSize(size, duration_);
}

IntervalAction* FadeUpTransition::actionWithSize(tlGridSize size) {
  return FadeOutUpTiles::actionWithSize(size, duration_);
}

IntervalAction* FadeDownTransition::actionWithSize(tlGridSize size) {
  return FadeOutDownTiles::actionWithSize(size, duration_);
}

// ================================================================ PageTurn

PageTurnTransition* PageTurnTransition::transitionWithDuration(float t, Scene* scene, bool backwards) {
  return construct<PageTurnTransition>(
      [&](PageTurnTransition* x) { return x->initWithDuration(t, scene, backwards); });
}

bool PageTurnTransition::initWithDuration(float t, Scene* scene, bool backwards) {
  // Stored first: the base asks sceneOrder, which reads it.
  back_ = backwards;
  return TransitionScene::initWithDuration(t, scene);
}

// Backwards, the incoming scene is the page that curls back in, so it is drawn on top.
void PageTurnTransition::sceneOrder() { inSceneOnTop_ = back_; }

IntervalAction* PageTurnTransition::actionWithSize(tlGridSize size) {
  PageTurn3D* turn = PageTurn3D::actionWithSize(size, duration_);
  // Backwards, the same page turn is played in reverse time.
  if (back_) return ReverseTime::actionWithAction(turn);
  return turn;
}

void PageTurnTransition::onEnter() {
  TransitionScene::onEnter();
  Size s = Director::sharedDirector()->winSize();
  // Example: a 480 x 320 window gives 16 x 12; a square window takes the portrait 12 x 16.
  tlGridSize size = s.width > s.height ? tlg(16, 12) : tlg(12, 16);
  IntervalAction* action = actionWithSize(size);
  if (!back_) {
    // Forwards, the outgoing page curls away over the incoming scene drawn beneath it.
    runOnOutScene(Sequence::actions({action, callFinish(this), StopGrid::action()}));
  } else {
    // The incoming scene is hidden until Show, the first step of its sequence; the reversed turn
    // then brings it in over the outgoing scene.
    inScene_->setVisible(false);
    inScene_->runAction(Sequence::actions({Show::action(), action, callFinish(this), StopGrid::action()}));
  }
}
