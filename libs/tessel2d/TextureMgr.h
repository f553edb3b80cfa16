// TextureMgr: the engine's texture cache. Each image or PVR file is loaded once and shared by key
// until a scene, the memory-warning handler or the loading screen drops textures. AsyncObject
// carries one request of the background loader.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/RunLoop.h"
#include "foundation/Selector.h"
#include "graphics/Bitmap.h"
#include "tessel2d/Support/Texture2D.h"

class AsyncObject : public Object {
 public:
  Selector selector() const;
  void setSelector(Selector s);
  Object* target() const;  // retained
  void setTarget(Object* t);
  std::string data() const;  // the path
  void setData(const std::string& d);

 private:
  mutable std::mutex mutex_;
  Selector selector_;
  Ref<Object> target_;
  std::string data_;
};

// A GL context of a loader thread, sharing textures with the director's view's context.
class TextureLoaderContext {
 public:
  virtual ~TextureLoaderContext() = default;
  virtual bool makeCurrent() = 0;
  virtual void clearCurrent() = 0;
};

class TextureMgr : public Object {
 public:
  // The cache, made on first use. Releasing it (the director does when it ends) clears the
  // instance, so the next request makes a fresh, empty cache.
  static TextureMgr* sharedTextureMgr();
  // Fails "Attempted to allocate a second instance of a singleton." when an instance exists.
  static TextureMgr* alloc();
  // Releases the cache if there is one (the director's end, test teardown).
  static void purgeSharedTextureMgr();
  bool init();

  void removeTexture(Texture2D* texture);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();

  Texture2D* addCGImage(Bitmap* image, const std::string& key);
  // Keyed by the bitmap's unique id (keyForCGImage).
  Texture2D* addCGImage(Bitmap* image);
  // A PVR file by full path; nullptr (nothing cached) when it cannot be read.
  Texture2D* addPVRTCImage(const std::string& path);
  // Headerless PVRTC data of a square texture; nullptr when the file is shorter than its data.
  Texture2D* addPVRTCImage(const std::string& path, int bpp, bool hasAlpha, int width);
  // A relative or absolute path; nullptr when the file cannot be loaded (nothing is cached).
  Texture2D* addImage(const std::string& path);
  // Loads on a background thread and calls target's selector (taking the texture) on the main thread.
  void addImageAsync(const std::string& path, Object* target, Selector selector);
  void addImageWithAsyncObject(AsyncObject* async);

  // The cache key of an in-memory image: a serial number, never an address a later image may reuse.
  static std::string keyForCGImage(const Bitmap* image);
  // Where background loads get their GL context (default: one sharing the director's GL view's
  // textures) until the next shared::resetAll, which puts the default back; with no context a
  // load makes no callback.
  using LoaderContextFactory = std::function<std::unique_ptr<TextureLoaderContext>()>;
  static void setLoaderContextFactory(LoaderContextFactory factory);

  // The texture under a key, or nullptr (tests and diagnostics).
  Texture2D* textureForKey(const std::string& key);
  size_t count();

 protected:
  TextureMgr() = default;
  ~TextureMgr() override;

 private:
  Texture2D* addPVRTCImageLocked(const std::string& path);

  std::unordered_map<std::string, Ref<Texture2D>> textures_;
  Lock dictLock_;
  std::mutex contextLock_;
  std::unique_ptr<TextureLoaderContext> auxContext_;
};
