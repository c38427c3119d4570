#pragma once
// The texts of data/knowledge as compiled in (GBK), unparsed: titles.txt (one title a line),
// articles/001.txt … in file order (paragraphs separated by an empty line), surnames/origins.txt
// ("## 王" and the surname's paragraphs, one a line) and surnames/baijiaxing.txt (four characters,
// a tab, their readings).
#include <span>
#include <string_view>

namespace qiming {

struct KnowledgeSources {
  std::string_view titles;
  std::span<const std::string_view> articles;
  std::string_view origins;
  std::string_view baijiaxing;
};

const KnowledgeSources& knowledgeSources();

}  // namespace qiming
