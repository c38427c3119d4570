#include <gtest/gtest.h>

#include "text/Encoding.h"

using namespace qiming;

TEST(Encoding, RoundTripsChineseThroughUtf8) {
  const std::string gbk = "王浩然，ABC";
  std::string utf8 = gbkToUtf8(gbk);
  EXPECT_EQ(utf8,
            "\xE7\x8E\x8B\xE6\xB5\xA9\xE7\x84\xB6\xEF\xBC\x8C"
            "ABC");
  EXPECT_EQ(utf8ToGbk(utf8), gbk);
  EXPECT_EQ(gbk.substr(0, 2), "\xCD\xF5");  // the literal is GBK bytes in the program
}

TEST(Encoding, CharactersGbkLacksBecomeQuestionMarks) {
  // U+1F600 (emoji) and U+AC00 (Hangul) have no GBK code; invalid UTF-8 bytes neither.
  EXPECT_EQ(utf8ToGbk("a\xF0\x9F\x98\x80"
                      "b"),
            "a?b");
  EXPECT_EQ(utf8ToGbk("\xEA\xB0\x80"), "?");
  EXPECT_EQ(utf8ToGbk("x\xFFy"), "x?y");
  EXPECT_EQ(utf8ToGbk("cut\xE7\x8E"), "cut?");
  EXPECT_EQ(gbkToUtf8("ok\xFF"), "ok?");
}

TEST(Encoding, Big5ConvertsToGbk) {
  // 中文 in Big5 is A4A4 A4E5.
  EXPECT_EQ(toGbk("\xA4\xA4\xA4\xE5", "BIG5"), "中文");
}

TEST(Encoding, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("abc\xE7\x8E\x8B"));
  EXPECT_FALSE(isValidUtf8("\xE7\x8E"));
  EXPECT_FALSE(isValidUtf8("\xCD\xF5"));
}
