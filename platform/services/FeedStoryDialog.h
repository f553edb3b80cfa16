// FeedStoryDialog: shows a story for the player's wall as its template renders it (the template's
// text from the bundle's table with the story's JSON data filled in, and the picture the data
// names when the bundle holds it) and, when the player chooses Post, appends the template id, the
// data exactly as given and the poster to a local outbox file beside the defaults store. Data that
// is not a JSON object is refused with a log line: no dialog, nothing written, and the delegate
// hears that the dialog was cancelled.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/Ref.h"
#include "foundation/Value.h"
#include "graphics/Image.h"
#include "ui/AlertView.h"

class SocialNetworkDelegate;

// Template texts by template bundle id.
using FeedStoryTemplates = std::map<uint64_t, std::string>;

class FeedStoryDialog : public Object, public AlertViewDelegate {
 public:
  static constexpr const char* kOutboxFileName = "social-network-outbox.plist";
  // The templates' table, in the bundle.
  static constexpr const char* kTemplatesFile = "Social/stories.plist";

  static FeedStoryDialog* dialogWithDelegate(SocialNetworkDelegate* delegate);  // not owned
  static std::string outboxPath();

  uint64_t templateBundleID() const { return templateID_; }
  void setTemplateBundleID(uint64_t id) { templateID_ = id; }
  const std::string& templateData() const { return templateData_; }
  void setTemplateData(const std::string& json) { templateData_ = json; }

  // The dialog stays alive while shown.
  void show();
  AlertView* alert() const { return alert_.get(); }
  // What the shown dialog tells the player: the story's text and its picture (or nullptr).
  const std::string& storyText() const { return storyText_; }
  Image* picture() const { return picture_.get(); }

  void alertView(AlertView* alertView, int clickedButtonAtIndex) override;

  // The stories posted so far, oldest first (an unreadable outbox reads as empty).
  static Array outbox();

  // The templates' reader: entries without a text, or under a key that is not a decimal id, are skipped.
  static bool parseTemplates(const char* bytes, size_t length, FeedStoryTemplates& out, std::string* error = nullptr);
  // The template's text with each {*name*} replaced by the data's field of that name (a string or
  // a number; anything else, or no such field, leaves nothing).
  static std::string renderStory(const std::string& templateText, const Dictionary& data);

 private:
  bool post();
  void finish();
  // The story's text and picture from the bundle's template and the data.
  void compose(const Dictionary& data);

  SocialNetworkDelegate* delegate_ = nullptr;
  uint64_t templateID_ = 0;
  std::string templateData_;
  std::string storyText_;
  Ref<Image> picture_;
  Ref<AlertView> alert_;
};
