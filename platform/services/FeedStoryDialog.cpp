// The feed-story dialog: checking the story's JSON, showing it, and the local outbox of posts.
#include "services/FeedStoryDialog.h"

#include <algorithm>

#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "services/JSONReader.h"
#include "services/SocialNetworkSession.h"

namespace {
std::vector<Ref<FeedStoryDialog>>& shown() {
  static std::vector<Ref<FeedStoryDialog>> dialogs;
  return dialogs;
}

bool readOutbox(Array& stories, std::string& error) {
  std::string path = FeedStoryDialog::outboxPath(), text;
  files::removeStaleTemporaries(path);
  if (!files::exists(path)) return true;
  Dictionary root;
  if (!files::readFile(path, text, &error, UserDefaults::kMaxFileSize) || !UserDefaults::parsePropertyList(text.data(), text.size(), root, &error))
    return false;
  if (const Array* a = root["stories"].asArray()) stories = *a;
  return true;
}
}  // namespace

FeedStoryDialog* FeedStoryDialog::dialogWithDelegate(SocialNetworkDelegate* delegate) {
  FeedStoryDialog* d = new FeedStoryDialog();
  d->delegate_ = delegate;
  return autoreleased(d);
}

std::string FeedStoryDialog::outboxPath() { return files::join(UserDefaults::storageFolder(), kOutboxFileName); }

Array FeedStoryDialog::outbox() {
  Array stories;
  std::string error;
  if (!readOutbox(stories, error)) return {};
  return stories;
}

void FeedStoryDialog::show() {
  if (alert_) return;
  Ref<FeedStoryDialog> keep(this);
  Value data;
  std::string error;
  if (!json::parse(templateData_, data, &error) || !data.asDictionary()) {
    Log("Feed story refused: its template data is not a JSON object (%s)", error.empty() ? "not an object" : error);
    if (delegate_) delegate_->feedDialogDidCancel(this);
    return;
  }
  // The story as the player will see it on the wall: its fields, one to a line.
  std::string story;
  for (const auto& [key, value] : *data.asDictionary()) story += (story.empty() ? "" : "\n") + key + ": " + value.stringValue();
  alert_ = AlertView::alertWithTitle("Post to your wall?", story, this, "Skip", {"Post"});
  shown().emplace_back(this);
  alert_->show();
}

void FeedStoryDialog::alertView(AlertView*, int index) {
  Ref<FeedStoryDialog> keep(this);
  finish();
  if (index != 1) {
    if (delegate_) delegate_->feedDialogDidCancel(this);
    return;
  }
  if (!post()) {
    if (delegate_) delegate_->feedDialogDidCancel(this);
    return;
  }
  if (delegate_) delegate_->requestDidFinishLoading(this);
  if (delegate_) delegate_->feedDialogDidSucceed(this);
}

void FeedStoryDialog::finish() {
  std::erase_if(shown(), [this](const Ref<FeedStoryDialog>& d) { return d.get() == this; });
}

bool FeedStoryDialog::post() {
  Array stories;
  std::string error, path = outboxPath();
  if (!readOutbox(stories, error)) {
    // Earlier posts are kept aside, never overwritten.
    std::string aside = files::moveAside(path, "unreadable");
    Log("The social-network outbox cannot be read (%s); the file is kept as %s", error, aside);
    stories.clear();
  }
  SocialNetworkSession* session = SocialNetworkSession::activeSession();
  uint64_t user = session ? session->userID() : 0;
  stories.push_back(Dictionary{{"template-bundle-id", std::to_string(templateID_)},
                               {"template-data", templateData_},
                               {"user-id", std::to_string(user)},
                               {"date", Date{wallclock::now()}}});
  if (!files::makeFolders(UserDefaults::storageFolder(), &error) ||
      !files::writeFileAtomically(path, UserDefaults::serializePropertyList(Dictionary{{"stories", std::move(stories)}}), &error)) {
    Log("The story could not be stored for posting: %s", error);
    return false;
  }
  return true;
}
