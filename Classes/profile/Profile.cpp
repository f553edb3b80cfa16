// Profile: save slots in the user-defaults store, and the rules that change the player's
// statistics, power points, unlocks, currency and ranch state during play.
#include "profile/Profile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "common/Events.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "audio/SoundPlayer.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"
#include "foundation/UserDefaults.h"

namespace {
// The story-mode rate for each power: a match adds its ability value times this rate, and a
// leftover point is later worth 20 divided by it, e.g. 0.2 gives 100 bonus points.
constexpr float kStoryRates[kPowerCount] = {0.2f, 0.6666667f, 1.0f, 0.5f, 0.2f};
// Puzzle mode uses this one rate for every power, and owned items never change it.
constexpr float kPuzzleRate = 0.05f;
// The ceiling addAbilityPoints puts on a power's points.
constexpr float kMaxPoints = 9.0f;

// Indexed by power; each is posted once a power's running total crosses 1000 or 10000 gems, and
// the last one once all powers together cross a million.
const char* const kGemAchievement1000[kPowerCount] = {"87433", "87423", "87403", "87413", "87393"};
const char* const kGemAchievement10000[kPowerCount] = {"88793", "88773", "88763", "88783", "88803"};
const char* const kAllGemsAchievement = "87443";

// The whole part of a real, saturated to int (NaN reads 0): bonuses and feed counts are stored
// as ints, and a wild multiplier must not turn into undefined behaviour.
int wholePart(double v) {
  // Only NaN compares unequal to itself. The cast truncates toward zero, so 2.9 gives 2 and -2.9
  // gives -2, while 3e9 saturates to the int maximum.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Values read from the defaults store are 64-bit; anything outside int is pinned to its nearest
// end.
int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum is taken in 64 bits first, so the int maximum plus 5 stays at the maximum instead of
// overflowing.
int addSaturated(int a, int64_t b) { return clampToInt(static_cast<int64_t>(a) + b); }

// Ranch entries are "critter%d".
constexpr const char* kCritterKeyPrefix = "critter";

// Keys of the defaults store beside the slots.
constexpr const char* kCurrentSlotKey = "current";
// newProfile seeds each new profile's currency from this count.
constexpr const char* kGnomesPurchasedKey = "gnomesPurchased";
constexpr const char* kMusicVolumeKey = "MusicVolume";
constexpr const char* kEffectsVolumeKey = "EffectsVolume";

// Slot 3 is stored under "profile3".
std::string slotKey(int slot) { return Format("profile%d", slot); }

UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }

// A stored number beyond int is clamped rather than cut, so it can never land inside the valid
// slot range by wrapping.
int currentSlot() { return clampToInt(defaults()->integerForKey(kCurrentSlotKey)); }

// Only a dictionary counts: any other kind of value under the key reads as no slot.
bool slotExists(int slot) { return defaults()->objectForKey(slotKey(slot)).asDictionary() != nullptr; }

void postAchievement(Profile* sender, const char* id) {
  NotificationCenter::defaultCenter()->postNotification(evt::kUnlockAchievement, sender, Dictionary{{key::kAchievement, id}});
}

// First of the game: it observes the notification centre and reads the catalogue.
constinit SharedInstance<Profile> gShared{shared::kGame + 0};
}  // namespace

// The key puts the region first, e.g. region 2, level 5 gives "score2.5"; callers that take
// (level, region) swap the order.
std::string Profile::scoreKey(int region, int level) { return Format("score%d.%d", region, level); }

// The number of a key that writes as "critter%d", otherwise -1: "critter12" gives 12, while
// "critter", "critter05", "critter+1", "critter12x" and an overflowing number all give -1.
long long Profile::critterNumber(const std::string& key) {
  const size_t prefix = std::char_traits<char>::length(kCritterKeyPrefix);
  if (key.compare(0, prefix, kCritterKeyPrefix) != 0 || key.size() == prefix) return -1;
  const char* first = key.data() + prefix;
  const char* last = key.data() + key.size();
  // Only the form "%d" writes: no sign, no leading zero.
  if (*first == '0' && last - first > 1) return -1;
  long long n = -1;
  auto [end, ec] = std::from_chars(first, last, n);
  return ec == std::errc() && end == last ? n : -1;
}

// The profile is built and its init run on the first call; later calls return the same object
// until resetProfileManager.
Profile* Profile::profileManager() {
  return gShared.get([] { return constructOwned<Profile>([](Profile* p) { return p->init(); }); });
}

void Profile::resetProfileManager() {
  gShared.reset();
}

// The constructor-time init only picks the slot index; no slot is read until loadProfile. From
// here on, every kPzlAddAbility notification feeds addAbilityPoints, and the destructor undoes the
// registration.
bool Profile::init() {
  profileIndex_ = currentSlot();
  NotificationCenter::defaultCenter()->addObserver(this, SEL(Profile::addAbilityPoints), evt::kPzlAddAbility);
  return true;
}

Profile::~Profile() { NotificationCenter::defaultCenter()->removeObserver(this); }

// ---------------------------------------------------------------------------------------------
// Save slots

void Profile::cleanupOldProfile() {
  // Empties only the containers and two counters; the other scalars are left for readSlot or
  // newProfile to overwrite. With the name reset, saveProfile refuses to write until a name is set
  // again.
  profileName_.reset();
  lvlsScore_ = Dictionary();
  lvlsLocked_ = Dictionary();
  regionsLocked_ = Dictionary();
  powerUps_.clear();
  gnomes_.clear();
  gnomeSet_.clear();
  critters_ = Dictionary();
  feed_ = Dictionary();
  storiesTutsViewed_ = 0;
  bossesDefeated_ = 0;
}

// An index outside 1 to kSlotCount falls back to slot 1. That index becomes "current" before
// saveProfile, which writes under "current". Region "1" first gets mask 0, and unlockLevel then
// sets level 1, giving 1. Every power starts locked, because the locking loop sets one bit per
// power over a zero mask.
void Profile::newProfile(const std::string& name) {
  if (profileIndex_ < 1 || profileIndex_ > kSlotCount) profileIndex_ = 1;
  cleanupOldProfile();
  profileName_ = name;
  lastRanchTime_ = wallclock::time();
  ranchCoins_ = 0;
  storiesTutsViewed_ = 0;
  bossesDefeated_ = 0;
  projectilesFired_ = 0;
  lvlsLocked_.set("1", 0);
  lvlsLocked_.set("2", 0);
  unlockLevel(1, "1");
  lockedPowers_ = 0;
  regionsLocked_.set("0", false);
  merchantUnlocked_ = puzzleModeUnlocked_ = ranchUnlocked_ = false;
  // Gnomes bought on this device come with every new profile.
  totalCurrency_ = clampToInt(defaults()->integerForKey(kGnomesPurchasedKey));
  for (int p = 0; p < kPowerCount; ++p) lockPower(p);
  puzzleHighScore_ = 0;
  showHints_ = 7;
  for (int p = 0; p < kPowerCount; ++p) {
    totalGemMatches_[p] = 0;
    infinitePower_[p] = false;
  }
  difficulty_ = 1;
  defaults()->setInteger(profileIndex_, kCurrentSlotKey);
  // Every catalogue picture goes back to its unowned form, since the new profile owns nothing.
  ItemManager::itemManager()->resetPurchasedVals();
  // Reading the slot back leaves memory holding exactly what was stored.
  saveProfile();
  loadProfile();
}

// Each slot is trimmed to its bounds before the current one is read. Infinite powers are cleared
// and then rebuilt from the owned items. The return value says whether the slot existed at all.
bool Profile::loadProfile() {
  cleanupOldProfile();
  int current = currentSlot();
  LogInfo("** LOADING PROFILE(%d) **", current);
  // A "current" that reads 0, for example because the key is absent, is written back as 0.
  if (current == 0) defaults()->setInteger(0, kCurrentSlotKey);
  profileIndex_ = current;

  Value stored = readBoundedSlots(profileIndex_);
  const Dictionary* found = stored.asDictionary();
  // A missing slot reads as an empty one: every field takes its zero.
  readSlot(found ? *found : Dictionary());
  for (bool& inf : infinitePower_) inf = false;
  markOwnedItems();
  return found != nullptr;
}

// Names the catalogue does not sell are skipped here, yet they stay in powerUps_.
void Profile::markOwnedItems() {
  ItemManager* catalogue = ItemManager::itemManager();
  catalogue->resetPurchasedVals();
  for (const std::string& name : powerUps_) {
    PowerupItem* item = catalogue->getItemByName(name);
    if (!item) continue;
    item->setPurchased(true);
    if (item->effectType() == kEffectInfinite && isValidPower(item->power())) infinitePower_[item->power()] = true;
  }
}

// Every key of a save slot is spelled once, here: loading and saving both walk these tables,
// so no field can be written under one name and looked for under another.
struct Profile::SlotKeys {
  // A slot key paired with the member it fills. readSlot, slotDictionary and the known-key test in
  // boundSlot all walk the same tables.
  template <class T>
  struct Field {
    const char* key;
    T Profile::*field;
  };

  static constexpr const char* kName = "name";
  // One count per power: "gems0" to "gems4".
  static constexpr const char* kGemsFormat = "gems%d";

  static constexpr Field<Dictionary> kDictionaries[] = {
      {"lvlsLocked", &Profile::lvlsLocked_}, {"regionsLocked", &Profile::regionsLocked_},
      {"scores", &Profile::lvlsScore_},      {"critters", &Profile::critters_},
      {"feed", &Profile::feed_},
  };
  static constexpr Field<std::vector<std::string>> kLists[] = {
      {"powerups", &Profile::powerUps_},
      {"storygnomes", &Profile::gnomes_},
  };
  static constexpr Field<int> kInts[] = {
      {"puzzleHighScore", &Profile::puzzleHighScore_}, {"currency", &Profile::totalCurrency_},
      {"hintSettings", &Profile::showHints_},           {"ranchCoins", &Profile::ranchCoins_},
      {"lockedPowers", &Profile::lockedPowers_},        {"storiesViewed", &Profile::storiesTutsViewed_},
      {"bossesDefeated", &Profile::bossesDefeated_},    {"projectilesFired", &Profile::projectilesFired_},
      {"difficulty", &Profile::difficulty_},
  };
  static constexpr Field<int64_t> kTimes[] = {
      {"lastRanchTime", &Profile::lastRanchTime_},
  };
  static constexpr Field<bool> kFlags[] = {
      {"merchantUnlocked", &Profile::merchantUnlocked_},
      {"puzzleModeUnlocked", &Profile::puzzleModeUnlocked_},
      {"ranchUnlocked", &Profile::ranchUnlocked_},
  };
  // Every key a slot holds: nothing else of a slot is ever read.
  static constexpr size_t kCount = 1 + std::size(kDictionaries) + std::size(kLists) + std::size(kInts) +
                                   std::size(kTimes) + std::size(kFlags) + kPowerCount;
};

// Dictionaries and lists are added to the members, not swapped in, so this relies on
// cleanupOldProfile having emptied them. Wrongly typed values and non-text list entries are
// skipped. Ints are clamped, while the ranch time is kept at full width.
void Profile::readSlot(const Dictionary& slot) {
  using K = SlotKeys;
  if (const std::string* name = slot[K::kName].asString()) profileName_ = *name;
  for (const auto& [key, field] : K::kDictionaries)
    if (const Dictionary* d = slot[key].asDictionary())
      for (const auto& [k, v] : *d) (this->*field).set(k, v);
  for (const auto& [key, field] : K::kLists)
    if (const Array* a = slot[key].asArray())
      for (const Value& v : *a)
        if (const std::string* text = v.asString()) (this->*field).push_back(*text);
  for (const auto& [key, field] : K::kInts) this->*field = clampToInt(slot.intForKey(key));
  for (const auto& [key, field] : K::kTimes) this->*field = slot.intForKey(key);
  for (const auto& [key, field] : K::kFlags) this->*field = slot.boolForKey(key);
  for (int p = 0; p < kPowerCount; ++p)
    totalGemMatches_[p] = static_cast<unsigned>(slot.intForKey(Format(K::kGemsFormat, p)));
  // The lookup set is rebuilt from the list, so hasGnomeWithID agrees with what was saved.
  gnomeSet_.insert(gnomes_.begin(), gnomes_.end());
}

// ---------------------------------------------------------------------------------------------
// What a slot keeps

namespace {
// Where an entry stands in what the game uses: the lowest are kept. Ties go by the entry's key or
// place, so the cut is the same on every reading.
struct Rank {
  // Ranks compare member by member, so "score2.3", ranked {0,2,3}, is kept before "score2.10",
  // ranked {0,2,10}, even though "score2.10" sorts first as text.
  int group;  // 0: what the game reads, 1: of its form but past its use, 2: anything else
  long long first = 0;
  long long second = 0;
  auto operator<=>(const Rank&) const = default;
};
// Every other key ties at {2,0,0}, so keepFirst falls back to comparing the key texts.
constexpr Rank kOther{2};

// The number of a key of the form "%d" (no sign, no leading zero), or -1.
long long decimalKey(std::string_view text) {
  // "7" gives 7, while "07" and "" give -1. A signed parse also accepts "-3" and returns -3, so
  // callers treat any negative result as "not this form".
  if (text.empty() || (text[0] == '0' && text.size() > 1)) return -1;
  long long n = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : -1;
}

// A key among `known`, by its place there.
template <size_t N>
Rank knownKey(const std::string& key, const char* const (&known)[N]) {
  // The place in the table is the priority: earlier names are kept first.
  for (size_t i = 0; i < N; ++i)
    if (key == known[i]) return {0, static_cast<long long>(i)};
  return kOther;
}

// A region key of the form "%d", whose numbers the game uses from `lowest` for `count` regions.
Rank regionRank(const std::string& key, long long lowest, size_t count) {
  // With lowest 1 and count 3, "2" ranks {0,2}, "9" ranks {1,9} and "x" ranks as kOther.
  const long long n = decimalKey(key);
  if (n < 0) return kOther;
  return {n >= lowest && n < lowest + static_cast<long long>(count) ? 0 : 1, n};
}

// "score<region>.<level>", regions and levels numbered from 1.
Rank scoreRank(const std::string& key) {
  // "score3.2" reads as region 3, level 2. "score0.1" has the right form but region 0, so it ranks
  // in group 1. A key without a dot, or with a non-decimal part, ranks as kOther.
  constexpr std::string_view kPrefix = "score";
  const size_t dot = key.find('.');
  if (key.compare(0, kPrefix.size(), kPrefix) != 0 || dot == std::string::npos) return kOther;
  const std::string_view text(key);
  const long long region = decimalKey(text.substr(kPrefix.size(), dot - kPrefix.size()));
  const long long level = decimalKey(text.substr(dot + 1));
  if (region < 0 || level < 0) return kOther;
  const bool used = region >= 1 && region <= static_cast<long long>(Profile::kMaxMapRegions) && level >= 1 &&
                    level <= Profile::kLevelsPerRegion;
  return {used ? 0 : 1, region, level};
}

// Leaves the `bound` entries of `d` that rank first; returns how many went.
template <class RankOf>
size_t keepFirst(Dictionary& d, size_t bound, RankOf rankOf) {
  // nth_element splits the entries only as far as needed: the first `bound` by rank and then key
  // stay, and the rest go. For example, with bound 2, the keys "critter3", "pet" and "critter1"
  // keep both critters. The keys to drop are copied into `gone` before any removal, since `order`
  // points at d's own key strings.
  if (d.size() <= bound) return 0;
  struct Entry {
    Rank rank;
    const std::string* key;
  };
  std::vector<Entry> order;
  order.reserve(d.size());
  for (const auto& [k, v] : d) order.push_back({rankOf(k), &k});
  const auto kept = order.begin() + static_cast<std::ptrdiff_t>(bound);
  std::nth_element(order.begin(), kept, order.end(), [](const Entry& a, const Entry& b) {
    return a.rank != b.rank ? a.rank < b.rank : *a.key < *b.key;
  });
  std::vector<std::string> gone;
  gone.reserve(order.size() - bound);
  for (auto e = kept; e != order.end(); ++e) gone.push_back(*e->key);
  for (const std::string& k : gone) d.remove(k);
  return gone.size();
}

// Leaves the `bound` texts of `list` that rank first, in their order: the first of each text the
// game `uses`, then the first of each other text, then repeats and what is no text.
template <class Uses>
size_t keepFirst(Array& list, size_t bound, Uses uses) {
  // Each index is paired with a group number, so ties within a group go to the earlier place. For
  // example, with ["a","x","a",5], "a" in use and a bound of 2, the groups are 0,1,2,2 and the
  // list becomes ["a","x"]. The kept places are sorted back into list order before the new array
  // is built.
  if (list.size() <= bound) return 0;
  std::unordered_set<std::string_view> seen;
  std::vector<std::pair<int, size_t>> order;
  order.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string* text = list[i].asString();
    const int group = !text || !seen.insert(*text).second ? 2 : uses(*text) ? 0 : 1;
    order.emplace_back(group, i);
  }
  const auto kept = order.begin() + static_cast<std::ptrdiff_t>(bound);
  std::nth_element(order.begin(), kept, order.end());
  std::vector<size_t> places;
  places.reserve(bound);
  for (auto e = order.begin(); e != kept; ++e) places.push_back(e->second);
  std::sort(places.begin(), places.end());
  Array out;
  out.reserve(bound);
  for (size_t i : places) out.push_back(std::move(list[i]));
  const size_t gone = list.size() - out.size();
  list = std::move(out);
  return gone;
}

// The fields of a ranch animal that the ranch reads and writes.
constexpr const char* kCritterFields[] = {"templateName", "itemName", "hunger", "fullCount", "hungerTimer"};
static_assert(std::size(kCritterFields) == Profile::kMaxCritterFields);
// The feeds the ranch keeps, and that the merchant's feed bags fill.
constexpr const char* kFeedKeys[] = {"sweetFeed", "fillingFeed"};
static_assert(std::size(kFeedKeys) == Profile::kMaxFeedKinds);
}  // namespace

// Slots 1 to kSlotCount are always checked, plus the current one when its number lies outside that
// range. A slot goes back to the store only when boundSlot cut something. The value returned is
// the current slot after trimming.
Value Profile::readBoundedSlots(int current) const {
  std::vector<int> numbers;
  for (int k = 1; k <= kSlotCount; ++k) numbers.push_back(k);
  // The slot "current" names is read whatever its number.
  if (current < 1 || current > kSlotCount) numbers.push_back(current);
  Value found;
  for (int number : numbers) {
    Value slot = defaults()->objectForKey(slotKey(number));
    if (Dictionary* d = slot.asDictionary(); d && boundSlot(*d, number)) defaults()->setObject(slot, slotKey(number));
    if (number == current) found = std::move(slot);
  }
  return found;
}

// Each field is trimmed in place inside `slot` through the pointers found. Critters are bounded in
// count before their fields are trimmed, and the slot's own top-level keys are bounded last.
// Returns true when anything went, which tells readBoundedSlots to write the slot back.
bool Profile::boundSlot(Dictionary& slot, int number) const {
  using K = SlotKeys;
  bool cut = false;
  // Logs only when entries actually went; setting `cut` is what makes the slot be stored again.
  auto say = [&](size_t held, size_t gone, const char* what, size_t kept, const char* why) {
    if (gone == 0) return;
    LogWarning("Profile: slot %d holds %u %s; the game keeps %u (%s) and leaves out %u", number, unsigned(held), what,
        unsigned(kept), why, unsigned(gone));
    cut = true;
  };
  // A field that is absent or not a dictionary is left alone.
  auto dictionary = [&](Dictionary* d, size_t bound, auto rankOf, const char* what, const char* why) {
    if (!d) return;
    const size_t held = d->size();
    say(held, keepFirst(*d, bound, rankOf), what, bound, why);
  };
  auto list = [&](const char* key, size_t bound, auto uses, const char* what, const char* why) {
    Value* v = slot.find(key);
    Array* a = v ? v->asArray() : nullptr;
    if (!a) return;
    const size_t held = a->size();
    say(held, keepFirst(*a, bound, uses), what, bound, why);
  };
  auto field = [&](const char* key) -> Dictionary* {
    Value* v = slot.find(key);
    return v ? v->asDictionary() : nullptr;
  };

  // Kept by animal number, lowest first: "critter0" and "critter1" outlast "critter7", and keys of
  // any other form go first.
  Dictionary* critters = field("critters");
  // The pen's order: its entries by number, then the keys it never shows.
  dictionary(critters, kMaxCritters, [](const std::string& key) {
    const long long n = critterNumber(key);
    return n < 0 ? kOther : Rank{0, n};
  }, "ranch animals", "as many as the pen shows");
  if (critters) {
    // An animal's fields: those the ranch reads first. The animals' keys stay as they are.
    std::vector<const std::string*> wide;
    // The over-wide animals are gathered before trimming, and their field total is counted only
    // for the log line. Trimming an animal's fields leaves the critters' own keys untouched.
    size_t fields = 0;
    for (const auto& [key, entry] : *critters)
      if (const Dictionary* e = entry.asDictionary(); e && e->size() > kMaxCritterFields) {
        wide.push_back(&key);
        fields += e->size();
      }
    size_t gone = 0;
    for (const std::string* key : wide)
      gone += keepFirst(*critters->find(*key)->asDictionary(), kMaxCritterFields,
                        [](const std::string& k) { return knownKey(k, kCritterFields); });
    if (gone > 0) {
      LogWarning("Profile: slot %d holds %u ranch animals with %u fields in all; the ranch keeps %u of each and leaves "
          "out %u", number, unsigned(wide.size()), unsigned(fields), unsigned(kMaxCritterFields), unsigned(gone));
      cut = true;
    }
  }
  dictionary(field("feed"), kMaxFeedKinds, [](const std::string& k) { return knownKey(k, kFeedKeys); },
             "kinds of feed", "the ranch's feeds");
  // Scores inside the map's regions and levels are kept first, then well-formed ones outside it,
  // each ordered by region and then by level.
  dictionary(field("scores"), kMaxLevelScores, scoreRank, "level scores", "one for each level a world map holds");
  // Level masks number their regions from 1, while region locks start at 0, as newProfile's "1"
  // and "0" entries do.
  dictionary(field("lvlsLocked"), kMaxRegionMasks, [](const std::string& k) { return regionRank(k, 1, kMaxRegionMasks); },
             "regions' unlocked levels", "one for each region a world map holds, and the next");
  dictionary(field("regionsLocked"), kMaxRegionLocks, [](const std::string& k) { return regionRank(k, 0, kMaxRegionLocks); },
             "region locks", "one for each region a world map holds, and the next");
  // The first call here may be what reads the catalogue file. Owned names the catalogue sells
  // outrank unknown ones.
  const ItemManager* catalogue = ItemManager::itemManager();
  list("powerups", kMaxOwnedItems, [catalogue](std::string_view name) {
    return catalogue->getItemByName(std::string(name)) != nullptr;
  }, "owned items", "the catalogue's items first, as many as it can sell");
  // Every gnome counts as used, so only repeats and non-text entries are dropped before the newest
  // distinct ids.
  list("storygnomes", kMaxStoryGnomes, [](std::string_view) { return true; }, "collected gnomes",
       "sixteen for each level a world map holds");
  // The slot's own keys: those a slot holds, then anything else by name.
  dictionary(&slot, K::kCount, [](const std::string& key) {
    // Each known key ranks {0}, so when only unknown keys exceed the bound, exactly those go,
    // ordered by name.
    bool known = key == K::kName;
    for (const auto& f : K::kDictionaries) known = known || key == f.key;
    for (const auto& f : K::kLists) known = known || key == f.key;
    for (const auto& f : K::kInts) known = known || key == f.key;
    for (const auto& f : K::kTimes) known = known || key == f.key;
    for (const auto& f : K::kFlags) known = known || key == f.key;
    for (int p = 0; p < kPowerCount && !known; ++p) known = key == Format(K::kGemsFormat, p);
    return known ? Rank{0} : kOther;
  }, "keys", "those a slot holds");
  return cut;
}

// Dereferences the name, so it may only be called when a name is set; saveProfile checks this
// first.
Dictionary Profile::slotDictionary() const {
  using K = SlotKeys;
  Dictionary d;
  d.set(K::kName, *profileName_);
  for (const auto& [key, field] : K::kDictionaries) d.set(key, this->*field);
  for (const auto& [key, field] : K::kLists) d.set(key, Array((this->*field).begin(), (this->*field).end()));
  for (const auto& [key, field] : K::kInts) d.set(key, this->*field);
  for (const auto& [key, field] : K::kTimes) d.set(key, static_cast<long long>(this->*field));
  for (const auto& [key, field] : K::kFlags) d.set(key, this->*field);
  for (int p = 0; p < kPowerCount; ++p) d.set(Format(K::kGemsFormat, p), totalGemMatches_[p]);
  return d;
}

// The slot is written and "current" re-stored before synchronize, and the save fails if either the
// write or the sync fails.
bool Profile::saveProfile() {
  // The progress in memory belongs to the slot "current" names; writing it anywhere else would
  // overwrite another player's slot (a name dialog cancelled after choosing an empty slot
  // leaves the index pointing elsewhere).
  int current = currentSlot();
  if (current < 1 || current > kSlotCount || !profileName_) {
    LogWarning("Failed to save profile.");
    return false;
  }
  LogInfo("** SAVING PROFILE(%d) **", current);
  profileIndex_ = current;
  bool stored = defaults()->setObject(slotDictionary(), slotKey(current));
  defaults()->setInteger(current, kCurrentSlotKey);
  if (!defaults()->synchronize() || !stored) {
    LogFault("Failed to save profile.");
    return false;
  }
  return true;
}

// Removing a slot other than the current one only deletes it. Removing the current one makes the
// lowest remaining slot current and loads it into memory. With no slot left, "current" becomes 0
// and the call returns false.
bool Profile::removeProfile(int slot) {
  defaults()->removeObjectForKey(slotKey(slot));
  if (currentSlot() != slot) {
    defaults()->synchronize();
    return true;
  }
  for (int c = 1; c <= kSlotCount; ++c) {
    if (!slotExists(c)) continue;
    defaults()->setInteger(c, kCurrentSlotKey);
    loadProfile();
    defaults()->synchronize();
    return true;
  }
  profileIndex_ = 0;
  defaults()->setInteger(0, kCurrentSlotKey);
  defaults()->synchronize();
  return false;
}

// An absent key means full volume, while a stored 0 stays 0.
float Profile::getMusicVolume() const {
  return defaults()->hasObjectForKey(kMusicVolumeKey) ? defaults()->floatForKey(kMusicVolumeKey) : 1.0f;
}

float Profile::getEffectsVolume() const {
  return defaults()->hasObjectForKey(kEffectsVolumeKey) ? defaults()->floatForKey(kEffectsVolumeKey) : 1.0f;
}

void Profile::correctVolumeSettings() {
  SoundPlayer* player = SoundPlayer::sharedPlayer();
  player->setBackgroundMusicVolume(getMusicVolume());
  player->setEffectsVolume(getEffectsVolume());
}

// ---------------------------------------------------------------------------------------------
// Starting a game

void Profile::initializeStatsStoryMode() {
  // Rates and points restart at each call, so items never compound across games. Within one call,
  // charge items divide the rate: two owned items of amount 2 turn 0.5 into 0.125. Start items add
  // their amount to both point counts. Items with no valid power are skipped.
  score_ = 0;
  powerBonusPoints_ = 0;
  mode_ = kGameModeStory;
  for (int p = 0; p < kPowerCount; ++p) {
    abilityPoints_[p] = abilityPointsDisplay_[p] = 0;
    abilityModifiers_[p] = kStoryRates[p];
  }
  ItemManager* catalogue = ItemManager::itemManager();
  for (const std::string& name : powerUps_) {
    PowerupItem* item = catalogue->getItemByName(name);
    if (!item || !isValidPower(item->power())) continue;
    int p = item->power();
    switch (item->effectType()) {
      case kEffectCharge:
        if (item->amount() > 0 && std::isfinite(item->amount())) abilityModifiers_[p] /= item->amount();
        break;
      case kEffectStart:
        abilityPoints_[p] += item->amount();
        abilityPointsDisplay_[p] += item->amount();
        break;
      case kEffectInfinite: infinitePower_[p] = true; break;
      default: break;
    }
  }
}

// nextLevel_ and puzzleLevel_ restart at 200 and 1, and owned items are not applied in puzzle
// mode.
void Profile::initializeStatsPuzzleMode() {
  score_ = 0;
  nextLevel_ = 200;
  puzzleLevel_ = 1;
  currencyFound_ = 0;
  newHighScore_ = false;
  mode_ = kGameModePuzzle;
  for (int p = 0; p < kPowerCount; ++p) {
    abilityPoints_[p] = abilityPointsDisplay_[p] = 0;
    abilityModifiers_[p] = kPuzzleRate;
  }
}

// Starts from 10 seconds and truncates after each time item is added: two items of 2.5 give 12.5,
// which becomes 12, and then 14.5, which becomes 14.
int Profile::getStartingTime() const {
  int seconds = 10;
  ItemManager* catalogue = ItemManager::itemManager();
  for (const std::string& name : powerUps_) {
    PowerupItem* item = catalogue->getItemByName(name);
    if (item && item->effectType() == kEffectTime) seconds = wholePart(static_cast<float>(seconds) + item->amount());
  }
  return seconds;
}

// ---------------------------------------------------------------------------------------------
// Power points

float Profile::getAbilityPoints(int power) const {
  // -1 marks an infinite power, and an invalid index reads 0.
  if (!isValidPower(power)) return 0;
  return powerIsInfinite(power) ? -1.0f : abilityPoints_[power];
}

// An infinite power stores -1 whatever value is passed.
void Profile::setAbilityPoints(int power, float value) {
  if (!isValidPower(power)) return;
  abilityPoints_[power] = powerIsInfinite(power) ? -1.0f : value;
}

float Profile::getDisplayAbility(int power) const {
  if (!isValidPower(power)) return 0;
  return powerIsInfinite(power) ? -1.0f : abilityPointsDisplay_[power];
}

void Profile::setDisplayAbility(int power, float points) {
  if (!isValidPower(power)) return;
  abilityPointsDisplay_[power] = powerIsInfinite(power) ? -1.0f : points;
}

float Profile::getAbilityModifer(int power) const { return isValidPower(power) ? abilityModifiers_[power] : 0; }

// Infinite flags only count in story mode, so puzzle mode ignores them.
bool Profile::powerIsInfinite(int power) const { return isValidPower(power) && mode_ == kGameModeStory && infinitePower_[power]; }

// Adds the notification's ability value times the power's rate. For example, a value of 3 at rate
// 0.2 adds 0.6. The total is capped at kMaxPoints, and an infinite power is pinned at -1 instead.
void Profile::addAbilityPoints(Notification* n) {
  if (!n) return;
  int64_t t = n->userInfo().intForKey(key::kPieceType);
  // The index comes from outside this class: anything but a power is dropped, not used to
  // address the arrays.
  if (t < 0 || t >= kPowerCount) return;
  int p = static_cast<int>(t);
  if (mode_ == kGameModeStory && infinitePower_[p]) {
    abilityPoints_[p] = -1.0f;
    return;
  }
  abilityPoints_[p] += static_cast<float>(n->userInfo().doubleForKey(key::kAbilityMod)) * abilityModifiers_[p];
  if (abilityPoints_[p] > kMaxPoints) abilityPoints_[p] = kMaxPoints;
}

// One bit per power: power 2 is bit 4.
void Profile::lockPower(int power) {
  if (isValidPower(power)) lockedPowers_ |= 1 << power;
}

void Profile::unlockPower(int power) {
  if (isValidPower(power)) lockedPowers_ &= ~(1 << power);
}

bool Profile::powerIsLocked(int power) const { return isValidPower(power) && (lockedPowers_ & (1 << power)) != 0; }

// ---------------------------------------------------------------------------------------------
// End-of-level bonuses

void Profile::addPowerBonusPointsForType(int power) {
  // Each call spends one point of the power and adds the truncated worth to the bonus. At rate 0.2
  // that is 100. A rate shrunk by charge items raises the worth, and wholePart saturates it at the
  // int maximum.
  if (!isValidPower(power)) return;
  // Worked in single precision: the story rates are floats, and 20 / 0.6666667f is worth 30.
  float worth = 20.0f / abilityModifiers_[power];
  powerBonusPoints_ = wholePart(static_cast<float>(powerBonusPoints_) + worth);
  abilityPoints_[power] -= 1.0f;
  NotificationCenter::defaultCenter()->postNotification(evt::kHudUpdateBonus, nullptr, Dictionary{{key::kPieceType, power}});
}

// The bonus is added but not zeroed; it restarts only in initializeStatsStoryMode.
void Profile::applyPowerBonusPoints() {
  score_ = addSaturated(score_, powerBonusPoints_);
  NotificationCenter::defaultCenter()->postNotification(evt::kHudFlashScore, this);
}

// Taken from the score at the moment of the call, so a power bonus applied afterwards is not
// included. For example, a score of 1500 with m = 0.5 gives 750.
void Profile::setHealthBonusMultiplier(float m) { healthBonusPoints_ = wholePart(static_cast<float>(score_) * m); }

void Profile::applyHealthBonusPoints() {
  score_ = addSaturated(score_, healthBonusPoints_);
  NotificationCenter::defaultCenter()->postNotification(evt::kHudFlashScore, this);
}

// ---------------------------------------------------------------------------------------------
// Gem counts

void Profile::setTotalGemMatches(int power, unsigned gems) {
  // Adds to both the round count and the total. An achievement fires on crossing a threshold, e.g.
  // an old total of 990 plus 20 reaches 1010 and posts the 1000-gem one. The sum is taken in 64
  // bits before this power's total grows.
  if (!isValidPower(power)) return;
  roundGemMatches_[power] += gems;
  uint64_t old = totalGemMatches_[power];
  uint64_t now = old + gems;
  if (old < 1000 && now >= 1000)
    postAchievement(this, kGemAchievement1000[power]);
  else if (old >= 1000 && old < 10000 && now >= 10000)
    postAchievement(this, kGemAchievement10000[power]);
  uint64_t sum = 0;
  for (unsigned total : totalGemMatches_) sum += total;
  if (sum < 1000000 && sum + gems >= 1000000) postAchievement(this, kAllGemsAchievement);
  totalGemMatches_[power] += gems;
}

void Profile::resetRoundGemMatches() {
  for (unsigned& n : roundGemMatches_) n = 0;
}

unsigned Profile::getRoundGemMatches(int power) const { return isValidPower(power) ? roundGemMatches_[power] : 0; }
unsigned Profile::getTotalGemMatches(int power) const { return isValidPower(power) ? totalGemMatches_[power] : 0; }

// ---------------------------------------------------------------------------------------------
// Level scores and unlocks

int Profile::getScoreForLevel(int level, int region) const {
  // Takes (level, region) and builds the key in the other order. A stored number beyond int is
  // clamped.
  return clampToInt(lvlsScore_.intForKey(scoreKey(region, level)));
}

// Stores the score only when there is no entry or the new score is strictly higher; an equal score
// returns false.
bool Profile::insertScoreForLevel(int level, int region) {
  std::string key = scoreKey(region, level);
  const Value* best = lvlsScore_.find(key);
  if (best && best->intValue() >= score_) return false;
  lvlsScore_.set(key, score_);
  return true;
}

// Bit level-1 of the region's mask: a mask of 5 unlocks levels 1 and 3. A missing region reads as
// locked.
bool Profile::isLevelUnlocked(int level, const std::string& region) const {
  if (level < 1 || level > kLevelsPerRegion) return false;
  const Value* mask = lvlsLocked_.find(region);
  return mask && (static_cast<uint32_t>(mask->intValue()) & (1u << (level - 1))) != 0;
}

void Profile::unlockLevel(int level, const std::string& region) {
  // The mask holds its levels; anything else is refused rather than shifted out of range.
  if (level < 1 || level > kLevelsPerRegion) return;
  const Value* old = lvlsLocked_.find(region);
  // For example, a mask of 1 with level 3 gives 1 | 4 = 5.
  uint32_t mask = old ? static_cast<uint32_t>(old->intValue()) : 0;
  mask |= 1u << (level - 1);
  // Kept in the signed 32-bit range earlier saves use.
  lvlsLocked_.set(region, static_cast<int>(static_cast<int32_t>(mask)));
}

// ---------------------------------------------------------------------------------------------
// Golden gnomes

bool Profile::hasGnomeWithID(const std::string& id) const { return gnomeSet_.count(id) > 0; }

// A repeated id is logged and earns nothing. Otherwise the list and the set grow together, and the
// value is added to the currency with saturation.
void Profile::addGnomeByID(const std::string& id, int value) {
  if (hasGnomeWithID(id)) {
    LogFault("Gnome found with duplicate ID %@", id);
    return;
  }
  gnomes_.push_back(id);
  gnomeSet_.insert(id);
  totalCurrency_ = addSaturated(totalCurrency_, value);
}

// ---------------------------------------------------------------------------------------------
// Shop items

bool Profile::hasRoomFor(const PowerupItem* item) const {
  // Only eggs are limited, by the number of ranch entries. A null item reads as having room, but
  // the purchase rejects null before asking.
  return !item || item->effectType() != kEffectEgg || critters_.size() < kMaxCritters;
}

// Refuses an item whose name is already owned, so each item is bought at most once. The cost is
// subtracted with saturation.
bool Profile::addPowerupItemAndChargePlayer(PowerupItem* item) {
  if (!item || !hasRoomFor(item)) return false;
  const std::string& name = item->name();
  if (std::find(powerUps_.begin(), powerUps_.end(), name) != powerUps_.end()) return false;
  powerUps_.push_back(name);
  totalCurrency_ = addSaturated(totalCurrency_, -static_cast<int64_t>(item->cost()));

  if (item->effectType() == kEffectEgg) {
    // The next free number: an entry the ranch already keeps is never overwritten.
    size_t n = critters_.size();
    while (critters_.has(Format("%s%d", kCritterKeyPrefix, n))) ++n;
    Dictionary entry;
    if (str::contains(name, "Trihorn Egg"))
      entry.set("templateName", "trihornEgg");
    else if (str::contains(name, "Stump Crab Egg"))
      entry.set("templateName", "stumpCrabEgg");
    entry.set("itemName", name);
    entry.set("hunger", 0);
    entry.set("fullCount", 0);
    critters_.set(Format("%s%d", kCritterKeyPrefix, n), std::move(entry));
  } else if (item->effectType() == kEffectFood) {
    // Feed bags fill by name: "Sweet" feeds sweetFeed, "Filling" feeds fillingFeed, and any other
    // food item is charged but fills nothing. An amount of 2.5 on a stock of 3 gives 5.
    const char* key = str::contains(name, "Sweet") ? "sweetFeed" : str::contains(name, "Filling") ? "fillingFeed" : nullptr;
    if (key) feed_.set(key, wholePart(static_cast<double>(feed_.intForKey(key)) + item->amount()));
  }
  return true;
}

void Profile::removeItemFromInventory(const std::string& name) {
  // Every entry of that name goes, and the catalogue item's picture returns to unowned. Currency,
  // animals and feed are left as they are.
  powerUps_.erase(std::remove(powerUps_.begin(), powerUps_.end(), name), powerUps_.end());
  if (PowerupItem* item = ItemManager::itemManager()->getItemByName(name)) item->setPurchased(false);
}
