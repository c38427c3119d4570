// The knowledge site's modules, asked directly: the article pages and their neighbours, the
// dictionary (every common character exactly once in each of its three arrangements, lists split
// into pages of bounded length), the surname origins and the 百家姓, and 404 for what is not
// there.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DictionarySite.h"
#include "KnowledgeArticleSite.h"
#include "KnowledgeSite.h"
#include "SurnameSite.h"
#include "analysis/CharacterTables.h"
#include "knowledge/KnowledgeContent.h"
#include "text/Encoding.h"

namespace qiming::gateway {
namespace {

// Builds a GET with empty query and body. An empty optional from serve means the module does not
// own the path, which is how the tests tell "not mine" apart from a 404 page.
std::optional<SitePage> get(const SiteModule& module, std::string_view path) {
  return module.serve(SiteRequest{"GET", path, {}, {}});
}

// Restarts each search one byte after the last match rather than after the whole match, so
// overlapping matches all count: "aaa" holds "aa" twice.
size_t occurrences(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t i = text.find(what); i != std::string_view::npos; i = text.find(what, i + 1)) ++n;
  return n;
}

// The characters in the big first column of a dictionary page, in order.
std::vector<std::string> listedCharacters(const std::string& page) {
  std::vector<std::string> out;
  // Takes the two bytes after each cell opening, which is one whole character only because the
  // page body is GBK, where every hanzi is two bytes.
  const std::string cell = "<td class=\"zi\">";
  for (size_t i = page.find(cell); i != std::string::npos; i = page.find(cell, i + 1))
    out.push_back(page.substr(i + cell.size(), 2));
  return out;
}

// Every page of a list: the first page and those its pager names.
std::vector<std::string> allPagesOf(const SiteModule& site, const std::string& first) {
  // An empty result means the first page is missing or not 200. Otherwise the walk stops at the
  // first page number that is not linked or not served.
  std::vector<std::string> pages;
  auto page = get(site, first);
  if (!page || page->status != 200) return pages;
  pages.push_back(page->body);
  // Drops ".htm" to get the stem: "/P20090828/html/bh_7.htm" gives "/P20090828/html/bh_7", so the
  // later pages are tried as "bh_7_2.htm", "bh_7_3.htm" and so on.
  const std::string stem = first.substr(0, first.size() - 4);
  for (int p = 2;; ++p) {
    std::string path = stem + "_" + std::to_string(p) + ".htm";
    // `page` is never reassigned, so only the first page's pager is searched, and every later page
    // must be linked from page one.
    if (page->body.find("href=\"" + path + "\"") == std::string::npos) break;
    auto next = get(site, path);
    if (!next || next->status != 200) break;
    pages.push_back(next->body);
  }
  return pages;
}

// The lists an index links to whose paths begin with `prefix`, each with the count shown
// after its link: <a href="PATH">…</a><span class="count">(N)</span>.
std::vector<std::pair<std::string, size_t>> indexedLists(const std::string& index,
                                                         const std::string& prefix) {
  std::vector<std::pair<std::string, size_t>> out;
  const std::string open = "href=\"" + prefix, count = "</a><span class=\"count\">(";
  for (size_t at = index.find(open); at != std::string::npos; at = index.find(open, at + 1)) {
    // Skipping 6 bytes passes `href="`, so the captured path starts with the prefix itself.
    size_t start = at + 6, end = index.find('"', start);
    size_t c = index.find(count, end);
    // A link with no closing quote or no count after it ends the scan; every list before it is
    // still returned.
    if (end == std::string::npos || c == std::string::npos) break;
    // stoul reads from at most six bytes after "(" and stops at the ")", so counts up to six
    // digits parse.
    out.emplace_back(index.substr(start, end - start),
                     std::stoul(index.substr(c + count.size(), 6)));
  }
  return out;
}

// Tries every code in rows 0xB0–0xF7 and cells 0xA1–0xFE, 72 × 94 = 6768 candidates. Only those
// with a simplified stroke count that the tables also class as GB2312 hanzi are kept, in code
// order.
std::vector<std::string> gb2312Hanzi() {
  std::vector<std::string> out;
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      if (simplifiedStrokes(ch) > 0 && isGb2312Hanzi(ch)) out.push_back(ch);
    }
  return out;
}

TEST(KnowledgeArticleSite, ServesEveryArticleAnd404sAroundThem) {
  KnowledgeArticleSite site;
  struct Case {
    std::string path;
    int status;
    std::vector<std::string> contains;
    std::vector<std::string> lacks;
  };
  // Articles are numbered from 1 to 366 under this one prefix. The cases probe both ends, one past
  // each end, a leading zero and the wrong extension.
  const std::string a = "/P20090828/page2/2009_05_09_";
  const Case cases[] = {
      {a + "1.htm",
       200,
       {"<title>不被重名烦恼,专家教你“独一无二”取名法</title>", "charset=GBK",
        "href=\"" + a + "2.htm\"", "href=\"/P20090828/page2/index.htm\""},
       {a + "0.htm"}},
      {a + "366.htm", 200, {"<h1>改名要谨慎</h1>", "href=\"" + a + "365.htm\""}, {a + "367.htm"}},
      {a + "0.htm", 404, {"找不到网页"}, {}},
      {a + "367.htm", 404, {}, {}},
      {a + "01.htm", 404, {}, {}},
      {a + "1.html", 404, {}, {}},
      {"/P20090828/page2/index.htm", 200, {a + "1.htm", a + "366.htm", "改名要谨慎"}, {}},
      {"/P20090828/page2/", 200, {a + "183.htm"}, {}},
  };
  // Every page, the 404s included, must be GBK HTML. A 404 is still a page, so `page` must be
  // present.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto page = get(site, c.path);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, c.status);
    EXPECT_EQ(page->contentType, "text/html; charset=GBK");
    for (const auto& s : c.contains) EXPECT_NE(page->body.find(s), std::string::npos) << s;
    for (const auto& s : c.lacks) EXPECT_EQ(page->body.find(s), std::string::npos) << s;
  }
  // Paths outside the article folder, even the dictionary's own folder, get no page at all from
  // this module.
  EXPECT_FALSE(get(site, "/yuce/zwsm.asp"));
  EXPECT_FALSE(get(site, "/P20090828/html2/"));
}

TEST(KnowledgeArticleSite, AnArticlePageCarriesEveryParagraphOnce) {
  KnowledgeArticleSite site;
  for (int n : {1, 112, 366}) {
    SCOPED_TRACE(n);
    auto page = get(site, "/P20090828/page2/2009_05_09_" + std::to_string(n) + ".htm");
    ASSERT_TRUE(page);
    const auto& paragraphs = knowledgeArticleParagraphs(n);
    // The paragraph markers must match the paragraph count, and each paragraph text must appear
    // exactly once. Together these rule out dropped, repeated or extra paragraphs.
    EXPECT_EQ(occurrences(page->body, "<p class=\"text\">"), paragraphs.size());
    for (const auto& p : paragraphs) EXPECT_EQ(occurrences(page->body, p), 1u);
    // GBK through and through: nothing was lost on the way to UTF-8.
    EXPECT_EQ(gbkToUtf8(page->body).find('?'), std::string::npos);
  }
}

TEST(DictionarySite, EachArrangementListsEveryCommonCharacterOnce) {
  DictionarySite site;
  const auto all = gb2312Hanzi();
  // Holds the candidate filter to exactly 6763 characters; every arrangement below is compared
  // against this list.
  ASSERT_EQ(all.size(), 6763u);
  struct Arrangement {
    std::string index;
    std::string listPrefix;  // the paths of its lists' first pages begin so
  };
  // The stroke (bh_) and second-count (kx_) arrangements share one index page and are told apart
  // only by the prefix of their list links.
  const Arrangement arrangements[] = {
      {"/P20090828/html2/", "/P20090828/html2/py_"},
      {"/P20090828/html/", "/P20090828/html/bh_"},
      {"/P20090828/html/", "/P20090828/html/kx_"},
  };
  for (const Arrangement& arrangement : arrangements) {
    auto index = get(site, arrangement.index);
    ASSERT_TRUE(index);
    std::multiset<std::string> seen;
    size_t lists = 0;
    // For every list the index links, the characters across all of its pages must add up to the
    // count the index shows beside the link.
    for (const auto& [first, shownCount] : indexedLists(index->body, arrangement.listPrefix)) {
      SCOPED_TRACE(first);
      ++lists;
      size_t listed = 0;
      for (const std::string& page : allPagesOf(site, first)) {
        auto chars = listedCharacters(page);
        // No page may hold more rows than kDictionaryPageRows; longer lists must spill onto
        // numbered pages.
        EXPECT_LE(chars.size(), kDictionaryPageRows);
        listed += chars.size();
        seen.insert(chars.begin(), chars.end());
      }
      EXPECT_EQ(listed, shownCount);
    }
    // An arrangement with 20 or fewer lists fails here, as does one whose index shows no lists,
    // which would otherwise pass the per-list checks vacuously.
    EXPECT_GT(lists, 20u);
    // `seen` is a multiset, so equal size plus equal distinct contents proves each common
    // character appears exactly once per arrangement: none missing, none repeated.
    EXPECT_EQ(seen.size(), all.size());
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()),
              std::set<std::string>(all.begin(), all.end()));
  }
}

TEST(DictionarySite, ASyllablePageShowsItsCharactersWithTheirFacts) {
  DictionarySite site;
  auto page = get(site, "/P20090828/html2/py_zhang.htm");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  // Only the first page is read, so this test holds only while every "zhang" character fits on one
  // page.
  auto chars = listedCharacters(page->body);
  std::set<std::string> expected;
  // A character belongs under "zhang" when its first reading is zhang. The set comparison proves
  // the page lists exactly these.
  for (const auto& ch : gb2312Hanzi())
    if (firstPinyin(ch) == "zhang") expected.insert(ch);
  EXPECT_EQ(std::set<std::string>(chars.begin(), chars.end()), expected);
  // Matching the set's size proves no character is listed twice on the page.
  EXPECT_EQ(chars.size(), expected.size());
  for (const char* ch : {"张", "章", "彰", "掌", "丈", "障"}) EXPECT_TRUE(expected.count(ch)) << ch;
  // 张: 7 strokes today, 11 as 張; its row links its reading and both counts to their lists.
  EXPECT_NE(page->body.find("<td class=\"zi\">张</td><td><a href=\"/P20090828/html2/py_zhang.htm\">"
                            "zhang</a></td><td><a href=\"/P20090828/html/bh_7.htm\">7</a></td><td>"
                            "<a href=\"/P20090828/html/kx_11.htm\">11</a></td><td>" +
                            std::string(characterElement("张")) + "</td>"),
            std::string::npos);
  // Ordered by simplified strokes: 丈 (3) before 障 (13).
  EXPECT_LT(page->body.find("<td class=\"zi\">丈"), page->body.find("<td class=\"zi\">障"));
  // ü is written as a reader writes it.
  auto lv = get(site, "/P20090828/html2/py_lv.htm");
  // The path spells the syllable "lv", while the heading must show "lü".
  ASSERT_TRUE(lv);
  EXPECT_NE(lv->body.find("<h1>lü</h1>"), std::string::npos);
  EXPECT_NE(lv->body.find("<td class=\"zi\">绿</td>"), std::string::npos);
}

TEST(DictionarySite, UnknownListsAre404AndOtherFoldersNotItsOwn) {
  DictionarySite site;
  // An unknown syllable, stroke count 0, second count 99 and an absent page 9 of bh_7 are all in
  // the module's folders, so each must come back as a page with status 404.
  for (const char* path : {"/P20090828/html2/py_xyz.htm", "/P20090828/html/bh_0.htm",
                           "/P20090828/html/kx_99.htm", "/P20090828/html/bh_7_9.htm"}) {
    auto page = get(site, path);
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 404) << path;
  }
  // The article folder is not the dictionary's, so there is no page. The dictionary's own index
  // must serve 200.
  EXPECT_FALSE(get(site, "/P20090828/page2/index.htm"));
  EXPECT_EQ(get(site, "/P20090828/html/index.htm")->status, 200);
}

TEST(SurnameSite, OriginsAndBaijiaxing) {
  SurnameSite site;
  auto origins = get(site, "/P20090828/page3/index.htm");
  ASSERT_TRUE(origins);
  EXPECT_EQ(origins->status, 200);
  // Ranks 1 and 100 stand for both ends of the list. Each anchor must be linked exactly once from
  // the contents and defined exactly once.
  for (int rank : {1, 100}) {
    const std::string a = "s" + std::to_string(rank);
    EXPECT_EQ(occurrences(origins->body, "href=\"#" + a + "\""), 1u) << rank;
    EXPECT_EQ(occurrences(origins->body, "<a name=\"" + a + "\">"), 1u) << rank;
  }
  // One <h2> per surname, so exactly 100 entries.
  EXPECT_EQ(occurrences(origins->body, "<h2>"), 100u);
  EXPECT_NE(origins->body.find("1. 王 <span class=\"py\">wang</span>"), std::string::npos);
  // Entry 99 is rank 100, the last. Its second paragraph must be on the page, so the last entry is
  // shown whole.
  EXPECT_NE(origins->body.find(surnameOrigins()[99].paragraphs[1]), std::string::npos);

  auto verse = get(site, "/P20090828/gzzs/bjx.htm");
  ASSERT_TRUE(verse);
  EXPECT_EQ(verse->status, 200);
  // The verse must show 568 characters, each in its own span with its toned reading below it after
  // a <br>.
  EXPECT_EQ(occurrences(verse->body, "<span class=\"zi\">"), 568u);
  EXPECT_NE(verse->body.find("<span class=\"zi\">赵</span><br><span class=\"py\">zhào</span>"),
            std::string::npos);
  EXPECT_NE(verse->body.find("<span class=\"zi\">终</span><br><span class=\"py\">zhōng</span>"),
            std::string::npos);
  // Unknown names inside the module's folder are 404. A path in another module's folder gets no
  // page.
  EXPECT_EQ(get(site, "/P20090828/gzzs/other.htm")->status, 404);
  EXPECT_FALSE(get(site, "/P20090828/page2/index.htm"));
}

// The combined module must answer for each folder its parts own: articles, both dictionary
// folders, surname origins and the verse page.
TEST(KnowledgeSite, OneModuleAnswersForEveryFolderOfTheSite) {
  const KnowledgeSite site;
  const std::pair<std::string, int> cases[] = {
      {"/P20090828/page2/2009_05_09_7.htm", 200}, {"/P20090828/html2/py_an.htm", 200},
      {"/P20090828/html/kx_1.htm", 200},          {"/P20090828/page3/index.htm", 200},
      {"/P20090828/gzzs/bjx.htm", 200},           {"/P20090828/html2/nothing.htm", 404},
  };
  for (const auto& [path, status] : cases) {
    auto page = get(site, path);
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, status) << path;
  }
  // A path from another service, and an unowned folder under the same root, both get no page.
  EXPECT_FALSE(get(site, "/yuce/snsn.asp"));
  EXPECT_FALSE(get(site, "/P20090828/other/index.htm"));
}

}  // namespace
}  // namespace qiming::gateway
