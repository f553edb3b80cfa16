// The two social clients as their glue drives them: the gaming client's record across restarts and
// its callbacks, and its dashboard's titles from the bundle; the network session's login through
// its button and dialog, resume and logout; feed stories rendered through the bundle's templates
// and kept in the outbox; and the settings' values never reaching the log.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ServicesFixture.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "support/HeadlessGL.h"
#include "support/ImageFiles.h"
#include "services/FeedStoryDialog.h"
#include "services/JSONReader.h"
#include "services/ServiceSettings.h"
#include "services/SocialGamingClient.h"
#include "services/SocialNetworkSession.h"
#include "ui/Window.h"

namespace {
// Records each callback from both clients as a short string in calls, so tests can compare the
// exact sequence; user holds the last network id logged in.
struct Glue : Object, SocialGamingDelegate, SocialNetworkDelegate {
  std::vector<std::string> calls;
  uint64_t user = 0;
  void userLoggedIn(const std::string& id) override { calls.push_back("logged in " + id); }
  void dashboardWillAppear() override { calls.push_back("will appear"); }
  void dashboardDidAppear() override { calls.push_back("did appear"); }
  void dashboardWillDisappear() override { calls.push_back("will disappear"); }
  void dashboardDidDisappear() override { calls.push_back("did disappear"); }
  // These two are not overrides: submitHighScore is given them as selector targets.
  void onSuccess() { calls.push_back("success"); }
  void onFailure() { calls.push_back("failure"); }
  void sessionDidLogIn(SocialNetworkSession*, uint64_t id) override {
    user = id;
    calls.push_back("session in");
  }
  void sessionDidLogOut(SocialNetworkSession*) override { calls.push_back("session out"); }
  void feedDialogDidSucceed(FeedStoryDialog*) override { calls.push_back("posted"); }
  void feedDialogDidCancel(FeedStoryDialog*) override { calls.push_back("cancelled"); }
  void requestDidFinishLoading(FeedStoryDialog*) override { calls.push_back("request loaded"); }
};

// A key window for the clients' own views, tapped as a player would.
struct Screen {
  Ref<Window> window{Window::windowWithFrame(RectMake(0, 0, 320, 480))};
  // Clock for pointer events. Each tap adds 0.5 before the down and 0.1 before the up, so the
  // first two taps are stamped 10.5/10.6 and 11.1/11.2.
  double now = 10;
  Screen() { window->makeKeyAndVisible(); }
  void tap(Point p) {
    window->pointerDown(1, p, now += 0.5);
    window->pointerUp(1, p, now += 0.1);
  }
  void tapButton(AlertView* alert, int index) {
    // Taps the centre of the button's rect, converted from the alert's coordinates to the
    // window's.
    Rect r = alert->buttonRectAtIndex(index);
    tap(alert->convertPointToView(PointMake(r.minX() + r.width() / 2, r.minY() + r.height() / 2), nullptr));
  }
};

// A bundle of the test's own in place of the program's, which comes back when it goes.
struct FixtureBundle {
  std::string root;
  // Points the resource root at the test's folder and resets the main bundle so it is loaded from
  // there; the destructor clears the root and resets it again.
  explicit FixtureBundle(const std::string& folder) : root(folder) {
    std::filesystem::create_directories(root + "/Social");
    Bundle::setResourceRoot(root);
    Bundle::resetMainBundle();
  }
  ~FixtureBundle() {
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  void write(const std::string& name, const std::string& text) const { std::ofstream(root + "/" + name, std::ios::binary) << text; }
};

// A property list of entries {key: {field: text}}.
std::string plistOf(const std::vector<std::array<std::string, 3>>& entries) {
  // For {{"1", "text", "a"}} the result holds
  // <key>1</key><dict><key>text</key><string>a</string></dict> inside the outer dict. Values are
  // pasted in as they are, without escaping.
  std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
  for (const auto& [key, field, value] : entries)
    text += "<key>" + key + "</key><dict><key>" + field + "</key><string>" + value + "</string></dict>";
  return text + "</dict></plist>";
}
}  // namespace

TEST_F(ServicesTest, GamingClientKeepsAchievementsAndBestScoresAcrossRestarts) {
  Glue glue;
  SocialGamingClient* client = SocialGamingClient::sharedClient();
  Dictionary settings{{socialgaming::kDashboardOrientation, 1}, {socialgaming::kShortDisplayName, "Vondrel"}};
  // Empty product key and secret; the client still logs a user in, since user is not empty below.
  client->initializeWithProductKey("", "", "Doviruz of Vondrel", settings, SocialGamingDelegates::delegatesWithMainDelegate(&glue));
  client->unlockAchievement("87103");
  // The same achievement twice; only one entry is stored.
  client->unlockAchievement("87103");
  // Below the 32-bit range, so the check below shows the score is kept in full.
  const int64_t negative = -5'000'000'000;
  client->submitHighScore(1200, "Level 7\nScore 1200", "88014", {&glue, SEL(Glue::onSuccess)}, {&glue, SEL(Glue::onFailure)});
  // A lower score on the same leaderboard, submitted after 1200.
  client->submitHighScore(900, "Level 9\nScore 900", "88014", {&glue, SEL(Glue::onSuccess)}, {&glue, SEL(Glue::onFailure)});
  client->submitHighScore(negative, "-5000000000", "89153", {&glue, SEL(Glue::onSuccess)}, {&glue, SEL(Glue::onFailure)});
  EXPECT_TRUE(glue.calls.empty());  // nothing inside the calls
  deliver();
  std::string user = client->record().userID;
  EXPECT_FALSE(user.empty());
  // The login comes first, then one success for each of the three scores, including the one that
  // does not beat the best.
  EXPECT_EQ(glue.calls, (std::vector<std::string>{"logged in " + user, "success", "success", "success"}));

  // After the restart the record is read back from its file.
  restart();
  const SocialGamingRecord& r = SocialGamingClient::sharedClient()->record();
  EXPECT_EQ(r.userID, user);
  ASSERT_EQ(r.achievements.size(), 1u);
  EXPECT_EQ(r.achievements.begin()->first, "87103");
  ASSERT_EQ(r.scores.count("88014"), 1u);
  EXPECT_EQ(r.scores.at("88014").score, 1200);  // the lower later score does not replace it
  EXPECT_EQ(r.scores.at("88014").displayText, "Level 7\nScore 1200");
  ASSERT_EQ(r.scores.count("89153"), 1u);
  EXPECT_EQ(r.scores.at("89153").score, negative);
}

TEST_F(ServicesTest, GamingDashboardOpensOverTheWindowAndTellsTheDelegate) {
  HeadlessGL gl;
  ASSERT_TRUE(gl.ok()) << gl.error();
  Screen screen;
  Glue glue;
  SocialGamingClient* client = SocialGamingClient::sharedClient();
  client->initializeWithProductKey("", "", "Doviruz of Vondrel", {{socialgaming::kShortDisplayName, "Vondrel"}},
                                   SocialGamingDelegates::delegatesWithMainDelegate(&glue));
  client->unlockAchievement("87103");
  client->submitHighScore(1200, "Level 7\nScore 1200", "88014", {}, {});
  deliver();
  glue.calls.clear();
  client->launchDashboard();
  ASSERT_NE(client->dashboard(), nullptr);
  // The dashboard is added directly to the key window that Screen made.
  EXPECT_EQ(client->dashboard()->superview(), screen.window.get());
  // Both appear callbacks arrive inside launchDashboard, without deliver.
  EXPECT_EQ(glue.calls, (std::vector<std::string>{"will appear", "did appear"}));
  screen.window->layoutIfNeeded();
  // The game's area is cleared to green first, so a low green value at (300, 20) shows that the
  // dashboard drew over it.
  glClearColor(0, 0.4f, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  std::filesystem::create_directories(VONDREL_SCREENS_DIR);
  gl.writePNG(std::string(VONDREL_SCREENS_DIR) + "/overlay-dashboard.png");
  EXPECT_LT(gl.pixel(300, 20).g, 60);  // the dashboard covers the game
  screen.tap(PointMake(25, 22));  // Done, on the dashboard's bar
  EXPECT_EQ(client->dashboard(), nullptr);
  // Tapping Done closes the dashboard at once and adds both disappear callbacks, in order.
  EXPECT_EQ(glue.calls, (std::vector<std::string>{"will appear", "did appear", "will disappear", "did disappear"}));
  client->shutdown();
  EXPECT_FALSE(client->isInitialized());
}

TEST_F(ServicesTest, DashboardRowsCarryTheBundlesTitlesAndFallBackToNumbers) {
  SocialGamingRecord record;
  // Listed as 86983 then 12345, but the rows expected below put 12345 first: achievements by
  // identifier, then leaderboards by identifier.
  record.achievements = {{"86983", {}}, {"12345", {}}};
  record.scores["89153"] = LeaderboardScore{298, "298", {}};
  record.scores["88014"] = LeaderboardScore{1200, "Level 7\nScore 1200", {}};
  // Rows with no titles loaded: a generic title with the identifier, and a score's text after
  // "Best: " with its line break shown as ", ", so "Level 7\nScore 1200" becomes "Best: Level 7,
  // Score 1200".
  const std::vector<DashboardRow> numbers = {{"Achievement 12345 unlocked", "", ""},
                                             {"Achievement 86983 unlocked", "", ""},
                                             {"Leaderboard 88014", "", "Best: Level 7, Score 1200"},
                                             {"Leaderboard 89153", "", "Best: 298"}};
  // Entries without a title, or of the wrong shape, are left out.
  const std::string table =
      "<plist><dict><key>86983</key><dict><key>title</key><string>Dozuv Undone</string><key>description</key>"
      "<string>Defeated Dozuv</string></dict><key>89153</key><dict><key>title</key><string>Level 3</string></dict>"
      "<key>88014</key><dict><key>description</key><string>untitled</string></dict>"
      "<key>87103</key><string>not an entry</string></dict></plist>";
  FixtureBundle bundle(folder_ + "/bundle");
  // The same valid table outside the bundle, so the symlink case fails only because of where the
  // link leads.
  std::ofstream(folder_ + "/elsewhere.plist") << table;
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::vector<DashboardRow> rows;
    const char* log;  // nullptr: nothing logged
  };
  // Cases run in order on one bundle, each replacing what the one before left; "no table" removes
  // the broken file, which lets the last case create its link at that path.
  const Case cases[] = {
      {"a table", [&] { bundle.write(SocialGamingClient::kTitlesFile, table); },
       {{"Achievement 12345 unlocked", "", ""},
        {"Dozuv Undone", "Defeated Dozuv", ""},
        {"Leaderboard 88014", "", "Best: Level 7, Score 1200"},
        {"Level 3", "", "Best: 298"}},
       nullptr},
      {"a broken table", [&] { bundle.write(SocialGamingClient::kTitlesFile, table.substr(0, table.size() / 2)); }, numbers,
       "cannot be read"},
      {"no table", [&] { std::filesystem::remove(bundle.root + "/" + SocialGamingClient::kTitlesFile); }, numbers,
       "cannot be read"},
      {"a table outside the bundle",
       [&] { std::filesystem::create_symlink(folder_ + "/elsewhere.plist", bundle.root + "/" + SocialGamingClient::kTitlesFile); },
       numbers, "leads out of the resource folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    LogCapture log;
    // loadTitles runs again for each case, so it sees the file as prepare left it. With the table,
    // 88014 keeps its number because its entry has no title.
    std::vector<DashboardRow> rows = SocialGamingClient::dashboardRows(record, SocialGamingClient::loadTitles());
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].title, c.rows[i].title);
      EXPECT_EQ(rows[i].detail, c.rows[i].detail);
      EXPECT_EQ(rows[i].best, c.rows[i].best);
    }
    // With no message expected, any logged line fails the case.
    if (c.log) EXPECT_TRUE(log.contains(c.log)) << c.log;
    else EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(ServicesTest, NetworkLoginIsRememberedUntilLogout) {
  Screen screen;
  Glue glue;
  Ref<SocialNetworkSession> session(SocialNetworkSession::sessionWithKey("", "", &glue));
  // The fresh folder holds no stored login, so resume fails.
  EXPECT_FALSE(session->resume());
  Ref<SocialNetworkLoginButton> button(SocialNetworkLoginButton::buttonWithFrame(RectMake(0, 0, 90, 31)));
  button->setSession(session);
  screen.window->addSubview(button);
  // Centre of the 90x31 button, which opens the login dialog.
  screen.tap(PointMake(45, 15));
  ASSERT_NE(session->loginDialog(), nullptr);
  // Unlike resume, the login is reported inside the tap.
  screen.tapButton(session->loginDialog(), 1);  // Log In
  EXPECT_EQ(glue.calls, std::vector<std::string>{"session in"});
  EXPECT_TRUE(session->isConnected());
  EXPECT_NE(glue.user, 0u);
  uint64_t user = glue.user;

  // After a restart a new session resumes the login, reporting it once the call has returned.
  glue.calls.clear();
  Ref<SocialNetworkSession> again(SocialNetworkSession::sessionWithKey("", "", &glue));
  // resume returns true at once, but the delegate is told only after deliver.
  EXPECT_TRUE(again->resume());
  EXPECT_TRUE(glue.calls.empty());
  deliver();
  EXPECT_EQ(glue.calls, std::vector<std::string>{"session in"});
  EXPECT_EQ(again->userID(), user);

  glue.calls.clear();
  again->logOut();
  // The second logOut reports nothing, so "session out" appears once.
  again->logOut();
  EXPECT_EQ(glue.calls, std::vector<std::string>{"session out"});
  again->removeDelegate(&glue);
  EXPECT_TRUE(again->delegates().empty());
  Ref<SocialNetworkSession> third(SocialNetworkSession::sessionWithKey("", "", &glue));
  // Logging out also drops the stored login, so a third session cannot resume.
  EXPECT_FALSE(third->resume());
}

TEST_F(ServicesTest, FeedStoryIsAppendedToTheOutboxOnPostAndInvalidJSONIsRefused) {
  Screen screen;
  Glue glue;
  const std::string story = R"({ "score": "1200", "region":"Forest", "level":"3" })";
  Ref<FeedStoryDialog> dialog(FeedStoryDialog::dialogWithDelegate(&glue));
  dialog->setTemplateBundleID(289958530203ull);
  dialog->setTemplateData(story);
  dialog->show();
  ASSERT_NE(dialog->alert(), nullptr);
  screen.tapButton(dialog->alert(), 1);  // Post
  // Both callbacks come inside the tap, "request loaded" before "posted".
  EXPECT_EQ(glue.calls, (std::vector<std::string>{"request loaded", "posted"}));
  Array outbox = FeedStoryDialog::outbox();
  ASSERT_EQ(outbox.size(), 1u);
  // The outbox entry holds the bundle id as decimal text and the data exactly as it was given.
  EXPECT_EQ(outbox[0].asDictionary()->stringForKey("template-bundle-id"), "289958530203");
  EXPECT_EQ(outbox[0].asDictionary()->stringForKey("template-data"), story);

  // A region name with a double quote, pasted into the template unescaped, breaks the JSON.
  const std::vector<std::string> invalid = {R"({ "score": "1200", "region":"The "Old" Forest", "level":"3" })", "",
                                            "[1, 2]", R"({"a": "b",})", std::string(70, '[')};
  // The other refused texts: empty, a top-level array, a trailing comma and 70 opening brackets
  // never closed.
  for (const std::string& data : invalid) {
    SCOPED_TRACE(data);
    glue.calls.clear();
    LogCapture log;
    Ref<FeedStoryDialog> bad(FeedStoryDialog::dialogWithDelegate(&glue));
    bad->setTemplateBundleID(289958530203ull);
    bad->setTemplateData(data);
    bad->show();
    // Refused data shows no alert; the delegate is told cancelled once and one "Feed story
    // refused" line is logged.
    EXPECT_EQ(bad->alert(), nullptr);
    EXPECT_EQ(glue.calls, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(log.count("Feed story refused"), 1u);
    // The outbox still holds only the story posted above.
    EXPECT_EQ(FeedStoryDialog::outbox().size(), 1u);
  }

  glue.calls.clear();
  Ref<FeedStoryDialog> skipped(FeedStoryDialog::dialogWithDelegate(&glue));
  skipped->setTemplateData(R"({ "level": "7", "score":"1200" })");
  skipped->show();
  // Index 0 is Skip: the delegate is told cancelled and nothing is added to the outbox.
  screen.tapButton(skipped->alert(), 0);  // Skip
  EXPECT_EQ(glue.calls, std::vector<std::string>{"cancelled"});
  EXPECT_EQ(FeedStoryDialog::outbox().size(), 1u);
}

TEST_F(ServicesTest, FeedStoryShowsItsTemplateWithTheDataFilledInAndThePictureTheDataNames) {
  HeadlessGL gl;
  REQUIRE_GL(gl.ok(), gl.error());
  Screen screen;
  Glue glue;
  FixtureBundle bundle(folder_ + "/bundle");
  // Template 1 fills score and region; 2 has an unclosed placeholder, which stays as literal text;
  // "x3" is not a numeric identifier and 4 has no text field, so 3 and 4 find no template.
  bundle.write(FeedStoryDialog::kTemplatesFile, plistOf({{"1", "text", "Vondrel scored {*score*} in {*region*}!"},
                                                         {"2", "text", "{*caption*}, at level {*level"},
                                                         {"x3", "text", "not an identifier"},
                                                         {"4", "picture", "no text"}}));
  std::filesystem::create_directories(bundle.root + "/Pictures");
  // A solid banner whose colour is looked for later at the picture's middle.
  testimg::writeFile(bundle.root + "/Pictures/banner.png", testimg::png(96, 48, testimg::solid(96, 48, 40, 90, 220)));
  // A picture outside the bundle, reached only through "../".
  testimg::writeFile(folder_ + "/outside.png", testimg::png(8, 8, testimg::solid(8, 8, 0, 0, 0)));
  struct Case {
    uint64_t id;
    const char* data;
    const char* text;
    bool picture;
    const char* log;  // nullptr: nothing logged
  };
  // A number such as 75 is filled in as text and an array as nothing. A missing or escaping
  // picture still leaves the text, with one log line. Without a template the story lists its
  // fields as "name: value" lines sorted by name, so level comes before score.
  const Case cases[] = {
      {1, R"({"score": "1200", "region": "Forest Edge"})", "Vondrel scored 1200 in Forest Edge!", false, nullptr},
      {1, R"({"score": 75, "region": ["not", "text"]})", "Vondrel scored 75 in !", false, nullptr},
      {2, R"({"caption": "A gnome", "images": [{"src": "Pictures/banner.png", "href": "x"}]})", "A gnome, at level {*level",
       true, nullptr},
      {2, R"({"images": [{"src": "Pictures/missing.png"}]})", ", at level {*level", false, "is not in the bundle"},
      {2, R"({"images": [{"src": "../outside.png"}]})", ", at level {*level", false, "leaves the resource folder"},
      {3, R"({"score": "5", "level": "2"})", "level: 2\nscore: 5", false, "No feed-story template 3"},
      {4, R"({"score": "5"})", "score: 5", false, "No feed-story template 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    LogCapture log;
    Ref<FeedStoryDialog> dialog(FeedStoryDialog::dialogWithDelegate(&glue));
    dialog->setTemplateBundleID(c.id);
    dialog->setTemplateData(c.data);
    dialog->show();
    ASSERT_NE(dialog->alert(), nullptr);
    EXPECT_EQ(dialog->storyText(), c.text);
    EXPECT_EQ(dialog->picture() != nullptr, c.picture);
    if (c.log) EXPECT_EQ(log.count(c.log), 1u) << c.log;
    else EXPECT_TRUE(log.lines().empty());
    if (c.picture) {
      // The picture, fitted into its square at the left of the story's card, as the player sees it.
      screen.window->layoutIfNeeded();
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      ASSERT_TRUE(gl.present());
      std::filesystem::create_directories(VONDREL_SCREENS_DIR);
      gl.writePNG(std::string(VONDREL_SCREENS_DIR) + "/overlay-feed-story-picture.png");
      View* card = dialog->alert()->subviews().front().get();
      // The picture's middle in card coordinates: 8 in from the left and bottom edges plus 32,
      // which gives (40, height - 40) with the card's y growing downward.
      Point middle = card->convertPointToView(PointMake(8 + 32, card->bounds().height() - 8 - 32), nullptr);
      // The pixel's y is flipped against the 480-point window height.
      EXPECT_TRUE(gl.pixelNear(int(middle.x), 480 - int(middle.y), RGBA{40, 90, 220, 255}));
    }
    // Every dialog is skipped, so the outbox is still empty at the end.
    screen.tapButton(dialog->alert(), 0);  // Skip
  }

  // A broken table: every story shows its fields.
  bundle.write(FeedStoryDialog::kTemplatesFile, "<plist><dict><key>1</key><dict>");
  LogCapture log;
  Ref<FeedStoryDialog> dialog(FeedStoryDialog::dialogWithDelegate(&glue));
  dialog->setTemplateBundleID(1);
  dialog->setTemplateData(R"({"score": "1200", "region": "Forest Edge"})");
  dialog->show();
  EXPECT_EQ(dialog->storyText(), "region: Forest Edge\nscore: 1200");
  // The log names the table by its path within the bundle.
  EXPECT_TRUE(log.contains("feed-story templates Social/stories.plist cannot be read"));
  screen.tapButton(dialog->alert(), 0);
  EXPECT_TRUE(FeedStoryDialog::outbox().empty());
}

TEST(JSONReader, ReadsValuesAndRefusesBrokenText) {
  Value v;
  // The escapes, including a surrogate pair, come out as UTF-8 bytes, checked below.
  ASSERT_TRUE(json::parse(R"( {"a": [1, -2.5e1, true, null, "\u00e9\ud83d\ude00\n"], "b": {}} )", v));
  const Array* a = (*v.asDictionary())["a"].asArray();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ((*a)[0].intValue(), 1);
  EXPECT_EQ((*a)[1].doubleValue(), -25.0);
  EXPECT_TRUE((*a)[2].boolValue());
  EXPECT_TRUE((*a)[3].isNone());
  EXPECT_EQ(*(*a)[4].asString(), "\xC3\xA9\xF0\x9F\x98\x80\n");
  // Each must fail and fill error: an unclosed object, a leading zero, a lone surrogate, a raw
  // control character, a cut-off literal, trailing content, a byte that is not UTF-8, a fraction
  // with no digits and a trailing comma.
  for (const char* bad : {"{", "01", "\"\\ud800\"", "\"a\x01\"", "tru", "{} {}", "\"\xff\"", "1.", "[1,]"}) {
    SCOPED_TRACE(bad);
    std::string error;
    EXPECT_FALSE(json::parse(bad, v, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ServicesTest, SettingValuesNeverReachTheLogAndAMissingOneIsNamedOnce) {
  const std::string key = "0123456789abcdef0123456789abcdef", secret = "fedcba9876543210fedcba9876543210";
  const std::string gamingSecret = "S3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3t1";
  std::ofstream(ServiceSettings::filePath()) << "# services\n"
                                             << setting::kSocialNetworkAPIKey << " = " << key << "\n"
                                             << setting::kSocialNetworkSecret << "=" << secret << "\r\n"
                                             << "this line holds " << gamingSecret << " by mistake\n"
                                             << setting::kSocialGamingProductSecret << " = " << gamingSecret << "\n";
  LogCapture log;
  ServiceSettings* settings = ServiceSettings::shared();
  EXPECT_EQ(settings->value(setting::kSocialNetworkAPIKey), key);
  EXPECT_EQ(settings->value(setting::kSocialNetworkSecret), secret);
  EXPECT_EQ(settings->value(setting::kSocialGamingProductSecret), gamingSecret);
  EXPECT_EQ(settings->value(setting::kReachabilityProbeHost), "");
  // A missing setting read twice is still logged only once.
  EXPECT_EQ(settings->value(setting::kReachabilityProbeHost), "");

  // Every service given the values, driven through login, configuration and a post.
  Screen screen;
  Glue glue;
  Ref<SocialNetworkSession> session(SocialNetworkSession::sessionWithKey(key, secret, &glue));
  session->logIn();
  screen.tapButton(session->loginDialog(), 1);
  // The product key is not in the file, so an empty value is passed, and the key is logged once by
  // name.
  SocialGamingClient::sharedClient()->initializeWithProductKey(settings->value(setting::kSocialGamingProductKey), gamingSecret,
                                                               "Doviruz of Vondrel", {}, nullptr);
  Ref<FeedStoryDialog> dialog(FeedStoryDialog::dialogWithDelegate(&glue));
  dialog->setTemplateData("{\"score\": \"1\"}");
  dialog->show();
  screen.tapButton(dialog->alert(), 1);
  deliver();

  EXPECT_EQ(log.count(setting::kReachabilityProbeHost), 1u);
  EXPECT_EQ(log.count(setting::kSocialGamingProductKey), 1u);
  EXPECT_EQ(log.count("line 4 is not a setting"), 1u);
  // No log line may contain any of the three values.
  for (const std::string& line : log.lines())
    for (const std::string& value : {key, secret, gamingSecret}) EXPECT_EQ(line.find(value), std::string::npos) << line;
  // Each service's file must exist and be non-empty, yet hold none of the values.
  for (const char* file : {SocialNetworkSession::kFileName, SocialGamingClient::kFileName, FeedStoryDialog::kOutboxFileName}) {
    std::string stored = slurp(folder_ + "/" + file);
    EXPECT_FALSE(stored.empty()) << file;
    for (const std::string& value : {key, secret, gamingSecret}) EXPECT_EQ(stored.find(value), std::string::npos) << file;
  }
}
