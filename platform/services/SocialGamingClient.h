// SocialGamingClient: the local social-gaming service. Keeps the player's unlocked achievements and
// best score per leaderboard in a file beside the defaults store, logs the local player in when it
// is configured, and shows a dashboard of both as full-screen views over the window (the game goes
// on beneath), each under its title from the bundle's table, or by its number when it has none.
// Its delegate hears of the login and of the dashboard on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "foundation/Value.h"

class View;

class SocialGamingDelegate {
 public:
  virtual ~SocialGamingDelegate() = default;
  // NO: the client shows its own approval screen (the local one needs none, as nothing leaves the machine).
  virtual bool shouldShowOwnApprovalScreen() { return false; }
  // Callbacks wait while this answers NO.
  virtual bool canReceiveCallbacksNow() { return true; }
  virtual void userLoggedIn(const std::string& userID) {}
  virtual void dashboardWillAppear() {}
  virtual void dashboardDidAppear() {}
  virtual void dashboardWillDisappear() {}
  virtual void dashboardDidDisappear() {}
};

// The delegates given at configuration: the main one only (challenges and notifications are not offered).
class SocialGamingDelegates : public Object {
 public:
  static SocialGamingDelegates* delegatesWithMainDelegate(SocialGamingDelegate* main);
  SocialGamingDelegate* mainDelegate() const { return main_; }

 private:
  SocialGamingDelegate* main_ = nullptr;  // not owned
};

// A target and the action to call on it; the client keeps its own copy (and the target) until used.
struct ResultRecord {
  Object* target = nullptr;
  Selector action;
};

// Keys of the settings dictionary given at configuration.
namespace socialgaming {
inline constexpr const char* kDashboardOrientation = "dashboard-orientation";
inline constexpr const char* kShortDisplayName = "short-display-name";
inline constexpr const char* kPushNotificationsEnabled = "push-notifications-enabled";
inline constexpr const char* kUserGeneratedContentDisabled = "user-generated-content-disabled";
}  // namespace socialgaming

struct LeaderboardScore {
  int64_t score = 0;
  std::string displayText;
  Date date;
};

// What the client keeps for the player.
struct SocialGamingRecord {
  std::string userID;
  std::map<std::string, Date> achievements;
  std::map<std::string, LeaderboardScore> scores;
};

// What a player reads for an achievement or a leaderboard: its title and one line on how it is earned.
struct ServiceTitle {
  std::string title;
  std::string description;
};
// By identifier; achievements and leaderboards share the service's one range of numbers.
using ServiceTitles = std::map<std::string, ServiceTitle>;

// One row of the dashboard.
struct DashboardRow {
  std::string title;
  std::string detail;  // the description, or ""
  std::string best;    // a leaderboard's best score as its text, or ""
};

class SocialGamingClient : public Object {
 public:
  static constexpr const char* kFileName = "social-gaming.plist";
  // The titles' table, in the bundle.
  static constexpr const char* kTitlesFile = "Social/titles.plist";

  static SocialGamingClient* sharedClient();
  // Drops the client as a restart would (tests); its file stays.
  static void resetShared();
  static std::string filePath();

  // May be called again at any time: the new values replace the old. Reports the local player's
  // login to the main delegate after the call returns.
  void initializeWithProductKey(const std::string& productKey, const std::string& productSecret,
                                const std::string& displayName, const Dictionary& settings, SocialGamingDelegates* delegates);
  bool isInitialized() const { return initialized_; }
  void setNotificationChoiceMade(bool made) { notificationChoiceMade_ = made; }
  void setNotificationsAllowed(bool allowed) { notificationsAllowed_ = allowed; }
  bool notificationsAllowed() const { return notificationsAllowed_; }

  void launchDashboard();
  void closeDashboard();
  View* dashboard() const { return dashboard_.get(); }
  // The rows the open dashboard lists (none while it is closed).
  std::vector<DashboardRow> dashboardRowsShown() const;
  // Closes the dashboard and forgets the configuration; what was stored stays.
  void shutdown();
  void applicationDidBecomeActive() {}
  void applicationWillResignActive() {}

  void unlockAchievement(const std::string& identifier);
  // Kept when it beats the leaderboard's best (a higher score wins). The success record is called
  // after the call returns, the failure record instead when the score could not be stored.
  void submitHighScore(int64_t score, const std::string& displayText, const std::string& leaderboardID,
                       const ResultRecord& onSuccess, const ResultRecord& onFailure);

  const SocialGamingRecord& record() const { return record_; }

  // The file's reader and writer: entries of the wrong shape are skipped.
  static bool parseRecord(const char* bytes, size_t length, SocialGamingRecord& out, std::string* error = nullptr);
  static std::string serializeRecord(const SocialGamingRecord& record);

  // The titles' reader: entries without a title are skipped.
  static bool parseTitles(const char* bytes, size_t length, ServiceTitles& out, std::string* error = nullptr);
  // The bundle's table, read afresh; a missing or broken one is logged and reads as empty.
  static ServiceTitles loadTitles();
  // The dashboard's rows: the achievements, then the leaderboards, each in the order of its identifier.
  static std::vector<DashboardRow> dashboardRows(const SocialGamingRecord& record, const ServiceTitles& titles);

 private:
  void load();
  bool save();
  SocialGamingDelegate* delegate() const;
  // Runs `call` on the main delegate after the current call returns, if it takes callbacks then.
  void tellLater(std::function<void(SocialGamingDelegate*)> call);

  SocialGamingRecord record_;
  Ref<SocialGamingDelegates> delegates_;
  Dictionary settings_;
  std::string displayName_;
  Ref<View> dashboard_;
  bool initialized_ = false;
  bool hasCredentials_ = false;
  bool notificationChoiceMade_ = false;
  bool notificationsAllowed_ = false;
};
