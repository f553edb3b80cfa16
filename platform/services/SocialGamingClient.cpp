// The local social-gaming service: the player's record on disk, the configured delegate's
// callbacks, the bundle's titles, and the dashboard view listing achievements and best scores.
#include "services/SocialGamingClient.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"
#include "ui/NavigationBar.h"
#include "ui/OverlayPainter.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {
constinit SharedInstance<SocialGamingClient> sharedClient_{shared::kDevices + 7, &SocialGamingClient::resetShared};

// A dashboard row: the title (and a leaderboard's best beside it) over the description.
class DashboardCell : public TableViewCell {
 public:
  static constexpr float kPadding = 9;
  static constexpr float kTitleSize = 16;
  static constexpr float kDetailSize = 13;

  // Each call builds a fresh cell holding its own copy of the row.
  static DashboardCell* cellWithRow(const DashboardRow& row) {
    DashboardCell* c = construct<DashboardCell>([](DashboardCell* v) { return v->initWithStyle(TableViewCellStyle::Default, ""); });
    c->row_ = row;
    return c;
  }
  // The height the row needs in a cell `width` wide.
  static float heightFor(const DashboardRow& row, float width) {
    // At least the plain 44-point row: a content height of 20 gives ceil(20 + 18) = 38, raised to
    // 44, while 40 gives 58.
    return std::max(44.0f, std::ceil(contentHeight(row, width - 2 * kPadding) + 2 * kPadding));
  }
  const DashboardRow& row() const { return row_; }

  void drawOverlay(OverlayPainter& painter) override {
    TableViewCell::drawOverlay(painter);
    const float inner = bounds().width() - 2 * kPadding;
    // The title wraps in what is left after the best score's strip, the same width contentHeight
    // measures with, so the drawn text fits the height heightFor gave.
    const float best = bestWidth(row_);
    TextStyle title;
    title.fontName = overlay::kBoldFontName;
    title.fontSize = kTitleSize;
    title.centreVertically = false;
    const float titleHeight = textHeight(row_.title, title.fontName.c_str(), kTitleSize, inner - best);
    // Centred in the row, which is never lower than a plain one.
    const float top = std::max(kPadding, std::floor((bounds().height() - contentHeight(row_, inner)) / 2));
    painter.drawText(row_.title, Rect(kPadding, top, inner - best, titleHeight), title);
    if (best > 0) {
      TextStyle score = title;
      score.fontName = overlay::kFontName;
      score.fontSize = kDetailSize;
      score.alignment = TextAlignment::Right;
      score.lineBreak = LineBreakMode::Clip;
      score.centreVertically = true;
      // The score sits in the strip reserved right of the title, as high as the title's text,
      // centred in it and clipped rather than wrapped.
      painter.drawText(row_.best, Rect(kPadding + inner - best, top, best, titleHeight), score);
    }
    if (!row_.detail.empty()) {
      TextStyle detail = title;
      detail.fontName = overlay::kFontName;
      detail.fontSize = kDetailSize;
      detail.color = Color(0.45f, 0.31f, 0.18f, 1);
      // The 2-point gap matches the 2 that contentHeight adds; changing one alone makes the detail
      // overflow its row or leave space below it.
      const float below = top + titleHeight + 2;
      painter.drawText(row_.detail, Rect(kPadding, below, inner, bounds().height() - below), detail);
    }
  }

 private:
  static float textHeight(const std::string& text, const char* fontName, float size, float width) {
    if (text.empty()) return 0;
    Font* font = Font::fontWithName(fontName, size);
    // Without the font a single line of size + 4 is assumed; the width is kept at least 1 so a
    // wide score strip cannot pass a zero or negative width to the measurement.
    return font ? std::ceil(sizeWithFont(text, font, std::max(1.0f, width), LineBreakMode::WordWrap).height) : size + 4;
  }
  static float contentHeight(const DashboardRow& row, float inner) {
    float h = textHeight(row.title, overlay::kBoldFontName, kTitleSize, inner - bestWidth(row));
    if (!row.detail.empty()) h += 2 + textHeight(row.detail, overlay::kFontName, kDetailSize, inner);
    return h;
  }
  // Room for the best score at the end of the title's line (none when there is no score).
  static float bestWidth(const DashboardRow& row) {
    if (row.best.empty()) return 0;
    Font* font = Font::fontWithName(overlay::kFontName, kDetailSize);
    // The 8 added is a gap between title and score. Without the font each character is taken as 8
    // wide, so "Best: 120" needs 9 × 8 + 8 = 80.
    return (font ? std::ceil(sizeWithFont(row.best, font).width) : 8 * float(row.best.size())) + 8;
  }

  DashboardRow row_;
};

// Full screen over the game: a bar with the title and Done, and a row per achievement and score.
class Dashboard : public View, public TableViewDataSource, public TableViewDelegate {
 public:
  static Dashboard* dashboardFor(SocialGamingClient* client, const std::string& title) {
    // The frame is fixed at 320 by 480: the bar takes the top 44 points and the table the 436
    // below.
    Dashboard* d = construct<Dashboard>([](Dashboard* v) { return v->initWithFrame(Rect(0, 0, 320, 480)); });
    d->build(client, title);
    return d;
  }

  int tableView(TableView*, int) override { return int(rows_.size()); }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView*, IndexPath path) override {
    // path.row indexes rows_, whose count tableView reported.
    return DashboardCell::cellWithRow(rows_[size_t(path.row)]);
  }
  // Heights come from build, measured at kCellWidth, in the same order as rows_.
  float tableViewHeightForRowAtIndexPath(TableView*, IndexPath path) override { return heights_[size_t(path.row)]; }
  // The Done button's action; the client removes this view and drops its reference to it.
  void close() { client_->closeDashboard(); }
  const std::vector<DashboardRow>& rows() const { return rows_; }

 private:
  static constexpr float kCellWidth = 300;  // the grouped table's rows, inset from its sides

  void build(SocialGamingClient* client, const std::string& title) {
    client_ = client;
    setBackgroundColor(Color(0.16f, 0.11f, 0.08f, 0.96f));
    // The bundle's titles are read afresh each time a dashboard opens.
    rows_ = SocialGamingClient::dashboardRows(client->record(), SocialGamingClient::loadTitles());
    // A lone placeholder row keeps the table from opening blank; dashboardRowsShown reports it
    // too.
    if (rows_.empty()) rows_.push_back(DashboardRow{"No achievements or scores yet", "", ""});
    // heights_ runs parallel to rows_, one entry per row at the same index.
    for (const DashboardRow& row : rows_) heights_.push_back(DashboardCell::heightFor(row, kCellWidth));
    NavigationBar* bar = NavigationBar::navigationBarWithFrame(Rect(0, 0, 320, 44));
    bar->setBarStyle(BarStyle::Black);
    NavigationItem* item = NavigationItem::itemWithTitle(title);
    item->setLeftBarButtonItem(BarButtonItem::itemWithTitle("Done", 0, this, SEL(Dashboard::close)));
    bar->pushNavigationItem(item, false);
    TableView* table = TableView::tableViewWithFrame(Rect(0, 44, 320, 436), TableViewStyle::Grouped);
    table->setDataSource(this);
    table->setDelegate(this);
    addSubview(table);
    // Added after the table so the bar is drawn over it.
    addSubview(bar);
  }

  SocialGamingClient* client_ = nullptr;  // not owned: the client owns the dashboard
  std::vector<DashboardRow> rows_;
  std::vector<float> heights_;
};

std::string newUserID() {
  std::random_device device;
  // The 64 random bits modulo 9 × 10^18, plus 10^18, land in 1000000000000000000 to
  // 9999999999999999999, so every id has 19 decimal digits and fits in 64 bits.
  uint64_t id = (uint64_t(device()) << 32 | device()) % 9000000000000000000ull + 1000000000000000000ull;
  return std::to_string(id);
}
}  // namespace

SocialGamingDelegates* SocialGamingDelegates::delegatesWithMainDelegate(SocialGamingDelegate* main) {
  SocialGamingDelegates* d = new SocialGamingDelegates();
  d->main_ = main;
  return autoreleased(d);
}

SocialGamingClient* SocialGamingClient::sharedClient() {
  return sharedClient_.get([] {
    auto* c = new SocialGamingClient();
    // The stored record is read once, when the client is first made.
    c->load();
    return c;
  });
}

void SocialGamingClient::resetShared() {
  // Its dashboard must not stay on a window after it.
  if (SocialGamingClient* c = sharedClient_.peek()) c->closeDashboard();
  sharedClient_.reset();
}

std::string SocialGamingClient::filePath() { return files::join(UserDefaults::storageFolder(), kFileName); }

bool SocialGamingClient::parseRecord(const char* bytes, size_t length, SocialGamingRecord& out, std::string* error) {
  Dictionary root;
  // Entries are added to out, which load passes empty; a parse failure returns before any are
  // added.
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  out.userID = root.stringForKey("user-id");
  if (const Dictionary* a = root["achievements"].asDictionary())
    for (const auto& [id, v] : *a) out.achievements[id] = v.asDate() ? *v.asDate() : Date{};
  if (const Dictionary* s = root["scores"].asDictionary())
    for (const auto& [board, v] : *s) {
      const Dictionary* d = v.asDictionary();
      // A score entry without a numeric score is skipped; its text and date are optional.
      if (!d || !(*d)["score"].isNumber()) continue;
      LeaderboardScore score{d->intForKey("score"), d->stringForKey("text"), {}};
      if (const Date* date = (*d)["date"].asDate()) score.date = *date;
      out.scores[board] = score;
    }
  return true;
}

std::string SocialGamingClient::serializeRecord(const SocialGamingRecord& r) {
  Dictionary achievements, scores;
  for (const auto& [id, date] : r.achievements) achievements.set(id, date);
  for (const auto& [board, s] : r.scores)
    scores.set(board, Dictionary{{"score", static_cast<long long>(s.score)}, {"text", s.displayText}, {"date", s.date}});
  return UserDefaults::serializePropertyList(
      Dictionary{{"user-id", r.userID}, {"achievements", std::move(achievements)}, {"scores", std::move(scores)}});
}

bool SocialGamingClient::parseTitles(const char* bytes, size_t length, ServiceTitles& out, std::string* error) {
  Dictionary root;
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  for (const auto& [id, v] : root) {
    const Dictionary* d = v.asDictionary();
    const std::string* title = d ? (*d)["title"].asString() : nullptr;
    // Entries with an empty identifier, no dictionary, or a missing or empty title are skipped; a
    // missing description reads as empty.
    if (id.empty() || !title || title->empty()) continue;
    const std::string* description = (*d)["description"].asString();
    out[id] = ServiceTitle{*title, description ? *description : std::string()};
  }
  return true;
}

ServiceTitles SocialGamingClient::loadTitles() {
  ServiceTitles titles;
  // The error text is preset for the case where containedPath returns an empty path, so that case
  // logs a reason too; otherwise the failing read or parse supplies it. The file is capped at 1 <<
  // 20 bytes.
  std::string path = Bundle::mainBundle()->containedPath(kTitlesFile), text, error = "it leaves the bundle";
  if (path.empty() || !files::readFile(path, text, &error, size_t(1) << 20) || !parseTitles(text.data(), text.size(), titles, &error)) {
    LogFault("The social-gaming titles %s cannot be read (%s); the dashboard shows numbers", kTitlesFile, error);
    // On any failure nothing partly parsed is used, and every row falls back to its number.
    return {};
  }
  return titles;
}

std::vector<DashboardRow> SocialGamingClient::dashboardRows(const SocialGamingRecord& r, const ServiceTitles& titles) {
  std::vector<DashboardRow> rows;
  for (const auto& [id, date] : r.achievements) {
    auto t = titles.find(id);
    // An achievement without a title, say 12, reads "Achievement 12 unlocked" with no description.
    rows.push_back(t != titles.end() ? DashboardRow{t->second.title, t->second.description, ""}
                                     : DashboardRow{"Achievement " + id + " unlocked", "", ""});
  }
  for (const auto& [board, best] : r.scores) {
    // A display text of several lines (the puzzle's level and score) reads as one.
    std::string text = best.displayText;
    // For example "Level 3\n1200" becomes "Level 3, 1200"; each search starts again from the
    // front, and the replacement holds no newline, so the loop ends.
    for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, ", ");
    auto t = titles.find(board);
    rows.push_back(t != titles.end() ? DashboardRow{t->second.title, t->second.description, "Best: " + text}
                                     : DashboardRow{"Leaderboard " + board, "", "Best: " + text});
  }
  return rows;
}

void SocialGamingClient::load() {
  std::string path = filePath();
  files::removeStaleTemporaries(path);
  if (!files::exists(path)) return;
  std::string text, error;
  SocialGamingRecord loaded;
  if (!files::readFile(path, text, &error, UserDefaults::kMaxFileSize) || !parseRecord(text.data(), text.size(), loaded, &error)) {
    // The unreadable file is moved aside, so the next save does not overwrite it; record_ stays
    // empty, so the next configuration makes a new player id.
    std::string aside = files::moveAside(path, "unreadable");
    LogWarning("The social-gaming record cannot be read (%s); the file is kept as %s", error, aside);
    return;
  }
  // record_ changes only when the whole file was read and parsed.
  record_ = std::move(loaded);
}

bool SocialGamingClient::save() {
  std::string error;
  // The storage folder is made first, since the file is written into it.
  if (files::makeFolders(UserDefaults::storageFolder(), &error) &&
      files::writeFileAtomically(filePath(), serializeRecord(record_), &error))
    return true;
  LogFault("The social-gaming record could not be saved: %s", error);
  return false;
}

SocialGamingDelegate* SocialGamingClient::delegate() const { return delegates_ ? delegates_->mainDelegate() : nullptr; }

void SocialGamingClient::tellLater(std::function<void(SocialGamingDelegate*)> call) {
  // keep holds the client until the queued call runs, and the delegate is looked up only then, so
  // a delegate changed or cleared by shutdown in between is the one that counts; if none is set or
  // it answers false at that moment, the call is not made.
  Ref<SocialGamingClient> keep(this);
  RunLoop::main()->performOnMainThread([keep, call] {
    SocialGamingDelegate* d = keep->delegate();
    if (d && d->canReceiveCallbacksNow()) call(d);
  });
}

void SocialGamingClient::initializeWithProductKey(const std::string& productKey, const std::string& productSecret,
                                                  const std::string& displayName, const Dictionary& settings,
                                                  SocialGamingDelegates* delegates) {
  // The local service needs no credentials; they are only noted as given, never kept or shown.
  hasCredentials_ = !productKey.empty() && !productSecret.empty();
  displayName_ = displayName;
  settings_ = settings;
  delegates_ = delegates;
  initialized_ = true;
  // Asked at once, not through tellLater.
  if (SocialGamingDelegate* d = delegate()) d->shouldShowOwnApprovalScreen();
  // An id is made only when none is stored, so configuring again keeps the same player.
  if (record_.userID.empty()) {
    record_.userID = newUserID();
    save();
  }
  // The id is copied so the queued call reports the id of this configuration, not whatever record_
  // holds later.
  std::string user = record_.userID;
  tellLater([user](SocialGamingDelegate* d) { d->userLoggedIn(user); });
}

void SocialGamingClient::launchDashboard() {
  // At most one dashboard is open; a second launch does nothing.
  if (dashboard_) return;
  Window* window = Window::keyWindow();
  if (!window) {
    LogFault("The social-gaming dashboard has no window to open in");
    return;
  }
  std::string title = settings_.stringForKey(socialgaming::kShortDisplayName);
  // The title is the settings' short display name, else the display name, else "Scores".
  if (title.empty()) title = displayName_.empty() ? "Scores" : displayName_;
  SocialGamingDelegate* d = delegate();
  if (d && d->canReceiveCallbacksNow()) d->dashboardWillAppear();
  dashboard_ = Dashboard::dashboardFor(this, title);
  window->addSubview(dashboard_);
  // Looked up again because the delegate's own callback may have changed the configuration.
  d = delegate();
  if (d && d->canReceiveCallbacksNow()) d->dashboardDidAppear();
}

std::vector<DashboardRow> SocialGamingClient::dashboardRowsShown() const {
  // The cast holds because dashboard_ is only ever set to a Dashboard, in launchDashboard.
  return dashboard_ ? static_cast<Dashboard*>(dashboard_.get())->rows() : std::vector<DashboardRow>{};
}

void SocialGamingClient::closeDashboard() {
  if (!dashboard_) return;
  // keep holds the client alive while the delegate's callbacks run, in case one of them drops its
  // last reference.
  Ref<SocialGamingClient> keep(this);
  SocialGamingDelegate* d = delegate();
  if (d && d->canReceiveCallbacksNow()) d->dashboardWillDisappear();
  Ref<View> view = dashboard_;
  // dashboard_ is cleared before the view is removed, so a close reached again during removal or
  // dashboardDidDisappear returns at once; the local Ref keeps the view alive until it is removed.
  dashboard_ = nullptr;
  view->removeFromSuperview();
  d = delegate();
  if (d && d->canReceiveCallbacksNow()) d->dashboardDidDisappear();
}

void SocialGamingClient::shutdown() {
  closeDashboard();
  // The record and its file stay; only the configuration is forgotten.
  initialized_ = false;
  delegates_ = nullptr;
}

void SocialGamingClient::unlockAchievement(const std::string& identifier) {
  // The first unlock date stands: an empty or already unlocked identifier changes nothing and
  // writes nothing.
  if (identifier.empty() || record_.achievements.count(identifier)) return;
  record_.achievements[identifier] = Date{wallclock::now()};
  save();
}

void SocialGamingClient::submitHighScore(int64_t score, const std::string& displayText, const std::string& leaderboardID,
                                         const ResultRecord& onSuccess, const ResultRecord& onFailure) {
  bool stored = true;
  auto it = record_.scores.find(leaderboardID);
  // Only a strictly higher score replaces the best. With a best of 500, submitting 500 or 400
  // leaves it, saves nothing and still reports success.
  if (it == record_.scores.end() || score > it->second.score) {
    record_.scores[leaderboardID] = LeaderboardScore{score, displayText, Date{wallclock::now()}};
    stored = save();
  }
  // The chosen record's target is held by target until the action runs on the main thread, after
  // this call returns; the action receives 0 and no argument.
  ResultRecord result = stored ? onSuccess : onFailure;
  Ref<Object> target(result.target);
  Selector action = result.action;
  RunLoop::main()->performOnMainThread([target, action] { action.invoke(target, 0, nullptr); });
}
