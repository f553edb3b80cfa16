// The world map: the reader of the world-map file, then the screen it builds (regions and their
// locks, the merchant's stall, the introduction story, selection and opening).
#include "frontend/MapLayer.h"

#include <cmath>

#include "common/DataFileNumbers.h"
#include "common/Events.h"
#include "art/MapBackgroundArt.h"
#include "art/MapIconsArt.h"
#include "audio/SoundPlayer.h"
#include "effects/PointZoomFadeOutTransition.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StringUtil.h"
#include "frontend/LevelNode.h"
#include "frontend/MenuScene.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "frontend/Vondrel.h"
#include "profile/Profile.h"
#include "profile/ProgressFlags.h"
#include "store/MerchantScene.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/Support/Texture2D.h"
#include "widgets/Button.h"

namespace {
// Zero-based index: regionNodes_[2] is the third region built from the file. refreshRegions
// unlocks it by progress alone.
constexpr size_t kThirdRegion = 2;

// The file needs three levels of elements (map, region or level, its position); a wrapping element
// or two more is let through, not a hundred thousand.
constexpr int kMaxNesting = 8;

// What the file's numbers may be: positions on (or a screen's height around) the 320 x 480 map;
// rectangles of a picture at most 1024 pixels a side, and icon rows of such a picture (1 + 55 x
// row must stay inside it).
constexpr NumberRange kMapPoints{-480, 960};
// Story page rectangles must lie within a picture of at most kTextureMaxImageSide pixels per side.
constexpr NumberRange kPicturePixels{0, double(kTextureMaxImageSide)};
// With a side of 1024, (1024 − 55) / 55 truncates to 17, the highest icon row allowed.
constexpr NumberRange kIconRows{0, double((kTextureMaxImageSide - 55) / 55)};

// A missing key or a non-string value gives 0. For regionID, that means the first built region.
int integer(const Dictionary& a, const char* key) {
  const Value* v = a.find(key);
  const std::string* s = v ? v->asString() : nullptr;
  return s ? str::intValue(*s) : 0;
}

// Returns an empty string when the key is absent or its value is not a string.
std::string text(const Dictionary& a, const char* key) {
  const Value* v = a.find(key);
  const std::string* s = v ? v->asString() : nullptr;
  return s ? *s : std::string();
}

// A batch on a picture of the bundle; without a picture it shows nothing.
AtlasSpriteManager* pictureAtlas(const std::string& path) {
  // An empty path comes from a missing "file" or from bundlePath refusing it. The map still gets a
  // batch to hang regions on.
  return path.empty() ? AtlasSpriteManager::spriteManagerWithTexture(nullptr)
                      : AtlasSpriteManager::spriteManagerWithFile(path);
}

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Each cycle lasts one second: 0.5 s up to scale 0.57, then 0.5 s back to 0.5, repeated until
// stopAllActions.
Action* pulseForever() {
  return RepeatForever::actionWithAction(
      Sequence::actions({ScaleTo::actionWithDuration(0.5f, 0.57f), ScaleTo::actionWithDuration(0.5f, 0.5f)}));
}
}  // namespace

MapLayer::MapLayer() = default;

MapLayer* MapLayer::node() { return TesselNode::node<MapLayer>(); }

bool MapLayer::init() { return initWithFile(kMapFile); }

bool MapLayer::initWithFile(const std::string& mapFile) {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  // The region list is emptied before reading, so a second initWithFile does not keep regions from
  // the first.
  regionNodes_.clear();
  loadMap(mapFile);
  // buildLayout adds every widget to detailAtlas_, so a batch must exist even when the file has no
  // ATLAS. backgroundMgr_ stays null in that case, and buildRegion refuses every region.
  if (!detailAtlas_) {
    LogFault("World map: the file names no ATLAS");
    detailAtlas_ = AtlasSpriteManager::spriteManagerWithFile(MapIconsArt::kFile);
    addChild(detailAtlas_, 5);
  }

  Profile* profile = Profile::profileManager();
  // The story is marked viewed as soon as it is shown, so leaving the map before finishing it
  // still counts as read.
  if (pages_ && pages_->count() > 0 && !profile->viewedStoryAlready(progress::kWorldMapIntroStory)) {
    story_ = StoryLayer::layerWithPages(pages_.get());
    setIsTouchEnabled(false);
    addChild(story_.get(), 5, kStoryTag);
    story_->setHost(this);
    profile->markViewedStory(progress::kWorldMapIntroStory);
  }
  // The page list is dropped after this single use, whether or not a story was built from it.
  pages_ = nullptr;
  NotificationCenter::defaultCenter()->addObserver(this, SEL(MapLayer::closeStory), evt::kCloseStory);
  buildLayout();
  NotificationCenter::defaultCenter()->addObserver(this, SEL(MapLayer::disableTouch), evt::kMapDisableTouch);
  // 0 selects the first region; -1 stands for the merchant's stall (see moveToMerchant and
  // deselectCurrent).
  regionIndex_ = 0;
  return true;
}

void MapLayer::buildLayout() {
  vondrel_ = Vondrel::vondrelWithRect(MapIconsArt::kFigure, detailAtlas_);
  detailAtlas_->addChild(vondrel_, 5);
  gnomeSprite_ = AtlasSprite::spriteWithRect(MapIconsArt::kGnome, detailAtlas_);
  gnomeSprite_->setPosition(Point{22, 456});
  gnomeSprite_->setScale(0.7f);
  detailAtlas_->addChild(gnomeSprite_);
  // The gnome total is read once here and refreshed on every onEnter.
  lblGnomes_ = LabelAtlas::labelAtlasWithString(Format("%d", Profile::profileManager()->totalCurrency()),
                                                "HUD/numbers.png", 20, 26, '.');
  if (lblGnomes_) {
    lblGnomes_->setPosition(Point{47, 445});
    lblGnomes_->setAnchorPoint(Point{0, 0});
    lblGnomes_->setScale(0.7f);
    addChild(lblGnomes_, 4);
  }
  returnToMenu_ = Button::buttonWithNormalRect(MapIconsArt::kWorldBack, MapIconsArt::kWorldBackPressed, detailAtlas_);
  returnToMenu_->setPosition(Point{160, 50});
  returnToMenu_->setScale(0.7f);
  returnToMenu_->setCallbackObject(this, SEL(MapLayer::returnToMenu));
  detailAtlas_->addChild(returnToMenu_.get(), 3);
  merchantNode_ =
      Button::buttonWithNormalRect(MapIconsArt::kMerchantStall, MapIconsArt::kMerchantStall, detailAtlas_);
  merchantNode_->setPosition(Point{75, 320});
  merchantNode_->setScale(0.5f);
  // The stall's button is given an empty sound name.
  merchantNode_->setButtonSound("");
  merchantNode_->setCallbackObject(this, SEL(MapLayer::moveToMerchant));
  detailAtlas_->addChild(merchantNode_.get(), 2);
}

MapLayer::~MapLayer() {
  // Observers are removed first, so no close-story or disable-touch notification reaches a layer
  // that is being torn down.
  NotificationCenter::defaultCenter()->removeObserver(this);
  // Clearing the story's host means the book cannot switch touches on a map that is already gone.
  if (story_) story_->setHost(nullptr);
  removeAllChildrenWithCleanup(true);
  regionNodes_.clear();
  returnToMenu_ = nullptr;
  merchantNode_ = nullptr;
  story_ = nullptr;
  pages_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reading the file

bool MapLayer::loadMap(const std::string& path) {
  Ref<XMLParser> parser(XMLParser::parserWithContentsOfFile(FileUtils::fullPathFromRelativePath(path)));
  // The depth cap makes the parser stop on files nested deeper than kMaxNesting.
  parser->setMaxDepth(kMaxNesting);
  parser->setDelegate(this);
  // The refusal log lives only for this call. refusals_ and reading_ point to stack-owned objects
  // during the parse and are nulled right after, so no dangling pointer remains.
  CappedLog refusals(Format("World map %@", path));
  readingPath_ = path;
  reading_ = parser.get();
  refusals_ = &refusals;
  // A failed parse is only logged with its line. Whatever the handlers built before the fault
  // stays, and the method still returns true.
  if (!parser->parse()) LogFault("World map %@: %@ (line %d)", path, parser->parserError(), parser->errorLine());
  reading_ = nullptr;
  refusals_ = nullptr;
  parser->setDelegate(nullptr);
  return true;
}

// Gives 0 when no parse is running.
int MapLayer::readingLine() const { return reading_ ? reading_->lineNumber() : 0; }

// A missing or empty attribute gives "" without a log line. Only a path the bundle refuses is
// logged.
std::string MapLayer::bundlePath(const Dictionary& a, const char* key) {
  std::string path = text(a, key);
  if (path.empty()) return {};
  // The bundle says why when it refuses a path, among the file's refusals.
  std::string refusal;
  if (!Bundle::mainBundle()->containedPath(path, &refusal).empty()) return path;
  refusals_->warning("%s", refusal);
  return {};
}

// Each handler fills the reader's t_ fields. Regions and levels are built later, in didEndElement,
// from whatever values those fields hold at that moment.
void MapLayer::didStartElement(const std::string& rawName, const Dictionary& a) {
  // Element names are compared upper-cased, so "Level" and "LEVEL" are treated alike.
  const std::string name = str::upper(rawName);
  const DataFileNumbers numbers(Format("World map %@", readingPath_), reading_, *refusals_);
  auto number = [&](const char* key, NumberRange range) { return numbers.number(a, key, range); };
  if (name == "STORY") {
    // Each STORY starts a new list and replaces the pages of any earlier STORY.
    pages_ = StoryPageList::listWithPages();
  } else if (name == "PAGE") {
    if (!pages_) {
      refusals_->fault("World map: a PAGE before any STORY is skipped");
      return;
    }
    // A PAGE is kept only if its picture exists inside the bundle.
    std::string file = bundlePath(a, "file");
    if (file.empty()) {
      refusals_->fault("World map: a PAGE without a picture is skipped");
      return;
    }
    Rect rect{number("x", kPicturePixels), number("y", kPicturePixels), number("width", kPicturePixels),
              number("height", kPicturePixels)};
    if (StoryPage* page = StoryPage::pageWithPage(file, rect, text(a, "text"))) pages_->addPage(page);
  } else if (name == "ATLAS") {
    startAtlas(a);
  } else if (name == "MUSIC") {
    backgroundMusic_ = bundlePath(a, "file");
  } else if (name == "REGION") {
    t_regionName = text(a, "name");
    // A missing regionID falls back to 0, the region index used by refreshRegions and the boss
    // check.
    t_regionID = integer(a, "regionID");
    t_regionRect = MapBackgroundArt::iconRect(number("color", kIconRows));
  } else if (name == "REGIONPOSITION") {
    t_regionPosition = Point{number("x", kMapPoints), number("y", kMapPoints)};
  } else if (name == "REGIONMUSIC") {
    t_regionMusic = bundlePath(a, "file");
  } else if (name == "BACKGROUND") {
    t_regionBackground = bundlePath(a, "file");
  } else if (name == "LEVEL") {
    t_levelName = text(a, "name");
    t_levelFile = bundlePath(a, "file");
    t_regionID = integer(a, "regionID");
    // Counts every LEVEL element in the file, including refused ones. This number appears only in
    // log lines and is replaced by finishMap's own numbering.
    t_levelID++;
    // The colour is read as an integer here because it is also stored on the level node
    // (setColorIdx).
    t_color = numbers.integer(a, "color", kIconRows);
    t_levelRect = MapBackgroundArt::iconRect(float(t_color));
  } else if (name == "LEVELPOSITION") {
    t_levelPosition = Point{number("x", kMapPoints), number("y", kMapPoints)};
  }
}

// A region is built when its BACKGROUND element closes, not when REGION closes. REGIONPOSITION and
// REGIONMUSIC must therefore come before that point, and anything after it carries over to the
// next region. A level is built at its own end tag, so a LEVELPOSITION nested inside LEVEL counts.
void MapLayer::didEndElement(const std::string& rawName) {
  const std::string name = str::upper(rawName);
  if (name == "BACKGROUND") {
    buildRegion();
  } else if (name == "LEVEL") {
    buildLevel();
  } else if (name == "MAP") {
    finishMap();
  }
}

void MapLayer::startAtlas(const Dictionary& a) {
  // Region icons are sprites of the first world picture: a second one could not show them.
  if (backgroundMgr_) {
    refusals_->fault("World map: a second ATLAS is ignored");
    return;
  }
  // A refused or missing file leaves t_atlasFile empty, which gives a picture-less batch through
  // pictureAtlas.
  t_atlasFile = bundlePath(a, "file");
  backgroundMgr_ = pictureAtlas(t_atlasFile);
  addChild(backgroundMgr_, 1);
  background_ = AtlasSprite::spriteWithRect(MapBackgroundArt::kPicture, backgroundMgr_);
  background_->setPosition(Point{160, 240});
  backgroundMgr_->addChild(background_);
  // The icon batch is built only together with the first ATLAS. Without one, initWithFile builds
  // it instead.
  detailAtlas_ = AtlasSpriteManager::spriteManagerWithFile(MapIconsArt::kFile);
  addChild(detailAtlas_, 5);
}

// Regions are built unlocked and are not yet added to backgroundMgr_. Locks come from
// refreshRegions, and attaching happens in finishMap.
void MapLayer::buildRegion() {
  if (!backgroundMgr_) {
    refusals_->fault("World map: region %@ comes before the ATLAS and is skipped", t_regionName);
    return;
  }
  if (regionNodes_.size() >= kMaxRegions) {
    refusals_->fault("World map %@ line %d: region %@ is refused: the world map holds at most %u regions", readingPath_,
        readingLine(), t_regionName, unsigned(kMaxRegions));
    return;
  }
  // The region icon is drawn from the world picture's batch, which is why an ATLAS must come
  // first.
  RegionNode* region = RegionNode::regionNodeWithRect(t_regionRect, t_regionName, backgroundMgr_);
  region->setPosition(t_regionPosition);
  region->setLocked(false);
  region->addLayerWithAtlas(t_regionBackground, t_regionID, t_regionMusic);
  regionNodes_.emplace_back(region);
}

void MapLayer::buildLevel() {
  // A level's regionID indexes regions in build order, not REGION's regionID attribute. For
  // example, regionID 1 places the level in the second region that was actually built; negative or
  // unbuilt indexes are skipped.
  if (t_regionID < 0 || size_t(t_regionID) >= regionNodes_.size()) {
    refusals_->fault("World map: level %d names region %d, which is not built; the level is skipped", t_levelID,
        t_regionID);
    return;
  }
  RegionMapLayer* layer = regionNodes_[size_t(t_regionID)]->layer();
  if (layer->levelNodes().size() >= kMaxLevelsPerRegion) {
    refusals_->fault("World map %@ line %d: level %d is refused: a region opens at most %u levels", readingPath_,
        readingLine(), t_levelID, unsigned(kMaxLevelsPerRegion));
    return;
  }
  // A level draws from its region layer's own background batch, not from the world map's.
  LevelNode* level =
      LevelNode::levelNodeWithRect(t_levelRect, layer->backgroundAtlas(), t_levelFile, t_levelPosition, t_levelID);
  level->setColorIdx(t_color);
  layer->levelNodes().emplace_back(level);
}

// Regions join the screen only here, at MAP's end, and each one's levels are numbered by their
// position within it.
void MapLayer::finishMap() {
  // Without this guard, a second MAP end would add every region to backgroundMgr_ a second time.
  if (mapFinished_) {
    refusals_->fault("World map: a second MAP end is ignored");
    return;
  }
  mapFinished_ = true;
  Profile* profile = Profile::profileManager();
  for (size_t i = 0; i < regionNodes_.size(); ++i) {
    RegionNode* region = regionNodes_[i].get();
    backgroundMgr_->addChild(region, 1);
    RegionMapLayer* layer = region->layer();
    std::vector<Ref<LevelNode>>& levels = layer->levelNodes();
    for (size_t j = 0; j < levels.size(); ++j) {
      LevelNode* level = levels[j].get();
      region->addLevel(level);
      // Numbers start at 1. The third level of the second region gets levelID 3 and regionID 2,
      // and the profile is asked isLevelUnlocked(3, "2").
      level->setLevelID(int(j) + 1);
      level->setRegionID(int(i) + 1);
      level->setRegionName(region->rname());
      // Only the last level of a region reports no next level.
      level->setHasNextLevel(j + 1 < levels.size());
      if (!profile->isLevelUnlocked(int(j) + 1, Format("%d", int(i) + 1))) level->setLocked(true);
    }
    // A region without levels has nowhere to put the figure.
    if (!levels.empty()) {
      Point first = levels.front()->position();
      // The region's own figure stands 20 points above its first level.
      layer->vondrel()->setPosition(Point{first.x, first.y + 20});
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The screen

void MapLayer::onEnter() {
  // An empty backgroundMusic_, from a missing or refused MUSIC path, leaves whatever is playing
  // untouched.
  if (!backgroundMusic_.empty()) SoundPlayer::sharedPlayer()->playBackgroundMusic(backgroundMusic_);
  Profile::profileManager()->correctVolumeSettings();
  if (!regionNodes_.empty()) {
    RegionNode* first = regionNodes_.front().get();
    // The figure stands 20 points above the first region, and that region pulses, matching
    // regionIndex_ 0.
    vondrel_->setPosition(Point{first->position().x, first->position().y + 20});
    first->runAction(pulseForever());
  }
  refreshRegions();
  // While the introduction is read the map takes no touch. The book's own switch-off comes too
  // late for its first touch, which the dispatcher still hands on to the map: a tap on the text
  // near the first region would open that region and lose the story for good. The book's Done
  // switches the map back on.
  setIsTouchEnabled(!story_);
  // The label is refreshed on every entry, so gnomes spent at the merchant show when the player
  // returns.
  if (lblGnomes_) lblGnomes_->setString(Format("%d", Profile::profileManager()->totalCurrency()));
  Layer::onEnter();
}

void MapLayer::onExit() { Layer::onExit(); }

// Lock keys are zero-based ("0", "1", …), unlike the one-based region numbers that finishMap
// passes to isLevelUnlocked.
void MapLayer::refreshRegions() {
  Profile* profile = Profile::profileManager();
  Dictionary& locks = profile->regionsLocked();
  for (size_t i = 0; i < regionNodes_.size(); ++i) {
    RegionNode* region = regionNodes_[i].get();
    const std::string key = Format("%d", int(i));
    if (const Value* stored = locks.find(key)) {
      region->setLocked(stored->boolValue());
    } else {
      // A region missing from the profile is written back as locked, so the profile's dictionary
      // grows on first sight of a new region.
      locks.set(key, Value(true));
      region->setLocked(true);
    }
    // Locked regions are hidden, not greyed out.
    region->setVisible(!region->locked());
  }
  // The third region opens by progress alone, whatever its entry says.
  if (regionNodes_.size() > kThirdRegion) {
    RegionNode* third = regionNodes_[kThirdRegion].get();
    // Both open the third region: the forest boss beaten and the end of the forest told.
    const bool open = profile->defeatedBossAlready(progress::kForestBoss) &&
                      profile->viewedStoryAlready(progress::kEndOfForestStory);
    third->setLocked(!open);
    third->setVisible(open);
  }
  // The stall is shown only once the merchant is unlocked. Any pulse left from an earlier visit is
  // stopped.
  merchantNode_->setVisible(profile->merchantUnlocked());
  merchantNode_->stopAllActions();
  // refreshRegions always reselects the first region; it does not restore a previous selection.
  regionIndex_ = 0;
}

void MapLayer::faceAndPlaceFigure(Point target, float lift) {
  // The figure mirrors when the target is to its left. For example, standing at x 100 and moving
  // to the stall at x 75 gives −25, so scaleX becomes −1.
  vondrel_->setScaleX(target.x - vondrel_->position().x < 0 ? -1.0f : 1.0f);
  vondrel_->setPosition(Point{target.x, target.y + lift});
}

// Undoes the pulse of whatever regionIndex_ names: a region goes back to its icon scale, and −1
// sets the stall back to 0.5. Any other value is only logged.
void MapLayer::deselectCurrent() {
  if (regionIndex_ >= 0 && size_t(regionIndex_) < regionNodes_.size()) {
    RegionNode* previous = regionNodes_[size_t(regionIndex_)].get();
    previous->setScale(RegionNode::kIconScale);
    previous->stopAllActions();
  } else if (regionIndex_ == -1) {
    merchantNode_->setScale(0.5f);
    merchantNode_->stopAllActions();
  } else {
    LogFault("invalid region index - %d", regionIndex_);
  }
}

// The first tap on an open region selects it, and a second tap on the same region opens its map
// with a zoom centred on the tap.
bool MapLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  for (size_t i = 0; i < regionNodes_.size(); ++i) {
    RegionNode* region = regionNodes_[i].get();
    // Regions open in file order: nothing past the first locked one can be reached.
    if (region->locked()) break;
    // A tap counts within kSelectRadius (25 points) of the region's centre.
    if (distance(region->position(), p) > kSelectRadius) continue;
    if (int(i) == regionIndex_) {
      RegionMapScene* scene = RegionMapScene::sceneWithLayer(region->layer());
      Director::sharedDirector()->replaceScene(PointZoomFadeOutTransition::transitionWithDuration(2.0f, scene, p));
      return true;
    }
    // The new region starts pulsing before the old selection is reset. The branch above returns
    // earlier, so a region never deselects itself.
    region->runAction(pulseForever());
    deselectCurrent();
    faceAndPlaceFigure(region->position(), 20);
    regionIndex_ = int(i);
  }

  // The figure stands on the stall only once the stall was chosen.
  if (distance(merchantNode_->position(), p) <= kSelectRadius && vondrel_->position() == merchantNode_->position()) {
    // Touches go off before the merchant scene is pushed.
    setIsTouchEnabled(false);
    Director::sharedDirector()->pushScene(MerchantScene::node());
    return true;
  }

  bool used = returnToMenu_->onTouchDown(p);
  // used is on the right of ||, so both buttons always receive the touch-down.
  used = merchantNode_->onTouchDown(p) || used;
  return used;
}

// Only the two buttons track the drag. The move is never reported as used.
bool MapLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  returnToMenu_->onTouchMove(p);
  merchantNode_->onTouchMove(p);
  return false;
}

bool MapLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // Either action may replace the screen: the layer stays alive until both have been asked.
  Ref<MapLayer> keep(this);
  returnToMenu_->onTouchUp(p);
  merchantNode_->onTouchUp(p);
  return false;
}

void MapLayer::moveToMerchant() {
  if (!Profile::profileManager()->merchantUnlocked()) return;
  // Deselects only when a region is selected. A stall that is already selected keeps its pulse,
  // and a second pulse is added.
  if (regionIndex_ != -1) deselectCurrent();
  merchantNode_->runAction(pulseForever());
  faceAndPlaceFigure(merchantNode_->position(), 0);
  regionIndex_ = -1;
}

// The music is stopped before the menu replaces this scene.
void MapLayer::returnToMenu() {
  SoundPlayer::sharedPlayer()->stopBackgroundMusic();
  Director::sharedDirector()->replaceScene(MenuScene::node());
}

// Reached through the close-story notification. It is ignored once the story has already gone.
void MapLayer::closeStory(Notification*) {
  if (!story_) return;
  removeChild(story_.get(), true);
  story_ = nullptr;
}

// Reached through the map-disable-touch notification. The map only switches touches off here.
void MapLayer::disableTouch(Notification*) { setIsTouchEnabled(false); }
