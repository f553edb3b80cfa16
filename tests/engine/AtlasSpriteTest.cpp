// Atlas sprites and their batch: the quads a sprite writes (corners, texture coordinates,
// colours, custom centres), child k on quad k through insertion, removal and reordering, atlas
// growth, frames, and sprites that outlive their batch.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"
#include "graphics/Bitmap.h"
#include "graphics/Image.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TextureAtlas.h"

namespace {

// A side x side texture; with `premultiplied` it comes from a decoded (premultiplied) picture.
Texture2D* texture(uint32_t side, bool premultiplied) {
  // The caller does not own the returned texture: it is handed back through autoreleased.
  Texture2D* t = new Texture2D();
  if (premultiplied) {
    // The size is computed in size_t, giving side * side RGBA pixels that are all 255.
    std::vector<uint8_t> px(size_t(side) * side * 4, 255);
    Bitmap* b = Bitmap::bitmapWithPixels(side, side, px, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast, 8);
    EXPECT_TRUE(t->initWithImage(Image::imageWithBitmap(b)));
  } else {
    t->initWithData(nullptr, TexturePixelFormat::RGBA8888, side, side, Size(float(side), float(side)));
  }
  return autoreleased(t);
}

// Uses a 128-pixel texture, so a 32-pixel rectangle spans 0.25 in texture coordinates.
AtlasSpriteManager* batch(bool premultiplied = true, uint32_t capacity = kDefaultSpriteManagerCapacity) {
  return AtlasSpriteManager::spriteManagerWithTexture(texture(128, premultiplied), capacity);
}

// A reference into the atlas's quad array. It reads the current contents, so a later write by the
// sprite shows through it, as the flip test relies on.
const tlV3F_C4B_T2F_Quad& atlasQuad(AtlasSpriteManager* m, uint32_t i) { return m->textureAtlas()->quads()[i]; }

void expectVertex(const tlV3F_C4B_T2F& v, float x, float y, const char* corner) {
  EXPECT_NEAR(v.vertices.x, x, 1e-4) << corner;
  EXPECT_NEAR(v.vertices.y, y, 1e-4) << corner;
}

}  // namespace

TEST(AtlasSprite, CornersFollowPositionAnchorScaleRotationAndVisibility) {
  struct Case {
    const char* name;
    void (*change)(AtlasSprite*);
    float tl[2], bl[2], tr[2], br[2];
  };
  // The sprite is 32 x 32, placed at (100, 50) with its anchor at its centre, so the plain corners
  // are 100 ± 16 and 50 ± 16. A scaleX of 2 widens the x half-width to 32 (68..132), and a scale
  // of 0.5 shrinks both half-widths to 8. Anchor (0, 0) puts the bottom-left corner on the
  // position. Turning by 90 moves each corner onto a neighbour's place. Invisible zeroes all four.
  const Case cases[] = {
      {"plain", [](AtlasSprite*) {}, {84, 66}, {84, 34}, {116, 66}, {116, 34}},
      {"scaleX 2", [](AtlasSprite* s) { s->setScaleX(2); }, {68, 66}, {68, 34}, {132, 66}, {132, 34}},
      {"scale 0.5", [](AtlasSprite* s) { s->setScale(0.5f); }, {92, 58}, {92, 42}, {108, 58}, {108, 42}},
      {"rotated 90", [](AtlasSprite* s) { s->setRotation(90); }, {116, 66}, {84, 66}, {116, 34}, {84, 34}},
      {"anchor 0,0", [](AtlasSprite* s) { s->setAnchorPoint(Point(0, 0)); }, {100, 82}, {100, 50}, {132, 82}, {132, 50}},
      {"invisible", [](AtlasSprite* s) { s->setVisible(false); }, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtlasSpriteManager* m = batch();
    AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 32, 32));
    m->addChild(s);
    s->setPosition(Point(100, 50));
    c.change(s);
    // Every change marks the sprite dirty. updatePosition writes its quad and clears the flag.
    EXPECT_TRUE(s->dirty());
    s->updatePosition();
    EXPECT_FALSE(s->dirty());
    const tlV3F_C4B_T2F_Quad& q = atlasQuad(m, 0);
    expectVertex(q.tl, c.tl[0], c.tl[1], "tl");
    expectVertex(q.bl, c.bl[0], c.bl[1], "bl");
    expectVertex(q.tr, c.tr[0], c.tr[1], "tr");
    expectVertex(q.br, c.br[0], c.br[1], "br");
    // The atlas holds the same quad that the sprite keeps for itself.
    EXPECT_EQ(q, s->quad());
  }
}

TEST(AtlasSprite, TextureCoordinatesAndFlips) {
  AtlasSpriteManager* m = batch();
  AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 32, 32));
  m->addChild(s);
  const tlV3F_C4B_T2F_Quad& q = atlasQuad(m, 0);
  // The v coordinate grows downward, so the top corners have v 0 and the bottom corners have v
  // 0.25.
  EXPECT_EQ(q.tl.texCoords, (tlTex2F{0, 0}));
  EXPECT_EQ(q.bl.texCoords, (tlTex2F{0, 0.25f}));
  EXPECT_EQ(q.tr.texCoords, (tlTex2F{0.25f, 0}));
  EXPECT_EQ(q.br.texCoords, (tlTex2F{0.25f, 0.25f}));

  s->setFlipX(true);
  // No updatePosition is called, so flips are written into the atlas at once. flipX swaps u
  // between the left and right corners, and flipY swaps v between top and bottom.
  EXPECT_EQ(q.tl.texCoords, (tlTex2F{0.25f, 0}));
  EXPECT_EQ(q.tr.texCoords, (tlTex2F{0, 0}));
  s->setFlipY(true);
  EXPECT_EQ(q.tl.texCoords, (tlTex2F{0.25f, 0.25f}));
  EXPECT_EQ(q.br.texCoords, (tlTex2F{0, 0}));
  s->setFlipX(true);  // the same value changes nothing
  EXPECT_EQ(q.tl.texCoords, (tlTex2F{0.25f, 0.25f}));
}

TEST(AtlasSprite, OpacityUnderPremultipliedAlphaReplacesTheTint) {
  for (bool premultiplied : {true, false}) {
    SCOPED_TRACE(premultiplied ? "premultiplied" : "straight");
    AtlasSpriteManager* m = batch(premultiplied);
    EXPECT_EQ(m->blendFunc().src, premultiplied ? GLenum(GL_ONE) : GLenum(GL_SRC_ALPHA));
    AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 32, 32));
    EXPECT_EQ(s->doesOpacityModifyRGB(), premultiplied);
    // Set before the sprite is in the atlas: its own quad carries the colour in.
    s->setColor(tlColor3B{255, 0, 0});
    m->addChild(s);
    EXPECT_EQ(atlasQuad(m, 0).br.colors, (tlColor4B{255, 0, 0, 255}));
    // Written into the atlas at once, without a draw.
    s->setOpacity(128);
    // At opacity 128, a premultiplied batch writes 128 into every channel, and the red tint is
    // lost. A straight batch keeps 255, 0, 0 and sets only alpha.
    tlColor4B expected = premultiplied ? tlColor4B{128, 128, 128, 128} : tlColor4B{255, 0, 0, 128};
    EXPECT_EQ(atlasQuad(m, 0).tl.colors, expected);
    EXPECT_EQ(s->color(), premultiplied ? (tlColor3B{128, 128, 128}) : (tlColor3B{255, 0, 0}));
  }
}

// The frame is 40 x 60 with its centre at (10, 5), giving an anchor of 10 / 40 = 0.25 and 5 / 60 ≈
// 0.0833. At (100, 100) that puts bl at (90, 95) and tr at (90 + 40, 95 + 60) = (130, 155).
TEST(AtlasSprite, FrameCustomCentreBecomesTheAnchorAndStaysOnThePosition) {
  AtlasSpriteManager* m = batch();
  AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 32, 32));
  m->addChild(s);
  s->setCustomCenterFrames(true);
  s->setPosition(Point(100, 100));
  s->setDisplayFrame(AtlasSpriteFrame::frameWithRect(Rect(40, 0, 40, 60), Point(10, 5)));
  EXPECT_FLOAT_EQ(s->anchorPoint().x, 0.25f);
  EXPECT_NEAR(s->anchorPoint().y, 0.083333f, 1e-5);
  s->updatePosition();
  expectVertex(atlasQuad(m, 0).bl, 90, 95, "bl");
  expectVertex(atlasQuad(m, 0).tr, 130, 155, "tr");

  // A frame with the shown rectangle counts as displayed whatever its centre.
  EXPECT_TRUE(s->isFrameDisplayed(AtlasSpriteFrame::frameWithRect(Rect(40, 0, 40, 60), Point(1, 1))));
  EXPECT_FALSE(s->isFrameDisplayed(AtlasSpriteFrame::frameWithRect(Rect(40, 0, 40, 61))));
  // A zero-sized frame has no pivot to place, and no division by zero.
  s->setDisplayFrame(AtlasSpriteFrame::frameWithRect(Rect(0, 0, 0, 0), Point(3, 3)));
  EXPECT_EQ(s->anchorPoint(), Point(0, 0));
}

// After every change, child k must have atlas index k, and quad k must equal that child's own
// quad.
TEST(AtlasSpriteManager, ChildKOwnsQuadKThroughInsertRemoveAndReorder) {
  AtlasSpriteManager* m = batch();
  // Each sprite shows its own rectangle, so its quad can be recognised in the atlas.
  auto sprite = [&](float id) { return m->createSpriteWithRect(Rect(id, 0, 1, 1)); };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(m->textureAtlas()->totalQuads(), m->children().size());
    for (size_t k = 0; k < m->children().size(); ++k) {
      auto* s = static_cast<AtlasSprite*>(m->children()[k].get());
      EXPECT_EQ(s->atlasIndex(), k);
      EXPECT_EQ(atlasQuad(m, uint32_t(k)), s->quad());
    }
  };
  // Equal z keeps order of arrival, and a higher z goes after, giving a, b, d, c. That is why d is
  // on quad 2 and c on quad 3.
  AtlasSprite *a = sprite(0), *b = sprite(1), *c = sprite(2), *d = sprite(3);
  m->addChild(a, 0);
  m->addChild(b, 0);
  m->addChild(c, 1);
  m->addChild(d, 0);
  EXPECT_EQ(d->atlasIndex(), 2u);
  EXPECT_EQ(c->atlasIndex(), 3u);
  check("after adding");

  // Keeps b alive past its removal with cleanup, so it can be added again later.
  Ref<AtlasSprite> keep(b);
  m->removeChild(b, true);
  EXPECT_EQ(b->atlasIndex(), kAtlasIndexNone);
  check("after removing");
  m->removeChild(b, true);  // not a child any more: nothing
  m->removeChild(nullptr, true);
  check("after removing again");

  m->addChild(b, 0);  // a, d, b, c
  // A z of 5 is above every other child, so a moves to the end (index 3). Then -1 is below all of
  // them and sends it to the front.
  m->reorderChild(a, 5);
  EXPECT_EQ(a->atlasIndex(), 3u);
  check("after reordering to the end");
  m->reorderChild(a, -1);
  EXPECT_EQ(a->atlasIndex(), 0u);
  check("after reordering to the front");

  m->removeChildAtIndex(1, true);
  check("after removing by index");
  m->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(a->atlasIndex(), kAtlasIndexNone);
  check("after removing all");
}

TEST(AtlasSpriteManager, ManyChildrenAtOnceEndAsTheCallsOneAtATime) {
  // Two batches of the same sprites: one takes the removals and moves one call at a time, the
  // other the same lists at once. Ties of z between listed and unlisted sprites, a sprite listed
  // twice, and sprites that are not children are among them.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    AtlasSpriteManager* one = batch();
    AtlasSpriteManager* all = batch();
    std::vector<AtlasSprite*> ones, alls;
    for (int i = 0; i < 40; ++i) {
      const int z = int(random() % 4);
      ones.push_back(one->createSpriteWithRect(Rect(float(i), 0, 1, 1)));
      alls.push_back(all->createSpriteWithRect(Rect(float(i), 0, 1, 1)));
      one->addChild(ones.back(), z);
      all->addChild(alls.back(), z);
    }
    // This sprite comes from a third batch, so both lists must pass over it. The one-at-a-time
    // batch never sees it at all.
    AtlasSprite* stranger = batch()->createSpriteWithRect(Rect(99, 0, 1, 1));
    std::vector<std::pair<TesselNode*, int>> moves;
    std::vector<TesselNode*> gone;
    for (int k = 0; k < 30; ++k) {
      const size_t i = random() % ones.size();
      // A z from -1 to 3. Since i is drawn at random, one sprite can be moved several times, and
      // the batched list must end the same as the calls did in order.
      const int z = int(random() % 5) - 1;
      one->reorderChild(ones[i], z);
      moves.emplace_back(alls[i], z);
    }
    moves.emplace_back(stranger, 2);
    all->reorderChildren(moves);
    for (int k = 0; k < 15; ++k) {
      const size_t i = random() % ones.size();
      one->removeChild(ones[i], true);
      // Indices can repeat here too, so gone may list a sprite twice, while the second one-by-one
      // removal does nothing.
      gone.push_back(alls[i]);
    }
    gone.push_back(stranger);
    all->removeChildren(gone, true);

    ASSERT_EQ(one->children().size(), all->children().size());
    ASSERT_EQ(all->textureAtlas()->totalQuads(), all->children().size());
    for (size_t k = 0; k < all->children().size(); ++k) {
      auto* a = static_cast<AtlasSprite*>(one->children()[k].get());
      auto* b = static_cast<AtlasSprite*>(all->children()[k].get());
      EXPECT_EQ(a->textureRect(), b->textureRect()) << k;
      EXPECT_EQ(a->zOrder(), b->zOrder()) << k;
      EXPECT_EQ(b->atlasIndex(), k);
      EXPECT_EQ(atlasQuad(all, uint32_t(k)), b->quad()) << k;
    }
    for (TesselNode* g : gone) {
      if (g == stranger) continue;
      EXPECT_EQ(g->parent(), nullptr);
      EXPECT_EQ(static_cast<AtlasSprite*>(g)->atlasIndex(), kAtlasIndexNone);
    }
  }
}

TEST(AtlasSpriteManager, AtlasGrowsByAThirdWhenFull) {
  AtlasSpriteManager* m = batch();
  std::vector<uint32_t> capacities{m->textureAtlas()->capacity()};
  for (int i = 0; i < 100; ++i) {
    m->addChild(m->createSpriteWithRect(Rect(0, 0, 8, 8)));
    if (m->textureAtlas()->capacity() != capacities.back()) capacities.push_back(m->textureAtlas()->capacity());
  }
  // The first value is the batch's starting capacity. Each later value fits (capacity + 1) * 4 / 3
  // rounded down: (29 + 1) * 4 / 3 = 40, and (98 + 1) * 4 / 3 = 132. 100 sprites outgrow 98 but
  // not 132.
  EXPECT_EQ(capacities, (std::vector<uint32_t>{29, 40, 54, 73, 98, 132}));

  // Never past what 16-bit indices address.
  AtlasSpriteManager* big = batch(true, TextureAtlas::kMaxQuads - 1);
  // Growth from one below the limit stops at the limit, and growth at the limit fails an
  // assertion.
  big->increaseAtlasCapacity();
  EXPECT_EQ(big->textureAtlas()->capacity(), TextureAtlas::kMaxQuads);
  EXPECT_THROW(big->increaseAtlasCapacity(), AssertionFailure);
}

TEST(AtlasSpriteManager, OnlyAtlasSpritesAreChildrenAndTheyHaveNone) {
  AtlasSpriteManager* m = batch();
  EXPECT_THROW(m->addChild(TesselNode::node()), AssertionFailure);
  EXPECT_THROW(m->addChild(nullptr, 0, 0), AssertionFailure);
  AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 8, 8));
  EXPECT_THROW(s->addChild(m->createSpriteWithRect(Rect(0, 0, 8, 8))), AssertionFailure);
  // Refused children take no quad: the atlas stays empty.
  EXPECT_EQ(m->textureAtlas()->totalQuads(), 0u);
}

TEST(AtlasSprite, AnimationFramesByIndexRefuseAnIndexPastTheLastFrame) {
  AtlasSpriteManager* m = batch();
  AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 8, 8));
  m->addChild(s);
  AtlasAnimation* walk = AtlasAnimation::animationWithName("walk", 0.1f);
  walk->addFrameWithRect(Rect(8, 0, 8, 8));
  walk->addFrameWithRect(Rect(16, 0, 8, 8), Point(4, 4));
  s->addAnimation(walk);
  EXPECT_EQ(s->animationByName("walk"), walk);
  EXPECT_EQ(s->animationByName("run"), nullptr);

  // Index 1 is the second frame, Rect(16, 0, 8, 8). The out-of-range indices 2 and -1 only log and
  // leave it shown.
  s->setDisplayFrame("walk", 1);
  EXPECT_EQ(s->textureRect(), Rect(16, 0, 8, 8));
  for (int bad : {2, -1}) {
    LogCapture log;
    s->setDisplayFrame("walk", bad);
    EXPECT_TRUE(log.contains("out of range")) << bad;
    EXPECT_EQ(s->textureRect(), Rect(16, 0, 8, 8));
  }
  // An animation name the sprite does not have fails an assertion, unlike a bad index.
  EXPECT_THROW(s->setDisplayFrame("run", 0), AssertionFailure);

  // displayFrame is a frame of the shown rectangle.
  auto* shown = dynamic_cast<AtlasSpriteFrame*>(s->displayFrame());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->rect(), Rect(16, 0, 8, 8));
  EXPECT_TRUE(s->isFrameDisplayed(shown));
}

TEST(AtlasSpriteManager, ADestroyedBatchLeavesItsSpritesWithoutAnAtlas) {
  Ref<AtlasSprite> child, removed, unadded;
  {
    // The batch's autoreleased objects are released when this pool ends with the block, after the
    // Ref m has been dropped. So the batch is gone once the block ends.
    AutoreleasePool pool;
    Ref<AtlasSpriteManager> m = batch();
    child = m->createSpriteWithRect(Rect(0, 0, 8, 8));
    removed = m->createSpriteWithRect(Rect(0, 0, 8, 8));
    unadded = m->createSpriteWithRect(Rect(0, 0, 8, 8));
    m->addChild(child);
    m->addChild(removed);
    m->removeChild(removed, true);
  }
  // A sprite that was removed, or never added, also reports no atlas and no index.
  for (AtlasSprite* s : {child.get(), removed.get(), unadded.get()}) {
    EXPECT_EQ(s->textureAtlas_, nullptr);
    EXPECT_EQ(s->atlasIndex(), kAtlasIndexNone);
    // Nothing of this may reach the freed atlas.
    s->setColor(tlColor3B{1, 2, 3});
    s->setTextureRect(Rect(1, 1, 4, 4));
    s->setFlipX(true);
    s->updatePosition();
  }
  // Added to another batch, a sprite draws from that batch's atlas.
  AtlasSpriteManager* other = batch();
  other->addChild(child);
  EXPECT_EQ(child->textureAtlas_, other->textureAtlas());
  EXPECT_EQ(child->atlasIndex(), 0u);
}

namespace {
// Uses EngineTest's stepper_, so actions run through the director's frames instead of direct
// manager ticks.
class AtlasSpriteAnimateTest : public EngineTest {};
}  // namespace

TEST_F(AtlasSpriteAnimateTest, TheFrameAnimationActionPlaysFramesWithTheirCentresAndRestoresTheFirst) {
  AtlasSpriteManager* m = batch();
  AtlasSprite* s = m->createSpriteWithRect(Rect(0, 0, 8, 8));
  m->addChild(s);
  s->setCustomCenterFrames(true);
  AtlasAnimation* walk = AtlasAnimation::animationWithName("walk", 0.1f);
  walk->addFrameWithRect(Rect(8, 0, 8, 16), Point(4, 0));
  walk->addFrameWithRect(Rect(16, 0, 16, 16), Point(8, 0));
  Scene* scene = Scene::node();
  scene->addChild(m);
  Director::sharedDirector()->runWithScene(scene);
  stepper_.frame();

  // Each frame lasts 0.1. After 0.05 the first frame is shown: it is 8 wide with centre (4, 0),
  // giving anchor (0.5, 0). After another 0.1 the second frame shows, and its right edge is at (16
  // + 16) / 128 = 0.25. After 0.2 more the animation has ended, and the original rectangle is
  // back.
  s->runAction(Animate::actionWithAnimation(walk, true));
  stepper_.frame(0.05);
  EXPECT_EQ(s->textureRect(), Rect(8, 0, 8, 16));
  EXPECT_EQ(s->anchorPoint(), Point(0.5f, 0));
  stepper_.frame(0.1);
  EXPECT_EQ(s->textureRect(), Rect(16, 0, 16, 16));
  EXPECT_EQ(atlasQuad(m, 0).tr.texCoords, (tlTex2F{0.25f, 0}));
  stepper_.advance(0.2);
  EXPECT_EQ(s->textureRect(), Rect(0, 0, 8, 8));
  EXPECT_EQ(s->numberOfRunningActions(), 0);
}
