// Sprites made from files, textures and bitmaps, and their whole-texture animations.
#include "tessel2d/Sprite.h"

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "tessel2d/TextureMgr.h"

// ---------------------------------------------------------------- Animation

Animation* Animation::animationWithName(const std::string& name, float delay) {
  return construct<Animation>([&](Animation* a) { return a->initWithName(name, delay); });
}

Animation* Animation::animationWithName(const std::string& name, float delay, const std::vector<Texture2D*>& textures) {
  return construct<Animation>([&](Animation* a) { return a->initWithName(name, delay, textures); });
}

Animation* Animation::animationWithName(const std::string& name, float delay, const std::vector<std::string>& images) {
  return construct<Animation>([&](Animation* a) { return a->initWithName(name, delay, images); });
}

bool Animation::initWithName(const std::string& name, float delay) {
  // Delegates with an empty image list, giving an animation with no frames.
  return initWithName(name, delay, std::vector<std::string>{});
}

bool Animation::initWithName(const std::string& name, float delay, const std::vector<Texture2D*>& textures) {
  name_ = name;
  delay_ = delay;
  // Clearing first makes a second init replace the frames instead of appending.
  frames_.clear();
  for (Texture2D* t : textures) addFrameWithTexture(t);
  return true;
}

bool Animation::initWithName(const std::string& name, float delay, const std::vector<std::string>& images) {
  name_ = name;
  delay_ = delay;
  frames_.clear();
  // Paths that fail to load are skipped, so later frames move down: images a, missing, c give two
  // frames, with c at index 1.
  for (const std::string& path : images) addFrameWithFilename(path);
  return true;
}

void Animation::addFrameWithTexture(Texture2D* texture) {
  // addFrameWithFilename never passes null; a direct caller must not either.
  TL_ASSERT(texture != nullptr, "Argument must be non-nil");
  frames_.emplace_back(texture);
}

void Animation::addFrameWithFilename(const std::string& path) {
  if (Texture2D* texture = TextureMgr::sharedTextureMgr()->addImage(path)) frames_.emplace_back(texture);
}

// ---------------------------------------------------------------- Sprite

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!TextureNode::init()) return false;
  setTexture(texture);
  // Dropping the dictionary makes re-initialisation start with no animations.
  animations.reset();
  return true;
}

bool Sprite::initWithCGImage(Bitmap* image) {
  if (!TextureNode::init()) return false;
  // Keyed by the bitmap's serial number: an address could be reused by a later bitmap and
  // hand it this one's texture.
  setTexture(image ? TextureMgr::sharedTextureMgr()->addCGImage(image) : nullptr);
  animations.reset();
  return true;
}

bool Sprite::initWithFile(const std::string& path) {
  if (!TextureNode::init()) return false;
  setTexture(TextureMgr::sharedTextureMgr()->addImage(path));
  animations.reset();
  return true;
}

void Sprite::initAnimationDictionary() {
  // The dictionary is made lazily, when an animation is added or a frame is chosen by name.
  animations = std::make_unique<std::unordered_map<std::string, Ref<Object>>>();
  animations->reserve(2);
}

TesselAnimation* Sprite::animationByName(const std::string& name) const {
  TL_ASSERT(!name.empty(), "animationName parameter must be non nil");
  if (!animations) return nullptr;
  auto it = animations->find(name);
  // Entries are stored as Object; the cast back yields null for any entry that is not a
  // TesselAnimation.
  return it == animations->end() ? nullptr : dynamic_cast<TesselAnimation*>(it->second.get());
}

void Sprite::addAnimation(TesselAnimation* animation) {
  // The dictionary holds Ref<Object>, so an animation must also be an Object; null or a non-Object
  // fails the assertion.
  Object* object = dynamic_cast<Object*>(animation);
  TL_ASSERT(object != nullptr, "Argument must be non-nil");
  // A repeated name replaces the earlier entry and releases its reference.
  if (!animations) initAnimationDictionary();
  (*animations)[animation->name()] = object;
}

// Anything that is not a Texture2D, null included, casts to null and clears the texture.
void Sprite::setDisplayFrame(Object* frame) { setTexture(dynamic_cast<Texture2D*>(frame)); }

void Sprite::setDisplayFrame(const std::string& animationName, int index) {
  // With no dictionary an empty one is made, so the lookup below fails and clears the texture.
  if (!animations) initAnimationDictionary();
  TesselAnimation* animation = animationByName(animationName);
  if (!animation) {
    setTexture(nullptr);
    return;
  }
  const tlFrameList& frames = animation->frames();
  // Negative and past-the-end indices keep the current texture: with 3 frames, index 2 is the last
  // and index 3 is refused.
  if (index < 0 || size_t(index) >= frames.size()) {
    LogFault("Sprite#setDisplayFrame: frame %d is out of range of animation %s (%d frames)", index, animationName,
        int(frames.size()));
    return;
  }
  // get() passes the raw texture on to the Object overload.
  setDisplayFrame(frames[size_t(index)].get());
}
