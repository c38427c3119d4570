#include "generation/CandidatePool.h"

#include <bitset>
#include <memory>

#include "analysis/CharacterTables.h"
#include "generation/UniformDraw.h"
#include "text/GbkText.h"

namespace qiming {

void FillElementPools(CandidatePool& pools, std::string_view source) {
  for (std::string& p : pools.pools) p.clear();
  // Seen characters by their two GBK bytes.
  auto seen = std::make_unique<std::bitset<65536>>();
  for (const std::string& ch : SplitCharacters(source)) {
    if (ch.size() != 2) continue;  // one-byte characters have no element
    int element = characterElementIndex(ch);
    if (element < 0) continue;
    size_t code = static_cast<unsigned char>(ch[0]) * 256u + static_cast<unsigned char>(ch[1]);
    if (seen->test(code)) continue;
    seen->set(code);
    pools.pools[static_cast<size_t>(element)] += ch;
  }
}

std::string PoolPick(std::string_view pool, RandomSource& random) {
  // Pools are two-byte characters one after another, so character k starts at byte 2k.
  size_t n = pool.size() / 2;
  if (n == 0) return {};
  size_t k = uniformIndex(random, n);
  return std::string(pool.substr(2 * k, 2));
}

std::string_view SelectedElementPool(const CandidatePool& pools, const PositionRestriction& r) {
  if (r.element < 0 || r.element > 4) return {};
  return pools.pool(r.element);
}

std::string_view restrictedSource(const CandidatePool& pools, const PositionRestriction& r,
                                  std::string_view sexList) {
  if (!r.ticked) return sexList;
  std::string_view pool = SelectedElementPool(pools, r);
  return pool.size() >= 2 ? pool : sexList;
}

std::string DrawGivenName(const CandidatePool& pools, const PositionRestriction& second,
                          const PositionRestriction& third, std::string_view sexList,
                          RandomSource& random) {
  std::string name = PoolPick(restrictedSource(pools, second, sexList), random);
  name += PoolPick(restrictedSource(pools, third, sexList), random);
  return name;
}

std::string ApplyFixedCharacter(std::string_view fullName, std::string_view positionText,
                                std::string_view character) {
  size_t at = positionText == "2" ? 2 : 4;  // byte 3 or 5, 0-based
  if (fullName.size() < at + 2) return std::string(fullName);
  std::string out(fullName.substr(0, at));
  out += character;
  out += fullName.substr(at + 2);
  return out;
}

ShownNameSet& programShownNameSet() {
  static ShownNameSet set;
  return set;
}

}  // namespace qiming
