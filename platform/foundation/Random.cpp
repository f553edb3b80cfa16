// Two independent generators behind the C library's `random` and `rand` interfaces.
#include "foundation/Random.h"

#include "foundation/SharedInstance.h"

void AdditiveRandom::seed(uint32_t s) {
  int32_t word = s == 0 ? 1 : static_cast<int32_t>(s);
  r_[0] = word;
  for (int i = 1; i < 31; ++i) {
    // Schrage's method for 16807 * word mod (2^31 - 1) without overflow.
    int32_t hi = word / 127773;
    int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    r_[i] = word;
  }
  front_ = 3;
  rear_ = 0;
  for (int i = 0; i < 310; ++i) next();
}

int32_t AdditiveRandom::next() {
  uint32_t v = static_cast<uint32_t>(r_[front_]) + static_cast<uint32_t>(r_[rear_]);
  r_[front_] = static_cast<int32_t>(v);
  front_ = (front_ + 1) % 31;
  rear_ = (rear_ + 1) % 31;
  return static_cast<int32_t>(v >> 1);
}

namespace {
AdditiveRandom builtinRandom;
AdditiveRandom builtinRand;
RandomGenerator* randomGen = &builtinRandom;
RandomGenerator* randGen = &builtinRand;

// A reset brings back the built-in generators with the sequence the process starts with, so a
// test draws the same whatever ran before it.
void restoreGenerators() {
  builtinRandom.seed(1);
  builtinRand.seed(1);
  randomGen = &builtinRandom;
  randGen = &builtinRand;
}
constinit SharedState generators{shared::kFoundation + 10, &restoreGenerators};
}  // namespace

namespace rnd {
void setRandomGenerator(RandomGenerator* g) {
  generators.changing();
  randomGen = g ? g : &builtinRandom;
}
void setRandGenerator(RandomGenerator* g) {
  generators.changing();
  randGen = g ? g : &builtinRand;
}
}  // namespace rnd

long tl_random() {
  generators.changing();
  return randomGen->next();
}
void tl_srandom(unsigned seed) {
  generators.changing();
  randomGen->seed(seed);
}
int tl_rand() {
  generators.changing();
  return randGen->next();
}
void tl_srand(unsigned seed) {
  generators.changing();
  randGen->seed(seed);
}
