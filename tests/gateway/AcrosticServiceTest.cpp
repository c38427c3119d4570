// The acrostic poem over fixture databases built with the builder's schema: the lines found by
// head, middle and tail, marked as the program cuts them, and the draws varied but repeatable.
#include <gtest/gtest.h>

#include <set>

#include "GatewayService.h"
#include "PoemDatabase.h"
#include "gateway/FixtureDatabase.h"
#include "online/Scrambler.h"
#include "online/TextExtraction.h"
#include "services/AcrosticService.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

using testing::FixtureDatabase;

// The program's recipe: every "<li>" entry with the red mark, the mark and the first "</font>"
// after it removed.
std::vector<std::string> readPoem(const std::string& page) {
  const std::string mark = "<font style=\"color:red\">";
  std::vector<std::string> entries, lines;
  extractAllBetween(page, "<li>", "</li>", entries);
  for (std::string e : entries) {
    size_t at = findText(e, mark);
    if (at == npos) continue;
    e.erase(at, mark.size());
    size_t close = findText(e, "</font>", at);
    if (close != npos) e.erase(close, 7);
    lines.push_back(e);
  }
  return lines;
}

std::string body(const std::string& characters, const std::string& size, const std::string& type) {
  return "yingcz=" + percentEncode(characters) + "&cipaiid=" + size + "&poemC_type=" + type;
}

class AcrosticServiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<const VerseIndex> open(const FixtureDatabase& db) {
    std::string error;
    std::shared_ptr<const VerseIndex> index = VerseIndex::open(db.path(), &error);
    EXPECT_TRUE(index) << error;
    return index;
  }
  std::vector<std::string> ask(const AcrosticService& s, const std::string& form) {
    auto page = s.serve({"POST", "/baiduapp/cts.php", "", form});
    EXPECT_TRUE(page);
    return page ? readPoem(page->body) : std::vector<std::string>{};
  }
  FixtureDatabase poems;
};

TEST_F(AcrosticServiceTest, EachCharacterAtItsPlaceWithPoetAndTitle) {
  const AcrosticService service(open(poems), 1);
  const struct {
    std::string form;
    std::vector<std::string> lines;
  } cases[] = {
      {body("床", "5", "cangtou"), {"床前明月光　——李白《静夜思》"}},
      {body("望", "5", "cangzhong"), {"举头望明月　——李白《静夜思》"}},
      {body("霜", "5", "cangwei"), {"疑是地上霜　——李白《静夜思》"}},
      {body("峰", "7", "cangwei"), {"横看成岭侧成峰　——苏轼《题西林壁》"}},
      {body("下", "7", "cangzhong"), {"飞流直下三千尺　——李白《望庐山瀑布》"}},
      // Empty type reads as the head; ASCII and the wide space are skipped.
      {body("国 a　床", "5", ""), {"国破山河在　——杜甫《春望》", "床前明月光　——李白《静夜思》"}},
      // A character that no line holds at that place, and lines of other lengths.
      {body("龘", "5", "cangtou"), {}},
      {body("床", "7", "cangtou"), {}},
      // Four-character lines of the 诗经 are no lines of five.
      {body("关", "5", "cangtou"), {}},
      // Refused choices: no marked entry at all.
      {body("床", "6", "cangtou"), {}},
      {body("床", "5", "cangxia"), {}},
      {"cipaiid=5", {}},
      {"yingcz=%FF%FF%81&cipaiid=5&poemC_type=cangtou", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ask(service, c.form), c.lines) << c.form;
}

TEST_F(AcrosticServiceTest, TheRawMarkupIsTheProgramsMarker) {
  const AcrosticService service(open(poems), 1);
  auto page = service.serve({"POST", "/baiduapp/cts.php", "", body("望", "5", "cangzhong")});
  ASSERT_TRUE(page);
  EXPECT_TRUE(containsText(page->body, "<li>举头<font style=\"color:red\">望</font>明月"));
}

TEST_F(AcrosticServiceTest, DrawsVaryAndRepeatWithTheSeed) {
  FixtureDatabase spring({"gateway/acrostic-poems.tsv"});
  auto index = open(spring);
  // Lines with 春 at the head: six of seven characters; the broken ones (a missing-character
  // mark, quotes, ASCII) are no lines.
  EXPECT_EQ(index->count(7, VersePlace::Head, "春"), 6);
  EXPECT_EQ(index->count(5, VersePlace::Head, "春"), 1);
  auto draws = [&](uint64_t seed) {
    const AcrosticService service(index, seed);
    std::vector<std::string> got;
    for (int i = 0; i < 12; ++i) {
      auto lines = ask(service, body("春春", "7", "cangtou"));
      EXPECT_EQ(lines.size(), 2u);
      got.insert(got.end(), lines.begin(), lines.end());
    }
    return got;
  };
  const std::vector<std::string> first = draws(7), again = draws(7), other = draws(8);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  std::set<std::string> distinct(first.begin(), first.end());
  EXPECT_GE(distinct.size(), 4u);
  for (const std::string& line : first) EXPECT_TRUE(line.starts_with("春")) << line;
}

TEST_F(AcrosticServiceTest, WithoutTheLineIndexItSaysSo) {
  const AcrosticService service(nullptr, 1);
  auto page = service.serve({"POST", "/baiduapp/cts.php", "", body("床", "5", "cangtou")});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->outcome, "no verse index");
  EXPECT_TRUE(readPoem(page->body).empty());
}

// The line tables are for the acrostic's own statements: the data gateway's statements from the
// network still read only zuo, poem and sys.
TEST_F(AcrosticServiceTest, TheStatementPathCannotReadTheLineTables) {
  std::string error;
  auto database = PoemDatabase::open(poems.path(), QueryLimits{}, 1, &error);
  ASSERT_TRUE(database) << error;
  for (const char* sql :
       {"select body from verse", "select ch from verse_key", "select title from verse_source"})
    EXPECT_EQ(database->select(sql).status, QueryResult::Status::Refused) << sql;
  EXPECT_EQ(database->select("select count(*) from poem").status, QueryResult::Status::Ok);
}

}  // namespace
}  // namespace qiming::gateway
