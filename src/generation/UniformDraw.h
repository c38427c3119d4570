#pragma once
// An index drawn uniformly from 0..n-1 out of the program's random source. The plain remainder
// of a 0..32767 number favours the low indexes when n does not divide 32768; numbers in the
// incomplete last block are drawn again instead.
#include <cstddef>

#include "platform/RandomSource.h"

namespace qiming {

inline size_t uniformIndex(RandomSource& random, size_t n) {
  constexpr size_t kSpan = 32768;
  if (n <= 1) return 0;
  if (n > kSpan) {
    // Two numbers make a 30-bit one; no list of the program is this long.
    size_t wide = static_cast<size_t>(random.next()) * kSpan + static_cast<size_t>(random.next());
    return wide % n;
  }
  const size_t limit = kSpan - kSpan % n;
  for (;;) {
    size_t v = static_cast<size_t>(random.next());
    if (v < limit) return v % n;
  }
}

}  // namespace qiming
