#pragma once
// Internal access to the cycle names without copying them.
#include <string>

namespace qiming::detail {

// Name of the pair at 0-based cycle index 0 (甲子) .. 59 (癸亥).
const std::string& cycleNameAt(int index0);

// 0-based cycle index of a (stem, branch) pair; stem and branch must agree in parity.
inline int cycleIndexOfStemBranch(int stem, int branch) {
  // The index i has i % 10 == stem and i % 12 == branch.
  return (6 * stem - 5 * branch + 60) % 60;
}

}  // namespace qiming::detail
