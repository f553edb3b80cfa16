// Scene transitions: a scene the director runs in place of the next one for a while. It holds
// the outgoing and the incoming scene, draws both, animates them with ordinary actions and grid
// effects, then hands the incoming scene to the director one tick after its effect ends. Touch
// dispatch stays off from its construction until the hand-over.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Types.h"

class Action;
class FiniteTimeAction;
class IntervalAction;

// The tag of the colour layer of the fade transitions.
inline constexpr int kSceneFade = static_cast<int>(0xFADEFADEu);

class TransitionScene : public Scene {
 public:
  static TransitionScene* node() = delete;
  static TransitionScene* transitionWithDuration(float t, Scene* scene);
  ~TransitionScene() override;

  // Fails "Argument scene must be non-nil" without a scene; raises "TransitionWithInvalidScene"
  // when the scene is the running one.
  virtual bool initWithDuration(float t, Scene* scene);

  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;
  void draw() override;

  // Resets both scenes and books the hand-over for the next tick; a second call before it is
  // ignored.
  void finish();
  void hideOutShowIn();
  // The hand-over (a one-shot timer).
  void setNewScene(float dt);

  Scene* inScene() const { return inScene_.get(); }
  Scene* outScene() const { return outScene_.get(); }
  float duration() const { return duration_; }
  bool inSceneOnTop() const { return inSceneOnTop_; }

 protected:
  // Runs the outgoing scene's part of the effect; without an outgoing scene the transition
  // runs it on itself, so that the effect still ends.
  void runOnOutScene(Action* action);
  TesselNode* outOrSelf();
  // Sets inSceneOnTop_: the incoming scene over the outgoing one here.
  virtual void sceneOrder();

  Ref<Scene> inScene_;
  Ref<Scene> outScene_;
  float duration_ = 0;
  bool inSceneOnTop_ = true;

 private:
  void holdTouches();
  void releaseTouches();
  bool holdsTouches_ = false;
};

// Orientations of the flips: which side comes over.
inline constexpr int kOrientationLeftOver = 0;
inline constexpr int kOrientationRightOver = 1;
inline constexpr int kOrientationUpOver = 0;
inline constexpr int kOrientationDownOver = 1;

class OrientedTransitionScene : public TransitionScene {
 public:
  static OrientedTransitionScene* node() = delete;
  static OrientedTransitionScene* transitionWithDuration(float t, Scene* scene, int orientation);
  bool initWithDuration(float t, Scene* scene, int orientation);
  using TransitionScene::initWithDuration;

 protected:
  int orientation_ = 0;
};

class RotoZoomTransition : public TransitionScene {
 public:
  static RotoZoomTransition* node() = delete;
  static RotoZoomTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
};

class JumpZoomTransition : public TransitionScene {
 public:
  static JumpZoomTransition* node() = delete;
  static JumpZoomTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
};

// The incoming scene moves in from the left over the outgoing one.
class MoveInLTransition : public TransitionScene {
 public:
  static MoveInLTransition* node() = delete;
  static MoveInLTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
  virtual void initScenes();
  virtual IntervalAction* action();
  virtual IntervalAction* easeActionWithAction(IntervalAction* action);
};

class MoveInRTransition : public MoveInLTransition {
 public:
  static MoveInRTransition* node() = delete;
  static MoveInRTransition* transitionWithDuration(float t, Scene* scene);
  void initScenes() override;
};

class MoveInTTransition : public MoveInLTransition {
 public:
  static MoveInTTransition* node() = delete;
  static MoveInTTransition* transitionWithDuration(float t, Scene* scene);
  void initScenes() override;
};

class MoveInBTransition : public MoveInLTransition {
 public:
  static MoveInBTransition* node() = delete;
  static MoveInBTransition* transitionWithDuration(float t, Scene* scene);
  void initScenes() override;
};

// Both scenes slide together; the incoming one comes from the left.
class SlideInLTransition : public TransitionScene {
 public:
  static SlideInLTransition* node() = delete;
  static SlideInLTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
  virtual void initScenes();
  virtual IntervalAction* action();
  virtual IntervalAction* easeActionWithAction(IntervalAction* action);

 protected:
  void sceneOrder() override;
};

class SlideInRTransition : public SlideInLTransition {
 public:
  static SlideInRTransition* node() = delete;
  static SlideInRTransition* transitionWithDuration(float t, Scene* scene);
  void initScenes() override;
  IntervalAction* action() override;

 protected:
  void sceneOrder() override;
};

class SlideInTTransition : public SlideInLTransition {
 public:
  static SlideInTTransition* node() = delete;
  static SlideInTTransition* transitionWithDuration(float t, Scene* scene);
  void initScenes() override;
  IntervalAction* action() override;

 protected:
  void sceneOrder() override;
};

class SlideInBTransition : public SlideInLTransition {
 public:
  static SlideInBTransition* node() = delete;
  static SlideInBTransition* transitionWithDuration(float t, Scene* scene);
  void initScenes() override;
  IntervalAction* action() override;

 protected:
  void sceneOrder() override;
};

class ShrinkGrowTransition : public TransitionScene {
 public:
  static ShrinkGrowTransition* node() = delete;
  static ShrinkGrowTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
  virtual IntervalAction* easeActionWithAction(IntervalAction* action);
};

class FlipXTransition : public OrientedTransitionScene {
 public:
  static FlipXTransition* node() = delete;
  static FlipXTransition* transitionWithDuration(float t, Scene* scene, int orientation);
  void onEnter() override;
};

class FlipYTransition : public OrientedTransitionScene {
 public:
  static FlipYTransition* node() = delete;
  static FlipYTransition* transitionWithDuration(float t, Scene* scene, int orientation);
  void onEnter() override;
};

class FlipAngularTransition : public OrientedTransitionScene {
 public:
  static FlipAngularTransition* node() = delete;
  static FlipAngularTransition* transitionWithDuration(float t, Scene* scene, int orientation);
  void onEnter() override;
};

class ZoomFlipXTransition : public OrientedTransitionScene {
 public:
  static ZoomFlipXTransition* node() = delete;
  static ZoomFlipXTransition* transitionWithDuration(float t, Scene* scene, int orientation);
  void onEnter() override;
};

class ZoomFlipYTransition : public OrientedTransitionScene {
 public:
  static ZoomFlipYTransition* node() = delete;
  static ZoomFlipYTransition* transitionWithDuration(float t, Scene* scene, int orientation);
  void onEnter() override;
};

class ZoomFlipAngularTransition : public OrientedTransitionScene {
 public:
  static ZoomFlipAngularTransition* node() = delete;
  static ZoomFlipAngularTransition* transitionWithDuration(float t, Scene* scene, int orientation);
  void onEnter() override;
};

// Fades through a colour (black unless given) and back.
class FadeTransition : public TransitionScene {
 public:
  static FadeTransition* node() = delete;
  static FadeTransition* transitionWithDuration(float t, Scene* scene);
  static FadeTransition* transitionWithDuration(float t, Scene* scene, tlColor3B color);
  bool initWithDuration(float t, Scene* scene) override;
  bool initWithDuration(float t, Scene* scene, tlColor3B color);
  void onEnter() override;
  void onExit() override;

 protected:
  tlColor4B color_;
};

// The outgoing scene's tiles switch off in a shuffled order that is the same in every run.
class TurnOffTilesTransition : public TransitionScene {
 public:
  static TurnOffTilesTransition* node() = delete;
  static TurnOffTilesTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
  virtual IntervalAction* easeActionWithAction(IntervalAction* action);

 protected:
  void sceneOrder() override;
};

// The picture of both scenes splits into columns that slide apart, then closes over the new one.
class SplitColsTransition : public TransitionScene {
 public:
  static SplitColsTransition* node() = delete;
  static SplitColsTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
  virtual IntervalAction* action();
  virtual IntervalAction* easeActionWithAction(IntervalAction* action);
};

class SplitRowsTransition : public SplitColsTransition {
 public:
  static SplitRowsTransition* node() = delete;
  static SplitRowsTransition* transitionWithDuration(float t, Scene* scene);
  IntervalAction* action() override;
};

// The outgoing scene's tiles fade out in a sweep toward the top-right corner.
class FadeTRTransition : public TransitionScene {
 public:
  static FadeTRTransition* node() = delete;
  static FadeTRTransition* transitionWithDuration(float t, Scene* scene);
  void onEnter() override;
  virtual IntervalAction* actionWithSize(tlGridSize size);
  virtual IntervalAction* easeActionWithAction(IntervalAction* action);

 protected:
  void sceneOrder() override;
};

class FadeBLTransition : public FadeTRTransition {
 public:
  static FadeBLTransition* node() = delete;
  static FadeBLTransition* transitionWithDuration(float t, Scene* scene);
  IntervalAction* actionWithSize(tlGridSize size) override;
};

class FadeUpTransition : public FadeTRTransition {
 public:
  static FadeUpTransition* node() = delete;
  static FadeUpTransition* transitionWithDuration(float t, Scene* scene);
  IntervalAction* actionWithSize(tlGridSize size) override;
};

class FadeDownTransition : public FadeTRTransition {
 public:
  static FadeDownTransition* node() = delete;
  static FadeDownTransition* transitionWithDuration(float t, Scene* scene);
  IntervalAction* actionWithSize(tlGridSize size) override;
};

// The outgoing scene curls away like a page; backwards the incoming one curls back in.
class PageTurnTransition : public TransitionScene {
 public:
  static PageTurnTransition* node() = delete;
  static PageTurnTransition* transitionWithDuration(float t, Scene* scene, bool backwards);
  bool initWithDuration(float t, Scene* scene, bool backwards);
  using TransitionScene::initWithDuration;
  void onEnter() override;
  virtual IntervalAction* actionWithSize(tlGridSize size);

 protected:
  void sceneOrder() override;
  bool back_ = false;
};
