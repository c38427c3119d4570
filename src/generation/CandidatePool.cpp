#include "generation/CandidatePool.h"

#include <bitset>
#include <functional>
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

namespace {

size_t textHash(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

size_t ShownNameSet::find(std::string_view text, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.length == kEmpty) return i;
    if (s.hash == static_cast<uint32_t>(hash) && s.length == text.size() &&
        std::string_view(texts_).substr(s.offset, s.length) == text) {
      return i;
    }
  }
}

void ShownNameSet::grow(size_t slots) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(slots, Slot{});
  for (const Slot& s : old) {
    if (s.length == kEmpty) continue;
    const size_t mask = slots_.size() - 1;
    size_t i = s.hash & mask;
    while (slots_[i].length != kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void ShownNameSet::reserve(size_t n) {
  size_t slots = 16;
  while (slots < n * 2) slots *= 2;
  if (slots > slots_.size()) grow(slots);
}

bool ShownNameSet::add(std::string_view text) {
  // Keep the table at most half full so that probes stay short.
  if ((count_ + 1) * 2 > slots_.size()) grow(slots_.empty() ? 16 : slots_.size() * 2);
  const size_t hash = textHash(text);
  size_t i = find(text, hash);
  if (slots_[i].length != kEmpty) return false;
  slots_[i] = Slot{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size()),
                   static_cast<uint32_t>(hash)};
  texts_.append(text);
  ++count_;
  return true;
}

bool ShownNameSet::contains(std::string_view text) const {
  if (slots_.empty()) return false;
  return slots_[find(text, textHash(text))].length != kEmpty;
}

ShownNameSet& programShownNameSet() {
  static ShownNameSet set;
  return set;
}

}  // namespace qiming
