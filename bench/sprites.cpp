// Sprite batch frame benchmark. First the fixed cost of a frame: an empty scene through the real
// director and the headless 320 x 480 view, against a bare SDL GL ES 1.1 program clearing and
// presenting a window of the same size, both at scale 1 in the same run. Then N moving 32 x 32
// atlas sprites in one AtlasSpriteManager against a hand-written GL ES 1.1 baseline drawing the
// same moving quads (one interleaved array, one indexed draw). Prints, per N, milliseconds per
// frame of both, their ratio, and the CPU time per sprite of updating positions and batching quads
// (GL excluded). A third column draws the baseline's quads in calls of 170: Mesa's software
// renderer takes a fast path for small batches of screen-aligned rectangles, so it shows what the
// atlas's single call costs on this machine.
#include <GLES/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "foundation/Ref.h"
#include "graphics/Bitmap.h"
#include "graphics/Image.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TextureAtlas.h"
#include "ui/GLES.h"
#include "ui/Display.h"
#include "ui/LaunchOptions.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60;
constexpr float kWidth = 320, kHeight = 480, kHalf = 16;
constexpr int kWarmupFrames = 10;
constexpr int kBlockFrames = 20;
constexpr int kBlocks = 3;
constexpr size_t kSplitQuads = 170;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The same start positions and velocities for the engine and the baseline.
struct Body {
  float x, y, vx, vy;
};

std::vector<Body> bodies(int n) {
  uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1 << 24);
  };
  std::vector<Body> out(static_cast<size_t>(n));
  for (Body& b : out) {
    b.x = kHalf + next() * (kWidth - 2 * kHalf);
    b.y = kHalf + next() * (kHeight - 2 * kHalf);
    b.vx = (next() - 0.5f) * 240;
    b.vy = (next() - 0.5f) * 240;
  }
  return out;
}

// One step of a body, bouncing off the screen edges.
inline void move(Body& b) {
  b.x += b.vx * kStep;
  b.y += b.vy * kStep;
  if (b.x < kHalf || b.x > kWidth - kHalf) {
    b.vx = -b.vx;
    b.x = std::clamp(b.x, kHalf, kWidth - kHalf);
  }
  if (b.y < kHalf || b.y > kHeight - kHalf) {
    b.vy = -b.vy;
    b.y = std::clamp(b.y, kHalf, kHeight - kHalf);
  }
}

// A 32 x 32 disc with a soft edge: a frame with alpha.
Texture2D* discTexture() {
  std::vector<uint8_t> px(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy);
      uint8_t a = uint8_t(std::clamp((16.0f - d) * 64.0f, 0.0f, 255.0f));
      uint8_t* p = &px[size_t(y * 32 + x) * 4];
      p[0] = 255;
      p[1] = uint8_t(128 + x * 4);
      p[2] = uint8_t(64 + y * 4);
      p[3] = a;
    }
  Bitmap* bitmap = Bitmap::bitmapWithPixels(32, 32, px, ColorSpaceModel::RGB, ImageAlphaInfo::Last, 8);
  Texture2D* t = new Texture2D();
  t->initWithImage(Image::imageWithBitmap(bitmap));
  return autoreleased(t);
}

struct CpuTimes {
  double update = 0, batch = 0;
  long sprites = 0;  // sprite-frames measured
};

// ---------------------------------------------------------------- engine

// The scene's mover: a per-frame callback stepping every sprite, timed.
class Mover : public TesselNode {
 public:
  static Mover* node() { return TesselNode::node<Mover>(); }
  std::vector<Body> state;
  std::vector<AtlasSprite*> sprites;
  CpuTimes* times = nullptr;

  void step(float) {
    Clock::time_point t0 = Clock::now();
    for (size_t i = 0; i < sprites.size(); ++i) {
      move(state[i]);
      sprites[i]->setPosition(Point(state[i].x, state[i].y));
    }
    if (times) times->update += seconds(t0, Clock::now());
  }
};

// The batch with its CPU part timed: the dirty sprites' quads are computed before the draw,
// which then finds nothing dirty and only issues the GL call.
class TimedBatch : public AtlasSpriteManager {
 public:
  CpuTimes* times = nullptr;
  void draw() override {
    Clock::time_point t0 = Clock::now();
    for (const Ref<TesselNode>& child : children_) {
      auto* s = static_cast<AtlasSprite*>(child.get());
      if (s->dirty()) s->updatePosition();
    }
    if (times) {
      times->batch += seconds(t0, Clock::now());
      times->sprites += long(children_.size());
    }
    AtlasSpriteManager::draw();
  }
};

struct Engine {
  Ref<Scene> scene;
  Mover* mover = nullptr;
  TimedBatch* batch = nullptr;

  Engine(int n, Texture2D* texture) {
    scene = Scene::node();
    batch = construct<TimedBatch>([&](TimedBatch* b) { return b->initWithTexture(texture, uint32_t(n)); });
    mover = TesselNode::node<Mover>();
    mover->state = bodies(n);
    for (int i = 0; i < n; ++i) {
      AtlasSprite* s = batch->createSpriteWithRect(Rect(0, 0, 32, 32));
      s->setPosition(Point(mover->state[size_t(i)].x, mover->state[size_t(i)].y));
      batch->addChild(s);
      mover->sprites.push_back(s);
    }
    scene->addChild(batch);
    scene->addChild(mover);
    mover->schedule(SEL(Mover::step));
    Director::sharedDirector()->runWithScene(scene.get());
  }
  ~Engine() {
    Director* d = Director::sharedDirector();
    d->end();
  }
  void frame(CpuTimes* t) {
    mover->times = t;
    batch->times = t;
    AutoreleasePool pool;
    Director::sharedDirector()->mainLoop();
    glFinish();
  }
};

// ---------------------------------------------------------------- baseline

// Hand-written: bodies in an array, quads written into one interleaved array, one indexed draw.
// Like with like: it samples the batch's own texture object (so with the same filter) and blends
// with the batch's blend function.
struct Baseline {
  std::vector<Body> state;
  std::vector<tlV3F_C4B_T2F_Quad> quads;
  std::vector<GLushort> indices;
  GLuint texture;
  tlBlendFunc blend;

  Baseline(int n, GLuint name, tlBlendFunc blendFunc)
      : state(bodies(n)), quads(size_t(n)), indices(size_t(n) * 6), texture(name), blend(blendFunc) {
    for (size_t i = 0; i < quads.size(); ++i) {
      GLushort b = GLushort(i * 4);
      GLushort* idx = &indices[i * 6];
      idx[0] = b, idx[1] = GLushort(b + 1), idx[2] = GLushort(b + 2);
      idx[3] = GLushort(b + 3), idx[4] = GLushort(b + 2), idx[5] = GLushort(b + 1);
      tlV3F_C4B_T2F_Quad& q = quads[i];
      q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = tlColor4B{255, 255, 255, 255};
      q.tl.texCoords = tlTex2F{0, 0};
      q.bl.texCoords = tlTex2F{0, 1};
      q.tr.texCoords = tlTex2F{1, 0};
      q.br.texCoords = tlTex2F{1, 1};
    }
  }

  // `split`: draw in calls of kSplitQuads quads instead of one.
  void frame(CpuTimes* t, EAGLView* view, bool split = false) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Clock::time_point t0 = Clock::now();
    for (Body& b : state) move(b);
    Clock::time_point t1 = Clock::now();
    for (size_t i = 0; i < state.size(); ++i) {
      float x1 = state[i].x - kHalf, y1 = state[i].y - kHalf, x2 = x1 + 32, y2 = y1 + 32;
      tlV3F_C4B_T2F_Quad& q = quads[i];
      q.bl.vertices = tlVertex3F{x1, y1, 0};
      q.br.vertices = tlVertex3F{x2, y1, 0};
      q.tl.vertices = tlVertex3F{x1, y2, 0};
      q.tr.vertices = tlVertex3F{x2, y2, 0};
    }
    Clock::time_point t2 = Clock::now();
    if (t) {
      t->update += seconds(t0, t1);
      t->batch += seconds(t1, t2);
      t->sprites += long(state.size());
    }

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(blend.src, blend.dst);
    const char* base = reinterpret_cast<const char*>(quads.data());
    glVertexPointer(3, GL_FLOAT, sizeof(tlV3F_C4B_T2F), base);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(tlV3F_C4B_T2F), base + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(tlV3F_C4B_T2F), base + 16);
    if (split) {
      for (size_t first = 0; first < quads.size(); first += kSplitQuads) {
        size_t count = std::min(kSplitQuads, quads.size() - first);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, indices.data() + first * 6);
      }
    } else {
      glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    }
    glBlendFunc(TL_BLEND_SRC, TL_BLEND_DST);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    view->swapBuffers();
    glFinish();
  }
};

// ---------------------------------------------------------------- empty frame

// A bare SDL program: a 320 x 480 window of its own with a GL ES 1.1 context, cleared and
// swapped. Made in this process so that both sides run on the same cores in the same run.
// With `throughTexture`, it clears an RGB565 texture instead and draws that into the window: the
// least any frame drawn off-screen and then shown can cost.
class BareProgram {
 public:
  ~BareProgram() {
    if (context_) {
      makeCurrent();
      if (framebuffer_) glDeleteFramebuffersOES(1, &framebuffer_);
      if (texture_) glDeleteTextures(1, &texture_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open(bool throughTexture) {
    int share = 0;
    SDL_GL_GetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, &share);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    window_ = SDL_CreateWindow("bare", 0, 0, int(kWidth), int(kHeight), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share);
    if (!context_) {
      std::fprintf(stderr, "sprites: no bare GL ES context: %s\n", SDL_GetError());
      return false;
    }
    makeCurrent();
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, GLsizei(kWidth), GLsizei(kHeight));
    glClearColor(0, 0, 0, 1);
    if (throughTexture) {
      glGenTextures(1, &texture_);
      glBindTexture(GL_TEXTURE_2D, texture_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, GLsizei(kWidth), GLsizei(kHeight), 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                   nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      const GLint crop[4] = {0, 0, GLint(kWidth), GLint(kHeight)};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      glGenFramebuffersOES(1, &framebuffer_);
      glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
      glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture_, 0);
      if (glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
        std::fprintf(stderr, "sprites: an RGB565 texture cannot be drawn into\n");
        return false;
      }
      glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    }
    return true;
  }

  void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

  void frame() {
    if (framebuffer_) {
      glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
      glClear(GL_COLOR_BUFFER_BIT);
      glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
      glEnable(GL_TEXTURE_2D);
      glDrawTexiOES(0, 0, 0, GLint(kWidth), GLint(kHeight));
      glDisable(GL_TEXTURE_2D);
    } else {
      glClear(GL_COLOR_BUFFER_BIT);
    }
    SDL_GL_SwapWindow(window_);
    glFinish();
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint texture_ = 0, framebuffer_ = 0;
};

constexpr int kEmptyBlocks = 9;
constexpr int kEmptyBlockFrames = 200;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// An empty scene through the director (clear, visit nothing, present) against the bare program
// and the bare program through a texture, in alternating blocks. Prints the median block of each
// and the medians of the paired ratios.
bool emptyFrame() {
  BareProgram bare, floor;
  if (!bare.open(false) || !floor.open(true)) return false;
  EAGLView* view = Director::sharedDirector()->openGLView();
  view->setCurrentContext();
  Director::sharedDirector()->runWithScene(Scene::node());

  struct Side {
    std::function<void()> makeCurrent, frame;
    std::vector<double> ms;
  };
  Side sides[] = {
      {[view] { view->setCurrentContext(); },
       [] {
         AutoreleasePool pool;
         Director::sharedDirector()->mainLoop();
         glFinish();
       },
       {}},
      {[&] { bare.makeCurrent(); }, [&] { bare.frame(); }, {}},
      {[&] { floor.makeCurrent(); }, [&] { floor.frame(); }, {}},
  };
  for (Side& side : sides) {
    side.makeCurrent();
    for (int i = 0; i < kWarmupFrames; ++i) side.frame();
  }
  for (int block = 0; block < kEmptyBlocks; ++block) {
    for (Side& side : sides) {
      side.makeCurrent();
      Clock::time_point t0 = Clock::now();
      for (int i = 0; i < kEmptyBlockFrames; ++i) side.frame();
      side.ms.push_back(seconds(t0, Clock::now()) * 1000 / kEmptyBlockFrames);
    }
  }
  view->setCurrentContext();
  Director::sharedDirector()->end();

  auto ratio = [](const Side& a, const Side& b) {
    std::vector<double> r;
    for (size_t i = 0; i < a.ms.size(); ++i) r.push_back(a.ms[i] / b.ms[i]);
    return median(r);
  };
  const Side &engine = sides[0], &plain = sides[1], &textured = sides[2];
  std::printf("empty 320 x 480 frame at scale 1, ms: engine %.3f, bare SDL GL ES 1.1 program %.3f, bare program "
              "through an RGB565 texture %.3f\n",
              median(engine.ms), median(plain.ms), median(textured.ms));
  std::printf("  engine / bare %.2f, engine / bare through a texture %.2f, bare through a texture / bare %.2f\n\n",
              ratio(engine, plain), ratio(engine, textured), ratio(textured, plain));
  std::fflush(stdout);
  return true;
}

// ---------------------------------------------------------------- run

bool attachDirector(Ref<Window>& window) {
  if (!Display::shared()) {
    LaunchOptions options;
    options.headless = true;
    options.scale = 1;
    std::string error;
    if (!Display::open(options, error)) {
      std::fprintf(stderr, "sprites: no display: %s\n", error.c_str());
      return false;
    }
  }
  window = Window::windowWithFrame(Screen::mainScreen()->bounds());
  window->makeKeyAndVisible();
  Director* director = Director::sharedDirector();
  if (!director->isOpenGLAttached() && !director->attachInWindow(window.get())) {
    std::fprintf(stderr, "sprites: the director could not attach its GL view\n");
    return false;
  }
  return true;
}

}  // namespace

int main() {
  AutoreleasePool pool;
  {
    Ref<Window> window;
    if (!attachDirector(window)) return 1;
    if (!emptyFrame()) return 1;
  }
  std::printf("%6s %10s %12s %7s %22s %22s %12s\n", "N", "engine ms", "baseline ms", "ratio", "engine us/sprite",
              "baseline us/sprite", "split ms");
  std::printf("%6s %10s %12s %7s %22s %22s %12s\n", "", "per frame", "per frame", "", "update + batch",
              "update + batch", "per frame");
  for (int n : {1000, 5000, 15000}) {
    Ref<Window> window;
    if (!attachDirector(window)) return 1;
    AutoreleasePool runPool;
    Ref<Texture2D> texture(discTexture());
    EAGLView* view = Director::sharedDirector()->openGLView();

    double engineTime = 0, baselineTime = 0, splitTime = 0;
    CpuTimes engineCpu, baselineCpu;
    {
      Engine engine(n, texture.get());
      Baseline baseline(n, texture->name(), engine.batch->blendFunc());
      for (int i = 0; i < kWarmupFrames; ++i) {
        engine.frame(nullptr);
        baseline.frame(nullptr, view);
        baseline.frame(nullptr, view, true);
      }
      // Alternating blocks, so drift in the machine's load hits both sides alike.
      for (int block = 0; block < kBlocks; ++block) {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) engine.frame(&engineCpu);
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) baseline.frame(&baselineCpu, view);
        Clock::time_point t2 = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) baseline.frame(nullptr, view, true);
        Clock::time_point t3 = Clock::now();
        engineTime += seconds(t0, t1);
        baselineTime += seconds(t1, t2);
        splitTime += seconds(t2, t3);
      }
    }
    const int frames = kBlocks * kBlockFrames;
    double engineMs = engineTime * 1000 / frames, baselineMs = baselineTime * 1000 / frames;
    auto perSprite = [](double s, long sprites) { return sprites ? s * 1e6 / double(sprites) : 0.0; };
    std::printf("%6d %10.2f %12.2f %7.3f %10.4f + %-9.4f %10.4f + %-9.4f %12.2f\n", n, engineMs, baselineMs,
                engineMs / baselineMs, perSprite(engineCpu.update, engineCpu.sprites),
                perSprite(engineCpu.batch, engineCpu.sprites), perSprite(baselineCpu.update, baselineCpu.sprites),
                perSprite(baselineCpu.batch, baselineCpu.sprites), splitTime * 1000 / frames);
    std::fflush(stdout);
  }
  return 0;
}
