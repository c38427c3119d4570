// The compiled-in knowledge texts: the article list the tree shows, the articles (size, no
// paragraph written twice), the surname origins and the 百家姓.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "knowledge/KnowledgeContent.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

size_t hanziAndPunctuation(const std::vector<std::string>& paragraphs) {
  size_t n = 0;
  for (const auto& p : paragraphs)
    for (const auto& c : SplitCharacters(p))
      if (c != " ") ++n;
  return n;
}

TEST(KnowledgeContent, ArticleListHoldsTheTitlesInOrderJoinedByCrLf) {
  const auto& titles = knowledgeArticleTitles();
  ASSERT_EQ(titles.size(), 366u);
  EXPECT_EQ(titles.front(), "不被重名烦恼,专家教你“独一无二”取名法");
  EXPECT_EQ(titles.back(), "改名要谨慎");
  const std::string& list = knowledgeArticleList();
  EXPECT_EQ(splitText(list, "\r\n"), titles);
  EXPECT_FALSE(list.ends_with("\r\n"));
  EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), titles.size());
}

TEST(KnowledgeContent, EveryArticleIsOfFairLengthAndNoParagraphStandsTwice) {
  std::map<std::string, int> firstSeen;
  for (int n = 1; n <= kKnowledgeArticleCount; ++n) {
    const auto& paragraphs = knowledgeArticleParagraphs(n);
    SCOPED_TRACE(n);
    EXPECT_GE(paragraphs.size(), 2u);
    size_t size = hanziAndPunctuation(paragraphs);
    EXPECT_GE(size, 300u);
    EXPECT_LE(size, 800u);
    for (const auto& p : paragraphs) {
      auto [it, fresh] = firstSeen.emplace(p, n);
      EXPECT_TRUE(fresh) << "paragraph of article " << it->second << " again";
    }
  }
  EXPECT_TRUE(knowledgeArticleParagraphs(0).empty());
  EXPECT_TRUE(knowledgeArticleParagraphs(367).empty());
}

TEST(KnowledgeContent, HundredSurnamesEachWithTheirOrigin) {
  const auto& origins = surnameOrigins();
  ASSERT_EQ(origins.size(), 100u);
  EXPECT_EQ(origins.front().surname, "王");
  EXPECT_EQ(origins.back().surname, "汤");
  std::set<std::string> names;
  for (const auto& o : origins) {
    SCOPED_TRACE(o.surname);
    EXPECT_EQ(characterCount(o.surname), 1u);
    EXPECT_EQ(o.paragraphs.size(), 2u);
    EXPECT_GE(hanziAndPunctuation(o.paragraphs), 120u);
    names.insert(o.surname);
  }
  EXPECT_EQ(names.size(), 100u);
}

TEST(KnowledgeContent, BaijiaxingHasAReadingForEveryCharacter) {
  const auto& verse = baijiaxingLines();
  ASSERT_EQ(verse.size(), 142u);
  EXPECT_EQ(verse.front().characters, "赵钱孙李");
  EXPECT_EQ(verse.front().readings, (std::vector<std::string>{"zhào", "qián", "sūn", "lǐ"}));
  EXPECT_EQ(verse.back().characters, "百家姓终");
  for (const auto& line : verse) {
    SCOPED_TRACE(line.characters);
    EXPECT_EQ(characterCount(line.characters), 4u);
    EXPECT_EQ(line.readings.size(), 4u);
  }
}

}  // namespace
}  // namespace qiming
