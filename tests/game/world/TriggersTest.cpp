// Triggers: each type's action when the hero passes it inside its band, used up once in list
// order, and the exit's two ways out of a level.
#include "world/WorldTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "tessel2d/Director.h"

namespace {

// True when the recorded calls hold this exact string anywhere; order and repeats are ignored, so
// a call made twice counts the same as once.
bool played(const RecordingSoundPlayer& s, const std::string& call) {
  return std::find(s.calls.begin(), s.calls.end(), call) != s.calls.end();
}

}  // namespace

// Each case loads its own level and walks the hero past x 100, then compares what the trigger pass
// produced with what the case expects.
TEST_F(WorldTest, EachTriggerTypeActsWhenTheHeroPassesIt) {
  struct Case {
    const char* name;
    std::string body;
    // Runs after the level is loaded but before the records are cleared, so the calls it makes
    // itself never reach the comparisons.
    std::function<void(WorldTest&)> before;
    std::vector<std::string> posted;  // the trigger events, in order
    std::vector<std::string> sounds;  // calls the sound player must have had
    // Extra expectations for the case, run after the event and sound comparisons; null when the
    // lists say enough.
    std::function<void(WorldTest&)> check;
  };
  const Case cases[] = {
      {"activate: live enemies of the id",
       R"(<entity id="b" type="Beetle" x="900"/><entity id="dead" type="Beetle" x="900"/>)"
       R"(<entity id="other" type="Beetle" x="900"/><trigger type="activate" id="b" x="100"/>)"
       R"(<trigger type="ACTIVATE" id="dead" x="100"/>)",
       [](WorldTest& t) { t.enemy("dead")->setDead(true); },
       {},
       {},
       [](WorldTest& t) {
         // The lowercase "activate" still wakes "b", so the type is expected to match regardless
         // of case; the dead beetle's trigger leaves it idle, and "other", named by no trigger,
         // stays idle as well.
         EXPECT_EQ(t.enemy("b")->currAction(), kStateActivate);
         EXPECT_EQ(t.enemy("dead")->currAction(), kStateIdle);
         EXPECT_EQ(t.enemy("other")->currAction(), kStateIdle);
       }},
      {"sound: an effect", R"(<trigger type="SOUND" x="100" file="Sounds/a.caf"/>)", nullptr, {}, {"playEffect Sounds/a.caf"}, nullptr},
      {"sound: music",
       R"(<trigger type="SOUND" x="100" file="Sounds/m.caf" loop="TRUE"/>)",
       nullptr,
       {},
       {"playBackgroundMusic Sounds/m.caf loop", "setBackgroundMusicVolume 1.00", "setEffectsVolume 1.00"},
       nullptr},
      {"alert with both hints",
       R"(<trigger type="ALERT" x="100" file="Sounds/alert.caf" power="Jump"/>)",
       [](WorldTest& t) {
         // With both hints on, the alert is expected to play its file and post a power flash for
         // the power it names.
         t.profile()->setHintAlertSound(true);
         t.profile()->setHintPowerFlash(true);
       },
       {evt::kPowerFlash},
       {"playEffect Sounds/alert.caf"},
       [](WorldTest& t) {
         // The power attribute "Jump" is expected to arrive as kPowerJump under kPieceType.
         EXPECT_EQ(t.events().last(evt::kPowerFlash)->userInfo().intForKey(key::kPieceType), kPowerJump);
       }},
      {"alert without hints", R"(<trigger type="ALERT" x="100" file="Sounds/alert.caf" power="red"/>)",
       [](WorldTest& t) {
         // With both hints off, the alert is expected to post nothing and play nothing, so both
         // the posted and sound lists stay empty.
         t.profile()->setHintAlertSound(false);
         t.profile()->setHintPowerFlash(false);
       },
       {},
       {},
       [](WorldTest& t) { EXPECT_FALSE(played(t.sound_, "playEffect Sounds/alert.caf")); }},
      {"attention", R"(<trigger type="ATTENTION" x="100"/>)", nullptr, {evt::kHudAttention}, {}, nullptr},
      {"tutorial",
       R"(<trigger type="TUTORIAL" x="100" text="Jump now" power="GREEN"/>)",
       nullptr,
       {evt::kHudTutorialPopup},
       {},
       [](WorldTest& t) {
         // The colour "GREEN" is expected to come through as kPowerJump, and with no button
         // attribute the kButton key is absent.
         const Dictionary& info = t.events().last(evt::kHudTutorialPopup)->userInfo();
         EXPECT_EQ(info.stringForKey(key::kText), "Jump now");
         EXPECT_EQ(info.intForKey(key::kPower), kPowerJump);
         EXPECT_FALSE(info.has(key::kButton));
       }},
      {"tutorial naming the button to tap after OK",
       R"(<trigger type="TUTORIAL" x="100" text="Duck now" button="yellow"/>)",
       nullptr,
       {evt::kHudTutorialPopup},
       {},
       [](WorldTest& t) {
         const Dictionary& info = t.events().last(evt::kHudTutorialPopup)->userInfo();
         // Without a power attribute kPower reads 0; the colour "yellow" is expected as
         // kPowerDuck, and with no wait attribute there is no kWait key.
         EXPECT_EQ(info.intForKey(key::kPower), 0);
         EXPECT_EQ(info.intForKey(key::kButton), kPowerDuck);
         EXPECT_FALSE(info.has(key::kWait));
       }},
      {"tutorial waiting for the button it names",
       R"(<trigger type="TUTORIAL" x="100" text="Duck now" button="DUCK" wait="true"/>)",
       nullptr,
       {evt::kHudTutorialPopup},
       {},
       [](WorldTest& t) {
         const Dictionary& info = t.events().last(evt::kHudTutorialPopup)->userInfo();
         // Naming the power "DUCK" directly gives the same kPowerDuck as the colour "yellow";
         // wait="true" sets kWait.
         EXPECT_EQ(info.intForKey(key::kButton), kPowerDuck);
         EXPECT_TRUE(info.boolForKey(key::kWait));
       }},
      {"tutorial naming a button of no power",
       R"(<trigger type="TUTORIAL" x="100" text="Tap it" button="purple"/>)",
       nullptr,
       {evt::kHudTutorialPopup},
       {},
       [](WorldTest& t) { EXPECT_FALSE(t.events().last(evt::kHudTutorialPopup)->userInfo().has(key::kButton)); }},
      {"bonus without an id", R"(<trigger type="BONUS" x="100"/>)", nullptr, {evt::kHudShowBonus}, {}, nullptr},
      {"bonus for a pickup still lying there",
       R"(<entity id="g" type="Golden Gnome" x="900"/><trigger type="BONUS" id="g" x="100"/>)", nullptr,
       {evt::kHudShowBonus}, {}, nullptr},
      {"no bonus for a dead enemy or one gone",
       R"(<entity id="dead" type="Beetle" x="900"/><trigger type="BONUS" id="dead" x="100"/>)"
       R"(<trigger type="BONUS" id="nobody" x="100"/>)",
       [](WorldTest& t) { t.enemy("dead")->setDead(true); }, {}, {}, nullptr},
      {"outside its band: used up without effect",
       R"(<trigger type="ATTENTION" x="100" ymin="80" ymax="160"/><trigger type="ATTENTION" x="100" ymin="-10"/>)",
       nullptr,
       {evt::kHudAttention},
       {},
       [](WorldTest& t) { EXPECT_EQ(t.world()->nextTriggerIdx(), 2); }},
      {"unknown type: nothing", R"(<trigger type="FANFARE" x="100" file="Sounds/f.caf"/>)", nullptr, {}, {},
       [](WorldTest& t) { EXPECT_FALSE(played(t.sound_, "playEffect Sounds/f.caf")); }},
  };
  // SCOPED_TRACE tags every failure inside the loop with the case name, since all cases share one
  // test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollingWorld* w = walking(c.body);
    if (c.before) c.before(*this);
    // Clearing after `before` and after loading keeps the level's start events and any earlier
    // case's calls out of the comparison.
    events().clear();
    sound_.calls.clear();
    // The trigger at 100 units (78.125 points) is passed in the frame the hero reaches it.
    ASSERT_TRUE(stepUntil([&] { return hero()->position().x >= 78.125f; }, 3));
    // HUD updates and health-bar updates come with the hero's movement frame by frame, so they are
    // dropped; what remains must equal the case's list exactly and in order, so an empty list
    // means no other event was posted.
    std::vector<std::string> posted;
    for (const std::string& name : events().names())
      if (name != evt::kHudUpdate && name != evt::kHudUpdateHealthBar) posted.push_back(name);
    EXPECT_EQ(posted, c.posted);
    // The streamed call names which expected sound was missing when the check fails.
    for (const std::string& call : c.sounds) EXPECT_TRUE(played(sound_, call)) << call;
    if (c.check) c.check(*this);
    // Triggers outside their band and those of unknown type still count as used: in the band case
    // two body triggers give a list of 3 and an index of 2.
    EXPECT_EQ(w->nextTriggerIdx(), int(w->triggers().size()) - 1);  // all but the level's exit
  }
}

TEST_F(WorldTest, TriggersAtOneXFireInOneFrameInListOrder) {
  ScrollingWorld* w = walking(R"(<trigger type="ATTENTION" id="read first" x="100"/>)"
                              R"(<trigger type="TUTORIAL" id="read second" x="100" text="t"/>)"
                              R"(<trigger type="BONUS" x="110"/>)");
  // Stepping stops at the first frame in which any trigger is used, at most 3 seconds.
  ASSERT_TRUE(stepUntil([&] { return w->nextTriggerIdx() > 0; }, 3));
  // The one read later comes first; the trigger further on waits for the hero.
  EXPECT_EQ(events().names().back(), evt::kHudAttention);
  // Both triggers at x 100 were used in that one frame (index 2), while the bonus at x 110 is
  // still ahead of the hero.
  EXPECT_EQ(w->nextTriggerIdx(), 2);
  EXPECT_EQ(events().count(evt::kHudShowBonus), 0u);
  // Within at most one more second of walking, the hero reaches x 110 and the bonus fires exactly
  // once.
  EXPECT_TRUE(stepUntil([&] { return events().count(evt::kHudShowBonus) == 1; }, 1));
}

TEST_F(WorldTest, TriggersAtOneSpotWakeTheirFiguresOnceAndSeeFiguresMadeMeanwhile) {
  // A waker hatches a beetle when it wakes. Two triggers wake it and a third, fired after them in
  // the same frame, wakes what it hatched.
  const std::string frame = R"(<frame><position x="0" y="0"/><size x="32" y="48"/><anchor x="16" y="0"/></frame>)";
  // The waker's files are written by hand: an idle state of one frame, and an activate state that
  // spawns a beetle "hatched" 40 units to the waker's right.
  writeFile("Anims/Waker_idle.xml", R"(<state><animation name="idle" delay="0.1">)" + frame + "</animation></state>");
  writeFile("Anims/Waker_activate.xml",
            R"(<state><animation name="activate" delay="0.1">)" + frame +
                R"(</animation><spawnentity template="Beetle" id="hatched" x="40" y="0"/></state>)");
  std::string types;
  {
    // The fixture's own type list is read back so that the waker is added beside the existing
    // types rather than replacing them.
    std::ifstream in(std::filesystem::path(bundle_) / "Levels/Test/entities.xml");
    types.assign(std::istreambuf_iterator<char>(in), {});
  }
  // SetUp writes the closing tag last, so rfind finds it and the waker's entitytype lands inside
  // the list.
  types.insert(types.rfind("</entities>"),
               R"(<entitytype name="Waker" type="ENEMY"><anim file="Anims/Waker_idle.xml"/>)"
               R"(<anim file="Anims/Waker_activate.xml"/></entitytype>)"
               "\n");
  writeFile("Levels/Test/entities.xml", types);
  // At one x the trigger read last fires first.
  ScrollingWorld* w = walking(R"(<entity id="w" type="Waker" x="900"/><trigger type="ACTIVATE" id="hatched" x="100"/>)"
                              R"(<trigger type="ACTIVATE" id="w" x="100"/><trigger type="ACTIVATE" id="w" x="100"/>)");
  // Index 3 means all three body triggers were used; fired in reverse list order, the two "w"
  // triggers come before the one naming "hatched".
  ASSERT_TRUE(stepUntil([&] { return w->nextTriggerIdx() == 3; }, 3));
  std::vector<Entity*> hatched;
  for (const auto& e : w->enemies())
    if (e->ID() == "hatched") hatched.push_back(e.get());
  // Exactly one beetle hatched although the waker was named twice, and the trigger fired after
  // both found the new beetle and activated it.
  ASSERT_EQ(hatched.size(), 1u);
  EXPECT_EQ(hatched[0]->currAction(), kStateActivate);
}

// A plain exit posts the end-level event and plays the level-complete music; an overrideExit level
// plays the music without the end-level event; a dead hero gets neither.
TEST_F(WorldTest, TheExitEndsTheLevelOrItsMusic) {
  struct Case {
    const char* level;
    bool dead;
    bool endLevelPosted;
    bool levelCompleteMusic;
  };
  const Case cases[] = {
      {"", false, true, true},
      {R"(overrideExit="DEVUZAR")", false, false, true},
      {"", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << (c.dead ? " dead" : ""));
    // The case's level text goes into the level tag as its attributes; an empty string leaves the
    // tag plain.
    ScrollingWorld* w = load(writeLevel(R"(<trigger type="EXIT" x="100"/>)", 6, c.level));
    w->startLevelWithPause(0);
    // Waits at most a second for the world's update to be scheduled, as walking does.
    stepUntil([&] { return w->isScheduled(SEL(ScrollingWorld::updateWorld)); }, 1);
    if (c.dead) hero()->setDead(true);
    events().clear();
    sound_.calls.clear();
    // Setting the hero past the exit at x 80 and running one trigger pass directly, without a
    // frame step, tests the exit on its own.
    hero()->setPosition(Point(80, 320));
    w->processTriggers();
    EXPECT_EQ(events().count(evt::kHudEndLevel), c.endLevelPosted ? 1u : 0u);
    EXPECT_EQ(played(sound_, "playBackgroundMusic Sounds/Backgrounds/levelcomplete.caf once"), c.levelCompleteMusic);
    // The current music is expected to stop exactly in the cases that play the level-complete
    // music.
    EXPECT_EQ(played(sound_, "stopBackgroundMusic"), c.levelCompleteMusic);
  }
}
