// The texture atlas's quad store: the index list, quad edits as the sprite batch makes them,
// resizing (with grown quads zero-filled) and the index and capacity limits.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "foundation/Ref.h"
#include "tessel2d/TextureAtlas.h"

namespace {
// Only the top-left x is set; the tests read it back as the quad's tag.
tlV3F_C4B_T2F_Quad quad(float id) {
  tlV3F_C4B_T2F_Quad q;
  q.tl.vertices.x = id;
  return q;
}

// Reads the tags of the first totalQuads quads, in storage order.
std::vector<float> ids(TextureAtlas* a) {
  std::vector<float> v;
  for (uint32_t i = 0; i < a->totalQuads(); ++i) v.push_back(a->quads()[i].tl.vertices.x);
  return v;
}

// No texture is needed for the quad store; filling through updateQuad at 0, 1, 2… also raises
// totalQuads to the fill size.
Ref<TextureAtlas> atlas(uint32_t capacity, std::vector<float> fill = {}) {
  Ref<TextureAtlas> a = Ref<TextureAtlas>::adopt(new TextureAtlas());
  EXPECT_TRUE(a->initWithTexture(nullptr, capacity));
  for (size_t i = 0; i < fill.size(); ++i) a->updateQuad(quad(fill[i]), uint32_t(i));
  return a;
}
}  // namespace

TEST(TextureAtlas, IndexListCoversTheCapacity) {
  auto a = atlas(29);
  EXPECT_EQ(a->totalQuads(), 0u);
  std::vector<GLushort> head(a->indices(), a->indices() + 12);
  // Each quad k gets six indices, 4k, 4k+1, 4k+2, 4k+3, 4k+2, 4k+1: two triangles that share the
  // edge between vertices 1 and 2.
  EXPECT_EQ(head, (std::vector<GLushort>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
  // The sixth index of quad 28, the last one for capacity 29, is 4 × 28 + 1 = 113, so the list
  // spans the whole capacity and not just the quads in use.
  EXPECT_EQ(a->indices()[6 * 28 + 5], 113);
  // The description ends with this phrase plus one more character.
  EXPECT_EQ(a->description().find("totalQuads =  0"), a->description().size() - 16);
}

TEST(TextureAtlas, QuadEditsKeepTheOrderTheBatchExpects) {
  auto a = atlas(8);
  // Writing index 5 into an empty atlas makes the count 6: the count becomes the highest written
  // index plus one.
  a->updateQuad(quad(1), 5);
  EXPECT_EQ(a->totalQuads(), 6u);
  // Writing below the count never lowers it.
  a->updateQuad(quad(2), 2);
  EXPECT_EQ(a->totalQuads(), 6u);

  auto b = atlas(8, {'A', 'B', 'C'});
  b->insertQuad(quad('X'), 0);
  EXPECT_EQ(ids(b.get()), (std::vector<float>{'X', 'A', 'B', 'C'}));
  b->removeQuadAtIndex(1);
  EXPECT_EQ(ids(b.get()), (std::vector<float>{'X', 'B', 'C'}));

  struct Move {
    uint32_t from, to;
    std::vector<float> result;
  };
  // insertQuadFromIndex(from, to) moves one quad and shifts the ones between: 0 to 2 carries A
  // past B and C, 3 to 1 carries D back past B and C, and 2 to 2 changes nothing.
  for (const Move& m : {Move{0, 2, {'B', 'C', 'A', 'D'}}, Move{3, 1, {'A', 'D', 'B', 'C'}}, Move{2, 2, {'A', 'B', 'C', 'D'}}}) {
    auto c = atlas(8, {'A', 'B', 'C', 'D'});
    c->insertQuadFromIndex(m.from, m.to);
    EXPECT_EQ(ids(c.get()), m.result) << m.from << " -> " << m.to;
  }
}

TEST(TextureAtlas, ResizeKeepsAPrefixAndZeroFillsWhatItAdds) {
  std::vector<float> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back(float(i));
  auto a = atlas(12, twelve);
  // Shrinking a full atlas of 12 to 10 keeps quads 1 through 10 and clamps the count to the new
  // capacity.
  EXPECT_TRUE(a->resizeCapacity(10));
  EXPECT_EQ(a->totalQuads(), 10u);
  EXPECT_EQ(ids(a.get()).back(), 10.f);
  EXPECT_TRUE(a->resizeCapacity(10));
  EXPECT_TRUE(a->resizeCapacity(40));
  EXPECT_EQ(a->capacity(), 40u);
  // The index list is rebuilt for the new capacity: the last entry of quad 39 is 4 × 39 + 1 = 157.
  EXPECT_EQ(a->indices()[6 * 39 + 5], 4 * 39 + 1);
  // Every quad slot added by growing compares equal to a value-initialised quad.
  for (uint32_t i = 10; i < 40; ++i) EXPECT_EQ(a->quads()[i], tlV3F_C4B_T2F_Quad{}) << i;
  EXPECT_EQ(ids(a.get()).front(), 1.f);
}

TEST(TextureAtlas, IndexAndCapacityLimitsAreAsserted) {
  // With capacity 4 and count 2, update and insert indices must be below the capacity, while
  // remove and move indices must be below the count.
  auto a = atlas(4, {1, 2});
  EXPECT_THROW(a->updateQuad(quad(0), 4), AssertionFailure);
  EXPECT_THROW(a->removeQuadAtIndex(2), AssertionFailure);
  EXPECT_THROW(a->insertQuadFromIndex(0, 2), AssertionFailure);
  EXPECT_THROW(a->insertQuadFromIndex(2, 0), AssertionFailure);
  EXPECT_THROW(a->insertQuad(quad(0), 4), AssertionFailure);
  a->updateQuad(quad(3), 3);
  EXPECT_THROW(a->insertQuad(quad(0), 0), AssertionFailure);  // full: no room to shift into
  // kMaxQuads itself is allowed; one more asserts, both when resizing and when initialising.
  EXPECT_TRUE(a->resizeCapacity(TextureAtlas::kMaxQuads));
  EXPECT_THROW(a->resizeCapacity(TextureAtlas::kMaxQuads + 1), AssertionFailure);
  Ref<TextureAtlas> big = Ref<TextureAtlas>::adopt(new TextureAtlas());
  EXPECT_THROW(big->initWithTexture(nullptr, TextureAtlas::kMaxQuads + 1), AssertionFailure);
}
