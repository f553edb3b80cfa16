// SocialNetworkSession: the local social-network connection. Made from the application's key and
// secret (which the local service does not need and never keeps); the player logs in through its
// login button's dialog, the login is remembered in a file beside the defaults store so that
// resume reports it after a restart, and logging out forgets it. Its delegates hear of both on the
// main thread. SocialNetworkLoginButton: the button bound to a session that logs in or out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "ui/AlertView.h"
#include "ui/Control.h"

class SocialNetworkSession;
class FeedStoryDialog;

class SocialNetworkDelegate {
 public:
  virtual ~SocialNetworkDelegate() = default;
  virtual void sessionDidLogIn(SocialNetworkSession* session, uint64_t userID) {}
  virtual void sessionDidLogOut(SocialNetworkSession* session) {}
  virtual void feedDialogDidSucceed(FeedStoryDialog* dialog) {}
  virtual void feedDialogDidCancel(FeedStoryDialog* dialog) {}
  // A story was stored for posting.
  virtual void requestDidFinishLoading(FeedStoryDialog* dialog) {}
};

class SocialNetworkSession : public Object, public AlertViewDelegate {
 public:
  static constexpr const char* kFileName = "social-network.plist";

  // The delegate (not owned) is the first of the session's delegates. The newest session is the
  // active one, which dialogs post for.
  static SocialNetworkSession* sessionWithKey(const std::string& apiKey, const std::string& secret, SocialNetworkDelegate* delegate);
  static SocialNetworkSession* activeSession();
  static std::string filePath();

  const std::vector<SocialNetworkDelegate*>& delegates() const { return delegates_; }
  void addDelegate(SocialNetworkDelegate* delegate);
  void removeDelegate(SocialNetworkDelegate* delegate);

  // Reports a remembered login to the delegates after the call returns; NO when there is none.
  bool resume();
  // Shows the login dialog; its Log In button logs the player in.
  void logIn();
  void logOut();
  bool isConnected() const { return connected_; }
  uint64_t userID() const { return connected_ ? userID_ : 0; }
  // The login dialog while it is shown (tests).
  AlertView* loginDialog() const { return loginDialog_.get(); }

  void alertView(AlertView* alertView, int clickedButtonAtIndex) override;

  // The remembered login's reader and writer. A valid login has a non-zero user id.
  static bool parseLogin(const char* bytes, size_t length, uint64_t& userID, bool& loggedIn, std::string* error = nullptr);
  static std::string serializeLogin(uint64_t userID, bool loggedIn);

 private:
  ~SocialNetworkSession() override;
  bool readLogin(uint64_t& userID, bool& loggedIn);
  void writeLogin();
  void tellLogIn();

  std::vector<SocialNetworkDelegate*> delegates_;
  Ref<AlertView> loginDialog_;
  uint64_t userID_ = 0;
  bool connected_ = false;
};

class SocialNetworkLoginButton : public Control {
 public:
  static SocialNetworkLoginButton* buttonWithFrame(Rect frame);
  SocialNetworkSession* session() const { return session_.get(); }
  // Binds the button to the session (again, when already bound).
  void setSession(SocialNetworkSession* session);
  void drawOverlay(OverlayPainter& painter) override;

 private:
  void pressed();
  Ref<SocialNetworkSession> session_;
};
