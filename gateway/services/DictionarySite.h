#pragma once
// The character dictionary of the knowledge site, made from the program's own character tables:
// every GB2312 hanzi (the 6,763 characters of common use, the ones a name is registered with)
// with its pinyin, simplified and Kangxi stroke counts and element.
//
//   /P20090828/html2/             syllables by initial letter, each with its number of characters
//   /P20090828/html2/py_zhang.htm the characters read zhang, by simplified strokes
//   /P20090828/html/              simplified and Kangxi stroke counts
//   /P20090828/html/bh_12.htm     the characters of 12 simplified strokes, by pinyin
//   /P20090828/html/kx_12.htm     the characters of 12 Kangxi strokes, the count the grids use
//
// A list longer than kDictionaryPageRows goes on over further pages (py_yi_2.htm, bh_9_3.htm …).
// Every character's reading and counts link to their own lists, so a parent can go from a
// character to the others of its sound or its strokes. Unknown paths in the folders: 404.
#include "KnowledgeHtml.h"

namespace qiming::gateway {

inline constexpr size_t kDictionaryPageRows = 120;

class DictionarySite : public SiteModule {
 public:
  DictionarySite();
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  PageTable pages_;
};

}  // namespace qiming::gateway
