#include <gtest/gtest.h>

#include "online/RegexMatcher.h"
#include "online/TextExtraction.h"

namespace qiming {
namespace {

TEST(TextBetween, Cases) {
  struct Case {
    std::string text, start, end;
    size_t startPosition;
    bool caseSensitive;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"<td>性格温和</td>", "<td>", "</td>", 1, false, "性格温和"},
      {"<b>甲</b><b>乙</b>", "<b>", "</b>", 1, false, "甲"},             // first start marker wins
      {"<title>名字</title>", "<TITLE>", "</TITLE>", 1, false, "名字"},  // case ignored
      {"<title>名字</title>", "<TITLE>", "</TITLE>", 1, true, ""},       // unless asked
      {"<td>未完", "<td>", "</td>", 1, false, ""},                       // no end marker
      {"没有标记", "<td>", "</td>", 1, false, ""},
      {"<a href=\"x.htm\">链接</a>", "href=#引号", "#引号>", 1, false, "x.htm"},
      {"总评数理得分：95分 吉", "总评数理得分：", "分 ", 1, false, "95"},
      {"[甲][乙]", "[", "]", 2, false, "乙"},
      // A character whose second byte looks like "[" is not a start marker.
      {"乕[甲]", "[", "]", 1, false, "甲"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(textBetween(c.text, c.start, c.end, c.startPosition, c.caseSensitive), c.expected)
        << c.text;
}

TEST(TextBefore, Cases) {
  EXPECT_EQ(textBefore("张三，男", "，"), "张三");
  EXPECT_EQ(textBefore("a,b,c", ",", 3), "a,b");
  EXPECT_EQ(textBefore("AbC", "b"), "A");
  EXPECT_EQ(textBefore("ABC", "b"), "");
  EXPECT_EQ(textBefore("ABC", "b", 1, true), "A");
  EXPECT_EQ(textBefore("无标记", "，"), "");
}

TEST(RegexMatcher, DotStopsAtLineFeedAndCharactersAreWhole) {
  RegexMatcher m;
  EXPECT_TRUE(m.create("a.b", "a\nb a\rb axb"));
  ASSERT_EQ(m.matchCount(), 2);
  EXPECT_EQ(m.matchText(1), "a\rb");
  EXPECT_EQ(m.matchText(2), "axb");
  // One Chinese character is one "." and one class member.
  EXPECT_TRUE(m.create("^..$", "王浩\n王浩然\n李四"));
  EXPECT_EQ(m.matchCount(), 2);
  EXPECT_EQ(m.matchText(2), "李四");
  EXPECT_TRUE(m.create("[浩然]+", "王浩然"));
  EXPECT_EQ(m.matchText(1), "浩然");
}

TEST(RegexMatcher, WhitespaceClassIsTheSixAsciiSpaces) {
  RegexMatcher m;
  m.create("\\s",
           std::string("a b\tc\nd\re\vf\fg\xA1\xA1h", 16));  // GBK's ideographic space before h
  EXPECT_EQ(m.matchCount(), 6);
}

TEST(RegexMatcher, OptionsGroupsAndReplace) {
  RegexMatcher m;
  EXPECT_TRUE(m.create("<LI>(.*?)</li>", "<li>甲</li><li>乙</li>"));
  EXPECT_EQ(m.pattern(), "<LI>(.*?)</li>");
  ASSERT_EQ(m.matchCount(), 2);
  EXPECT_EQ(m.subMatchCount(), 1);
  EXPECT_EQ(m.subMatchText(2, 1), "乙");
  EXPECT_EQ(m.subMatchText(3, 1), "");
  EXPECT_EQ(m.subMatchText(1, 2), "");
  EXPECT_EQ(m.replace("[$1]"), "[甲][乙]");
  EXPECT_EQ(m.replace("$$-$&"), "$-<li>甲</li>$-<li>乙</li>");

  EXPECT_TRUE(m.create("<LI>", "<li>甲</li>", true));  // case-sensitive: no match, still true
  EXPECT_EQ(m.matchCount(), 0);
  EXPECT_EQ(m.subMatchCount(), 0);

  EXPECT_TRUE(m.create("\\d+", "1 22 333", false, true, false));  // not global: first only
  EXPECT_EQ(m.matchCount(), 1);
  EXPECT_EQ(m.replace("#"), "# 22 333");

  EXPECT_TRUE(m.create("^李", "张\n李", false, true));
  EXPECT_EQ(m.matchCount(), 1);
  EXPECT_TRUE(m.create("^李", "张\n李", false, false));
  EXPECT_EQ(m.matchCount(), 0);

  EXPECT_TRUE(m.create("x*", "axxb"));  // empty matches step on
  EXPECT_EQ(m.replace("-"), "-a--b-");
}

TEST(RegexMatcher, BadPatternGivesFalseAndNoMatches) {
  RegexMatcher m;
  m.create("a", "a");
  for (const char* bad : {"(", "[a-", "a{2,1}", "(?<", "\\"}) {
    EXPECT_FALSE(m.create(bad, "a(b[c")) << bad;
    EXPECT_EQ(m.matchCount(), 0);
    EXPECT_EQ(m.matchText(1), "");
    EXPECT_EQ(m.replace("z"), "a(b[c");
    EXPECT_EQ(m.pattern(), bad);
  }
  RegexMatcher copy = m;
  EXPECT_EQ(copy.matchCount(), 0);
}

TEST(ExtractAllBetween, EntriesInPageOrderOnOneLineEach) {
  const std::string page = "<ul>\r\n<li>张三</li>\r\n<li>李四</li>\r\n<li>跨\r\n行</li>\r\n</ul>";
  std::vector<std::string> out{"old"};
  EXPECT_EQ(extractAllBetween(page, "<li>", "</li>", out), 2);
  EXPECT_EQ(out, (std::vector<std::string>{"张三", "李四"}));

  EXPECT_EQ(extractAllBetween(page, "<li>", "</li>", out, 0, "<br>", "<br>", true, true), 2);
  EXPECT_EQ(out[0], "<li><br>张三<br></li>");

  EXPECT_EQ(extractAllBetween("(甲)(乙丙)", "(", ")", out, 2), 1);  // longer than 2 bytes: skipped
  EXPECT_EQ(out, (std::vector<std::string>{"甲"}));

  EXPECT_EQ(extractAllBetween(page, "<dd>", "</dd>", out), 0);
  EXPECT_TRUE(out.empty());
}

TEST(EscapeMarker, Cases) {
  EXPECT_EQ(escapeMarker("a?b*c+[d]"), "a\\?b\\*c\\+\\[d\\]");
  EXPECT_EQ(escapeMarker("{x}(y)"), "\\{x\\}\\(y\\)");
  EXPECT_EQ(escapeMarker("a.b|c\\d"), "a.b|c\\d");
  EXPECT_EQ(escapeMarker("乕"), "乕");  // its second byte is "["; it stays as it is
}

TEST(PercentCoding, EncodeAndDecode) {
  EXPECT_EQ(percentEncode("白羊座"), "%B0%D7%D1%F2%D7%F9");
  EXPECT_EQ(percentEncode("A"), "%41");
  EXPECT_EQ(percentEncode("\n"), "%A");
  EXPECT_EQ(percentEncode(""), "");
  EXPECT_EQ(percentEncode("a-b,c./d 1", true), "a-b,c./d%201");
  EXPECT_EQ(percentEncode("a-b", false), "%61%2D%62");

  EXPECT_EQ(percentDecode("%B0%D7%d1%f2"), "白羊");
  EXPECT_EQ(percentDecode("纯文本"), "纯文本");
  EXPECT_EQ(percentDecode("100%"), "100%");
  EXPECT_EQ(percentDecode("%4"), "%4");
  EXPECT_EQ(percentDecode("%G1%41"), "%G1A");
}

TEST(KeepNonAscii, KeepsOnlyNonAsciiCharacters) {
  EXPECT_EQ(keepNonAscii("Wang 王 xiao\t浩\r\n然!", false), "王\t浩\r\n然");
  EXPECT_EQ(keepNonAscii("Wang 王 xiao\t浩\r\n然!", true), "王浩然");
  EXPECT_EQ(keepNonAscii("abc", true), "");
}

}  // namespace
}  // namespace qiming
