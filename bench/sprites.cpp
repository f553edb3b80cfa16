// Sprite batch frame benchmark: N moving 32 x 32 atlas sprites in one AtlasSpriteManager, drawn
// through the real director into the headless 320 x 480 view, against a hand-written GL ES 1.1
// baseline drawing the same moving quads (one interleaved array, one indexed draw) in the same
// run. Prints, per N, milliseconds per frame of both, their ratio, and the CPU time per sprite of
// updating positions and batching quads (GL excluded).
#include <GLES/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
struct Baseline {
  std::vector<Body> state;
  std::vector<tlV3F_C4B_T2F_Quad> quads;
  std::vector<GLushort> indices;
  GLuint texture;

  Baseline(int n, GLuint name) : state(bodies(n)), quads(size_t(n)), indices(size_t(n) * 6), texture(name) {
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

  void frame(CpuTimes* t, EAGLView* view) {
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
    const char* base = reinterpret_cast<const char*>(quads.data());
    glVertexPointer(3, GL_FLOAT, sizeof(tlV3F_C4B_T2F), base);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(tlV3F_C4B_T2F), base + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(tlV3F_C4B_T2F), base + 16);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    view->swapBuffers();
    glFinish();
  }
};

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
  std::printf("%6s %12s %14s %7s %22s %22s\n", "N", "engine ms", "baseline ms", "ratio", "engine us/sprite",
              "baseline us/sprite");
  std::printf("%6s %12s %14s %7s %22s %22s\n", "", "per frame", "per frame", "", "update + batch",
              "update + batch");
  for (int n : {1000, 5000, 15000}) {
    Ref<Window> window;
    if (!attachDirector(window)) return 1;
    AutoreleasePool runPool;
    Ref<Texture2D> texture(discTexture());
    EAGLView* view = Director::sharedDirector()->openGLView();

    double engineTime = 0, baselineTime = 0;
    CpuTimes engineCpu, baselineCpu;
    {
      Engine engine(n, texture.get());
      Baseline baseline(n, texture->name());
      for (int i = 0; i < kWarmupFrames; ++i) {
        engine.frame(nullptr);
        baseline.frame(nullptr, view);
      }
      // Alternating blocks, so drift in the machine's load hits both sides alike.
      for (int block = 0; block < kBlocks; ++block) {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) engine.frame(&engineCpu);
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) baseline.frame(&baselineCpu, view);
        Clock::time_point t2 = Clock::now();
        engineTime += seconds(t0, t1);
        baselineTime += seconds(t1, t2);
      }
    }
    const int frames = kBlocks * kBlockFrames;
    double engineMs = engineTime * 1000 / frames, baselineMs = baselineTime * 1000 / frames;
    auto perSprite = [](double s, long sprites) { return sprites ? s * 1e6 / double(sprites) : 0.0; };
    std::printf("%6d %12.2f %14.2f %7.3f %10.4f + %-9.4f %10.4f + %-9.4f\n", n, engineMs, baselineMs,
                engineMs / baselineMs, perSprite(engineCpu.update, engineCpu.sprites),
                perSprite(engineCpu.batch, engineCpu.sprites), perSprite(baselineCpu.update, baselineCpu.sprites),
                perSprite(baselineCpu.batch, baselineCpu.sprites));
    std::fflush(stdout);
  }
  return 0;
}
