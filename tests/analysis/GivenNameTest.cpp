// The one rule for a typed given name: one to three hanzi of GBK, nothing else.
#include <gtest/gtest.h>

#include <string>

#include "analysis/GivenName.h"

using namespace qiming;

TEST(GivenNameTest, OneToThreeHanziOfGbk) {
  struct Case {
    std::string text;
    bool name;
  };
  const Case cases[] = {
      {"明", true},
      {"浩然", true},
      {"子涵涵", true},
      {"玥", true},  // GBK only, a common name character
      {"喆", true},  // GBK only
      {"陳", true},  // traditional form
      {"", false},
      {"子涵涵涵", false},  // four characters
      {"a", false},
      {"ming", false},
      {"明a", false},
      {"a明", false},
      {"ｍ", false},                     // full-width letter
      {"１", false},                     // full-width digit
      {"，", false},                     // punctuation
      {"〇", false},                     // a symbol, not an ideograph
      {"明 ", false},                    // a trailing blank
      {std::string("\xB0", 1), false},   // a lone lead byte
      {std::string("\xD7\xFA"), false},  // an empty GB2312 cell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isGivenName(c.text), c.name) << c.text;
  }
  EXPECT_TRUE(startsWithGbkHanzi("明a"));
  EXPECT_FALSE(startsWithGbkHanzi("a明"));
}
