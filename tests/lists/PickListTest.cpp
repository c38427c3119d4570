// The pick list, the report subject and the score read from a row's tag.
#include <gtest/gtest.h>

#include "lists/PickList.h"
#include "lists/ReportSubject.h"

namespace qiming {
namespace {

TEST(PickList, EachRowOnceRedForAHundred) {
  PickList picks;
  auto first = picks.pick("王浩然【 95分】");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "王浩然【 95分】");
  EXPECT_EQ(first->colour, kPickAzure);
  EXPECT_FALSE(picks.pick("王浩然【 95分】"));  // the same row again: no second line
  auto full = picks.pick("李明【100分】");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->colour, kPickRed);
  EXPECT_FALSE(picks.pick(""));  // no row selected
  EXPECT_EQ(picks.size(), 2u);
}

TEST(ReportSubject, TagsAndScores) {
  struct {
    const char* name;
    const char* score;
    const char* subject;
  } cases[] = {
      {"王浩然", "95", "王浩然【 95分】"},
      {"李明", "100", "李明【100分】"},
      {"王", "5", "王【 5分】"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reportSubject(c.name, c.score), c.subject);
    EXPECT_EQ(scoreOfRowText(c.subject), std::stoi(c.score));
  }
  EXPECT_EQ(scoreOfRowText("王浩然"), -1);
  EXPECT_EQ(scoreOfRowText("王浩然【分】"), -1);
  EXPECT_EQ(scoreOfRowText("王【 9x分】"), -1);
  EXPECT_EQ(scoreOfRowText(""), -1);
  // A fresh subject carries the score computed now.
  const std::string fresh = freshReportSubject("王", ThreeTalentLuck{});
  EXPECT_EQ(fresh, "王【 34分】");
}

}  // namespace
}  // namespace qiming
