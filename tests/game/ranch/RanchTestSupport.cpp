// The ranch fixture.
#include "ranch/RanchTestSupport.h"

#include "foundation/AutoreleasePool.h"
#include "foundation/Format.h"
#include "ranch/RanchCritter.h"
#include "tessel2d/Director.h"

// The calendar and the generators hold until the reset that ends the test.
void RanchTest::SetUp() {
  GameTest::SetUp();
  wall_.install();
  rnd::setRandomGenerator(&random_);
  rnd::setRandGenerator(&rand_);
  profile()->setProfileIndex(1);
  profile()->newProfile("Rancher");
  profile()->setRanchUnlocked(true);
  // Most tests meet the pen without the first visit's pages.
  if (tutorialSeen_) profile()->markViewedTutorial(RanchLayer::kTutorialBit);
}

void RanchTest::TearDown() {
  leaveRanch();
  GameTest::TearDown();
}

void RanchTest::addAnimal(int number, const std::string& templateName, double hunger, double fullCount,
                          double hungerTimer, const std::string& itemName) {
  profile()->critters().set(Format("critter%d", number), Dictionary{{"templateName", templateName},
                                                                    {"itemName", itemName},
                                                                    {"hunger", hunger},
                                                                    {"fullCount", fullCount},
                                                                    {"hungerTimer", hungerTimer}});
}

Dictionary RanchTest::entry(int number) {
  const Value* v = profile()->critters().find(Format("critter%d", number));
  return v && v->asDictionary() ? *v->asDictionary() : Dictionary{};
}

void RanchTest::openRanch() {
  // What building the scene leaves to the pool goes now, as after a run-loop pass, so that leaving
  // ends the scene at once.
  AutoreleasePool pool;
  scene_ = RanchScene::node();
  Director* director = Director::sharedDirector();
  if (director->runningScene())
    director->replaceScene(scene_.get());
  else
    director->runWithScene(scene_.get());
  frame();
}

void RanchTest::leaveRanch() {
  if (!scene_) return;
  // What a replacement does to the outgoing scene, then the director lets it go.
  Director::sharedDirector()->replaceScene(Scene::node());
  frame();
  scene_->cleanup();
  scene_ = nullptr;
}

RanchCritter* RanchTest::animal(int number) const {
  if (!ranch()) return nullptr;
  for (const Ref<RanchCritter>& c : ranch()->critterList())
    if (c->critterKey() == Format("critter%d", number)) return c.get();
  return nullptr;
}

void RanchTest::placeCritter(RanchCritter* critter, Point at) {
  critter->stopAllActions();
  critter->setPosition(at);
  critter->computeHotSpot();
  critter->setCritterState(RanchCritter::kLooking);
}
