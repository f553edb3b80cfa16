// The social-gaming glue: configuring the client from the run-time settings, the dashboard, and
// achievements and scores passed on from the game's events.
#include "social/VondrelOpenFeintAdapter.h"

#include <algorithm>
#include <climits>

#include "common/Events.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "services/ServiceSettings.h"

// Indexed by the level number of a story score event: level 3 submits to "89153", and 31 entries
// reach up to level 30.
const char* const VondrelOpenFeintAdapter::lbidStory[kStoryLeaderboardCount] = {
    "",      "89123", "89143", "89153", "89173", "89183", "89193", "89203", "89223", "89243", "89263",
    "89273", "89293", "89313", "89333", "89343", "89363", "89383", "89393", "89413", "89433",
    "89453", "89463", "89473", "89483", "89493", "89503", "89513", "89523", "89533", "89543",
};

namespace {
// A payload number read as the game's 32-bit integer.
int intFrom(const Dictionary& payload, const char* key) {
  // Clamps to int range, so a huge payload number saturates at 2147483647 instead of wrapping.
  return int(std::clamp<int64_t>(payload.intForKey(key), INT_MIN, INT_MAX));
}
}  // namespace

bool VondrelOpenFeintAdapter::init() {
  NotificationCenter* center = NotificationCenter::defaultCenter();
  // Six events, one handler each; the destructor removes them all at once.
  center->addObserver(this, SEL(VondrelOpenFeintAdapter::configureOpenFeint), evt::kDelegateConfigOpenFeint);
  center->addObserver(this, SEL(VondrelOpenFeintAdapter::launchOpenFeint), evt::kDelegateLaunchOpenFeint);
  center->addObserver(this, SEL(VondrelOpenFeintAdapter::closeOpenFeint), evt::kDelegateCloseOpenFeint);
  center->addObserver(this, SEL(VondrelOpenFeintAdapter::unlockAchievement), evt::kUnlockAchievement);
  center->addObserver(this, SEL(VondrelOpenFeintAdapter::submitStoryScore), evt::kOpenFeintStoryScore);
  center->addObserver(this, SEL(VondrelOpenFeintAdapter::submitPuzzleScore), evt::kOpenFeintPuzzleScore);
  // Becomes true only in configureOpenFeint; until then the destructor leaves the client alone.
  initialized_ = false;
  return true;
}

VondrelOpenFeintAdapter::~VondrelOpenFeintAdapter() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  // Only a configured client holds this glue as its delegate.
  if (initialized_) SocialGamingClient::sharedClient()->shutdown();
}

void VondrelOpenFeintAdapter::configureOpenFeint(Notification*) {
  // The client starts only when the configure event arrives, not at init, with push notifications
  // off and user-generated content disabled.
  settings_ = Dictionary{{socialgaming::kDashboardOrientation, 1},
                         {socialgaming::kShortDisplayName, kShortDisplayName},
                         {socialgaming::kPushNotificationsEnabled, false},
                         {socialgaming::kUserGeneratedContentDisabled, true}};
  // The delegates object names this adapter as its main delegate, which is how the client's
  // callbacks below reach it.
  delegates_ = SocialGamingDelegates::delegatesWithMainDelegate(this);
  // The key and secret are the player's installation's settings, never part of the program.
  ServiceSettings* config = ServiceSettings::shared();
  SocialGamingClient* client = SocialGamingClient::sharedClient();
  client->initializeWithProductKey(config->value(setting::kSocialGamingProductKey),
                                   config->value(setting::kSocialGamingProductSecret), kDisplayName, settings_,
                                   delegates_.get());
  // Marks the notification question as answered with notifications refused, matching the push
  // setting above.
  client->setNotificationChoiceMade(true);
  client->setNotificationsAllowed(false);
  // This adapter observes the same event, so the post ends in its own unlockAchievement, after the
  // client has been initialized.
  NotificationCenter::defaultCenter()->postNotification(evt::kUnlockAchievement, this,
                                                        Dictionary{{key::kAchievement, kConfiguredAchievement}});
  initialized_ = true;
}

void VondrelOpenFeintAdapter::launchOpenFeint(Notification*) { SocialGamingClient::sharedClient()->launchDashboard(); }

void VondrelOpenFeintAdapter::closeOpenFeint(Notification*) { SocialGamingClient::sharedClient()->shutdown(); }

void VondrelOpenFeintAdapter::unlockAchievement(Notification* n) {
  // A missing notification has no achievement identifier, so nothing is sent.
  if (!n) return;
  SocialGamingClient::sharedClient()->unlockAchievement(n->userInfo().stringForKey(key::kAchievement));
}

void VondrelOpenFeintAdapter::submitStoryScore(Notification* n) {
  if (!n) return;
  // Both values are clamped to int, so an oversized level arrives as INT_MAX or INT_MIN and fails
  // the range check below.
  const int score = intFrom(n->userInfo(), key::kScore);
  const int level = intFrom(n->userInfo(), key::kLevel);
  // Only identifiers of the table ever reach the client.
  if (level < 0 || level >= kStoryLeaderboardCount) {
    LogFault("No story leaderboard for level %d; the score is not submitted", level);
    return;
  }
  // The score goes as both the number and its decimal text, for example 950 and "950".
  submit(score, Format("%d", score), lbidStory[level]);
}

void VondrelOpenFeintAdapter::submitPuzzleScore(Notification* n) {
  if (!n) return;
  const int score = intFrom(n->userInfo(), key::kScore);
  const int level = intFrom(n->userInfo(), key::kLevel);
  // A single leaderboard, so the level is not checked; level 4 with score 950 shows as the two
  // lines Level 4 and Score 950.
  submit(score, Format("Level %d\nScore %d", level, score), kPuzzleLeaderboard);
}

void VondrelOpenFeintAdapter::submit(int64_t score, const std::string& text, const std::string& leaderboard) {
  // Both result selectors point at empty methods, so a failed submission is neither retried nor
  // reported.
  SocialGamingClient::sharedClient()->submitHighScore(score, text, leaderboard,
                                                      {this, SEL(VondrelOpenFeintAdapter::onSuccess)},
                                                      {this, SEL(VondrelOpenFeintAdapter::onFailure)});
}

// The id identifies the player; it stays with the client and never reaches the log.
void VondrelOpenFeintAdapter::userLoggedIn(const std::string&) {}

void VondrelOpenFeintAdapter::applicationDidBecomeActive() { SocialGamingClient::sharedClient()->applicationDidBecomeActive(); }

void VondrelOpenFeintAdapter::applicationWillResignActive() {
  SocialGamingClient::sharedClient()->applicationWillResignActive();
}
