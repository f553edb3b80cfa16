// CritterManager: the ranch's table of the ten animal stages (two eggs, four stages of each of the
// two critters) and the factory of new animals by stage name. The table is built in code.
#pragma once

#include <map>
#include <string>

#include "foundation/Object.h"
#include "foundation/Ref.h"

class AtlasSpriteManager;
class RanchCritter;
class RanchEgg;

class CritterManager : public Object {
 public:
  static constexpr const char* kCritterSheet = "VondrelsRanch/critters.png";

  // Autoreleased.
  static CritterManager* critterManager();
  bool initAndLoadCritters();
  ~CritterManager() override;

  // Every critter, egg and hunger sign of the ranch is a sprite of this atlas; the ranch adds it to
  // its node tree.
  AtlasSpriteManager* getCritterAtlas() const { return critterAtlas_.get(); }
  // Autoreleased, not added to the atlas; its templateName is left for the caller. Null for a name
  // that is not a critter stage of the table.
  RanchCritter* createNewCritterByTemplateName(const std::string& name);
  // The same for the two eggs.
  RanchEgg* createNewEggByTemplateName(const std::string& name);

 private:
  void addCritterTemplate(const std::string& name, int stage);
  void addEggTemplate(const std::string& name, int egg);

  Ref<AtlasSpriteManager> critterAtlas_;
  // Never shown: new animals copy their settings and share their animations.
  std::map<std::string, Ref<RanchCritter>> critterTemplates_;
};
