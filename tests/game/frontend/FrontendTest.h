// Fixture of the front end's tests: the screen fixture with the bundle, a profile to play with,
// world-map files of the test's own, and the maps' screens shown as the director runs them.
#pragma once

#include <string>

#include "support/game/GameTest.h"

class LevelNode;
class MapLayer;
class Profile;
class RegionMapLayer;
class RegionMapScene;
class Scene;

class FrontendTest : public GameTest {
 protected:
  // A new profile in slot 1, named and saved as the profiles screen makes it.
  Profile* newProfile(const std::string& name = "Ann");
  // A world-map file in this test's folder holding `body` inside its MAP element (or the whole
  // text when `whole`); its path.
  std::string writeMap(const std::string& body, bool whole = false);
  // Runs the scene as the first one (or replaces the running one) and shows a frame.
  void show(Scene* scene);
  Scene* running() const;
  // The world map layer built from the file, not shown.
  MapLayer* readMap(const std::string& path);
  // A region of a world map wrapped in its scene and shown.
  RegionMapScene* showRegion(MapLayer* map, int index);

  // Where a level icon stands, for a finger.
  static Point at(LevelNode* level);

 private:
  int maps_ = 0;
};
