// TextureAtlas: quad edits as block moves, index list rebuilt only when the capacity changes,
// one texture bind and one indexed draw per call.
#include "tessel2d/TextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "tessel2d/TextureMgr.h"

TextureAtlas* TextureAtlas::textureAtlasWithTexture(Texture2D* texture, uint32_t capacity) {
  return construct<TextureAtlas>([&](TextureAtlas* a) { return a->initWithTexture(texture, capacity); });
}

TextureAtlas* TextureAtlas::textureAtlasWithFile(const std::string& file, uint32_t capacity) {
  return construct<TextureAtlas>([&](TextureAtlas* a) { return a->initWithFile(file, capacity); });
}

bool TextureAtlas::initWithFile(const std::string& file, uint32_t capacity) {
  Texture2D* tex = TextureMgr::sharedTextureMgr()->addImage(file);
  if (!tex) return false;
  return initWithTexture(tex, capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, uint32_t capacity) {
  // Capacity bounds every index used below; 16,384 quads use vertices up to 65,535, the largest
  // value a GLushort index holds.
  TL_ASSERT(capacity <= kMaxQuads, "TextureAtlas: capacity beyond the 16,384 quads 16-bit indices address");
  capacity_ = capacity;
  texture_ = texture;
  // A zero capacity still allocates one element, so both pointers are non-null after success, and
  // initIndices writes nothing because its loop runs zero times.
  quads_ = static_cast<tlV3F_C4B_T2F_Quad*>(std::calloc(capacity ? capacity : 1, sizeof(tlV3F_C4B_T2F_Quad)));
  indices_ = static_cast<GLushort*>(std::calloc(capacity ? capacity * 6 : 1, sizeof(GLushort)));
  // Either allocation may fail alone; both are released (freeing nullptr does nothing) so the
  // atlas never holds one array without the other.
  if (!quads_ || !indices_) {
    std::free(quads_);
    std::free(indices_);
    quads_ = nullptr;
    indices_ = nullptr;
    return false;
  }
  initIndices();
  return true;
}

TextureAtlas::~TextureAtlas() {
  std::free(quads_);
  std::free(indices_);
}

void TextureAtlas::setQuads(tlV3F_C4B_T2F_Quad* quads) {
  // Passing the current array back does not free it; any other array replaces and frees the old
  // one.
  if (quads != quads_) std::free(quads_);
  quads_ = quads;
}

std::string TextureAtlas::description() const {
  // The address is cut to its low 32 bits to fit the eight hex digits.
  return Format("<%s = %08X | totalQuads =  %i>", "TextureAtlas", uint32_t(reinterpret_cast<uintptr_t>(this)),
                totalQuads_);
}

// Each quad's four vertices become two triangles, (0,1,2) and (3,2,1), six indices per quad; quad
// 2 has base 8 and gets 8,9,10,11,10,9. The list depends only on the capacity, so it is rebuilt
// only when that changes.
void TextureAtlas::initIndices() {
  for (uint32_t i = 0; i < capacity_; ++i) {
    GLushort base = GLushort(i * 4);
    GLushort* idx = &indices_[i * 6];
    idx[0] = base;
    idx[1] = GLushort(base + 1);
    idx[2] = GLushort(base + 2);
    idx[3] = GLushort(base + 3);
    idx[4] = GLushort(base + 2);
    idx[5] = GLushort(base + 1);
  }
}

void TextureAtlas::updateQuad(const tlV3F_C4B_T2F_Quad& quad, uint32_t index) {
  TL_ASSERT(index < capacity_, "updateQuadWithTexture: Invalid index");
  // Writing past the end extends the count over the gap: with 3 quads, updating index 5 makes 6,
  // and quads 3 and 4 keep whatever the array held.
  if (index + 1 > totalQuads_) totalQuads_ = index + 1;
  quads_[index] = quad;
}

void TextureAtlas::insertQuad(const tlV3F_C4B_T2F_Quad& quad, uint32_t index) {
  TL_ASSERT(index < capacity_, "insertQuadWithTexture: Invalid index");
  // A full atlas has no room to shift into: callers grow it first.
  TL_ASSERT(totalQuads_ < capacity_, "insertQuadWithTexture: atlas is full");
  uint32_t oldTotal = totalQuads_;
  ++totalQuads_;
  // The quads from index to the old end move up one slot; with 4 quads and index 1, three quads
  // move.
  if (index < oldTotal) std::memmove(&quads_[index + 1], &quads_[index], (oldTotal - index) * sizeof(tlV3F_C4B_T2F_Quad));
  quads_[index] = quad;
  // An index past the old end leaves a gap of quads that were never set; count up to it.
  if (index + 1 > totalQuads_) totalQuads_ = index + 1;
}

void TextureAtlas::removeQuadAtIndex(uint32_t index) {
  TL_ASSERT(index < totalQuads_, "removeQuadAtIndex: Invalid index");
  // The quads after the removed one slide down over it; removing the last quad moves nothing.
  uint32_t after = totalQuads_ - index - 1;
  if (after) std::memmove(&quads_[index], &quads_[index + 1], after * sizeof(tlV3F_C4B_T2F_Quad));
  --totalQuads_;
}

void TextureAtlas::insertQuadFromIndex(uint32_t oldIndex, uint32_t newIndex) {
  TL_ASSERT(newIndex < totalQuads_, "insertQuadFromIndex:atIndex: Invalid index");
  TL_ASSERT(oldIndex < totalQuads_, "insertQuadFromIndex:atIndex: Invalid index");
  if (oldIndex == newIndex) return;
  // The quad is copied out first because the block move overwrites its slot. Moving 1 to 4 slides
  // quads 2..4 down to 1..3 and puts the saved quad at 4; moving 4 to 1 slides 1..3 up to 2..4.
  tlV3F_C4B_T2F_Quad saved = quads_[oldIndex];
  if (newIndex > oldIndex)
    std::memmove(&quads_[oldIndex], &quads_[oldIndex + 1], (newIndex - oldIndex) * sizeof(tlV3F_C4B_T2F_Quad));
  else
    std::memmove(&quads_[newIndex + 1], &quads_[newIndex], (oldIndex - newIndex) * sizeof(tlV3F_C4B_T2F_Quad));
  quads_[newIndex] = saved;
}

bool TextureAtlas::resizeCapacity(uint32_t newCapacity) {
  if (newCapacity == capacity_) return true;
  TL_ASSERT(newCapacity <= kMaxQuads, "TextureAtlas: capacity beyond the 16,384 quads 16-bit indices address");
  uint32_t oldCapacity = capacity_;
  // Shrinking drops the quads past the new capacity from the count.
  if (totalQuads_ > newCapacity) totalQuads_ = newCapacity;
  capacity_ = newCapacity;
  // As in initWithTexture, a zero capacity keeps one element so realloc gets a non-zero size.
  size_t quadBytes = size_t(newCapacity ? newCapacity : 1) * sizeof(tlV3F_C4B_T2F_Quad);
  size_t indexBytes = size_t(newCapacity ? newCapacity : 1) * 6 * sizeof(GLushort);
  auto* q = static_cast<tlV3F_C4B_T2F_Quad*>(std::realloc(quads_, quadBytes));
  auto* i = static_cast<GLushort*>(std::realloc(indices_, indexBytes));
  // A failed realloc leaves its old block allocated, so whichever array did not move is freed from
  // the old pointer; the atlas is left empty with capacity 0.
  if (!q || !i) {
    std::free(q ? q : quads_);
    std::free(i ? i : indices_);
    quads_ = nullptr;
    indices_ = nullptr;
    capacity_ = totalQuads_ = 0;
    return false;
  }
  quads_ = q;
  indices_ = i;
  if (newCapacity > oldCapacity)
    std::fill(quads_ + oldCapacity, quads_ + newCapacity, tlV3F_C4B_T2F_Quad{});
  // The whole index list is rewritten because realloc leaves the grown part unset.
  initIndices();
  return true;
}

void TextureAtlas::drawNumberOfQuads(uint32_t n) {
  // Drawing 3 quads sends 18 indices, six triangles.
  if (n > capacity_) n = capacity_;  // the index list ends at the capacity
  // Without a texture, 0 unbinds texturing's current texture.
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
  const char* base = reinterpret_cast<const char*>(quads_);
  // The three pointers share one stride, a single vertex, because position, colour and texture
  // coordinates are interleaved in each quad.
  const GLsizei stride = sizeof(tlV3F_C4B_T2F);
  glVertexPointer(3, GL_FLOAT, stride, base + offsetof(tlV3F_C4B_T2F, vertices));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(tlV3F_C4B_T2F, colors));
  glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(tlV3F_C4B_T2F, texCoords));
  glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, indices_);
}
