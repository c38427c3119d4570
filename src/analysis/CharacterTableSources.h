#pragma once
// The text sources of the character tables as compiled in (GBK). Each is named after its file in
// data/chartables: elements_tu, elements_mu, elements_huo, elements_shui, elements_jin (runs of
// characters), kangxi_NN and kangxi_NN_added (the characters of Kangxi count NN),
// simplified_strokes ("字 count" lines) and pinyin ("字 reading…" lines).
#include <span>
#include <string_view>

namespace qiming {

struct CharacterTableSource {
  std::string_view name;
  std::string_view text;
};

std::span<const CharacterTableSource> characterTableSources();

}  // namespace qiming
