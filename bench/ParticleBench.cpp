// Frame cost of particle emitters, quad and point renderers side by side, at the game's sizes
// (a fireworks burst, a shot's trail, a board full of gem bursts) and at 10,000 live particles.
// Each engine figure (step + draw) comes with hand-written GL ES 1.1 drawing the same vertices
// in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "foundation/Random.h"
#include "tessel2d/Director.h"
#include "tessel2d/PointParticleSystem.h"
#include "tessel2d/QuadParticleSystem.h"
#include "tessel2d/Support/Texture2D.h"
#include "ui/Display.h"
#include "ui/GLES.h"
#include "ui/LaunchOptions.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {

constexpr float kFrame = 1.0f / 60;

Ref<Texture2D> texture;

// A white disc fading to its rim, as the particle images are.
Texture2D* softTexture() {
  if (!texture) {
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        float dx = (x - 15.5f) / 16, dy = (y - 15.5f) / 16;
        float a = std::max(0.0f, 1 - (dx * dx + dy * dy));
        uint8_t v = static_cast<uint8_t>(a * 255);
        std::memset(&px[(y * 32 + x) * 4], v, 4);
      }
    }
    Texture2D* t = new Texture2D;
    if (t->initWithData(px.data(), TexturePixelFormat::RGBA8888, 32, 32, Size{32, 32})) texture = t;
    t->release();
  }
  return texture.get();
}

// An emitter that fills its pool at once and keeps it full: spread over the screen, drifting slowly,
// fading, with long lives, so every frame steps and draws exactly n particles.
template <class T>
T* fullEmitter(int n, float size, bool spin) {
  tl_srandom(42);
  T* e = construct<T>([n](T* t) { return t->initWithTotalParticles(n); });
  e->setPosition(Point{160, 240});
  e->posVar_ = Point{150, 230};
  e->duration_ = -1;
  e->life_ = 1e6f;
  e->emissionRate_ = 1e9f;
  e->angleVar_ = 360;
  e->speed_ = 2;
  e->gravity_ = Point{0, 0.01f};
  e->startColor_ = tlColor4F{0.5f, 0.5f, 0.5f, 1};
  e->startColorVar_ = tlColor4F{0.5f, 0.5f, 0.5f, 0};
  e->endColor_ = tlColor4F{0.2f, 0.2f, 0.2f, 0.1f};
  e->startSize_ = size;
  e->endSize_ = -1;
  if (spin) e->endSpin_ = 2000;
  e->blendAdditive_ = true;
  e->setTexture(softTexture());
  e->step(kFrame);
  return e;
}

// llvmpipe compiles its pipeline for a new state on first use: keep that out of the figures.
constexpr int kWarmUpFrames = 3;

void frameBegin() { glClear(GL_COLOR_BUFFER_BIT); }
void frameEnd() { glFinish(); }

void engineFrame(ParticleSystem* e) {
  frameBegin();
  e->step(kFrame);
  e->visit();
  frameEnd();
}

// --- quads ---

void BM_QuadEngine(benchmark::State& state) {
  AutoreleasePool pool;
  const int n = static_cast<int>(state.range(0));
  QuadParticleSystem* e = fullEmitter<QuadParticleSystem>(n, static_cast<float>(state.range(1)), state.range(2) != 0);
  for (int i = 0; i < kWarmUpFrames; ++i) engineFrame(e);
  for (auto _ : state) engineFrame(e);
  state.counters["particles"] = e->particleCount();
}

// The same quads, as the engine last wrote them, uploaded and drawn by hand.
void BM_QuadGLES(benchmark::State& state) {
  AutoreleasePool pool;
  const int n = static_cast<int>(state.range(0));
  QuadParticleSystem* e = fullEmitter<QuadParticleSystem>(n, static_cast<float>(state.range(1)), state.range(2) != 0);
  std::vector<tlV2F_C4F_T2F_Quad> quads(e->quads(), e->quads() + e->particleCount());
  std::vector<GLushort> indices(e->indices(), e->indices() + 6 * e->particleCount());
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  const GLuint texture = softTexture()->name();
  auto frame = [&] {
    frameBegin();
    glPushMatrix();
    glTranslatef(160, 240, 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof quads[0]), quads.data(), GL_DYNAMIC_DRAW);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 32, reinterpret_cast<const void*>(0));
    glColorPointer(4, GL_FLOAT, 32, reinterpret_cast<const void*>(8));
    glTexCoordPointer(2, GL_FLOAT, 32, reinterpret_cast<const void*>(24));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopMatrix();
    frameEnd();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  for (auto _ : state) frame();
  glDeleteBuffers(1, &buffer);
  state.counters["particles"] = static_cast<double>(quads.size());
}

// --- points ---

void BM_PointEngine(benchmark::State& state) {
  AutoreleasePool pool;
  PointParticleSystem* e = fullEmitter<PointParticleSystem>(static_cast<int>(state.range(0)),
                                                            static_cast<float>(state.range(1)), false);
  for (int i = 0; i < kWarmUpFrames; ++i) engineFrame(e);
  for (auto _ : state) engineFrame(e);
  state.counters["particles"] = e->particleCount();
}

void BM_PointGLES(benchmark::State& state) {
  AutoreleasePool pool;
  PointParticleSystem* e = fullEmitter<PointParticleSystem>(static_cast<int>(state.range(0)),
                                                            static_cast<float>(state.range(1)), false);
  std::vector<tlPointSprite> points(e->vertices(), e->vertices() + e->particleCount());
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  const GLuint texture = softTexture()->name();
  auto frame = [&] {
    frameBegin();
    glPushMatrix();
    glTranslatef(160, 240, 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof points[0]), points.data(),
                 GL_DYNAMIC_DRAW);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_POINT_SPRITE_OES);
    glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glVertexPointer(2, GL_FLOAT, 28, reinterpret_cast<const void*>(0));
    glColorPointer(4, GL_FLOAT, 28, reinterpret_cast<const void*>(8));
    glPointSizePointerOES(GL_FLOAT, 28, reinterpret_cast<const void*>(24));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_POINT_SPRITE_OES);
    glDisable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopMatrix();
    frameEnd();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  for (auto _ : state) frame();
  glDeleteBuffers(1, &buffer);
  state.counters["particles"] = static_cast<double>(points.size());
}

// {particles, size in points, spinning}: a fireworks burst (35 of 25), a shot's trail (250 of 25),
// a turtle knocked off spinning (1 of 40), twelve gem bursts of the board at once (120 of 10),
// and 10,000 live particles.
void quadSizes(benchmark::internal::Benchmark* b) {
  b->Args({35, 25, 0})->Args({250, 25, 0})->Args({1, 40, 1})->Args({120, 10, 0})->Args({10000, 8, 0});
  b->Args({10000, 8, 1});
}
// Points are at most 64 and never spin: the engine presets' sizes (fireworks 1500 of 8, sun 350 of
// 30) and the same game sizes and 10,000 as for quads.
void pointSizes(benchmark::internal::Benchmark* b) {
  b->Args({35, 25})->Args({250, 25})->Args({120, 10})->Args({350, 30})->Args({1500, 8})->Args({10000, 8});
}

BENCHMARK(BM_QuadEngine)->Apply(quadSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadGLES)->Apply(quadSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointEngine)->Apply(pointSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointGLES)->Apply(pointSizes)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each engine figure over its hand-written twin.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nEngine (step + draw) over hand-written GL ES 1.1 drawing the same vertices:\n");
    for (const auto& [name, engine] : times_) {
      for (const char* kind : {"Quad", "Point"}) {
        std::string prefix = std::string("BM_") + kind + "Engine";
        if (name.rfind(prefix, 0) != 0) continue;
        std::string twin = std::string("BM_") + kind + "GLES" + name.substr(prefix.size());
        auto it = times_.find(twin);
        if (it == times_.end() || it->second <= 0) continue;
        std::printf("  %-6s %-22s engine %9.1f us  gles %9.1f us  ratio %5.2f\n", kind, name.substr(prefix.size()).c_str(),
                    engine, it->second, engine / it->second);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  AutoreleasePool pool;
  LaunchOptions options;
  options.headless = true;
  options.scale = 1;
  std::string error;
  if (!Display::open(options, error)) {
    std::fprintf(stderr, "particle_bench: no headless display: %s\n", error.c_str());
    return 1;
  }
  {
    Ref<Window> window = Window::windowWithFrame(Screen::mainScreen()->bounds());
    window->makeKeyAndVisible();
    Director* director = Director::sharedDirector();
    if (!director->attachInWindow(window.get())) {
      std::fprintf(stderr, "particle_bench: cannot attach the director's GL view\n");
      return 1;
    }
    director->set2Dprojection();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    texture = nullptr;
    director->end();
  }
  benchmark::Shutdown();
  Display::close();
  return 0;
}
