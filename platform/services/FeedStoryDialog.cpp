// The feed-story dialog: checking the story's JSON, rendering it through its template, showing
// it, and the local outbox of posts.
#include "services/FeedStoryDialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"
#include "services/JSONReader.h"
#include "services/SocialNetworkSession.h"
#include "ui/OverlayPainter.h"

namespace {
// The story as the player's wall would show it, in the alert above its buttons: a heading, then
// the picture (when there is one) beside the story's text on a card of its own.
class StoryCard : public View {
 public:
  static constexpr float kWidth = 260;  // the alert's inner width
  static constexpr float kPadding = 8;
  // This is the picture's square: it sets the card's minimum body height, and together with
  // kPadding it takes 72 points off the text's width.
  static constexpr float kPictureSide = 64;
  static constexpr float kHeadingSize = 17;
  static constexpr float kTextSize = 15;

  // Heights are measured once here and reused by drawOverlay. The body is the taller of the text
  // and the picture square: 40 points of text beside a picture give a body of 64, and the card is
  // then heading + 8 + 64 + 16 tall.
  static StoryCard* cardWithStory(const std::string& text, Image* picture) {
    StoryCard* card = construct<StoryCard>([](StoryCard* c) { return c->initWithFrame(Rect(0, 0, kWidth, 0)); });
    card->text_ = text;
    card->picture_ = picture;
    // The card only draws and takes no touches.
    card->setUserInteractionEnabled(false);
    card->headingHeight_ = textHeight(kHeading, overlay::kBoldFontName, kHeadingSize, kWidth);
    card->textHeight_ = textHeight(text, overlay::kFontName, kTextSize, card->textWidth());
    float body = std::max(card->textHeight_, picture ? kPictureSide : 0.0f);
    card->setFrame(Rect(0, 0, kWidth, card->headingHeight_ + 8 + body + 2 * kPadding));
    return card;
  }

  void drawOverlay(OverlayPainter& painter) override {
    TextStyle heading;
    heading.fontName = overlay::kBoldFontName;
    heading.fontSize = kHeadingSize;
    heading.alignment = TextAlignment::Center;
    heading.centreVertically = false;
    painter.drawText(kHeading, Rect(0, 0, kWidth, headingHeight_), heading);
    // The card sits 8 points below the heading and takes the rest of the frame height computed in
    // cardWithStory.
    Rect box(0, headingHeight_ + 8, kWidth, bounds().height() - headingHeight_ - 8);
    PanelStyle panel;
    panel.top = panel.bottom = Color(1, 0.99f, 0.96f, 1);
    panel.radius = 6;
    panel.outlineWidth = 1;
    panel.shadow = false;
    painter.drawPanel(box, panel);
    float x = kPadding;
    if (picture_) {
      // Fitted into its square, keeping its shape.
      Size size = picture_->size();
      // Both sides are clamped to at least 1, so an empty size cannot divide by zero. A 128 × 64
      // picture scales by min(0.5, 1) = 0.5 to 64 × 32 and is centred 16 points down in its
      // square.
      float scale = std::min(kPictureSide / std::max(1.0f, size.width), kPictureSide / std::max(1.0f, size.height));
      float w = size.width * scale, h = size.height * scale;
      painter.drawImage(picture_.get(), Rect(x + (kPictureSide - w) / 2, box.minY() + kPadding + (kPictureSide - h) / 2, w, h));
      x += kPictureSide + kPadding;
    }
    TextStyle story;
    story.fontName = overlay::kFontName;
    story.fontSize = kTextSize;
    story.centreVertically = false;
    // The text is drawn with the width and height measured in cardWithStory, so it wraps where it
    // was measured.
    painter.drawText(text_, Rect(x, box.minY() + kPadding, textWidth(), textHeight_), story);
  }

 private:
  static constexpr const char* kHeading = "Post to your wall?";

  static float textHeight(const std::string& text, const char* fontName, float size, float width) {
    if (text.empty()) return 0;
    Font* font = Font::fontWithName(fontName, size);
    // Without the font, one line's height is estimated as the font size plus 4. Measured heights
    // are rounded up to whole points.
    return font ? std::ceil(sizeWithFont(text, font, width, LineBreakMode::WordWrap).height) : size + 4;
  }
  // That is 260 - 16 = 244 points without a picture and 244 - 72 = 172 with one.
  float textWidth() const { return kWidth - 2 * kPadding - (picture_ ? kPictureSide + kPadding : 0); }

  std::string text_;
  Ref<Image> picture_;
  float headingHeight_ = 0, textHeight_ = 0;
};

// The story's fields, one to a line: what a story without a template shows.
std::string fieldLines(const Dictionary& data) {
  std::string lines;
  // Every field goes through stringValue whatever its type, in the dictionary's iteration order,
  // joined by newlines with none after the last.
  for (const auto& [key, value] : data) lines += (lines.empty() ? "" : "\n") + key + ": " + value.stringValue();
  return lines;
}

// The first picture the data names: "images", a list of objects each naming its file under "src".
std::string pictureName(const Dictionary& data) {
  // A step of the wrong type or an empty list gives an empty name, which compose treats as no
  // picture.
  const Array* images = data["images"].asArray();
  const Dictionary* first = images && !images->empty() ? (*images)[0].asDictionary() : nullptr;
  const std::string* src = first ? (*first)["src"].asString() : nullptr;
  return src ? *src : std::string();
}

// Holds a reference to each dialog on screen, so a dialog its creator drops stays alive until its
// alert is answered.
std::vector<Ref<FeedStoryDialog>>& shown() {
  static std::vector<Ref<FeedStoryDialog>> dialogs;
  return dialogs;
}
// A reset forgets the dialogs up; their alerts go with the alerts' own reset.
void forgetShown() { shown().clear(); }
// Registers forgetShown as the reset of this shared state.
constinit SharedState shownState{shared::kDevices + 9, &forgetShown};

bool readOutbox(Array& stories, std::string& error) {
  std::string path = FeedStoryDialog::outboxPath(), text;
  files::removeStaleTemporaries(path);
  // A missing outbox counts as success and leaves `stories` untouched.
  if (!files::exists(path)) return true;
  Dictionary root;
  // The file is size-capped before parsing. A property list whose root has no "stories" array
  // reads as no stories rather than as an error.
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
  // The read error is dropped: callers get an empty list, exactly as when there is no outbox.
  if (!readOutbox(stories, error)) return {};
  return stories;
}

bool FeedStoryDialog::parseTemplates(const char* bytes, size_t length, FeedStoryTemplates& out, std::string* error) {
  Dictionary root;
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  // A key must be a whole non-negative decimal number that fits in 64 bits: "12" is kept, while
  // "12a", "-1" and an overflowing key fail the from_chars checks. Two keys naming the same id,
  // such as "7" and "07", leave whichever comes later in iteration. Entries are added to `out`
  // without clearing it, and skipped entries do not make the parse fail.
  for (const auto& [key, v] : root) {
    uint64_t id = 0;
    auto [end, problem] = std::from_chars(key.data(), key.data() + key.size(), id);
    const Dictionary* d = v.asDictionary();
    const std::string* text = d ? (*d)["text"].asString() : nullptr;
    if (key.empty() || problem != std::errc() || end != key.data() + key.size() || !text || text->empty()) continue;
    out[id] = *text;
  }
  return true;
}

std::string FeedStoryDialog::renderStory(const std::string& templateText, const Dictionary& data) {
  std::string out;
  size_t at = 0;
  // Each pass copies the text up to the next {* and then the field named between the markers. With
  // name "Ann", "Hi {*name*}!" becomes "Hi Ann!". Once no complete {* ... *} remains, the loop
  // stops and the rest is copied as it stands, so "a {*b" comes out unchanged.
  while (at < templateText.size()) {
    size_t open = templateText.find("{*", at);
    size_t close = open == std::string::npos ? open : templateText.find("*}", open + 2);
    if (close == std::string::npos) break;
    out.append(templateText, at, open - at);
    const Value& field = data[templateText.substr(open + 2, close - open - 2)];
    if (field.asString() || field.isNumber()) out += field.stringValue();
    at = close + 2;
  }
  out.append(templateText, std::min(at, templateText.size()));
  return out;
}

void FeedStoryDialog::compose(const Dictionary& data) {
  // Cleared first, so a picture from an earlier compose never shows beside a new story.
  picture_ = nullptr;
  FeedStoryTemplates templates;
  // The error starts out as the reason for an empty path, the one case in which neither readFile
  // nor parseTemplates runs to set it. The read is capped at 1,048,576 bytes.
  std::string path = Bundle::mainBundle()->containedPath(kTemplatesFile), text, error = "it leaves the bundle";
  if (path.empty() || !files::readFile(path, text, &error, size_t(1) << 20) || !parseTemplates(text.data(), text.size(), templates, &error))
    LogFault("The feed-story templates %s cannot be read (%s); stories show their fields", kTemplatesFile, error);
  // When the table could not be read, templates is empty, so the fallback below adds no second log
  // line. A missing template is reported only when the table itself was read.
  auto found = templates.find(templateID_);
  if (found != templates.end()) {
    storyText_ = renderStory(found->second, data);
  } else {
    if (!templates.empty()) LogFault("No feed-story template %s; the story shows its fields", std::to_string(templateID_));
    storyText_ = fieldLines(data);
  }
  std::string name = pictureName(data);
  // A story that names no picture, or names a path the bundle refuses, simply shows without one;
  // only a named file missing from the bundle is logged here.
  if (name.empty()) return;
  std::string file = Bundle::mainBundle()->containedPath(name);
  if (file.empty()) return;  // refused, and logged, by the bundle
  if (!files::exists(file)) {
    LogFault("The feed story's picture %s is not in the bundle; the story shows without it", name);
    return;
  }
  // A file that exists but fails to decode leaves picture_ null; the image factory logs that
  // failure.
  picture_ = Image::imageWithContentsOfFile(file);
}

void FeedStoryDialog::show() {
  // Returns at once when an alert has already been made, so a second call shows nothing.
  if (alert_) return;
  // This reference is held across the delegate call below, which may drop the last other reference
  // to the dialog.
  Ref<FeedStoryDialog> keep(this);
  Value data;
  std::string error;
  // JSON that parses to a string, number or list fails here too. Its error is empty then, so the
  // log falls back to "not an object".
  if (!json::parse(templateData_, data, &error) || !data.asDictionary()) {
    LogFault("Feed story refused: its template data is not a JSON object (%s)", error.empty() ? "not an object" : error);
    if (delegate_) delegate_->feedDialogDidCancel(this);
    return;
  }
  compose(*data.asDictionary());
  // An untitled alert with Skip and Post; alertView treats index 1 as Post, and the card carries
  // the whole story.
  alert_ = AlertView::alertWithTitle("", "", this, "Skip", {"Post"});
  StoryCard* card = StoryCard::cardWithStory(storyText_, picture_.get());
  card->setFrame(Rect(12, 12, card->frame().width(), card->frame().height()));
  alert_->addSubview(card);
  // The shared state is told before the list changes; the dialog then joins the shown list, which
  // keeps it alive.
  shownState.changing();
  shown().emplace_back(this);
  alert_->show();
}

void FeedStoryDialog::alertView(AlertView*, int index) {
  // finish() drops the list's reference, so this one keeps the dialog alive through the delegate
  // calls.
  Ref<FeedStoryDialog> keep(this);
  finish();
  // Any button other than Post, and a story that could not be stored, reach the delegate as a
  // cancel. A stored story sends the loading-finished call before the success call.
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
  // Removes every entry for this dialog; when the dialog is not in the list, nothing changes.
  std::erase_if(shown(), [this](const Ref<FeedStoryDialog>& d) { return d.get() == this; });
}

bool FeedStoryDialog::post() {
  Array stories;
  std::string error, path = outboxPath();
  // An unreadable outbox is moved aside under a new name and a fresh list is started, so one bad
  // file does not stop new posts.
  if (!readOutbox(stories, error)) {
    // Earlier posts are kept aside, never overwritten.
    std::string aside = files::moveAside(path, "unreadable");
    LogWarning("The social-network outbox cannot be read (%s); the file is kept as %s", error, aside);
    stories.clear();
  }
  SocialNetworkSession* session = SocialNetworkSession::activeSession();
  // With no active session, the poster is stored as user 0.
  uint64_t user = session ? session->userID() : 0;
  // The template data is stored as the raw JSON text given, not the parsed dictionary. The id and
  // user are stored as decimal strings, along with the current wall-clock time.
  stories.push_back(Dictionary{{"template-bundle-id", std::to_string(templateID_)},
                               {"template-data", templateData_},
                               {"user-id", std::to_string(user)},
                               {"date", Date{wallclock::now()}}});
  // The storage folder is created first, then the whole list, old stories and the new one
  // together, is written back as one file.
  if (!files::makeFolders(UserDefaults::storageFolder(), &error) ||
      !files::writeFileAtomically(path, UserDefaults::serializePropertyList(Dictionary{{"stories", std::move(stories)}}), &error)) {
    LogFault("The story could not be stored for posting: %s", error);
    return false;
  }
  return true;
}
