// The ranch screen: its layout, the pen rebuilt from the profile with the time spent away, the
// animals' steps and saves, feeding, coins and gnomes, growth, the all-fed message, the tutorial and
// the ways out.
#include "ranch/RanchScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/Events.h"
#include "art/HUDArt.h"
#include "art/RanchSceneArt.h"
#include "art/RanchTutorialArt.h"
#include "audio/SoundPlayer.h"
#include "effects/ParticleEffects.h"
#include "foundation/CappedLog.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "frontend/MenuScene.h"
#include "profile/Profile.h"
#include "puzzle/Coin.h"
#include "ranch/CritterManager.h"
#include "ranch/Food.h"
#include "ranch/RanchCritter.h"
#include "ranch/RanchEgg.h"
#include "store/MerchantScene.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/TextureAtlas.h"
#include "tessel2d/TextureMgr.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/ProgressBar.h"

namespace {

// Shorthands for the shared sound player, profile and notification centre that the layer reaches
// throughout.
SoundPlayer* sound() { return SoundPlayer::sharedPlayer(); }
Profile* profile() { return Profile::profileManager(); }
NotificationCenter* center() { return NotificationCenter::defaultCenter(); }

constexpr const char* kMessageAtlas = "HUD/HUD.png";
constexpr const char* kNumbersImage = "HUD/numbers.png";
// Sent with the unlock-achievement notification when an animal grows into a stage that names no
// next template.
constexpr const char* kGrownUpAchievement = "87043";

// Eggs lie in a column down the middle of the pen, one entry number apart.
constexpr float kEggX = 160;
// An egg's height is 399 minus 25 times its entry number: "critter0" sits at 399 and "critter2" at
// 349.
constexpr float kEggTopY = 399;
constexpr float kEggSpacing = 25;
// The z order of a hunger sign: above the animals as the pen is built, and as a stage grows.
constexpr int kLoadedIconZ = 6;
// Passed to addAnimal for a grown stage. Eggs and critters loaded from the profile get their sign
// at kLoadedIconZ once the whole pen is in.
constexpr int kGrownIconZ = 5;

// Both message boxes sit above the atlases, which are added at the default z. The tutorial sits
// above the boxes.
constexpr int kMessageBoxZ = 3;
constexpr int kTutorialZ = 5;
constexpr float kButtonScale = 0.6f;
// Applies to the food icon that is not selected and to the gnome and times icons. A selected food
// icon is drawn at 1.0.
constexpr float kUnselectedScale = 0.7f;
constexpr float kPelletScale = 0.5f;
// A collected coin flies off here, below the coin bar.
constexpr Point kCoinExit{250, -30};
// Seconds a collected coin takes to reach kCoinExit. A new coin grows from scale 0 to 1 and rises
// 50 points over kCoinGrowth seconds.
constexpr float kCoinFlight = 0.2f;
constexpr float kCoinRise = 50;
constexpr float kCoinGrowth = 0.5f;
// Marks a coin's flight off the screen: it is collected once only.
constexpr int kCoinCollectTag = 1;

// The profile's feed counter key and the inventory item name of one food type's bag.
struct Feed {
  const char* key;
  const char* bagItem;
};
// Every type other than kFilling, including unknown ones, maps to the sweet feed.
Feed feedOf(int foodType) {
  return foodType == Food::kFilling ? Feed{"fillingFeed", "Filling Feed Bag (20)"}
                                    : Feed{"sweetFeed", "Sweet Feed Bag (20)"};
}

struct Page {
  const char* image;
  Rect rect;
  const char* text;
};
constexpr const char* kEggsPages = RanchTutorialArt::kEggsSheet.path;
constexpr const char* kFoodPages = RanchTutorialArt::kFoodSheet.path;
constexpr const char* kFeedingPages = RanchTutorialArt::kFeedingSheet.path;
// Shown after the header page, in this order. Each page uses the sheet of its topic.
constexpr Page kTutorialPages[] = {
    {kEggsPages, RanchTutorialArt::kEggShop,
     "You can purchase new pet eggs   at the shop. These eggs will hatch after a certain period of time."},
    {kEggsPages, RanchTutorialArt::kAcorn,
     "Acorns will hatch into Stump Crabs. Stump Crabs are slower and have a small appetite."},
    {kEggsPages, RanchTutorialArt::kTwoEggs, "Different eggs will hatch into different creatures."},
    {kEggsPages, RanchTutorialArt::kHornedEgg,
     "The horned eggs will hatch into Trihorns. Trihorns are aggressive and have quite the appetite. They move "
     "faster than Stump Crabs, so be careful!"},
    {kFoodPages, RanchTutorialArt::kFoodShop,
     "You will need to purchase food for your critters from the shop as well."},
    {kFoodPages, RanchTutorialArt::kSweet,
     "The red pellets are sweet food. It will take more Sweet Food to satisfy the critters, so you will make more "
     "money by using these."},
    {kFoodPages, RanchTutorialArt::kEmptyBag,
     "When your food bag is empty,   you will have to get it filled at the shop, or buy different food such as "
     "Filling Food."},
    {kFoodPages, RanchTutorialArt::kFilling,
     "Yellow pellets are Filling Food, they will satisfy your critters' hunger quicker which makes   them evolve "
     "faster."},
    {kFeedingPages, RanchTutorialArt::kTouch,
     "To place a food pellet simply touch the area where you want   to place it and the critter will head towards "
     "it."},
    {kFeedingPages, RanchTutorialArt::kEat, "The critter will eat the food and its hunger will go down."},
    {kFeedingPages, RanchTutorialArt::kCoin,
     "After eating the food, the critter will drop a coin. Simply touch it and you will recieve money towards "
     "golden gnomes."},
    {kFeedingPages, RanchTutorialArt::kHappy, "A happy ranch is a productive ranch and will have plenty of rewards!"},
};

// Compares squared distances, so no square root is taken. With a reach of 30, (0,0) and (18,24)
// give 324 + 576 = 900 = 30², which counts as within because the test is inclusive.
float distanceSquared(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
bool within(Point a, Point b, float reach) { return distanceSquared(a, b) <= reach * reach; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building

RanchLayer::RanchLayer() = default;

bool RanchLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  // Both lists start empty, so refreshRanch fills the pen from nothing.
  critterList_.clear();
  foodList_.clear();
  buildAtlases();
  // Animals step every 0.025 s. The all-fed check runs every 10 s until it shows its message.
  schedule(SEL(RanchLayer::update), kStepInterval);
  schedule(SEL(RanchLayer::doneFeedingCheck), kFeedingCheckInterval);
  // The origin is the top-left corner and the height runs downward. Pellets can therefore land for
  // x between 29 and 298 and y between 140 and 420, all bounds exclusive.
  ranchDimensions_ = Rect{29, 420, 269, 280};

  // The puff over an animal as it grows.
  smokeEffect_ = construct<SmokeEffect2>([](SmokeEffect2* s) { return s->initWithTotalParticles(10); });
  // The puff is built stopped. evolveCritter moves it and calls resetSystem each time an animal
  // grows.
  smokeEffect_->stopSystem();
  addChild(smokeEffect_);

  buildButtons();
  buildMessageBoxes();
  coins_.clear();
  // updateCoins unschedules itself when no coins are left. spawnCoin schedules it again when the
  // first new coin appears.
  schedule(SEL(RanchLayer::updateCoins), kCoinSweepInterval);
  // Sweet is selected at the start, which matches the icon scales buildCounters gives (sweet at
  // 1.0, filling at 0.7).
  currentFoodType_ = Food::kSweet;
  buildCounters();
  sound()->preloadEffect(kLevelUpSound);
  buildTutorial();
  sound()->preloadEffect(kCoinSound);
  return true;
}

void RanchLayer::buildAtlases() {
  // Drawn in this order: the scene with its pellets, the animals above it, the coins above them.
  ranchAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kRanchSheet);
  addChild(ranchAtlas_);
  // Animals made by the critter manager are drawn through its atlas, so that atlas is added here
  // rather than built.
  critterManager_ = CritterManager::critterManager();
  critterAtlas_ = critterManager_->getCritterAtlas();
  addChild(critterAtlas_);
  coinAtlas_ = AtlasSpriteManager::spriteManagerWithFile(Coin::kSheetFile);
  addChild(coinAtlas_);

  background_ = AtlasSprite::spriteWithRect(RanchSceneArt::kBackground, ranchAtlas_);
  background_->setPosition(Point{160, 240});
  ranchAtlas_->addChild(background_);
}

void RanchLayer::buildButtons() {
  mainMenu_ = Button::buttonWithNormalRect(RanchSceneArt::kMenu, RanchSceneArt::kMenuPressed, ranchAtlas_);
  mainMenu_->setPosition(Point{240, 445});
  mainMenu_->setScale(kButtonScale);
  mainMenu_->setCallbackObject(this, SEL(RanchLayer::displayReturnToMenuMsgBox));
  ranchAtlas_->addChild(mainMenu_.get());

  merchantBtn_ = Button::buttonWithNormalRect(RanchSceneArt::kMerchant, RanchSceneArt::kMerchantPressed, ranchAtlas_);
  merchantBtn_->setPosition(Point{80, 445});
  merchantBtn_->setScale(kButtonScale);
  merchantBtn_->setCallbackObject(this, SEL(RanchLayer::gotoMerchant));
  ranchAtlas_->addChild(merchantBtn_.get());
}

void RanchLayer::buildMessageBoxes() {
  const Point centre{160, 240};
  const Size size{250, 250};
  // OK goes on to returnToMenu and Cancel to closeMsgBox. Both boxes are built once and stay
  // hidden until displayWithScaleEffect.
  mainMenuMsg_ = MessageBox::messageBoxWithOkCancel(kLeaveText, centre, size, kMessageAtlas, HUDArt::kPanel);
  addChild(mainMenuMsg_.get(), kMessageBoxZ);
  mainMenuMsg_->setHost(this);
  mainMenuMsg_->setOkSelector(SEL(RanchLayer::returnToMenu));
  mainMenuMsg_->setCancelSelector(SEL(RanchLayer::closeMsgBox));
  mainMenuMsg_->setVisible(false);

  infoMsg_ = MessageBox::messageBoxWithOk("", centre, size, kMessageAtlas, HUDArt::kPanel);
  addChild(infoMsg_.get(), kMessageBoxZ);
  infoMsg_->setHost(this);
  infoMsg_->setOkSelector(SEL(RanchLayer::closeInfoMsg));
  infoMsg_->setVisible(false);
}

void RanchLayer::buildCounters() {
  sweetFoodIcon_ = AtlasSprite::spriteWithRect(RanchSceneArt::kSweetFoodIcon, ranchAtlas_);
  sweetFoodIcon_->setPosition(Point{30, 30});
  sweetFoodIcon_->setScale(1.0f);
  ranchAtlas_->addChild(sweetFoodIcon_);
  fillingFoodIcon_ = AtlasSprite::spriteWithRect(RanchSceneArt::kFillingFoodIcon, ranchAtlas_);
  fillingFoodIcon_->setPosition(Point{100, 30});
  fillingFoodIcon_->setScale(kUnselectedScale);
  ranchAtlas_->addChild(fillingFoodIcon_);

  // The bar's fill is scaled by ranch coins over kCoinsPerGnome, here and after each collected
  // coin.
  coinBar_ = ProgressBar::progressBar(Point{155, 5}, 255, 255, 255, Size{1, 1}, ranchAtlas_,
                                      RanchSceneArt::kCoinBarBack, RanchSceneArt::kCoinBarFill);
  ranchAtlas_->addChild(coinBar_->bgBar());
  ranchAtlas_->addChild(coinBar_->fgBar());

  gnomeIcon_ = AtlasSprite::spriteWithRect(RanchSceneArt::kGnome, ranchAtlas_);
  gnomeIcon_->setPosition(Point{190, 40});
  gnomeIcon_->setScale(kUnselectedScale);
  ranchAtlas_->addChild(gnomeIcon_);
  xIcon_ = AtlasSprite::spriteWithRect(RanchSceneArt::kTimes, ranchAtlas_);
  xIcon_->setPosition(Point{210, 30});
  xIcon_->setScale(kUnselectedScale);
  ranchAtlas_->addChild(xIcon_);

  auto label = [this](const std::string& text, Point at, float scale) {
    // A label atlas over the numbers image: glyph cells 20 by 26 wide, mapped from the '.'
    // character upward.
    LabelAtlas* l = LabelAtlas::labelAtlasWithString(text, kNumbersImage, 20, 26, '.');
    l->setPosition(at);
    l->setScale(scale);
    addChild(l);
    return l;
  };
  gnomeLabel_ = label(std::to_string(profile()->totalCurrency()), Point{220, 20}, 1.0f);
  // The bland label shows the sweet feed count and the tasty label the filling count. Both start
  // blank; refreshRanch fills them.
  blandFoodLabel_ = label("", Point{50, 20}, 0.5f);
  tastyFoodLabel_ = label("", Point{120, 20}, 0.5f);
}

void RanchLayer::buildTutorial() {
  // The tutorial shows only on the first visit. The bit is set right away, so leaving partway
  // through does not bring it back.
  if (profile()->viewedTutorialAlready(kTutorialBit)) return;
  pages_ = TutorialPageList::listWithPages();
  addTutorialPage(RanchTutorialArt::kHeaderSheet.path, RanchTutorialArt::kHeader, "", true);
  for (const Page& page : kTutorialPages) addTutorialPage(page.image, page.rect, page.text, false);
  tutorial_ = TutorialLayer::layerWithPages(pages_.get());
  addChild(tutorial_, kTutorialZ);
  // Touches stay off while the pages show. closeTutorial, reached through the close-tutorial
  // notification, turns them back on.
  setIsTouchEnabled(false);
  center()->addObserver(this, SEL(RanchLayer::closeTutorial), evt::kCloseTutorial);
  profile()->markViewedTutorial(kTutorialBit);
}

void RanchLayer::addTutorialPage(const std::string& image, Rect andRect, const std::string& withText, bool withHeader) {
  // The page list is created on demand, so a page can be added before buildTutorial makes the
  // list.
  if (!pages_) pages_ = TutorialPageList::listWithPages();
  pages_->addPage(TutorialPage::pageWithPage(image, andRect, withText, withHeader));
}

void RanchLayer::closeTutorial(Notification*) {
  removeChild(tutorial_, true);
  tutorial_ = nullptr;
  pages_ = nullptr;
  // Removes every observation this layer holds, not only the tutorial one.
  center()->removeObserver(this);
  setIsTouchEnabled(true);
}

RanchLayer::~RanchLayer() {
  center()->removeObserver(this);
  // Hosts are cleared first, so boxes and animals that are still referenced elsewhere no longer
  // name this layer as their host.
  for (MessageBox* box : {mainMenuMsg_.get(), infoMsg_.get()})
    if (box) box->setHost(nullptr);
  for (const Ref<RanchCritter>& animal : critterList_) animal->setHost(nullptr);
  for (AtlasSpriteManager* atlas : {ranchAtlas_, critterAtlas_, coinAtlas_})
    if (atlas) atlas->removeAllChildrenWithCleanup(true);
  removeAllChildrenWithCleanup(true);
  mainMenu_ = nullptr;
  merchantBtn_ = nullptr;
  mainMenuMsg_ = nullptr;
  infoMsg_ = nullptr;
  coinBar_ = nullptr;
  coins_.clear();
  critterList_.clear();
  foodList_.clear();
  critterManager_ = nullptr;
  // Only the coin sound is unloaded here. RanchScene's destructor unloads the level-up sound.
  sound()->unloadEffect(kCoinSound);
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

// ---------------------------------------------------------------------------------------------
// Coming and going

void RanchLayer::onEnter() {
  sound()->playBackgroundMusic(kMusic);
  profile()->correctVolumeSettings();
  // The pen is rebuilt before the base class enters, on the first show and again when the merchant
  // scene pops.
  refreshRanch();
  Layer::onEnter();
}

void RanchLayer::onExit() {
  Profile* p = profile();
  // An empty pen stores 0. refreshRanch reads 0 as "now", so no time away builds up while there
  // are no animals.
  p->setLastRanchTime(p->critters().empty() ? 0 : wallclock::time());
  Layer::onExit();
  // Only the way to the main menu sets leaving_. Going to the merchant pushes a scene, and the
  // timers resume when it pops.
  if (leaving_) cleanup();
}

void RanchLayer::refreshRanch() {
  // Hosts are cleared before the old animals leave the atlas, since the rebuilt pen is made of new
  // objects.
  for (const Ref<RanchCritter>& animal : critterList_) animal->setHost(nullptr);
  critterAtlas_->removeAllChildrenWithCleanup(true);
  critterList_.clear();
  // A pellet whose eater is gone with the old pen would lie there for good: its unit was spent
  // when it was dropped, so it goes.
  for (const Ref<Food>& food : FoodList(foodList_)) {
    if (!food->markAsDeleted()) continue;
    ranchAtlas_->removeChild(food.get(), true);
    std::erase(foodList_, food);
  }

  Profile* p = profile();
  startTime_ = wallclock::time();
  if (p->lastRanchTime() == 0) p->setLastRanchTime(startTime_);
  // A clock set back must not turn hatching or fullness backwards.
  const float timeAway = float(std::max<int64_t>(0, startTime_ - p->lastRanchTime()));

  // Every "critter%d" entry in number order, gaps and all, each at the height of its number.
  std::vector<std::pair<long long, std::string>> numbered;
  for (const auto& [key, value] : p->critters()) {
    const long long n = Profile::critterNumber(key);
    // critterNumber gives a negative value for keys that are not numbered animal entries, and
    // those keys are skipped.
    if (n >= 0) numbered.emplace_back(n, key);
  }
  // Pairs sort by number first, so "critter10" comes after "critter9" and not after "critter1".
  std::sort(numbered.begin(), numbered.end());
  CappedLog refusals("Ranch: the profile's animals");
  for (const auto& [n, key] : numbered) {
    // Numbers past the cap are refused but never removed from the profile.
    if (critterList_.size() >= kMaxAnimals) {
      // The profile reads no more than the pen shows; only eggs bought since it was read come past
      // that. They stay in the profile until it is next read, which leaves them out.
      refusals.warning("Ranch: the pen shows %u animals, as many as one batch draws; %s and those after it are not "
          "shown", unsigned(kMaxAnimals), key);
      break;
    }
    const Value* entry = p->critters().find(key);
    const Dictionary* fields = entry ? entry->asDictionary() : nullptr;
    // A value that is not a dictionary is logged and left in the profile untouched.
    if (!fields) {
      refusals.warning("Ranch animal %s is not an entry; left as it is", key);
      continue;
    }
    // The height is worked out in double before narrowing, so a large entry number loses no
    // precision in the product.
    loadCritter(key, *fields, float(double(kEggTopY) - double(kEggSpacing) * double(n)), timeAway, refusals);
  }
  // The hunger signs go above all the animals: added after them, each joins the batch at its end.
  for (const Ref<RanchCritter>& animal : critterList_)
    if (AtlasSprite* icon = animal->hungerIcon()) critterAtlas_->addChild(icon, kLoadedIconZ);

  const Dictionary& feed = p->feed();
  blandFoodLabel_->setString(std::to_string(feed.intForKey(feedOf(Food::kSweet).key)));
  tastyFoodLabel_->setString(std::to_string(feed.intForKey(feedOf(Food::kFilling).key)));
  // For example, 10 ranch coins fill the bar to 10 / 25 = 0.4.
  coinBar_->scaleProgressBar(float(p->ranchCoins()) / float(kCoinsPerGnome), 1);
  gnomeLabel_->setString(std::to_string(p->totalCurrency()));
}

// Eggs are told apart by an "Egg" substring in the template name.
bool RanchLayer::loadCritter(const std::string& key, const Dictionary& entry, float y, float timeAway,
                             CappedLog& refusals) {
  const std::string templateName = entry.stringForKey("templateName");
  const float hunger = entry.floatForKey("hunger");
  const double fullCount = entry.doubleForKey("fullCount");
  const float hungerTimer = entry.floatForKey("hungerTimer");
  const std::string itemName = entry.stringForKey("itemName");

  RanchCritter* animal = nullptr;
  if (templateName.find("Egg") != std::string::npos) {
    RanchEgg* egg = critterManager_->createNewEggByTemplateName(templateName);
    // Time away counts toward hatching but is capped at the egg's maximum. With hunger 100, 600
    // away and a maximum of 500, the egg gets 500, and RanchEgg::update then hatches it on its
    // first step.
    if (egg) egg->setHunger(std::min(hunger + timeAway, egg->maxHunger()));
    animal = egg;
  } else if (RanchCritter* critter = critterManager_->createNewCritterByTemplateName(templateName)) {
    critter->setHunger(hunger);
    // A hungry critter does not fill up while away. Only a full critter's hunger timer moves on by
    // the time away: a timer of 5 with 600 away becomes 605.
    critter->setHungerTimer(hunger >= critter->maxHunger() ? hungerTimer + timeAway : hungerTimer);
    animal = critter;
  }
  if (!animal) {
    // The entry stays in the profile as it is: a later version may know the animal.
    refusals.warning("Ranch animal %s names no known critter template \"%s\"; skipped", key, templateName);
    return false;
  }
  // fullCount is saved as a double and truncated back to int here.
  animal->setFullCount(int(fullCount));
  animal->setCritterKey(key);
  animal->setTemplateName(templateName);
  animal->setItemName(itemName);
  // Its hunger sign joins the batch once the whole pen is in.
  if (dynamic_cast<RanchEgg*>(animal)) {
    // Eggs keep their column spot from the entry number. Critters get a new random spot on each
    // rebuild.
    addAnimal(animal, std::nullopt);
    animal->setPosition(Point{kEggX, y});
  } else {
    addAnimal(animal, std::nullopt);
    // A critter's hunger sign shows only while its hunger is below its maximum.
    animal->hungerIcon()->setVisible(animal->hunger() < animal->maxHunger());
    // For a non-negative tl_random value, x falls in 50 to 299 and y in 100 to 449.
    const long x = 50 + tl_random() % 250;
    const long critterY = 100 + tl_random() % 350;
    animal->setPosition(Point{float(x), float(critterY)});
  }
  return true;
}

void RanchLayer::addAnimal(RanchCritter* animal, std::optional<int> hungerIconZ) {
  // The animal is drawn, given this layer as host and listed, in that order. A sign is added only
  // when a z is given.
  critterAtlas_->addChild(animal);
  animal->setHost(this);
  critterList_.emplace_back(animal);
  if (AtlasSprite* icon = animal->hungerIcon(); icon && hungerIconZ) critterAtlas_->addChild(icon, *hungerIconZ);
}

void RanchLayer::removeAnimal(RanchCritter* animal) {
  // The extra reference keeps the animal alive through detaching and erasing, even when the list
  // held its last reference.
  Ref<RanchCritter> keep(animal);
  animal->setHost(nullptr);
  critterAtlas_->removeChild(animal, true);
  if (AtlasSprite* icon = animal->hungerIcon()) critterAtlas_->removeChild(icon, true);
  std::erase_if(critterList_, [animal](const Ref<RanchCritter>& c) { return c.get() == animal; });
}

void RanchLayer::displayReturnToMenuMsgBox() {
  // A second tap while the box is showing does not restart the effect.
  if (!mainMenuMsg_->visible()) mainMenuMsg_->displayWithScaleEffect();
}

void RanchLayer::returnToMenu() {
  sound()->stopBackgroundMusic();
  // Every animal is saved before leaving. leaving_ is set before the scene is replaced, so onExit
  // runs cleanup.
  for (const Ref<RanchCritter>& animal : critterList_) saveCritter(animal.get());
  unschedule(SEL(RanchLayer::update));
  leaving_ = true;
  Director::sharedDirector()->replaceScene(MenuScene::node());
}

void RanchLayer::closeMsgBox() {
  mainMenuMsg_->setVisible(false);
  Director::sharedDirector()->resume();
}

// The ranch rebuilds its pen from the profile when the merchant pops, so what was bought shows.
void RanchLayer::gotoMerchant() { Director::sharedDirector()->pushScene(MerchantScene::node()); }

// ---------------------------------------------------------------------------------------------
// The animals' steps

void RanchLayer::update(float dt) { updateCritters(dt); }

void RanchLayer::updateCritters(float dt) {
  if (critterList_.empty()) return;
  // Loops over a copy, because an update may call evolveCritter, which swaps animals in
  // critterList_. Dirty animals are written to the profile in the same step.
  for (const Ref<RanchCritter>& animal : std::vector<Ref<RanchCritter>>(critterList_)) {
    animal->update(dt, foodList_);
    if (animal->critterIsDirty()) {
      saveCritter(animal.get());
      animal->setCritterIsDirty(false);
    }
  }
  sortCrittersByY();
}

void RanchLayer::saveCritter(RanchCritter* critter) {
  Dictionary& critters = profile()->critters();
  const Value* stored = critters.find(critter->critterKey());
  // The existing entry is the starting point, so keys not written here are kept.
  Dictionary entry = stored && stored->asDictionary() ? *stored->asDictionary() : Dictionary{};
  entry.set("templateName", critter->templateName());
  entry.set("hunger", double(critter->hunger()));
  entry.set("fullCount", double(critter->fullCount()));
  entry.set("hungerTimer", double(critter->hungerTimer()));
  // An empty item name leaves any stored itemName in place.
  if (!critter->itemName().empty()) entry.set("itemName", critter->itemName());
  critters.set(critter->critterKey(), std::move(entry));
}

void RanchLayer::sortCrittersByY() {
  // Sorts by falling y, and stable_sort keeps animals at equal height in their present order.
  // Animals at y 300, 120 and 300 come out as 300, 300, 120.
  std::stable_sort(
      critterList_.begin(), critterList_.end(),
      [](const Ref<RanchCritter>& a, const Ref<RanchCritter>& b) { return a->position().y > b->position().y; });
  // Lower animals are drawn later, over those behind them: the batch takes the new order in one
  // pass, whatever the size of the pen.
  std::vector<std::pair<TesselNode*, int>> order;
  order.reserve(critterList_.size());
  // Each animal's z becomes its index, so the animal at index 0 (the highest y) is drawn first.
  for (size_t i = 0; i < critterList_.size(); ++i) order.emplace_back(critterList_[i].get(), int(i));
  critterAtlas_->reorderChildren(order);
}

// ---------------------------------------------------------------------------------------------
// Touches

bool RanchLayer::implementsStandardTouch(StandardOptional op) const {
  // Only began, moved and ended are taken, so a cancelled touch goes unhandled here.
  return op == StandardOptional::TouchesBegan || op == StandardOptional::TouchesMoved ||
         op == StandardOptional::TouchesEnded;
}

bool RanchLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // A touch that takes a coin drops no pellet and reaches no button.
  if (collectCoinAt(p)) return true;
  const Rect& pen = ranchDimensions_;
  if (p.x > pen.origin.x && p.x < pen.origin.x + pen.size.width && p.y > pen.origin.y - pen.size.height &&
      p.y < pen.origin.y)
    dropPellet(p);
  if (within(p, sweetFoodIcon_->position(), kTouchReach)) {
    selectFoodType(Food::kSweet);
    return true;
  }
  if (within(p, fillingFoodIcon_->position(), kTouchReach)) {
    selectFoodType(Food::kFilling);
    return true;
  }
  bool used = mainMenu_->onTouchDown(p);
  // The button call comes before "|| used", so both buttons always see the touch.
  used = merchantBtn_->onTouchDown(p) || used;
  return used;
}

bool RanchLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = mainMenu_->onTouchMove(p);
  used = merchantBtn_->onTouchMove(p) || used;
  return used;
}

bool RanchLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // Either button's action may leave the screen: keep the layer for the second one's look.
  Ref<RanchLayer> keep(this);
  bool used = mainMenu_->onTouchUp(p);
  used = merchantBtn_->onTouchUp(p) || used;
  return used;
}

bool RanchLayer::collectCoinAt(Point p) {
  // Only the first coin in reach is taken, in spawn order.
  for (const Ref<Coin>& ref : coins_) {
    Coin* coin = ref.get();
    // A coin already flying off is not there to be collected again.
    if (coin->flagged() || coin->getActionByTag(kCoinCollectTag)) continue;
    if (!within(p, coin->position(), kTouchReach)) continue;
    sound()->playEffect(kCoinSound);
    // The coins are credited at once. updateCoinBar converts them into gnomes only when the flight
    // ends, and updateCoins later removes the flagged coin.
    profile()->setRanchCoins(profile()->ranchCoins() + coin->value());
    Action* flight =
        Sequence::actions({FadeTo::actionWithDuration(0, 255), MoveTo::actionWithDuration(kCoinFlight, kCoinExit),
                           CallFunc::actionWithTarget(coin, SEL(Coin::flagDeleted)),
                           CallFunc::actionWithTarget(this, SEL(RanchLayer::updateCoinBar))});
    flight->setTag(kCoinCollectTag);
    coin->runAction(flight);
    return true;
  }
  return false;
}

void RanchLayer::dropPellet(Point p) {
  const Feed feed = feedOf(currentFoodType_);
  LabelAtlas* label = currentFoodType_ == Food::kFilling ? tastyFoodLabel_ : blandFoodLabel_;
  Profile* profile = ::profile();
  // With an empty bag no pellet is dropped, and the counter is still written and shown as 0.
  int64_t left = profile->feed().intForKey(feed.key);
  if (left > 0) {
    Food* food = Food::foodWithType(currentFoodType_, ranchAtlas_);
    food->setPosition(p);
    food->setScale(kPelletScale);
    ranchAtlas_->addChild(food);
    foodList_.emplace_back(food);
    // The last pellet empties the bag, which can then be bought again.
    if (left == 1) profile->removeItemFromInventory(feed.bagItem);
    --left;
  }
  profile->feed().set(feed.key, left);
  label->setString(std::to_string(left));
}

void RanchLayer::selectFoodType(int type) {
  sweetFoodIcon_->setScale(type == Food::kSweet ? 1.0f : kUnselectedScale);
  fillingFoodIcon_->setScale(type == Food::kFilling ? 1.0f : kUnselectedScale);
  currentFoodType_ = type;
}

// ---------------------------------------------------------------------------------------------
// Feeding, coins and growth

void RanchLayer::removeFoodObject() {
  // Loops over a copy. Only critters whose target pellet markAsDeleted accepts are fed, each
  // pellet once.
  for (const Ref<RanchCritter>& ref : std::vector<Ref<RanchCritter>>(critterList_)) {
    RanchCritter* critter = ref.get();
    Food* food = critter->foodTarget();
    if (!food || !food->markAsDeleted()) continue;
    Ref<Food> pellet(food);
    // The pellet's type number is the amount of hunger it adds.
    critter->setHunger(critter->hunger() + float(pellet->foodType()));
    if (critter->hunger() >= critter->maxHunger()) {
      // Hunger is capped at the maximum, and each time it reaches the maximum one more fill is
      // counted and the sign hides.
      critter->setHunger(critter->maxHunger());
      critter->setFullCount(critter->fullCount() + 1);
      if (critter->hungerIcon()) critter->hungerIcon()->setVisible(false);
    }
    // Counted after every pellet: a critter that has had its fills grows at its next one.
    if (critter->fullCount() >= critter->maxFullCount() && !critter->nextCritterTemplate().empty())
      runAction(CallFunc::actionWithTarget(critter, SEL(RanchCritter::evolveCritter)));
    critter->setCritterIsDirty(true);
    // The coin appears where the pellet was, and its value is the critter's coin type.
    spawnCoin(critter->coinType(), pellet->position());
    ranchAtlas_->removeChild(pellet.get(), true);
    std::erase(foodList_, pellet);
    critter->setFoodTarget(nullptr);
  }
}

void RanchLayer::foodWasFound(RanchCritter* critter) {
  Food* target = critter->foodTarget();
  for (const Ref<RanchCritter>& other : critterList_) {
    // The finder keeps its pellet. Every other critter headed for it drops it and asks for a new
    // path.
    if (other.get() == critter || other->foodTarget() != target) continue;
    other->setFoodTarget(nullptr);
    other->setCritterState(RanchCritter::kNewPathWanted);
  }
}

void RanchLayer::spawnCoin(int value, Point andPosition) {
  Coin* coin = Coin::coinWithType(value, andPosition, coinAtlas_);
  coin->setScale(0);
  coin->runAction(Spawn::actions(
      {ScaleTo::actionWithDuration(kCoinGrowth, 1.0f), MoveBy::actionWithDuration(kCoinGrowth, Point{0, kCoinRise})}));
  coins_.emplace_back(coin);
  coinAtlas_->addChild(coin);
  // The sweep is scheduled again only when the list goes from empty to one coin.
  if (coins_.size() == 1) schedule(SEL(RanchLayer::updateCoins), kCoinSweepInterval);
}

void RanchLayer::updateCoins() {
  if (coins_.empty()) {
    unschedule(SEL(RanchLayer::updateCoins));
    return;
  }
  // Loops over a copy, because flagged coins are erased during the loop.
  for (const Ref<Coin>& coin : std::vector<Ref<Coin>>(coins_)) {
    if (!coin->flagged()) continue;
    coinAtlas_->removeChild(coin.get(), true);
    std::erase(coins_, coin);
  }
}

void RanchLayer::updateCoinBar() {
  Profile* p = profile();
  if (p->ranchCoins() >= kCoinsPerGnome) {
    gnomeIcon_->runAction(
        Sequence::actions({ScaleTo::actionWithDuration(0.2f, 1.3f), ScaleTo::actionWithDuration(0.2f, 0.7f)}));
    // Whole gnomes are added and the remainder stays on the bar. With 27 coins the player gains 1
    // gnome and 2 stay, so the bar shows 0.08. With 60 coins it is 2 gnomes and 10 stay.
    p->setTotalCurrency(p->totalCurrency() + p->ranchCoins() / kCoinsPerGnome);
    gnomeLabel_->setString(std::to_string(p->totalCurrency()));
  }
  p->setRanchCoins(p->ranchCoins() % kCoinsPerGnome);
  coinBar_->scaleProgressBar(float(p->ranchCoins()) / float(kCoinsPerGnome), 1);
}

void RanchLayer::evolveCritter(RanchCritter* critter) {
  Ref<RanchCritter> old(critter);
  // The level-up sound is muted while the tutorial is open. The puff plays either way.
  if (!tutorial_) sound()->playEffect(kLevelUpSound);
  smokeEffect_->setPosition(old->position());
  smokeEffect_->resetSystem();

  RanchCritter* grown = critterManager_->createNewCritterByTemplateName(old->nextCritterTemplate());
  // If the next stage cannot be made, the old animal stays as it is.
  if (!grown) return;
  // The new stage joins before the old one leaves, which is what the two spare quads in the batch
  // allow for.
  addAnimal(grown, kGrownIconZ);
  grown->setPosition(old->position());
  // The key carries over, so saveCritter overwrites the same profile entry with the new stage.
  grown->setCritterKey(old->critterKey());
  grown->setTemplateName(old->nextCritterTemplate());
  if (grown->nextCritterTemplate().empty())
    center()->postNotification(evt::kUnlockAchievement, this, Dictionary{{key::kAchievement, kGrownUpAchievement}});
  grown->setItemName(old->itemName());
  removeAnimal(old.get());
  saveCritter(grown);
}

void RanchLayer::doneFeedingCheck() {
  // An empty pen never counts as all fed.
  const bool allFed =
      !critterList_.empty() && std::none_of(critterList_.begin(), critterList_.end(),
                                            [](const Ref<RanchCritter>& c) { return c->hunger() < c->maxHunger(); });
  // The message shows once, and then the check unschedules itself until restartFeedingCheck.
  if (!allFed || infoMsg_->visible()) return;
  infoMsg_->displayWithScaleEffect();
  infoMsg_->setText(kAllFedText);
  unschedule(SEL(RanchLayer::doneFeedingCheck));
}

void RanchLayer::restartFeedingCheck() {
  unschedule(SEL(RanchLayer::doneFeedingCheck));
  // Unscheduling first starts the check over, a full 10 s from now.
  schedule(SEL(RanchLayer::doneFeedingCheck), kFeedingCheckInterval);
}

void RanchLayer::closeInfoMsg() { infoMsg_->setVisible(false); }

// ---------------------------------------------------------------------------------------------
// The scene

bool RanchScene::init() {
  if (!Scene::init()) return false;
  // A failed layer makes the scene's init fail.
  layer_ = RanchLayer::node();
  if (!layer_) return false;
  addChild(layer_.get());
  return true;
}

RanchScene::~RanchScene() {
  sound()->unloadEffect(RanchLayer::kLevelUpSound);
  // The profile is written to the store when the scene is destroyed, after any final saveCritter
  // calls from returnToMenu.
  profile()->saveProfile();
  removeAllChildrenWithCleanup(true);
  layer_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}
