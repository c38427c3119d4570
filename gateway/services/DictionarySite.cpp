/*
 * Builds the whole character dictionary once, in the constructor. It walks every GB2312 hanzi cell
 * to make entries, then groups them into pinyin lists and two kinds of stroke lists. Each list is
 * cut into pages of kDictionaryPageRows rows. The pages are linked to their neighbours and to an
 * index page, and everything goes into one page table that serve answers from. Entries are held by
 * pointer into the vector made in the constructor, and only while the pages are built.
 */
#include "DictionarySite.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "analysis/CharacterTables.h"
#include "knowledge/KnowledgeSitePaths.h"

namespace qiming::gateway {

namespace {

constexpr std::string_view kPinyinFolder = kPinyinDictionaryPath;
constexpr std::string_view kStrokeFolder = kStrokeDictionaryPath;

struct Entry {
  std::string hanzi;   // GBK, two bytes
  std::string pinyin;  // as the tables spell it: no tone, ü as v
  int simplified = 0;
  int kangxi = 0;
  std::string_view element;
};

// The GB2312 hanzi in code order, which is the pinyin order of the first level.
std::vector<Entry> gb2312Entries() {
  std::vector<Entry> out;
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      // Cells that are not hanzi or that have no stroke count are skipped, so every entry kept has
      // a positive simplified count.
      if (!isGb2312Hanzi(ch) || simplifiedStrokes(ch) <= 0) continue;  // the empty cells
      out.push_back({ch, std::string(firstPinyin(ch)), simplifiedStrokes(ch), kangxiStrokes(ch),
                     characterElement(ch)});
    }
  return out;
}

// The reading as a reader writes it: ü for the tables' v.
std::string shownPinyin(std::string_view pinyin) {
  std::string out;
  for (char c : pinyin) out += c == 'v' ? std::string("ü") : std::string(1, c);
  return out;
}

std::string pinyinPath(std::string_view pinyin) {
  return std::string(kPinyinFolder) + "py_" + std::string(pinyin) + ".htm";
}
std::string simplifiedPath(int strokes) {
  return std::string(kStrokeFolder) + "bh_" + std::to_string(strokes) + ".htm";
}
std::string kangxiPath(int strokes) {
  return std::string(kStrokeFolder) + "kx_" + std::to_string(strokes) + ".htm";
}
// Page p (from 1) of a list whose first page is `path` ("…/bh_9.htm" → "…/bh_9_2.htm").
std::string pagePath(const std::string& path, size_t p) {
  if (p == 1) return path;
  return path.substr(0, path.size() - 4) + "_" + std::to_string(p) + ".htm";
}

std::string count(size_t n) { return "<span class=\"count\">(" + std::to_string(n) + ")</span>"; }

// Each row links the reading and both stroke counts to their own lists; an entry without an
// element shows a dash.
std::string entryRow(const Entry& e) {
  return "<tr><td class=\"zi\">" + e.hanzi + "</td><td>" +
         htmlLink(pinyinPath(e.pinyin), shownPinyin(e.pinyin)) + "</td><td>" +
         htmlLink(simplifiedPath(e.simplified), std::to_string(e.simplified)) + "</td><td>" +
         htmlLink(kangxiPath(e.kangxi), std::to_string(e.kangxi)) + "</td><td>" +
         (e.element.empty() ? std::string("—") : std::string(e.element)) + "</td></tr>\n";
}

// A named list of characters, with the lists before and after it for the pager.
struct ListSpec {
  std::string path;     // the first page's path
  std::string heading;  // "zhang", "12 画"
  std::string note;
  std::vector<const Entry*> entries;
};

const char* const kTableHead =
    "<table class=\"list\">\n<tr><th>字</th><th>拼音</th><th>简体笔画</th><th>康熙笔画</th>"
    "<th>五行</th></tr>\n";

// Adds the pages of list i of `lists`; `home` is the folder's index.
void addListPages(PageTable& pages, const std::vector<ListSpec>& lists, size_t i,
                  std::string_view home, std::string_view homeName) {
  const ListSpec& list = lists[i];
  // Rounds up: 250 characters give (250+119)/120 = 3 pages, and 120 give exactly one.
  const size_t pageCount = (list.entries.size() + kDictionaryPageRows - 1) / kDictionaryPageRows;
  for (size_t p = 1; p <= pageCount; ++p) {
    std::string body = "<h1>" + htmlEscape(list.heading) + "</h1>\n<p class=\"meta\">" +
                       htmlEscape(list.note) + "，共 " + std::to_string(list.entries.size()) +
                       " 字";
    if (pageCount > 1)
      body += "，第 " + std::to_string(p) + " 页，共 " + std::to_string(pageCount) + " 页";
    body += "</p>\n";
    std::string pager = "<p class=\"pager\">";
    if (pageCount > 1) {
      pager += "分页：";
      for (size_t q = 1; q <= pageCount; ++q)
        pager += (q == p ? "<b>" + std::to_string(q) + "</b>"
                         : htmlLink(pagePath(list.path, q), std::to_string(q))) +
                 " ";
      pager += "<br>";
    }
    // Neighbour links point at the first page of the list before and after it, in the order of
    // `lists`, and are left out at either end.
    if (i > 0) pager += "上一个：" + htmlLink(lists[i - 1].path, lists[i - 1].heading) + "　";
    if (i + 1 < lists.size())
      pager += "下一个：" + htmlLink(lists[i + 1].path, lists[i + 1].heading) + "　";
    pager += htmlLink(home, homeName) + "</p>\n";
    body += kTableHead;
    // Rows of page p: for page 3 of 250 characters, first is 240 and last is min(250, 360) = 250.
    const size_t first = (p - 1) * kDictionaryPageRows;
    const size_t last = std::min(list.entries.size(), first + kDictionaryPageRows);
    for (size_t k = first; k < last; ++k) body += entryRow(*list.entries[k]);
    body += "</table>\n" + pager;
    pages.add(pagePath(list.path, p), knowledgePage(list.heading + " - 汉字字典", body));
  }
}

void addPinyinDictionary(PageTable& pages, const std::vector<Entry>& entries) {
  // The map orders syllables alphabetically, which sets both the order of the neighbour links and
  // the letter sections of the index.
  std::map<std::string, std::vector<const Entry*>> bySyllable;
  for (const Entry& e : entries) bySyllable[e.pinyin].push_back(&e);
  std::vector<ListSpec> lists;
  for (auto& [syllable, list] : bySyllable) {
    // A stable sort keeps code order among characters of equal stroke count.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry* a, const Entry* b) { return a->simplified < b->simplified; });
    lists.push_back({pinyinPath(syllable), shownPinyin(syllable),
                     "读音 " + shownPinyin(syllable) + "（不分声调），按简体笔画排列", list});
  }
  for (size_t i = 0; i < lists.size(); ++i)
    addListPages(pages, lists, i, kPinyinFolder, "返回拼音索引");

  std::string letters = "<p>";
  std::string sections;
  // Starting at 0 makes the first syllable open a section; a new heading is opened whenever the
  // first letter changes, which works because the map keeps syllables sorted.
  char letter = 0;
  for (const auto& [syllable, list] : bySyllable) {
    if (syllable[0] != letter) {
      letter = syllable[0];
      const std::string upper(1, static_cast<char>(letter - 'a' + 'A'));
      letters += "<a href=\"#" + upper + "\">" + upper + "</a> ";
      // Each new section closes the paragraph of the previous one, and the one left open at the
      // end is closed after the loop.
      sections += (sections.empty() ? "" : "</p>\n") + std::string("<h2><a name=\"") + upper +
                  "\"></a>" + upper + "</h2>\n<p>";
    }
    sections += htmlLink(pinyinPath(syllable), shownPinyin(syllable)) + count(list.size()) + " ";
  }
  sections += "</p>\n";
  std::string body = "<h1>汉字字典 · 按拼音查字</h1>\n<p class=\"meta\">收录 GB2312 的 " +
                     std::to_string(entries.size()) +
                     " 个常用汉字。点一个读音，列出这个音的全部汉字，并注简体笔画、康熙笔画和五行；"
                     "姓名的五格按康熙笔画计算。括号里是字数。</p>\n" +
                     letters + "</p>\n" + sections;
  std::string index = knowledgePage("汉字字典（拼音）", body);
  // The index is stored under both "index.htm" and the bare folder path, so either address serves
  // it.
  pages.add(std::string(kPinyinFolder) + "index.htm", index);
  pages.add(std::string(kPinyinFolder), std::move(index));
}

// The lists of one stroke count each, ordered by pinyin; `strokes` reads the count of a kind.
std::vector<ListSpec> strokeLists(const std::vector<Entry>& entries,
                                  const std::function<int(const Entry&)>& strokes,
                                  const std::function<std::string(int)>& path,
                                  const std::string& kind) {
  // Keyed by stroke count, so the lists run from the fewest strokes up.
  std::map<int, std::vector<const Entry*>> byCount;
  for (const Entry& e : entries) byCount[strokes(e)].push_back(&e);
  std::vector<ListSpec> lists;
  for (auto& [n, list] : byCount) {
    // Sorting by spelling alone; the stable sort keeps code order within one syllable.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry* a, const Entry* b) { return a->pinyin < b->pinyin; });
    lists.push_back({path(n), kind + std::to_string(n) + " 画",
                     kind + std::to_string(n) + " 画的字，按拼音排列", list});
  }
  return lists;
}

std::string strokeIndexLine(const std::vector<ListSpec>& lists) {
  std::string line = "<p>";
  for (const ListSpec& list : lists)
    line += htmlLink(list.path, list.heading) + count(list.entries.size()) + "　";
  return line + "</p>\n";
}

void addStrokeDictionary(PageTable& pages, const std::vector<Entry>& entries) {
  // Simplified and Kangxi lists share the stroke folder but are paged separately, so neighbour
  // links stay within one kind.
  auto simplified = strokeLists(
      entries, [](const Entry& e) { return e.simplified; }, simplifiedPath, "简体 ");
  auto kangxi = strokeLists(
      entries, [](const Entry& e) { return e.kangxi; }, kangxiPath, "康熙 ");
  for (size_t i = 0; i < simplified.size(); ++i)
    addListPages(pages, simplified, i, kStrokeFolder, "返回笔画索引");
  for (size_t i = 0; i < kangxi.size(); ++i)
    addListPages(pages, kangxi, i, kStrokeFolder, "返回笔画索引");
  std::string body = "<h1>汉字字典 · 按笔画查字</h1>\n<p class=\"meta\">收录 GB2312 的 " +
                     std::to_string(entries.size()) +
                     " 个常用汉字。简体笔画是今天书写的笔画；康熙笔画按繁体和部首本字计数"
                     "（如氵计水 4 画、艹计艸 6 画），姓名的天格、人格、地格、外格、总格都用它。"
                     "括号里是字数。</p>\n<h2>按简体笔画</h2>\n" +
                     strokeIndexLine(simplified) + "<h2>按康熙笔画（五格剖象用）</h2>\n" +
                     strokeIndexLine(kangxi);
  std::string index = knowledgePage("汉字字典（笔画）", body);
  pages.add(std::string(kStrokeFolder) + "index.htm", index);
  pages.add(std::string(kStrokeFolder), std::move(index));
}

}  // namespace

DictionarySite::DictionarySite() {
  const std::vector<Entry> entries = gb2312Entries();
  addPinyinDictionary(pages_, entries);
  addStrokeDictionary(pages_, entries);
}

std::optional<SitePage> DictionarySite::serve(const SiteRequest& request) const {
  // Hands the path and both folder prefixes to the page table that holds the pages built in the
  // constructor.
  return pages_.serve(request.path, {kPinyinFolder, kStrokeFolder});
}

}  // namespace qiming::gateway
