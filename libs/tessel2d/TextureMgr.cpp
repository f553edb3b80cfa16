// TextureMgr: lookups and insertions under one lock, so a background load and the main thread
// never race on the dictionary; background loads run one at a time on a shared GL context.
#include "tessel2d/TextureMgr.h"

#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"
#include "graphics/Image.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/Support/FileUtils.h"
#include "ui/GLContext.h"

namespace {
// After the director and everything drawn: their sprites hold the cache's textures.
constinit SharedInstance<TextureMgr> sharedInstance{shared::kEngine + 3};

// A context in the share group of the director's GL view, so textures loaded on it draw there.
class ViewSharedLoaderContext : public TextureLoaderContext {
 public:
  explicit ViewSharedLoaderContext(GLContext* context) : context_(context) {}
  bool makeCurrent() override { return GLContext::setCurrentContext(context_.get()); }
  void clearCurrent() override { GLContext::setCurrentContext(nullptr); }

 private:
  Ref<GLContext> context_;
};

// Each missing piece (no director, no view, no view context, no new context) gives nullptr, and
// with no loader context a background load makes no callback.
std::unique_ptr<TextureLoaderContext> viewSharedLoaderContext() {
  if (!Director::hasSharedDirector()) return nullptr;
  EAGLView* view = Director::sharedDirector()->openGLView();
  if (!view || !view->context()) return nullptr;
  GLContext* context = GLContext::contextWithAPI(RenderingAPI::OpenGLES1, view->context()->sharegroup());
  if (!context) return nullptr;
  return std::make_unique<ViewSharedLoaderContext>(context);
}

std::mutex factoryLock;
// A function-local static, built on first call.
TextureMgr::LoaderContextFactory& loaderFactory() {
  static TextureMgr::LoaderContextFactory f;
  return f;
}
// A factory a test installed goes with the test.
void restoreLoaderFactory() {
  // Taken under the same lock addImageAsync reads the factory with.
  std::lock_guard l(factoryLock);
  loaderFactory() = nullptr;
}
constinit SharedState loaderFactoryState{shared::kEngine + 5, &restoreLoaderFactory};
}  // namespace

// AsyncObject

Selector AsyncObject::selector() const {
  std::lock_guard l(mutex_);
  return selector_;
}
void AsyncObject::setSelector(Selector s) {
  std::lock_guard l(mutex_);
  selector_ = s;
}
Object* AsyncObject::target() const {
  std::lock_guard l(mutex_);
  return target_.get();
}
void AsyncObject::setTarget(Object* t) {
  std::lock_guard l(mutex_);
  target_ = t;
}
std::string AsyncObject::data() const {
  std::lock_guard l(mutex_);
  return data_;
}
void AsyncObject::setData(const std::string& d) {
  std::lock_guard l(mutex_);
  data_ = d;
}

// TextureMgr

TextureMgr* TextureMgr::sharedTextureMgr() {
  // The lambda runs only when no instance exists: alloc claims the shared place before init runs.
  return sharedInstance.get([] {
    TextureMgr* mgr = alloc();  // claims the shared place
    mgr->init();
    return mgr;
  });
}

TextureMgr* TextureMgr::alloc() {
  TL_ASSERT(!sharedInstance.exists(), "Attempted to allocate a second instance of a singleton.");
  auto* mgr = new TextureMgr();
  sharedInstance.claim(mgr);
  return mgr;
}

void TextureMgr::purgeSharedTextureMgr() {
  sharedInstance.reset();
}

bool TextureMgr::init() {
  textures_.reserve(10);
  return true;
}

TextureMgr::~TextureMgr() {
  // Clears the shared place so the next sharedTextureMgr call builds a fresh cache.
  sharedInstance.forget(this);
  textures_.clear();
  auxContext_.reset();
}

void TextureMgr::setLoaderContextFactory(LoaderContextFactory factory) {
  // Registers the change, so the next shared::resetAll runs restoreLoaderFactory and the default
  // context comes back.
  loaderFactoryState.changing();
  std::lock_guard l(factoryLock);
  loaderFactory() = std::move(factory);
}

std::string TextureMgr::keyForCGImage(const Bitmap* image) {
  char buf[40];
  // A null image gets id 0, giving "bitmap-" and eight zeros.
  std::snprintf(buf, sizeof buf, "bitmap-%08" PRIX64, image ? image->uniqueID() : 0);
  return buf;
}

Texture2D* TextureMgr::textureForKey(const std::string& key) {
  std::lock_guard l(dictLock_);
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

size_t TextureMgr::count() {
  std::lock_guard l(dictLock_);
  return textures_.size();
}

void TextureMgr::removeTexture(Texture2D* texture) {
  if (!texture) return;
  std::lock_guard l(dictLock_);
  // Every key that maps to this texture is erased, however many there are.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.get() == texture)
      it = textures_.erase(it);
    else
      ++it;
  }
}

void TextureMgr::removeUnusedTextures() {
  std::lock_guard l(dictLock_);
  // The keys are copied first, then each is looked up and erased on its own, so no map iterator is
  // used across an erase.
  std::vector<std::string> keys;
  for (const auto& [k, v] : textures_) keys.push_back(k);
  for (const std::string& k : keys) {
    auto it = textures_.find(k);
    // A retain count of 1 means the cache's Ref is the only holder.
    if (it != textures_.end() && it->second->retainCount() == 1) textures_.erase(it);
  }
}

void TextureMgr::removeAllTextures() {
  std::lock_guard l(dictLock_);
  textures_.clear();
}

Texture2D* TextureMgr::addCGImage(Bitmap* image, const std::string& key) {
  TL_ASSERT(image != nullptr, "TextureMgr: image MUST not be nill");
  std::lock_guard l(dictLock_);
  auto it = textures_.find(key);
  // A key already cached returns the cached texture; the bitmap is not read again.
  if (it != textures_.end()) return it->second.get();
  Texture2D* tex = new Texture2D();
  if (!tex->initWithImage(Image::imageWithBitmap(image))) {
    tex->release();
    return nullptr;
  }
  // The cache's Ref holds the texture and the reference from new goes to the autorelease pool;
  // addImage instead adopts that reference into the cache.
  textures_[key] = tex;
  return autoreleased(tex);
}

Texture2D* TextureMgr::addCGImage(Bitmap* image) {
  TL_ASSERT(image != nullptr, "TextureMgr: image MUST not be nill");
  return addCGImage(image, keyForCGImage(image));
}

Texture2D* TextureMgr::addPVRTCImage(const std::string& path) {
  TL_ASSERT(!path.empty(), "TextureMgr: fileimage MUST not be nill");
  std::lock_guard l(dictLock_);
  // The locked variant lets addImage, which already holds dictLock_, load PVR files without taking
  // the lock again.
  return addPVRTCImageLocked(path);
}

Texture2D* TextureMgr::addPVRTCImageLocked(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.get();
  Texture2D* tex = new Texture2D();
  if (!tex->initWithPVRTCFile(path)) {
    tex->release();
    return nullptr;
  }
  textures_[path] = tex;
  return autoreleased(tex);
}

Texture2D* TextureMgr::addPVRTCImage(const std::string& path, int bpp, bool hasAlpha, int width) {
  TL_ASSERT(!path.empty(), "TextureMgr: fileimage MUST not be nill");
  TL_ASSERT(bpp == 2 || bpp == 4, "TextureMgr: bpp must be either 2 or 4");
  std::lock_guard l(dictLock_);
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.get();
  std::string data;
  const bool read = files::readFile(FileUtils::fullPathFromRelativePath(path), data);
  // PVRTC data takes bpp/8 bytes per pixel, at least 32 bytes: 4 bpp at width 256 needs 32,768
  // bytes, and 2 bpp at width 4 needs 4, raised to 32.
  size_t needed = width > 0 ? std::max<size_t>(size_t(bpp) * size_t(width) * size_t(width) / 8, 32) : 0;
  // A missing file, a non-positive width and short data all fail here before any texture is made,
  // so nothing is cached.
  if (!read || width <= 0 || data.size() < needed) {
    LogFault("PVRTC file %s is shorter than a %d x %d texture needs", path, width, width);
    return nullptr;
  }
  Texture2D* tex = new Texture2D();
  if (!tex->initWithPVRTCData(data.data(), 0, bpp, hasAlpha, width)) {
    tex->release();
    return nullptr;
  }
  textures_[path] = tex;
  return autoreleased(tex);
}

Texture2D* TextureMgr::addImage(const std::string& path) {
  TL_ASSERT(!path.empty(), "TextureMgr: fileimage MUST not be nill");
  std::lock_guard l(dictLock_);
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.get();
  std::string full = FileUtils::fullPathFromRelativePath(path);
  // PVR files are kept under their full path; a later request by the relative path finds them here.
  if (str::hasSuffix(str::lower(path), ".pvr")) return addPVRTCImageLocked(full);
  Texture2D* tex = new Texture2D();
  if (!tex->initWithImage(Image::imageWithContentsOfFile(full))) {
    tex->release();
    return nullptr;
  }
  // The cache adopts the reference from new, so the texture returned is held by the cache alone.
  textures_[path] = Ref<Texture2D>::adopt(tex);
  return tex;
}

void TextureMgr::addImageAsync(const std::string& path, Object* target, Selector selector) {
  TL_ASSERT(!path.empty(), "TextureMgr: fileimage MUST not be nill");
  Texture2D* cached = textureForKey(path);
  if (cached) {
    // A texture already cached is handed to the selector at once, on the calling thread, with no
    // background load.
    selector.invoke(target, 0, cached);
    return;
  }
  {
    // The window system makes shared contexts on the main thread only, so the loader's context
    // is made here, before the first load starts.
    std::lock_guard c(contextLock_);
    // The context is made once and kept until the manager is destroyed. contextLock_ is also held
    // for a whole background load, so a call made while a load runs waits here for it to end.
    if (!auxContext_) {
      std::lock_guard f(factoryLock);
      auxContext_ = loaderFactory() ? loaderFactory()() : viewSharedLoaderContext();
    }
  }
  Ref<AsyncObject> async = Ref<AsyncObject>::adopt(new AsyncObject());
  async->setSelector(selector);
  async->setTarget(target);
  async->setData(path);
  // The thread holds the manager and the request, so both outlive the call that started the load.
  Ref<TextureMgr> self(this);
  detachThread([self, async] { self->addImageWithAsyncObject(async.get()); });
}

void TextureMgr::addImageWithAsyncObject(AsyncObject* async) {
  // Collects what addImage autoreleases on this thread; the Ref below keeps the texture past the
  // pool's end.
  AutoreleasePool pool;
  // Holding contextLock_ for the whole load runs loads one at a time on the single auxiliary
  // context.
  std::lock_guard l(contextLock_);
  // Without a usable context the request ends with no callback.
  if (!auxContext_ || !auxContext_->makeCurrent()) return;
  Ref<Texture2D> texture(addImage(async->data()));
  // The main thread's context may only use the texture once this context has finished with it.
  glFinish();
  Ref<Object> target(async->target());
  Selector selector = async->selector();
  // The target and texture are held until the callback runs; a failed load still calls the
  // selector, with nullptr.
  RunLoop::main()->performOnMainThread([target, selector, texture] { selector.invoke(target.get(), 0, texture.get()); });
  auxContext_->clearCurrent();
}
