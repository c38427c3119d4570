// Poetry mode's core: the statement texts, how replies become rows and poem lines, and the order
// of the candidate names.
#include <gtest/gtest.h>

#include "generation/PoemNaming.h"

using namespace qiming;

TEST(PoemNaming, StatementTexts) {
  struct Case {
    std::string made, expected;
  };
  const Case cases[] = {
      {poetsWhere("6"), " n_id=6"},
      {titlesWhere("6", "12"), "id1= 6 and  id2= 12"},
      {poemWhere("静夜思"), " title like '%静夜思%'"},
      // A quote inside the title is doubled: the title stays one quoted text.
      {poemWhere("再别'康桥'"), " title like '%再别''康桥''%'"},
      {poemWhere("x%' or '1'='1"), " title like '%x%'' or ''1''=''1%'"},
      {poemWhere("''"), " title like '%''''%'"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(PoemNaming, OnlyPlainNumbersGoIntoAStatement) {
  struct Case {
    const char* text;
    bool number;
  };
  const Case cases[] = {{"6", true},   {"12", true},          {"123456789", true},
                        {"", false},   {"1234567890", false}, {"6 or 1=1", false},
                        {"-1", false}, {" 6", false},         {"６", false}};
  for (const Case& c : cases) EXPECT_EQ(isPoemTableNumber(c.text), c.number) << c.text;
}

TEST(PoemNaming, PoetRowsPairNamesAndIdsByPosition) {
  struct Case {
    const char* names;
    const char* ids;
    std::vector<std::pair<std::string, std::string>> rows;  // id, name
  };
  const Case cases[] = {
      {"々☆李白々☆杜甫々☆王维", "々☆4々☆5々☆6", {{"4", "李白"}, {"5", "杜甫"}, {"6", "王维"}}},
      // Replies of different lengths: only the pairs both have.
      {"々☆李白々☆杜甫々☆王维", "々☆4々☆5", {{"4", "李白"}, {"5", "杜甫"}}},
      {"々☆李白", "々☆4々☆5々☆6", {{"4", "李白"}}},
      {"", "々☆4", {}},
      {"", "", {}},
      // The piece before the first separator is never a value.
      {"x々☆李白", "y々☆4", {{"4", "李白"}}},
      {"々☆", "々☆", {{"", ""}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const PoetRow& r : poetRows(c.names, c.ids)) rows.emplace_back(r.id, r.name);
    EXPECT_EQ(rows, c.rows) << c.names << " / " << c.ids;
  }
  EXPECT_EQ(titleRows("々☆静夜思々☆望庐山瀑布"),
            (std::vector<std::string>{"静夜思", "望庐山瀑布"}));
  EXPECT_TRUE(titleRows("").empty());
}

TEST(PoemNaming, PoemBoxText) {
  const std::string footer(kPoemFooter);
  struct Case {
    std::string content, shown;
  };
  const Case cases[] = {
      {"床前明月光，疑是地上霜。<br>举头望明月，低头思故乡。",
       "床前明月光，疑是地上霜。\r\n举头望明月，低头思故乡。\r\n"},
      {"", ""},
      {"一行", "一行\r\n"},
      {"甲<br><br>乙", "甲\r\n\r\n乙\r\n"},
      // The footer goes wherever it stands, every time.
      {"甲<br>乙" + footer, "甲\r\n乙\r\n"},
      {"甲" + footer + "<br>乙" + footer, "甲\r\n乙\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(poemBoxText(c.content), c.shown) << c.content;
  EXPECT_NE(footer.find("免费"), std::string::npos);
  EXPECT_EQ(footer.front(), '\n');
}

TEST(PoemNaming, PoolGroupsTheElementsInOrderEachCharacterOnce) {
  struct Case {
    const char* poem;
    const char* pool;
  };
  // 床前上 金, 光举故乡 木, 霜 水, 明是头低思 火, 月疑地望 土.
  const Case cases[] = {
      {"床前明月光，疑是地上霜。\r\n举头望明月，低头思故乡。",
       "床前上光举故乡霜明是头低思月疑地望"},
      {"月月月", "月"},
      {"", ""},
      // Nothing without an element takes part: punctuation, ASCII, full-width forms, spaces.
      {"，。；？！?<>! \r\n\tabc123《》·、ＡＢ", ""},
      {"a床 b前", "床前"},
  };
  for (const Case& c : cases) EXPECT_EQ(poemPool(c.poem), c.pool) << c.poem;
}

TEST(PoemNaming, CandidatesFollowThePoolsNotThePoem) {
  // 明 火 comes before 床 金 in the poem, after it in the names.
  std::vector<std::string> names = PoemCandidates("王", "明床，明。");
  EXPECT_EQ(names, (std::vector<std::string>{"王床床", "王床明", "王明床", "王明明"}));
  EXPECT_EQ(PoemCandidates("欧阳", "月"), std::vector<std::string>{"欧阳月月"});
  EXPECT_TRUE(PoemCandidates("王", "，。!").empty());

  // A poem of 28 distinct characters: 784 names, all pairs of the first pool character first.
  const char* poem = "日照香炉生紫烟，遥看瀑布挂前川。飞流直下三千尺，疑是银河落九天。";
  std::string pool = poemPool(poem);
  ASSERT_EQ(pool.size(), 56u);
  names = PoemCandidates("李", poem);
  ASSERT_EQ(names.size(), 784u);
  EXPECT_EQ(names.front(), "李生生");
  EXPECT_EQ(names[1], "李生前");
  EXPECT_EQ(names[28], "李前生");
  EXPECT_EQ(names.back(), "李疑疑");  // 遥疑: the 土 pool in poem order
  EXPECT_EQ(PoemCandidatesFromPool("李", pool), names);
}
