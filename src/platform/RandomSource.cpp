#include "platform/RandomSource.h"

#include <utility>

namespace qiming {

int RandomSource::next() {
  next_ = next_ * 1103515245u + 12345u;
  return static_cast<int>((next_ / 65536u) % 32768u);
}

int RandomSource::range(int a, int b) {
  if (a < 0) a = 0;
  if (b < 0) b = 0;
  if (b < a) std::swap(a, b);
  long long span = static_cast<long long>(b) - a + 1;
  return static_cast<int>(a + next() % span);
}

RandomSource& programRandom() {
  static RandomSource source;
  return source;
}

}  // namespace qiming
