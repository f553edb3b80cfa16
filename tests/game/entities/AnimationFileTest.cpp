// Animation files: what the reader makes of each element, the reader's faults and the template's
// filing of states; and what a state posts when it starts.
#include <cfloat>

#include "entities/EntityTestSupport.h"
#include "common/Events.h"
#include "foundation/CappedLog.h"
#include "foundation/Log.h"
#include "profile/Profile.h"
#include "support/EventRecorder.h"

namespace {

// Steps the state's action on a sprite past the animation's length: a one-shot is done then.
bool loops(EntityState* state) {
  // A 1 by 1 sprite with no texture is enough as a target, since only the action's timing is
  // tested.
  Ref<AtlasSprite> sprite(AtlasSprite::spriteWithRect(Rect(0, 0, 1, 1), nullptr));
  // Stepping a copy leaves the state's own action untouched; adopt takes ownership of the copy.
  Ref<Speed> action = Ref<Speed>::adopt(state->action()->copyWithZone());
  action->startWithTarget(sprite);
  // Five steps of 0.1 s, 0.5 s in all, go past the animation's length, so only a looping action is
  // still not done.
  for (int i = 0; i < 5; i++) action->step(0.1f);
  return !action->isDone();
}

}  // namespace

// Only a missing loop attribute or exactly "true" loops; "TRUE", "1" and an empty value all play
// once.
TEST_F(EntityTest, AnimationLoopsOnlyWithoutLoopAttributeOrExactlyTrue) {
  struct Case {
    const char* loopAttribute;
    bool loops;
  };
  const Case cases[] = {
      {"", true}, {"loop=\"true\"", true}, {"loop=\"false\"", false}, {"loop=\"TRUE\"", false},
      {"loop=\"1\"", false}, {"loop=\"\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopAttribute);
    // The delay and the loop attribute are passed together as the animation element's attribute
    // text.
    EntityState* s = EntityState::parseAnimationFromData(animation("walk", "", std::string("delay=\"0.1\" ") + c.loopAttribute));
    ASSERT_TRUE(s && s->action());
    EXPECT_EQ(loops(s), c.loops);
  }
}

// Element names are read regardless of case: ANIMATION, Frame, frame, movespeed and moveSpeed are
// all taken.
TEST_F(EntityTest, AnimationFileFillsTheStateAsWritten) {
  EntityState* s = EntityState::parseAnimationFromData(R"xml(<State>
    <ANIMATION name="hurt">
      <Frame><Position x="0" y="0"/><Size x="32" y="48"/></Frame>
      <frame><position x="64" y="0"/><size x="32" y="48"/><anchor x="16" y="2"/></frame>
    </ANIMATION>
    <movespeed x="60" y="-5"/><moveSpeed x="30" y="0"/>
    <sound file="Sounds/ouch.caf"/>
    <transition to="walk" time="1"/><transition to="nowhere" time="3"/>
  </State>)xml");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->animName(), "hurt");
  EXPECT_EQ(s->anim()->delay(), 0.0f);  // no delay attribute
  ASSERT_EQ(s->anim()->frames().size(), 2u);
  auto* first = static_cast<AtlasSpriteFrame*>(s->anim()->frames()[0].get());
  auto* second = static_cast<AtlasSpriteFrame*>(s->anim()->frames()[1].get());
  EXPECT_EQ(first->rect(), Rect(0, 0, 32, 48));
  // (-1, -1) stands for a frame without an anchor element.
  EXPECT_EQ(first->customCenter(), Point(-1, -1));
  EXPECT_EQ(second->customCenter(), Point(16, 2));
  EXPECT_EQ(s->speed(), Point(30, 0));  // the later element wins
  EXPECT_EQ(s->soundFile(), "Sounds/ouch.caf");
  // An unknown target keeps the earlier one but still sets the time.
  EXPECT_EQ(s->transition(), kStateWalk);
  EXPECT_EQ(s->transitionTime(), 3.0f);
}

// No transition means idle after FLT_MAX, that is never; a deleteme sets the end state with its
// delay over an earlier transition; a later transition replaces a deleteme; an empty target keeps
// idle but still sets the time.
TEST_F(EntityTest, AnimationFileDefaultsAndEndings) {
  struct Case {
    const char* name;
    std::string body;
    int transition;
    float time;
  };
  const Case cases[] = {
      {"no transition never ends", "", kStateIdle, FLT_MAX},
      {"deleteme after transition ends the entity", R"(<transition to="walk" time="1"/><deleteme delay="2"/>)",
       kStateEnd, 2},
      {"transition after deleteme replaces it", R"(<deleteme delay="2"/><transition to="run" time="0.5"/>)",
       kStateRun, 0.5f},
      {"an empty target names no state", R"(<transition to="" time="4"/>)", kStateIdle, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The animation is wrapped in one root element so the body's elements sit beside it.
    EntityState* s = EntityState::parseAnimationFromData("<s>" + animation("walk", c.body) + "</s>");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transition(), c.transition);
    EXPECT_EQ(s->transitionTime(), c.time);
  }
}

TEST_F(EntityTest, IncompleteFramesAreReportedAndSkipped) {
  LogCapture log;
  EntityState* s = EntityState::parseAnimationFromData(R"xml(<animation name="walk" delay="0.1">
      <position x="0" y="0"/><size x="32" y="48"/>
      <frame/><frame/>
      <frame><position x="5" y="5"/></frame>
      <frame><position x="0" y="48"/><size x="32" y="48"/></frame>
    </animation>)xml");
  ASSERT_NE(s, nullptr);
  // Two frames are kept and the incomplete-frame message naming frame 1 is logged twice; both
  // counts are pinned here, so any change in which frames are skipped or how they are numbered
  // shows up.
  EXPECT_EQ(s->anim()->frames().size(), 2u);
  EXPECT_EQ(log.count("Error - incomplete frame definition for frame 1 of animation walk"), 2u);
}

TEST_F(EntityTest, CutOffFilesKeepWhatWasReadButNoUnfinishedAnimation) {
  LogCapture log;
  // A frame before the animation adds nothing; a file that ends inside its animation has no
  // action to run.
  EntityState* s = EntityState::parseAnimationFromData(
      R"xml(<s><frame><position x="0" y="0"/><size x="8" y="8"/></frame><movespeed x="40" y="0"/>
      <animation name="walk" delay="0.1"><frame><position x="0" y="0"/><size x="32" y="48"/></frame>)xml");
  // The speed read before the cut survives, and the one complete frame of the open animation is
  // stored, but an animation that never closes gets no action.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->speed(), Point(40, 0));
  EXPECT_EQ(s->anim()->frames().size(), 1u);
  EXPECT_EQ(s->action(), nullptr);

  // Through the template, a file that stops inside its first frame files no walk state at all.
  EntityTemplate* t = makeTemplate("Cut", kEntityEnemy, {});
  // The template's refusals are gathered under its name.
  CappedLog refusals("Cut");
  t->parseAnimationFromFile(writeFile("Anims/cut.xml", R"(<animation name="walk"><frame><position x="0" y="0"/>)"),
                            refusals);
  EXPECT_EQ(t->getState(kStateWalk), nullptr);
}

TEST_F(EntityTest, TemplateFilesStatesByExactName) {
  LogCapture log;
  EntityTemplate* t = makeTemplate("Bear", kEntityEnemy,
                                   {animation("walk"), animation("Walk"), animation("run", "<movespeed x=\"1\"/>"),
                                    animation("run", "<movespeed x=\"2\"/>")});
  // "Walk" files no state of its own because names are matched exactly, and idle was never given;
  // the two run files overwrite one another with a warning.
  EXPECT_NE(t->getState(kStateWalk), nullptr);
  EXPECT_EQ(t->getState(kStateIdle), nullptr);
  ASSERT_NE(t->getState(kStateRun), nullptr);
  EXPECT_EQ(t->getState(kStateRun)->speed().x, 2);  // the later file wins
  EXPECT_TRUE(log.contains("Warning: overwriting animation run"));

  CappedLog refusals("Bear");
  t->parseAnimationFromFile("Anims/missing.xml", refusals);
  EXPECT_TRUE(log.contains("Could not find anim file: Anims/missing.xml"));
  // Names from data files stay inside the bundle.
  t->parseAnimationFromFile("../" + bundle_.substr(bundle_.rfind('/') + 1) + "/Anims/Bear1.xml", refusals);
  t->parseAnimationFromFile(bundle_ + "/Anims/Bear1.xml", refusals);
  EXPECT_EQ(log.count("Could not find anim file"), 3u);

  t->setScale(0.5f);
  // After setScale(0.5), scale() reads 0.6 while getScale() reads 0.5; the two getters differ, and
  // both values are pinned.
  EXPECT_FLOAT_EQ(t->scale(), 0.6f);
  EXPECT_FLOAT_EQ(t->getScale(), 0.5f);
}

TEST_F(EntityTest, StateStartPostsItsSpawnsFromTheEntityPosition) {
  EventRecorder events({evt::kSpawnEntity, evt::kSpawnParticle, evt::kSpawnPlatform});
  EntityTemplate* t = makeTemplate(
      "Tree", kEntityStatic,
      {animation("idle", R"(<spawnparticle template="Smoke" x="10" y="-5" count="12"/>
                            <spawnentity template="Acorn" x="0" y="40"/>
                            <spawnentity x="1" y="1" id="nameless"/>
                            <spawnparticle x="1" y="1" count="3"/>
                            <spawnplatform x="-20" y="30" rect_x="0" rect_y="64" rect_width="256" rect_height="64"/>
                            <spawnentity template="Golden Gnome" id="g7" x="0" y="0"/>
                            <sound file="Sounds/creak.caf"/>)")});
  // Entering idle at (100, 320) posts each spawn at the entity's position plus its offset: the
  // smoke at 110, 315, the acorn at y 360 and the ledge at x 80, with the rect values passed
  // through unchanged.
  auto* tree = place(StaticEntity::staticWithTemplate(t, "tree"), Point(100, 320));
  // Only four of the six spawns are posted: the entity and the particle given no template are
  // dropped, and the acorn without an id still carries an empty id key.
  ASSERT_EQ(events.names(), (std::vector<std::string>{evt::kSpawnParticle, evt::kSpawnEntity, evt::kSpawnPlatform,
                                                      evt::kSpawnEntity}));
  const Dictionary& smoke = events.events()[0]->userInfo();
  EXPECT_EQ(smoke.stringForKey("type"), "Smoke");
  EXPECT_EQ(smoke.intForKey("count"), 12);
  EXPECT_EQ(smoke.floatForKey("x"), 110);
  EXPECT_EQ(smoke.floatForKey("y"), 315);
  const Dictionary& acorn = events.events()[1]->userInfo();
  EXPECT_EQ(acorn.stringForKey("name"), "Acorn");
  ASSERT_TRUE(acorn.has("id"));
  EXPECT_EQ(acorn.stringForKey("id"), "");
  EXPECT_EQ(acorn.floatForKey("y"), 360);
  const Dictionary& ledge = events.events()[2]->userInfo();
  EXPECT_EQ(ledge.floatForKey("x"), 80);
  EXPECT_EQ(ledge.floatForKey("rect_y"), 64);
  EXPECT_EQ(ledge.floatForKey("rect_width"), 256);
  EXPECT_EQ(events.events()[3]->userInfo().stringForKey("id"), "g7");
  EXPECT_EQ(sound_.calls.back(), "playEffect Sounds/creak.caf");

  // Entering the state again spawns again; a gnome the profile holds is not spawned again.
  Profile::profileManager()->addGnomeByID("g7", 1);
  // With gnome g7 held by the profile, entering idle again posts the other three spawns but not
  // the gnome.
  events.clear();
  tree->setCurrAction(kStateIdle);
  EXPECT_EQ(events.names(), (std::vector<std::string>{evt::kSpawnParticle, evt::kSpawnEntity, evt::kSpawnPlatform}));
}

TEST_F(EntityTest, ASoundOutsideTheBundleOrANumberNoStateCanUseIsRefusedWithALogLine) {
  struct Case {
    const char* sound;
    const char* kept;
  };
  // A bundle-relative sound is kept; an absolute path, a leading "..", and ".." segments that
  // climb out from inside all leave the sound empty and log a refusal.
  const Case sounds[] = {
      {"Sounds/ouch.caf", "Sounds/ouch.caf"},
      {"/etc/passwd", ""},
      {"../outside.caf", ""},
      {"Sounds/../../outside.caf", ""},
  };
  for (const Case& c : sounds) {
    SCOPED_TRACE(c.sound);
    LogCapture log;
    EntityState* s =
        EntityState::parseAnimationFromData("<s>" + animation("walk", Format("<sound file=\"%s\"/>", c.sound)) + "</s>");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->soundFile(), c.kept);
    // An empty kept value marks the cases where the refusal line must appear.
    EXPECT_EQ(log.contains("Bundle: refused the path"), *c.kept == 0) << testing::PrintToString(log.lines());
  }

  LogCapture log;
  // 1e400 is too large even for a double, 1e39 is too large for a float, and the count is above
  // what a state can use; each is logged with its line and attribute and treated as absent.
  EntityState* s = EntityState::parseAnimationFromData(R"xml(<s><animation name="walk" delay="1e400">
      <frame><position x="0" y="0"/><size x="1e39" y="48"/></frame></animation>
      <movespeed x="-1e39" y="30"/><transition to="run" time="1e39"/>
      <spawnparticle template="SMOKE" count="99999999"/></s>)xml");
  ASSERT_NE(s, nullptr);
  for (const char* refused : {R"(line 1: delay="1e400")", R"(line 2: x="1e39")", R"(line 3: x="-1e39")",
                              R"(line 3: time="1e39")", R"(line 4: count="99999999")"}) {
    EXPECT_TRUE(log.contains(Format("Animation data %s refused: not a number from", refused)))
        << refused << testing::PrintToString(log.lines());
  }
  // Each counts as not given.
  EXPECT_EQ(s->anim()->delay(), 0.0f);
  // The refused width falls back to 0 while the height of 48 is kept.
  EXPECT_EQ(static_cast<AtlasSpriteFrame*>(s->anim()->frames()[0].get())->rect(), Rect(0, 0, 0, 48));
  EXPECT_EQ(s->speed(), Point(0, 30));
  // The transition's target is still taken; only its refused time falls back to zero.
  EXPECT_EQ(s->transition(), kStateRun);
  EXPECT_EQ(s->transitionTime(), 0.0f);
  ASSERT_EQ(s->spawnInfo().size(), 1u);
  // The spawn entry is kept, with its refused count at 0.
  EXPECT_EQ(s->spawnInfo()[0]->particleCount(), 0);
}
