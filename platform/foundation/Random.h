// The C library's two generators, `random`/`srandom` and `rand`/`srand`, kept independent:
// reseeding one (the tile effects reseed `rand`) must not replay the other.
#pragma once

#include <cstdint>

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void seed(uint32_t s) = 0;
  // 0 .. 2^31 - 1
  virtual int32_t next() = 0;
};

// The additive-feedback generator of the BSD `random` family (degree 31 table).
class AdditiveRandom : public RandomGenerator {
 public:
  explicit AdditiveRandom(uint32_t s = 1) { seed(s); }
  void seed(uint32_t s) override;
  int32_t next() override;

 private:
  int32_t r_[31] = {};
  int front_ = 3, rear_ = 0;
};

namespace rnd {
// Replace a generator (tests) until the next shared::resetAll, which restores the built-in ones
// with their first sequence; nullptr restores the built-in one at once. Not owned.
void setRandomGenerator(RandomGenerator* g);
void setRandGenerator(RandomGenerator* g);
}  // namespace rnd

long tl_random();
void tl_srandom(unsigned seed);
int tl_rand();
void tl_srand(unsigned seed);
constexpr int TL_RAND_MAX = 2147483647;
