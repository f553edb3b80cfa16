// VondrelOpenFeintAdapter: the glue between the game and the social-gaming client. Created at
// launch, right after the social-network glue, and kept for the whole run; everything else
// reaches the client through its events (configuration, dashboard, achievements, scores).
#pragma once

#include <string>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/Value.h"
#include "services/SocialGamingClient.h"

class Notification;

class VondrelOpenFeintAdapter : public Object, public SocialGamingDelegate {
 public:
  static constexpr const char* kDisplayName = "Doviruz of Vondrel";
  static constexpr const char* kShortDisplayName = "Vondrel";
  static constexpr const char* kPuzzleLeaderboard = "88014";
  static constexpr const char* kConfiguredAchievement = "87103";
  // Story leaderboards by a level's number within its region; entry 0 is the empty identifier.
  static constexpr int kStoryLeaderboardCount = 31;
  static const char* const lbidStory[kStoryLeaderboardCount];

  bool init();
  ~VondrelOpenFeintAdapter() override;

  // Event handlers.
  void configureOpenFeint(Notification* n);
  void launchOpenFeint(Notification* n);
  void closeOpenFeint(Notification* n);
  void unlockAchievement(Notification* n);
  void submitStoryScore(Notification* n);
  void submitPuzzleScore(Notification* n);

  // The result records of a submission name these; the outcome is not used.
  void onSuccess() {}
  void onFailure() {}

  // The client's callbacks.
  bool shouldShowOwnApprovalScreen() override { return false; }
  bool canReceiveCallbacksNow() override { return true; }
  void userLoggedIn(const std::string& userID) override;

  // Lifecycle notices; nothing in the program forwards them here (the glue is not the
  // application's delegate), but the client would want the activity ones.
  void applicationDidBecomeActive();
  void applicationWillResignActive();
  void applicationDidReceiveMemoryWarning() {}
  void applicationWillTerminate() {}

  const Dictionary& settings() const { return settings_; }
  SocialGamingDelegates* delegates() const { return delegates_.get(); }
  bool initialized() const { return initialized_; }

 private:
  void submit(int64_t score, const std::string& text, const std::string& leaderboard);

  Dictionary settings_;
  Ref<SocialGamingDelegates> delegates_;
  bool initialized_ = false;
};
