// The social-network glue: its panel over the game, the network check, the login callbacks and
// the feed stories of story and puzzle scores.
#include "social/VondrelFacebookDelegate.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "common/Events.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "profile/Profile.h"
#include "services/FeedStoryDialog.h"
#include "services/Reachability.h"
#include "services/ServiceSettings.h"
#include "ui/ButtonView.h"
#include "ui/LabelView.h"

namespace {
// Components are divided by 255 into the 0–1 range; the Done label uses the same colour, so it
// blends into the panel.
constexpr Color kPanelColour{206.0f / 255, 198.0f / 255, 199.0f / 255, 1};

// Clamps a payload number into int range so it saturates instead of wrapping: 5000000000 becomes
// 2147483647.
int intFrom(const Dictionary& payload, const char* key) {
  return int(std::clamp<int64_t>(payload.intForKey(key), INT_MIN, INT_MAX));
}

// The contents of a JSON string: quotes, backslashes and control characters escaped; everything
// else (UTF-8 included) as it stands.
std::string jsonEscaped(const std::string& text) {
  std::string out;
  // Iterating as unsigned char keeps bytes of 0x80 and above out of the control-character branch,
  // so UTF-8 sequences are copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", c);
          out += code;
        } else {
          out += char(c);
        }
    }
  }
  return out;
}
}  // namespace

// ---------------------------------------------------------------- creation

bool VondrelFacebookDelegate::initWithView(View* view) {
  myRootView_ = view;
  NotificationCenter* center = NotificationCenter::defaultCenter();
  center->addObserver(this, SEL(VondrelFacebookDelegate::launchFacebookSession), evt::kDelegateOpenFacebook);
  center->addObserver(this, SEL(VondrelFacebookDelegate::closeFacebookSession), evt::kDelegateCloseFacebook);
  center->addObserver(this, SEL(VondrelFacebookDelegate::logoutFacebook), evt::kDelegateLogoutFacebook);

  // The application's key and secret belong to the installation's settings, never to the program.
  ServiceSettings* config = ServiceSettings::shared();
  // The session must exist before buildPanel, which hands it to the login button, and it takes
  // this object as delegate so logins reach sessionDidLogIn and sessionDidLogOut.
  session_ = SocialNetworkSession::sessionWithKey(config->value(setting::kSocialNetworkAPIKey),
                                                  config->value(setting::kSocialNetworkSecret), this);
  buildPanel();

  // With no mode, a post pressed before any launch event does nothing.
  score_ = 0;
  level_ = 0;
  region_.clear();
  userID_ = 0;
  mode_ = kModeNone;
  Reachability::sharedReachability()->setHostName(config->value(setting::kReachabilityProbeHost));
  return true;
}

void VondrelFacebookDelegate::buildPanel() {
  // The panel is a 196-point square centred at (160, 240); its children use the panel's own
  // coordinates, where x = 98 is the horizontal middle.
  myView_ = View::viewWithFrame(Rect(0, 0, 196, 196));
  myView_->setCenter(Point{160, 240});
  myView_->setBackgroundColor(kPanelColour);
  myView_->setOpaque(true);
  if (myRootView_) myRootView_->addSubview(myView_.get());
  // Built hidden and ignoring touches; launchFacebookSession shows it and closeButtonPressed hides
  // it again.
  myView_->setHidden(true);
  myView_->setUserInteractionEnabled(false);
  myView_->setMultipleTouchEnabled(false);

  fbButton_ = SocialNetworkLoginButton::buttonWithFrame(Rect(0, 0, 90, 31));
  fbButton_->setCenter(Point{98, 30});
  fbButton_->setSession(session_.get());
  myView_->addSubview(fbButton_.get());

  // The post button and the Done label share the centre (98, 110), and only one of them is visible
  // at a time.
  postButton_ = ButtonView::buttonWithType(ButtonType::RoundedRect);
  postButton_->setFrame(Rect(0, 0, 160, 31));
  postButton_->setCenter(Point{98, 110});
  postButton_->setTitle("Post to Wall");
  postButton_->setTitleColor(Color::blue());
  postButton_->setTitleColor(Color::lightGray(), ControlStateDisabled);
  postButton_->addTarget(this, SEL(VondrelFacebookDelegate::fbPostButtonPressed));
  // Posting needs a login, which the client reports.
  postButton_->setEnabled(false);
  myView_->addSubview(postButton_.get());

  closeButton_ = ButtonView::buttonWithType(ButtonType::RoundedRect);
  closeButton_->setFrame(Rect(0, 0, 90, 31));
  closeButton_->setCenter(Point{98, 160});
  closeButton_->setTitle("Continue");
  closeButton_->setTitleColor(Color::blue());
  closeButton_->addTarget(this, SEL(VondrelFacebookDelegate::closeButtonPressed));
  myView_->addSubview(closeButton_.get());

  doneLabel_ = LabelView::labelWithFrame(Rect(0, 0, 90, 31));
  doneLabel_->setCenter(Point{98, 110});
  doneLabel_->setText("Done");
  doneLabel_->setTextAlignment(TextAlignment::Center);
  doneLabel_->setBackgroundColor(kPanelColour);
  doneLabel_->setHidden(true);
  myView_->addSubview(doneLabel_.get());
}

VondrelFacebookDelegate::~VondrelFacebookDelegate() {
  // Observers go first, so no event reaches the object while its members are being released.
  NotificationCenter::defaultCenter()->removeObserver(this);
  if (session_) {
    // The session stops treating this object as a delegate before it logs out.
    session_->removeDelegate(this);
    session_->logOut();
  }
  if (myView_) myView_->removeFromSuperview();
  fbButton_ = nullptr;
  doneLabel_ = nullptr;
  myView_ = nullptr;
}

// ---------------------------------------------------------------- network check

bool VondrelFacebookDelegate::checkStatus() {
  Reachability* reachability = Reachability::sharedReachability();
  // Both statuses are stored, but only the internet connection status decides the result.
  remoteHostStatus_ = reachability->remoteHostStatus();
  internetConnectionStatus_ = reachability->internetConnectionStatus();
  if (internetConnectionStatus_ != NotReachable) return true;
  // The platform keeps a shown alert alive until it is answered.
  AlertView::alertWithTitle("Network Status", "Sorry, a network connection is not available. Please try again later.",
                            this, "OK", {})
      ->show();
  return false;
}

void VondrelFacebookDelegate::alertView(AlertView*, int) {}

// ---------------------------------------------------------------- the panel

void VondrelFacebookDelegate::launchFacebookSession(Notification* n) {
  // Offline, the panel stays hidden and the stored mode and score are kept.
  if (!checkStatus()) {
    LogWarning("Failed to launch facebook - connection not open");
    return;
  }
  // Resets the panel after an earlier post, which left the post button hidden and Done showing.
  postButton_->setHidden(false);
  doneLabel_->setHidden(true);
  myView_->setHidden(false);
  myView_->setUserInteractionEnabled(true);
  if (myRootView_) myRootView_->bringSubviewToFront(myView_.get());

  // Reattached and resumed on every launch; the post button stays disabled until the session
  // reports a login.
  fbButton_->setSession(session_.get());
  session_->resume();

  // A launch without a payload opens the panel but keeps the previous mode, score, level and
  // region.
  if (!n) return;
  const Dictionary& payload = n->userInfo();
  const std::string mode = payload.stringForKey(key::kMode);
  // Any other mode string leaves all four fields unchanged.
  if (mode == "story") {
    mode_ = kModeStory;
    score_ = intFrom(payload, key::kScore);
    level_ = intFrom(payload, key::kLevel);
    region_ = payload.stringForKey(key::kRegion);
  } else if (mode == "puzzle") {
    // The puzzle game has just ended: the profile still holds its score and level.
    mode_ = kModePuzzle;
    score_ = Profile::profileManager()->score();
    level_ = Profile::profileManager()->puzzleLevel();
  }
}

std::string VondrelFacebookDelegate::storyTemplateData(int score, const std::string& region, int level) {
  // Every value goes in as a JSON string: score 1200, region A"B and level 3 give { "score":
  // "1200", "region":"A\"B", "level":"3" }.
  return Format("{ \"score\": \"%d\", \"region\":\"%s\", \"level\":\"%d\" }", score, jsonEscaped(region), level);
}

std::string VondrelFacebookDelegate::puzzleTemplateData(int level, int score) {
  // Level 4 and score 950 give { "level": "4", "score":"950" }; plain numbers need no escaping.
  return Format("{ \"level\": \"%d\", \"score\":\"%d\" }", level, score);
}

void VondrelFacebookDelegate::fbPostButtonPressed() {
  // The dialog is created before the mode check; with no mode it is dropped unshown and the panel
  // stays as it was.
  Ref<FeedStoryDialog> dialog(FeedStoryDialog::dialogWithDelegate(this));
  if (mode_ == kModeStory) {
    dialog->setTemplateBundleID(kStoryTemplateID);
    dialog->setTemplateData(storyTemplateData(score_, region_, level_));
  } else if (mode_ == kModePuzzle) {
    dialog->setTemplateBundleID(kPuzzleTemplateID);
    dialog->setTemplateData(puzzleTemplateData(level_, score_));
  } else {
    return;
  }
  dialog->show();
  // One post per launch: the button stays hidden behind Done until launchFacebookSession shows it
  // again.
  postButton_->setHidden(true);
  doneLabel_->setHidden(false);
  // The social-gaming glue observes this event and unlocks the achievement with its client.
  NotificationCenter::defaultCenter()->postNotification(evt::kUnlockAchievement, this,
                                                        Dictionary{{key::kAchievement, kPostAchievement}});
}

void VondrelFacebookDelegate::closeButtonPressed() {
  // Only hides the panel; the session stays logged in, so the next launch can post at once.
  myView_->setHidden(true);
  myView_->setUserInteractionEnabled(false);
}

void VondrelFacebookDelegate::closeFacebookSession(Notification*) { closeButtonPressed(); }

void VondrelFacebookDelegate::logoutFacebook(Notification*) {
  // The button is disabled here without waiting for sessionDidLogOut, so no post can start in
  // between.
  session_->logOut();
  postButton_->setEnabled(false);
}

// ---------------------------------------------------------------- the client's callbacks

void VondrelFacebookDelegate::sessionDidLogIn(SocialNetworkSession*, uint64_t userID) {
  // The ID is kept for the userID accessor; the login alone is what enables posting.
  userID_ = userID;
  postButton_->setEnabled(true);
}

void VondrelFacebookDelegate::sessionDidLogOut(SocialNetworkSession*) { postButton_->setEnabled(false); }
