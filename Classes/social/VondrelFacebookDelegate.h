// VondrelFacebookDelegate: the glue between the game and the social-network client. Created at
// launch on the director's GL view and kept for the whole run; reached through named events. Owns
// the small panel over the game (login, "Post to Wall", "Continue", "Done") and turns a score into
// a feed story of one of the two registered templates.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "services/SocialNetworkSession.h"
#include "ui/AlertView.h"
#include "ui/ButtonView.h"
#include "ui/LabelView.h"

class Notification;

class VondrelFacebookDelegate : public Object, public SocialNetworkDelegate, public AlertViewDelegate {
 public:
  enum Mode { kModeNone = 0, kModeStory = 1, kModePuzzle = 2 };
  static constexpr uint64_t kStoryTemplateID = 289958530203ull;
  static constexpr uint64_t kPuzzleTemplateID = 306043160203ull;
  static constexpr const char* kPostAchievement = "87063";

  bool initWithView(View* view);
  ~VondrelFacebookDelegate() override;

  // YES when the network can be reached; otherwise the "Network Status" alert is shown.
  bool checkStatus();

  // Event handlers.
  void launchFacebookSession(Notification* n);
  void closeFacebookSession(Notification* n);
  void logoutFacebook(Notification* n);

  // The panel's buttons.
  void fbPostButtonPressed();
  void closeButtonPressed();

  // The network alert's button.
  void alertView(AlertView* alertView, int clickedButtonAtIndex) override;

  // The client's callbacks.
  void sessionDidLogIn(SocialNetworkSession* session, uint64_t userID) override;
  void sessionDidLogOut(SocialNetworkSession* session) override;
  void feedDialogDidSucceed(FeedStoryDialog*) override {}
  void feedDialogDidCancel(FeedStoryDialog*) override {}
  void requestDidFinishLoading(FeedStoryDialog*) override {}

  // The template data of a story post and of a puzzle post. The region goes in as a JSON string's
  // contents, so a name holding a quote or a backslash still makes valid data.
  static std::string storyTemplateData(int score, const std::string& region, int level);
  static std::string puzzleTemplateData(int level, int score);

  SocialNetworkSession* session() const { return session_.get(); }
  View* panel() const { return myView_.get(); }
  SocialNetworkLoginButton* loginButton() const { return fbButton_.get(); }
  ButtonView* postButton() const { return postButton_.get(); }
  ButtonView* closeButton() const { return closeButton_.get(); }
  LabelView* doneLabel() const { return doneLabel_.get(); }
  int mode() const { return mode_; }
  int score() const { return score_; }
  int level() const { return level_; }
  const std::string& region() const { return region_; }
  uint64_t userID() const { return userID_; }

 private:
  void buildPanel();

  Ref<SocialNetworkSession> session_;
  Ref<View> myRootView_;
  Ref<View> myView_;
  Ref<SocialNetworkLoginButton> fbButton_;
  Ref<ButtonView> postButton_;
  Ref<ButtonView> closeButton_;
  Ref<LabelView> doneLabel_;
  int internetConnectionStatus_ = 0;
  int remoteHostStatus_ = 0;
  int mode_ = kModeNone;
  int score_ = 0;
  int level_ = 0;
  std::string region_;
  uint64_t userID_ = 0;
};
