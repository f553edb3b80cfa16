// MapLayer: the world map. Reads "WorldMap/worldmap.xml" whole each time it is built (regions with
// their region maps, levels, locks), then shows the opened regions, the stall and the hero figure.
#pragma once

#include <string>
#include <vector>

#include "foundation/CappedLog.h"
#include "foundation/Ref.h"
#include "foundation/XMLParser.h"
#include "profile/Profile.h"
#include "tessel2d/Layer.h"
#include "widgets/ModalHost.h"
#include "widgets/StoryLayer.h"

class AtlasSprite;
class AtlasSpriteManager;
class Button;
class LabelAtlas;
class Notification;
class RegionNode;
class Vondrel;

class MapLayer : public Layer, public XMLParserDelegate, public ModalHost {
 public:
  static constexpr const char* kMapFile = "WorldMap/worldmap.xml";
  static constexpr float kSelectRadius = 25;
  static constexpr int kStoryTag = 1;
  // What the file may hold; more is refused with a log line. Each region keeps its own map, built
  // with the world map, and building one (with its loading overlay, which empties the picture
  // cache, so the next one loads its pictures again) takes some tenths of a second: the map opens in
  // time with this many, nearly twice the game's own. A level past what its region's unlock mask
  // holds could never be opened.
  static constexpr size_t kMaxRegions = 16;
  static constexpr size_t kMaxLevelsPerRegion = size_t(Profile::kLevelsPerRegion);
  static_assert(kMaxRegions <= Profile::kMaxMapRegions, "a save slot keeps the unlocks and scores of every region");

  static MapLayer* node();
  // Reads the game's world-map file.
  bool init() override;
  // Reads the given world-map file instead (a bundle path or an absolute one).
  bool initWithFile(const std::string& mapFile);
  MapLayer();
  ~MapLayer() override;

  // Parses the whole file and builds what it describes; a broken file keeps what came before the
  // fault. Always true.
  bool loadMap(const std::string& path);
  void didStartElement(const std::string& name, const Dictionary& attributes) override;
  void didEndElement(const std::string& name) override;

  void onEnter() override;
  void onExit() override;
  // Region locks from the profile (a region missing there is added locked), the third region by
  // progress, the stall by the merchant's unlock; the first region selected.
  void refreshRegions();

  // Its boxes and viewers switch its touches off and on.
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  void moveToMerchant();
  void returnToMenu();
  void closeStory(Notification* n);
  void disableTouch(Notification* n);

  const std::vector<Ref<RegionNode>>& regionNodes() const { return regionNodes_; }
  StoryPageList* pages() const { return pages_.get(); }
  const std::string& backgroundMusic() const { return backgroundMusic_; }
  AtlasSpriteManager* backgroundMgr() const { return backgroundMgr_; }
  AtlasSpriteManager* detailAtlas() const { return detailAtlas_; }
  Vondrel* vondrel() const { return vondrel_; }
  Button* returnToMenuButton() const { return returnToMenu_.get(); }
  Button* merchantNode() const { return merchantNode_.get(); }
  LabelAtlas* lblGnomes() const { return lblGnomes_; }
  StoryLayer* story() const { return story_.get(); }
  int regionIndex() const { return regionIndex_; }

 private:
  void startAtlas(const Dictionary& a);
  void buildRegion();
  void buildLevel();
  void finishMap();
  void buildLayout();
  void deselectCurrent();
  void faceAndPlaceFigure(Point target, float lift);
  // A path named by the file, kept only when it stays inside the bundle; "" otherwise.
  std::string bundlePath(const Dictionary& a, const char* key);
  // The line of the file being read, for log lines.
  int readingLine() const;

  // What the reader builds.
  AtlasSpriteManager* backgroundMgr_ = nullptr;
  AtlasSprite* background_ = nullptr;
  AtlasSpriteManager* detailAtlas_ = nullptr;
  std::string backgroundMusic_;
  Ref<StoryPageList> pages_;
  std::vector<Ref<RegionNode>> regionNodes_;
  bool mapFinished_ = false;
  // The file being read, its parser and the log of its refusals, while the parse is under way.
  std::string readingPath_;
  const XMLParser* reading_ = nullptr;
  CappedLog* refusals_ = nullptr;

  // The reader's current values; each carries over until the file states it again.
  std::string t_atlasFile;
  std::string t_regionName;
  Point t_regionPosition;
  Rect t_regionRect;
  std::string t_regionMusic;
  std::string t_regionBackground;
  std::string t_levelName;
  int t_levelID = 0;
  std::string t_levelFile;
  Point t_levelPosition;
  Rect t_levelRect;
  int t_color = 0;
  int t_regionID = 0;

  // The screen.
  Vondrel* vondrel_ = nullptr;
  Ref<Button> returnToMenu_;
  Ref<Button> merchantNode_;
  AtlasSprite* gnomeSprite_ = nullptr;
  LabelAtlas* lblGnomes_ = nullptr;
  Ref<StoryLayer> story_;
  int regionIndex_ = 0;
};
