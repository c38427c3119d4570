#pragma once
// The program's pseudo-random numbers: the classic C-library generator (results 0 to 32767),
// written out here so that every platform draws the same sequence from the same seed.
#include <cstdint>

namespace qiming {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 1) : next_(seed) {}

  void seed(uint32_t seed) { next_ = seed; }
  // The next number, 0 to 32767.
  int next();
  // An integer from a to b: a + next() mod (b - a + 1). Both bounds are first clamped at 0, and
  // swapped when b < a, so range(1, 0) gives 0 or 1.
  int range(int a, int b);

 private:
  uint32_t next_;
};

// The one generator the program draws from, seeded from the tick count at start-up.
RandomSource& programRandom();

}  // namespace qiming
