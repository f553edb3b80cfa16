// The local social-network session: remembered login, login dialog, delegates, and the login button.
#include "services/SocialNetworkSession.h"

#include <algorithm>
#include <random>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/StringUtil.h"
#include "foundation/UserDefaults.h"
#include "ui/OverlayPainter.h"

namespace {
// The session last made by sessionWithKey; activeSession returns it.
SocialNetworkSession* active = nullptr;  // not owned; cleared when that session goes away
}

SocialNetworkSession* SocialNetworkSession::sessionWithKey(const std::string& apiKey, const std::string& secret,
                                                           SocialNetworkDelegate* delegate) {
  // Nothing leaves the machine, so the key and secret are not needed; they are neither kept nor shown.
  SocialNetworkSession* s = new SocialNetworkSession();
  if (delegate) s->delegates_.push_back(delegate);
  // The newest session becomes the active one; an earlier one keeps working but is no longer
  // returned by activeSession.
  active = s;
  return autoreleased(s);
}

SocialNetworkSession::~SocialNetworkSession() {
  // Cleared only when this session is still the active one, so a newer session stays active.
  if (active == this) active = nullptr;
  // A login dialog still shown must not call back into a session that is gone.
  if (loginDialog_) {
    // The delegate is cleared before dismissing, so the dismissal cannot reach alertView on this
    // session.
    loginDialog_->setDelegate(nullptr);
    loginDialog_->dismissWithClickedButtonIndex(0, false);
  }
}

SocialNetworkSession* SocialNetworkSession::activeSession() { return active; }

std::string SocialNetworkSession::filePath() { return files::join(UserDefaults::storageFolder(), kFileName); }

void SocialNetworkSession::addDelegate(SocialNetworkDelegate* delegate) {
  // A null or already added delegate is ignored, so each is told once per event.
  if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) delegates_.push_back(delegate);
}

void SocialNetworkSession::removeDelegate(SocialNetworkDelegate* delegate) { std::erase(delegates_, delegate); }

bool SocialNetworkSession::parseLogin(const char* bytes, size_t length, uint64_t& userID, bool& loggedIn, std::string* error) {
  Dictionary root;
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  // Decimal text: a user id may use all 64 bits.
  const std::string text = root.stringForKey("user-id");
  uint64_t id = 0;
  for (char c : text) {
    // Rejects a non-digit or a digit that would pass UINT64_MAX. With id 1844674407370955161, the
    // digit 5 is accepted, giving 18446744073709551615, while 6 is rejected, as (UINT64_MAX - 6) /
    // 10 is 1844674407370955160.
    if (c < '0' || c > '9' || id > (UINT64_MAX - uint64_t(c - '0')) / 10) {
      if (error) *error = "bad user id";
      return false;
    }
    id = id * 10 + uint64_t(c - '0');
  }
  userID = id;
  // An empty id text gives 0, and an id of 0 never counts as logged in.
  loggedIn = root.boolForKey("logged-in") && id != 0;
  return true;
}

std::string SocialNetworkSession::serializeLogin(uint64_t userID, bool loggedIn) {
  return UserDefaults::serializePropertyList(Dictionary{{"user-id", std::to_string(userID)}, {"logged-in", loggedIn}});
}

bool SocialNetworkSession::readLogin(uint64_t& userID, bool& loggedIn) {
  userID = 0;
  loggedIn = false;
  std::string path = filePath();
  files::removeStaleTemporaries(path);
  if (!files::exists(path)) return false;
  std::string text, error;
  // On a failed read or parse the file is moved aside and the outputs are left at 0 and false.
  if (!files::readFile(path, text, &error, 64 * 1024) || !parseLogin(text.data(), text.size(), userID, loggedIn, &error)) {
    std::string aside = files::moveAside(path, "unreadable");
    LogWarning("The remembered social-network login cannot be read (%s); the file is kept as %s", error, aside);
    userID = 0;
    loggedIn = false;
    return false;
  }
  return true;
}

void SocialNetworkSession::writeLogin() {
  std::string error;
  if (!files::makeFolders(UserDefaults::storageFolder(), &error) ||
      !files::writeFileAtomically(filePath(), serializeLogin(userID_, connected_), &error))
    LogFault("The social-network login could not be remembered: %s", error);
}

void SocialNetworkSession::tellLogIn() {
  Ref<SocialNetworkSession> keep(this);
  // Loops over a copy, so a delegate may add or remove delegates in its callback; one removed by
  // an earlier callback is skipped by the find. keep holds the session through the callbacks.
  for (SocialNetworkDelegate* d : std::vector<SocialNetworkDelegate*>(delegates_))
    if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) d->sessionDidLogIn(this, userID_);
}

bool SocialNetworkSession::resume() {
  uint64_t id = 0;
  bool loggedIn = false;
  readLogin(id, loggedIn);
  // Only the remembered logged-in state matters here; a missing or unreadable file resumes
  // nothing.
  if (!loggedIn) return false;
  userID_ = id;
  connected_ = true;
  Ref<SocialNetworkSession> keep(this);
  RunLoop::main()->performOnMainThread([keep] {
    // Delegates hear of the login after resume returns, and not at all if logOut ran in between.
    if (keep->connected_) keep->tellLogIn();
  });
  return true;
}

void SocialNetworkSession::logIn() {
  // A dialog already shown is not shown twice.
  if (loginDialog_ && loginDialog_->isVisible()) return;
  loginDialog_ = AlertView::alertWithTitle("Log In", "Let Vondrel post your scores to your wall?", this, "Cancel", {"Log In"});
  loginDialog_->show();
}

void SocialNetworkSession::alertView(AlertView* alert, int index) {
  Ref<SocialNetworkSession> keep(this);
  loginDialog_ = nullptr;
  // Index 1 is the "Log In" button; Cancel or any other index only clears the dialog.
  if (index != 1) return;
  uint64_t id = 0;
  bool loggedIn = false;
  // The remembered id is used even when that login was logged out.
  readLogin(id, loggedIn);
  // The same player keeps the same id from one login to the next.
  if (id == 0) {
    std::random_device device;
    while (id == 0) id = uint64_t(device()) << 32 | device();
  }
  userID_ = id;
  connected_ = true;
  // The login is remembered before delegates are told.
  writeLogin();
  tellLogIn();
}

void SocialNetworkSession::logOut() {
  bool was = connected_;
  connected_ = false;
  uint64_t id = 0;
  bool loggedIn = false;
  readLogin(id, loggedIn);
  // The file is rewritten as logged out when it said logged in or this session was connected; an
  // id known only from the file is kept in it for the next login.
  if (loggedIn || was) {
    if (!userID_) userID_ = id;
    writeLogin();
  }
  // Delegates hear of a logout only when this session was connected.
  if (!was) return;
  Ref<SocialNetworkSession> keep(this);
  for (SocialNetworkDelegate* d : std::vector<SocialNetworkDelegate*>(delegates_))
    if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) d->sessionDidLogOut(this);
}

SocialNetworkLoginButton* SocialNetworkLoginButton::buttonWithFrame(Rect frame) {
  SocialNetworkLoginButton* b = construct<SocialNetworkLoginButton>([&](SocialNetworkLoginButton* v) { return v->initWithFrame(frame); });
  // The button is its own target.
  if (b) b->addTarget(b, SEL(SocialNetworkLoginButton::pressed));
  return b;
}

void SocialNetworkLoginButton::setSession(SocialNetworkSession* session) { session_ = session; }

void SocialNetworkLoginButton::pressed() {
  if (!session_) return;
  if (session_->isConnected()) session_->logOut();
  else session_->logIn();
}

void SocialNetworkLoginButton::drawOverlay(OverlayPainter& painter) {
  View::drawOverlay(painter);
  bool down = isHighlighted();
  PanelStyle style;
  style.radius = 6;
  style.outlineWidth = 1.5f;
  style.top = down ? Color(0.23f, 0.33f, 0.55f) : Color(0.38f, 0.50f, 0.74f);
  style.bottom = down ? Color(0.15f, 0.23f, 0.42f) : Color(0.24f, 0.35f, 0.58f);
  style.outline = Color(0.12f, 0.16f, 0.30f);
  style.shadow = !down;
  painter.drawPanel(bounds(), style);
  TextStyle text;
  text.fontName = overlay::kBoldFontName;
  text.fontSize = 14;
  text.color = Color::white();
  text.alignment = TextAlignment::Center;
  text.lineBreak = LineBreakMode::Clip;
  // The label follows the session's state each time the button is drawn; with no session it reads
  // "Log In".
  painter.drawText(session_ && session_->isConnected() ? "Log Out" : "Log In", bounds(), text);
}
