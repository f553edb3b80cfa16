// FeedStoryDialog: shows a story for the player's wall (a template and its JSON data) and, when the
// player chooses Post, appends the template id, the data and the poster to a local outbox file
// beside the defaults store. Data that is not a JSON object is refused with a log line: no dialog,
// nothing written, and the delegate hears that the dialog was cancelled.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Ref.h"
#include "foundation/Value.h"
#include "ui/AlertView.h"

class SocialNetworkDelegate;

class FeedStoryDialog : public Object, public AlertViewDelegate {
 public:
  static constexpr const char* kOutboxFileName = "social-network-outbox.plist";

  static FeedStoryDialog* dialogWithDelegate(SocialNetworkDelegate* delegate);  // not owned
  static std::string outboxPath();

  uint64_t templateBundleID() const { return templateID_; }
  void setTemplateBundleID(uint64_t id) { templateID_ = id; }
  const std::string& templateData() const { return templateData_; }
  void setTemplateData(const std::string& json) { templateData_ = json; }

  // The dialog stays alive while shown.
  void show();
  AlertView* alert() const { return alert_.get(); }

  void alertView(AlertView* alertView, int clickedButtonAtIndex) override;

  // The stories posted so far, oldest first (an unreadable outbox reads as empty).
  static Array outbox();

 private:
  bool post();
  void finish();

  SocialNetworkDelegate* delegate_ = nullptr;
  uint64_t templateID_ = 0;
  std::string templateData_;
  Ref<AlertView> alert_;
};
