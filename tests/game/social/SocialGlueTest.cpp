// The two glue objects on the local services: achievements and scores reaching the gaming client
// from the game's events, and the social-network panel: the network check, logging in, the feed
// stories of a story level and a puzzle game in the outbox, and logging out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Events.h"
#include "app/VondrelAppDelegate.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "profile/Profile.h"
#include "services/FeedStoryDialog.h"
#include "services/JSONReader.h"
#include "services/Reachability.h"
#include "services/SocialGamingClient.h"
#include "services/SocialNetworkSession.h"
#include "social/VondrelFacebookDelegate.h"
#include "social/VondrelOpenFeintAdapter.h"
#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/AlertView.h"

namespace {

// Runs up to 20 passes of the main run loop and stops early at the first pass for which runOnce
// returns false, so queued callbacks and notifications reach their observers before the test goes
// on.
void deliver() {
  for (int i = 0; i < 20 && RunLoop::main()->runOnce(); ++i) {
  }
}

// Posts with no sender object; the payload is moved into the notification, and an omitted payload
// is an empty dictionary.
void post(const char* name, Dictionary payload = {}) {
  NotificationCenter::defaultCenter()->postNotification(name, nullptr, std::move(payload));
}

// SetUp forces a Wi-Fi status and runs an empty scene, so the director has a running scene and an
// OpenGL view for the social-network delegate to attach its panel to. The glue objects are built
// lazily, only by the tests that call gaming() or facebook().
class SocialGlueTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Reachability::sharedReachability()->setForcedStatus(ReachableViaWiFiNetwork);
    Director::sharedDirector()->runWithScene(Scene::node());
    frame();
  }
  void TearDown() override {
    // Any alert still showing is dismissed through button 0 before the glue objects are released,
    // so no alert outlives the delegate it reports to.
    for (AlertView* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    facebook_ = nullptr;
    gaming_ = nullptr;
    GameTest::TearDown();
  }

  // The adapter is built on first use; adopt takes over the reference from new, so gaming_ alone
  // owns it. Tests call gaming() before posting, so the adapter already exists when the
  // configuration event is posted, and the test then expects it to be initialized.
  VondrelOpenFeintAdapter* gaming() {
    if (!gaming_) {
      gaming_ = Ref<VondrelOpenFeintAdapter>::adopt(new VondrelOpenFeintAdapter());
      gaming_->init();
    }
    return gaming_.get();
  }
  VondrelFacebookDelegate* facebook() {
    // The delegate is initialized with the director's OpenGL view, which exists only because SetUp
    // ran a scene first.
    if (!facebook_) {
      facebook_ = Ref<VondrelFacebookDelegate>::adopt(new VondrelFacebookDelegate());
      facebook_->initWithView(Director::sharedDirector()->openGLView());
    }
    return facebook_.get();
  }
  // What the shared gaming client has received so far; the expectations on achievements and scores
  // read it.
  const SocialGamingRecord& record() { return SocialGamingClient::sharedClient()->record(); }

  // A tap on the middle of a view, as a finger on the screen.
  void tapView(View* view) {
    Rect b = view->bounds();
    // The bounds' centre is converted to window coordinates by passing nullptr as the target view.
    Point w = view->convertPointToView(Point{b.minX() + b.width() / 2, b.minY() + b.height() / 2}, nullptr);
    // The y value is flipped against the 480-point screen height before tapping: for example, a
    // view whose centre is at window y 100 is tapped at y 380.
    tap(Point{w.x, 480 - w.y});
    frame();
  }
  void tapAlertButton(AlertView* alert, int index) {
    // Button rects are in the alert's own coordinates, so they go through the same conversion and
    // flip as tapView.
    Rect r = alert->buttonRectAtIndex(index);
    Point w = alert->convertPointToView(Point{r.minX() + r.width() / 2, r.minY() + r.height() / 2}, nullptr);
    tap(Point{w.x, 480 - w.y});
    frame();
  }
  AlertView* topAlert() {
    auto alerts = AlertView::visibleAlerts();
    // The last visible alert is taken as the topmost one; nullptr when none is showing.
    return alerts.empty() ? nullptr : alerts.back();
  }
  // Opens the panel, logs in through its login button and the client's dialog, and posts;
  // `look`, when given, sees the feed dialog before Post is tapped.
  std::string postThroughPanel(Dictionary openPayload, const std::function<void(FeedStoryDialog*)>& look = {}) {
    post(evt::kDelegateOpenFacebook, std::move(openPayload));
    deliver();
    // The login dialog is used only when Post is disabled, so a panel that is already logged in
    // goes straight to posting.
    if (!facebook()->postButton()->isEnabled()) {
      tapView(facebook()->loginButton());
      AlertView* login = topAlert();
      // Each failed step returns its own message in place of the template data, so a failing
      // comparison in the caller names the step that went wrong.
      if (!login) return "no login dialog";
      // Button 1 accepts the login dialog, and deliver() then runs the client's login callbacks,
      // which enable Post.
      tapAlertButton(login, 1);
      deliver();
    }
    if (!facebook()->postButton()->isEnabled()) return "not logged in";
    tapView(facebook()->postButton());
    AlertView* story = topAlert();
    if (!story) return "no feed dialog";
    // The cast can yield nullptr, and `look` has to handle that case itself.
    if (look) look(dynamic_cast<FeedStoryDialog*>(story->delegate()));
    tapAlertButton(story, 1);
    deliver();
    Array outbox = FeedStoryDialog::outbox();
    if (outbox.empty()) return "nothing posted";
    const Dictionary* last = outbox.back().asDictionary();
    // The result is the template-data string of the newest outbox entry, that is, exactly what the
    // dialog queued.
    return last ? last->stringForKey("template-data") : "bad outbox";
  }

  Ref<VondrelOpenFeintAdapter> gaming_;
  Ref<VondrelFacebookDelegate> facebook_;
};

}  // namespace

TEST_F(SocialGlueTest, ConfigurationUnlocksItsAchievementAndSettlesTheClient) {
  gaming();
  recordEvents({evt::kUnlockAchievement});
  post(evt::kDelegateConfigOpenFeint);
  EXPECT_TRUE(gaming()->initialized());
  // Only unlock events are recorded, so this list holds just the achievement that configuration
  // unlocks.
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"87103"});
  EXPECT_EQ(record().achievements.count("87103"), 1u);
  SocialGamingClient* client = SocialGamingClient::sharedClient();
  EXPECT_TRUE(client->isInitialized());
  EXPECT_FALSE(client->notificationsAllowed());
  EXPECT_EQ(gaming()->settings().stringForKey(socialgaming::kShortDisplayName), "Vondrel");
  EXPECT_EQ(gaming()->settings().intForKey(socialgaming::kDashboardOrientation), 1);
  EXPECT_TRUE(gaming()->settings().boolForKey(socialgaming::kUserGeneratedContentDisabled));

  // Achievements from anywhere in the game, and the dashboard on request.
  post(evt::kUnlockAchievement, Dictionary{{key::kAchievement, "86973"}});
  EXPECT_EQ(record().achievements.count("86973"), 1u);
  post(evt::kDelegateLaunchOpenFeint);
  EXPECT_NE(client->dashboard(), nullptr);
}

TEST_F(SocialGlueTest, ScoresGoToTheirLeaderboardsWithTheirTexts) {
  gaming();
  post(evt::kDelegateConfigOpenFeint);
  struct Case {
    const char* event;
    int score, level;
    const char* board;  // nullptr: nothing submitted
    const char* text;
  };
  const Case cases[] = {
      {evt::kOpenFeintPuzzleScore, 1200, 7, "88014", "Level 7\nScore 1200"},
      {evt::kOpenFeintStoryScore, 5400, 3, "89153", "5400"},
      {evt::kOpenFeintStoryScore, -250, 30, "89543", "-250"},
      {evt::kOpenFeintStoryScore, 900, 0, "", "900"},
      {evt::kOpenFeintStoryScore, 800, 31, nullptr, nullptr},
      {evt::kOpenFeintStoryScore, 800, -1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " level " + std::to_string(c.level));
    // The score count taken before the post shows, in the null-board cases, that nothing was
    // added.
    const size_t before = record().scores.size();
    // The fault is registered before the post, so the error that is logged for a missing
    // leaderboard is expected and does not fail the test.
    if (!c.board) expectFault(Format("No story leaderboard for level %d;", c.level));
    LogCapture log;
    post(c.event, Dictionary{{key::kScore, c.score}, {key::kLevel, c.level}});
    if (!c.board) {
      EXPECT_EQ(record().scores.size(), before);
      EXPECT_TRUE(log.contains("No story leaderboard for level"));
      continue;
    }
    ASSERT_EQ(record().scores.count(c.board), 1u);
    EXPECT_EQ(record().scores.at(c.board).score, c.score);
    EXPECT_EQ(record().scores.at(c.board).displayText, c.text);
  }
}

TEST_F(SocialGlueTest, TheDashboardListsTitlesAndAnUntitledIdentifierByItsNumber) {
  gaming();
  post(evt::kDelegateConfigOpenFeint);
  // 99999 has no title, so its row is expected to show its number in place of a title.
  for (const char* id : {"86983", "87403", "99999"}) post(evt::kUnlockAchievement, Dictionary{{key::kAchievement, id}});
  post(evt::kOpenFeintStoryScore, Dictionary{{key::kScore, 298}, {key::kLevel, 1}});
  post(evt::kOpenFeintPuzzleScore, Dictionary{{key::kScore, 1200}, {key::kLevel, 7}});
  // Delivery runs before the dashboard opens, so all of the posted achievements and scores are
  // already in the client.
  deliver();
  post(evt::kDelegateLaunchOpenFeint);
  const std::vector<DashboardRow> expected = {
      {"Dozuv Undone", "Defeated Dozuv", ""},
      {"Welcome, Prince", "Played Doviruz of Vondrel with OpenFeint", ""},
      {"Green Sprout", "Matched 1,000 green gems", ""},
      {"Achievement 99999 unlocked", "", ""},
      {"Puzzle Mode", "Best Puzzle Mode game: level reached and score", "Best: Level 7, Score 1200"},
      {"Level 1", "Forest Edge, Forest of Unrest, Abandoned Mines", "Best: 298"},
  };
  std::vector<DashboardRow> rows = SocialGamingClient::sharedClient()->dashboardRowsShown();
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(rows[i].title, expected[i].title);
    EXPECT_EQ(rows[i].detail, expected[i].detail);
    EXPECT_EQ(rows[i].best, expected[i].best);
  }
  // Layout is forced by hand before the frame and the screen comparison.
  Window::keyWindow()->layoutIfNeeded();  // as the platform's event pass does
  frame();
  expectScreen("social-dashboard");
}

TEST_F(SocialGlueTest, TheFeedDialogShowsTheStoryAsItsTemplateRendersIt) {
  facebook();
  // Puzzle mode takes its level and score from the profile, so they are set before any post; the
  // story case brings its own values in the payload.
  Profile::profileManager()->setScore(1200);
  Profile::profileManager()->setPuzzleLevel(7);
  struct Case {
    Dictionary open;
    const char* story;
    const char* sent;  // exactly what the glue hands the dialog
    const char* screenshot;
  };
  const Case cases[] = {
      {Dictionary{{key::kMode, "story"}, {key::kScore, 298}, {key::kLevel, 1}, {key::kRegion, "Forest Edge"}},
       "Prince Vondrel cleared Forest Edge, level 1, with 298 points!", R"({ "score": "298", "region":"Forest Edge", "level":"1" })",
       "social-feed-story"},
      {Dictionary{{key::kMode, "puzzle"}}, "Prince Vondrel reached level 7 of the gem puzzle with 1200 points!",
       R"({ "level": "7", "score":"1200" })", "social-feed-puzzle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenshot);
    // Stays "no dialog" when the look callback never runs or receives nullptr, so the comparison
    // below fails visibly.
    std::string shown = "no dialog";
    std::string sent = postThroughPanel(c.open, [&](FeedStoryDialog* dialog) {
      if (!dialog) return;
      shown = dialog->storyText();
      frame();
      saveScreenshot(c.screenshot);
    });
    EXPECT_EQ(shown, c.story);
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(SocialGlueTest, PanelStaysClosedWithoutANetwork) {
  facebook();
  // The status is forced offline after facebook() was built, so it is the opening that finds no
  // network, not the construction.
  Reachability::sharedReachability()->setForcedStatus(NotReachable);
  LogCapture log;
  post(evt::kDelegateOpenFacebook, Dictionary{{key::kMode, "puzzle"}});
  EXPECT_TRUE(facebook()->panel()->isHidden());
  EXPECT_TRUE(log.contains("Failed to launch facebook - connection not open"));
  AlertView* alert = topAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Network Status");
  EXPECT_EQ(alert->message(), "Sorry, a network connection is not available. Please try again later.");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
  frame();
  saveScreenshot("social-offline-alert");
  // The single OK button closes the alert, leaving none visible.
  tapAlertButton(alert, 0);
  EXPECT_EQ(topAlert(), nullptr);
}

TEST_F(SocialGlueTest, StoryPostCarriesTheRegionAsValidJSON) {
  facebook();
  recordEvents({evt::kUnlockAchievement});
  // A plain name gives exactly the template's text.
  std::string plain = postThroughPanel(
      Dictionary{{key::kMode, "story"}, {key::kScore, 4200}, {key::kLevel, 3}, {key::kRegion, "Whispering Woods"}});
  EXPECT_EQ(plain, R"({ "score": "4200", "region":"Whispering Woods", "level":"3" })");
  // Posting a story unlocks achievement 87063; it is the only unlock event recorded in this test.
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"87063"});
  EXPECT_TRUE(facebook()->postButton()->isHidden());
  EXPECT_FALSE(facebook()->doneLabel()->isHidden());

  // A name holding a quote and a backslash stays one JSON string.
  const std::string odd = "The \"Old\" Mines \\ Deep";
  std::string data =
      postThroughPanel(Dictionary{{key::kMode, "story"}, {key::kScore, 77}, {key::kLevel, 9}, {key::kRegion, odd}});
  Value parsed;
  ASSERT_TRUE(json::parse(data, parsed)) << data;
  ASSERT_NE(parsed.asDictionary(), nullptr);
  EXPECT_EQ(parsed.asDictionary()->stringForKey("region"), odd);
  EXPECT_EQ(parsed.asDictionary()->stringForKey("score"), "77");
  EXPECT_EQ(parsed.asDictionary()->stringForKey("level"), "9");
  Array outbox = FeedStoryDialog::outbox();
  // Both posts of this test are in the outbox; the last one carries the story template bundle,
  // which differs from the puzzle bundle checked in the next test.
  ASSERT_EQ(outbox.size(), 2u);
  EXPECT_EQ(outbox.back().asDictionary()->stringForKey("template-bundle-id"), "289958530203");
}

TEST_F(SocialGlueTest, PuzzlePostTakesItsScoreFromTheProfileAndLogoutDisablesPosting) {
  facebook();
  Profile::profileManager()->setScore(1200);
  Profile::profileManager()->setPuzzleLevel(7);
  std::string data = postThroughPanel(Dictionary{{key::kMode, "puzzle"}});
  EXPECT_EQ(data, R"({ "level": "7", "score":"1200" })");
  EXPECT_EQ(FeedStoryDialog::outbox().back().asDictionary()->stringForKey("template-bundle-id"), "306043160203");
  // A nonzero user ID shows that the login inside postThroughPanel took effect.
  EXPECT_NE(facebook()->userID(), 0u);

  // Opened again: "Post to Wall" in place of "Done", still logged in.
  post(evt::kDelegateOpenFacebook, Dictionary{{key::kMode, "puzzle"}});
  deliver();
  frame();
  saveScreenshot("social-panel-logged-in");
  EXPECT_FALSE(facebook()->postButton()->isHidden());
  EXPECT_TRUE(facebook()->doneLabel()->isHidden());
  EXPECT_TRUE(facebook()->postButton()->isEnabled());

  // Another profile chosen: logged out at once, the panel still up.
  post(evt::kDelegateLogoutFacebook);
  EXPECT_FALSE(facebook()->postButton()->isEnabled());
  EXPECT_FALSE(facebook()->panel()->isHidden());
  // Continue closes the panel; the login stays as it is.
  tapView(facebook()->closeButton());
  EXPECT_TRUE(facebook()->panel()->isHidden());
  EXPECT_FALSE(facebook()->panel()->isUserInteractionEnabled());
}

namespace {
// The app delegate is created with the fixture, and TearDown terminates the app before dropping
// its reference.
class GlueAtLaunchTest : public GameTest {
 protected:
  void TearDown() override {
    terminate();
    app_ = nullptr;
    GameTest::TearDown();
  }
  Ref<VondrelAppDelegate> app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
};
}  // namespace

TEST_F(GlueAtLaunchTest, TheGlueIsInPlaceBeforeTheTitleScreenConfiguresIt) {
  ASSERT_TRUE(launch(app_.get()));
  View* panel = app_->fbDelegate()->panel();
  EXPECT_EQ(panel->superview(), Director::sharedDirector()->openGLView());
  EXPECT_TRUE(panel->isHidden());
  // The title screen, after the logos, configures the gaming client, which unlocks its
  // achievement at once.
  for (int i = 0; i < 900 && !app_->socialGamingDelegate()->initialized(); ++i) frame();
  EXPECT_TRUE(app_->socialGamingDelegate()->initialized());
  EXPECT_EQ(SocialGamingClient::sharedClient()->record().achievements.count("87103"), 1u);
}

TEST_F(GlueAtLaunchTest, TheStartLogsNoIdentifierOfThePlayer) {
  // A player who logged in to the social network on an earlier run.
  const uint64_t networkUser = 100004217356018ull;
  // The storage folder is made first so that the atomic write of the saved login has somewhere to
  // go; the launch then starts with that login stored.
  ASSERT_TRUE(files::makeFolders(UserDefaults::storageFolder()));
  ASSERT_TRUE(files::writeFileAtomically(SocialNetworkSession::filePath(), SocialNetworkSession::serializeLogin(networkUser, true)));
  LogCapture log;
  ASSERT_TRUE(launch(app_.get()));
  for (int i = 0; i < 900 && !app_->socialGamingDelegate()->initialized(); ++i) frame();
  ASSERT_TRUE(app_->socialGamingDelegate()->initialized());
  // Delivery lets both clients' login callbacks run and log before the captured lines are checked.
  deliver();  // the clients' login callbacks
  frame();
  const std::string gamingUser = SocialGamingClient::sharedClient()->record().userID;
  ASSERT_FALSE(gamingUser.empty());
  // No captured line may contain the gaming user ID or the network user ID written in decimal; the
  // failing line is printed with the expectation.
  for (const std::string& line : log.lines())
    for (const std::string& id : {gamingUser, std::to_string(networkUser)}) EXPECT_EQ(line.find(id), std::string::npos) << line;
}
