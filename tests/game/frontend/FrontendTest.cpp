// The front end's fixture.
#include "frontend/FrontendTest.h"

#include <fstream>

#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "tessel2d/Director.h"

Profile* FrontendTest::newProfile(const std::string& name) {
  // Sets slot 1 on the shared profile manager before creating the profile, so the new name lands
  // in that slot; the returned pointer is the shared manager itself.
  Profile* profile = Profile::profileManager();
  profile->setProfileIndex(1);
  profile->newProfile(name);
  return profile;
}

std::string FrontendTest::writeMap(const std::string& body, bool whole) {
  // Pre-incrementing gives each call its own file (map1.xml, then map2.xml), so paths returned
  // earlier keep their contents.
  const std::string path = dataFolder() + "/map" + std::to_string(++maps_) + ".xml";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path) << (whole ? body : "<map>" + body + "</map>");
  return path;
}

void FrontendTest::show(Scene* scene) {
  Director* director = Director::sharedDirector();
  // runWithScene starts the director on the first scene; once one runs, the new scene replaces it
  // instead.
  if (director->runningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  frame();
}

Scene* FrontendTest::running() const { return Director::sharedDirector()->runningScene(); }

MapLayer* FrontendTest::readMap(const std::string& path) {
  return construct<MapLayer>([&](MapLayer* m) { return m->initWithFile(path); });
}

RegionMapScene* FrontendTest::showRegion(MapLayer* map, int index) {
  RegionMapScene* scene = RegionMapScene::sceneWithLayer(map->regionNodes()[size_t(index)]->layer());
  show(scene);
  return scene;
}

Point FrontendTest::at(LevelNode* level) { return level->position(); }
