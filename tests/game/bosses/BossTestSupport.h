// Fixture of the boss tests: the world fixture's bundle with an arena folder of its own: the hero,
// the six bosses, the golem's "Crystal Crab" and an arena "ground" static, each with small
// animation files; arena levels written by the test; the program's `random` scripted; and frames
// stepped with their time kept, so tests can say when something happened.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Random.h"
#include "world/WorldTestSupport.h"

// The program's `random` as a test writes it: queued draws first, then one value for ever.
class BossDraws : public RandomGenerator {
 public:
  void seed(uint32_t) override {}
  int32_t next() override;
  // Draws after the queue has run out.
  void always(int32_t value) { fallback_ = value; }
  void then(std::initializer_list<int32_t> values) { queue_.insert(queue_.end(), values); }
  void clear() { queue_.clear(); }

 private:
  std::deque<int32_t> queue_;
  int32_t fallback_ = kFail;

 public:
  // A fire draw that fails (50 of 100 is over the 20 chances), and nothing for Devuzar's idle draw.
  static constexpr int32_t kFail = 50;
  // Succeeds; odd, and not divisible by three.
  static constexpr int32_t kOdd = 1;
  // Succeeds; even, and divisible by three.
  static constexpr int32_t kZero = 0;
};

class BossTest : public WorldTest {
 public:
  void SetUp() override;

  // An arena level in "Levels/Arena/" of `tiles` foreground tiles over a ground ledge, holding
  // `body`; loaded with the hero standing at its start, the frame step not yet running.
  ScrollingWorld* arena(const std::string& body, int tiles = 6, const std::string& levelAttributes = "");
  // The same, started without a matching phase: the frame step runs from the next frame on.
  ScrollingWorld* startedArena(const std::string& body, int tiles = 6, const std::string& levelAttributes = "");
  // The boss of that identifier, of that class (nullptr when it is another).
  template <class B>
  B* boss(const std::string& id) const {
    for (const auto& b : world()->bosses())
      if (b->ID() == id) return dynamic_cast<B*>(b.get());
    return nullptr;
  }

  // Frames of 1/60 s for `seconds`, calling `each` after every frame with the time since the
  // test's clock started (see now()).
  void run(double seconds, const std::function<void(double)>& each = {});
  // Frames until the condition holds (at most `limit` seconds); whether it did.
  bool runUntil(const std::function<bool()>& done, double limit = 30);
  double now() const { return now_; }

  // The effects played so far, in order, and how often one was.
  size_t played(const std::string& effect) const;
  // Events of that name posted by `sender`.
  size_t postedBy(const std::string& name, const Object* sender) const;

  BossDraws draws_;
  double now_ = 0;
};
