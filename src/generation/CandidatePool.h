#pragma once
// Where the characters of a generated name come from: the five element pools filled from a
// character list (or a poem), the uniform draw of one character from a pool, the per-position
// element restrictions, the fixed-character option and the set of names already shown.
//
// Texts are GBK. Every random number comes from the RandomSource passed in, so a seeded source
// gives the same names on every machine.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RandomSource.h"

namespace qiming {

// The five ElementPools, in the order 金 木 水 火 土; each holds characters without separators.
struct CandidatePool {
  std::array<std::string, 5> pools;
  const std::string& pool(int element) const { return pools[static_cast<size_t>(element)]; }
};

// Empties the pools and refills them from `source`: each character whose element is one of the
// five goes, the first time it appears, to its element's pool, in source order.
void FillElementPools(CandidatePool& pools, std::string_view source);

// One character drawn uniformly from the pool text (any two-byte character; a stray one-byte
// character in the text is skipped). Empty for a pool without characters.
std::string PoolPick(std::string_view pool, RandomSource& random);

// Restriction of one position of the full name to an element.
struct PositionRestriction {
  bool ticked = false;  // the check box 第二个字五行限定 / 第三个字五行限定
  int element = -1;     // the ticked radio 0..4 (金 木 水 火 土), -1 when none is
};

// The pool of the restriction's ticked element; the empty text when no element is ticked.
std::string_view SelectedElementPool(const CandidatePool& pools, const PositionRestriction& r);

// The pool a restricted position draws from: the selected element pool, or the sex's list when
// the position is not restricted, no element is ticked, or that pool is empty (a name is never
// one character short).
std::string_view restrictedSource(const CandidatePool& pools, const PositionRestriction& r,
                                  std::string_view sexList);

// The two given-name characters of a three-character name: the first from the second-position
// restriction's source, the second from the third-position one; the two draws are independent.
std::string DrawGivenName(const CandidatePool& pools, const PositionRestriction& second,
                          const PositionRestriction& third, std::string_view sexList,
                          RandomSource& random);

// The fixed-character option: the character at byte position 3 (position text exactly "2") or
// 5 (any other text) of the full name is replaced by `character` (an empty one removes it).
// A name too short for the position is returned unchanged.
std::string ApplyFixedCharacter(std::string_view fullName, std::string_view positionText,
                                std::string_view character);

// Names already shown, compared byte for byte. Lives for the whole program: the three-character
// runs, the favourites list and the pick list share the one set. The texts are kept one after
// another in one buffer and found through an open-addressing table, so a set of a million names
// costs two allocations, not a million.
class ShownNameSet {
 public:
  // True when the text was new (and is now in the set), false when it was already there.
  bool add(std::string_view text);
  bool contains(std::string_view text) const;
  size_t size() const { return count_; }
  // Room for n texts without growing the table.
  void reserve(size_t n);

 private:
  struct Slot {
    uint32_t offset = 0;
    uint32_t length = kEmpty;
    uint32_t hash = 0;  // low bits of the text's hash: most mismatches end here
  };
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

  size_t find(std::string_view text, size_t hash) const;  // slot holding text, or an empty one
  void grow(size_t slots);

  std::string texts_;
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// The program's one set (window thread only).
ShownNameSet& programShownNameSet();

}  // namespace qiming
