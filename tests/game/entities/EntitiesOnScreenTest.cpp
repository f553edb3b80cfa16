// The first region's figures as the player sees them: read from the shipped files, standing on the
// ground line of a world band and walking, drawn by the engine headless.
#include "entities/EntityTestSupport.h"
#include "foundation/CappedLog.h"
#include "support/game/GameTest.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"

class EntitiesOnScreen : public GameTest {};

TEST_F(EntitiesOnScreen, ShippedFiguresStandOnTheGroundAndWalk) {
  Scene* scene = Scene::node();
  scene->addChild(ColorLayer::layerWithColor(tlColor4B{150, 190, 220, 255}));
  TestWorld* world = TestWorld::node();
  ASSERT_NE(world, nullptr);
  // The ledge runs from -100 to 5000 at ground level, so the hero stays on it for the whole walk.
  world->addLedge(ScrollingWorld::kGroundLevel, -100, 5000);
  world->setWorldSize(2000);
  scene->addChild(world);

  std::vector<Ref<EntityTemplate>> templates;
  auto makeTemplate = [&](const EntityTypeLine& line) {
    AtlasSpriteManager* atlas = AtlasSpriteManager::spriteManagerWithFile(line.image);
    world->addChild(atlas, 3);
    // The scale chosen below tells the hero apart from every other figure.
    EntityTemplate* t = EntityTemplate::templateWithName(line.name, atlas, 10, 100, 0);
    t->setScale(line.name == "Player" ? 0.8f : 0.7f);
    // Complaints from reading this type's animation files go to a log under the type's name.
    CappedLog refusals(line.name);
    for (const std::string& file : line.anims) t->parseAnimationFromFile(file, refusals);
    // The vector keeps each template alive for the whole test, because the map below holds only
    // raw pointers.
    templates.emplace_back(t);
    return t;
  };
  std::map<std::string, EntityTemplate*> types;
  for (const EntityTypeLine& line : readEntityTypes(kFirstRegion)) types[line.name] = makeTemplate(line);
  // The first region ships eight types. A name that appeared twice would overwrite its map entry
  // and fail this count.
  ASSERT_EQ(types.size(), 8u);

  auto place = [](Entity* e, Point at, int state) {
    e->setPosition(at);
    e->setCustomCenterFrames(true);
    e->setCurrAction(state);
    return e;
  };
  PlayerEntity* hero = static_cast<PlayerEntity*>(
      place(PlayerEntity::playerWithTemplate(types["Player"], "player"), Point(40, 320), kStateIdle));
  world->setPlayer(hero);
  std::vector<Entity*> others = {
      place(EnemyEntity::enemyWithTemplate(types["Forest Beetle"], "beetle"), Point(170, 320), kStateIdle),
      place(StaticEntity::staticWithTemplate(types["Tree Stump"], "stump"), Point(230, 320), kStateIdle),
      place(FlyingEntity::flyerWithTemplate(types["Cave Bat"], "bat"), Point(290, 410), kStateIdle),
      place(FlyingEntity::flyerWithTemplate(types["Blufly"], "blufly"), Point(200, 400), kStateIdle),
      place(PickupEntity::pickupWithTemplate(types["Golden Gnome"], "g1"), Point(120, 330), kStateIdle),
      place(PickupEntity::pickupWithTemplate(types["Power Orb"], "orb"), Point(290, 340), kStateIdle),
  };
  // The first frame() after runWithScene draws the standing scene, so the screenshot shows every
  // figure in its idle state.
  Director::sharedDirector()->runWithScene(scene);
  frame();
  saveScreenshot("entities-standing");

  hero->setCurrAction(kStateWalk);
  // The hero and the others are stepped by hand each frame, and frame() then draws the result.
  for (int i = 0; i < 30; i++) {
    hero->update(float(DirectorStepper::kFrame));
    for (Entity* e : others) e->update(float(DirectorStepper::kFrame));
    frame();
  }
  // Starting at x 40, the expected 70 means he moved 30 points over the 30 steps.
  EXPECT_NEAR(hero->position().x, 70, 0.5);
  EXPECT_EQ(hero->position().y, ScrollingWorld::kGroundLevel);
  saveScreenshot("entities-walking");
  // His violet tunic shows a little above his feet, where he now stands, and nowhere he was.
  auto violetNear = [&](int cx) {
    // The buffer is read again on each call, so each check sees the frame last drawn.
    readPixels();
    // The band from y 325 to 369 lies a little above the ground line, and the window is 17 columns
    // wide around cx.
    for (int y = 325; y < 370; y++)
      for (int x = cx - 8; x <= cx + 8; x++) {
        const tlColor4B c = pixelAt(x, y);
        // A pixel counts as violet when its blue beats its green by more than 60 and its red beats
        // its green by more than 30.
        if (c.b > c.g + 60 && c.r > c.g + 30) return true;
      }
    return false;
  };
  EXPECT_TRUE(violetNear(70));
  // The window centred on 30 spans x 22 to 38, left of his starting point, so it catches any
  // violet left behind.
  EXPECT_FALSE(violetNear(30));
}
