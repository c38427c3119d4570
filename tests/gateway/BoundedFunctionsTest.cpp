#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "BoundedFunctions.h"

namespace qiming::gateway {
namespace {

// One expression evaluated on a plain connection (the built-ins) and on one with the bounded
// forms installed: the texts of the results (NULL as "<null>") must agree.
class BoundedFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &plain), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(":memory:", &bounded), SQLITE_OK);
    ASSERT_TRUE(installBoundedFunctions(bounded));
  }
  void TearDown() override {
    sqlite3_close(plain);
    sqlite3_close(bounded);
  }
  static std::string eval(sqlite3* db, const std::string& expression) {
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "select " + expression;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<error>";
    std::string out = "<none>";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))) : "<null>";
      out += "|" + std::to_string(sqlite3_column_type(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return out;
  }
  sqlite3* plain = nullptr;
  sqlite3* bounded = nullptr;
};

TEST_F(BoundedFunctionsTest, AnswerAsTheBuiltInsDo) {
  // Statements reach the database as UTF-8, so the cases are well-formed UTF-8 (char()); the
  // GBK literals of the replace and trim cases check that bytes which are not are carried
  // through unchanged. (On text that is not UTF-8 instr may also find a needle that starts
  // inside a character, where the built-in does not.)
  const std::vector<std::string> expressions = {
      "instr('hello world', 'o')",
      "instr('hello', '')",
      "instr('', 'a')",
      "instr('hello', 'xyz')",
      "instr(null, 'a')",
      "instr('a', null)",
      "instr(x'00ff01', x'01')",
      "instr(12345, 34)",
      "instr(char(0x5927, 0x6C5F, 0x4E1C, 0x53BB), char(0x4E1C))",
      "instr('aaab', 'aab')",
      "replace('李白杜甫', '杜', 'x')",
      "replace('banana', 'an', 'AN')",
      "replace('banana', '', 'x')",
      "replace('banana', 'a', '')",
      "replace('aaaa', 'aa', 'b')",
      "replace(null, 'a', 'b')",
      "replace('a', null, 'b')",
      "replace('a', 'a', null)",
      "replace(123, 2, 9)",
      "replace(char(0x5927, 0x6C5F), char(0x6C5F), 'x')",
      "trim('xxhixx', 'x')",
      "ltrim('xxhixx', 'x')",
      "rtrim('xxhixx', 'x')",
      "trim('abcHIcba', 'cba')",
      "trim('hi', '')",
      "trim('', 'x')",
      "trim(null, 'x')",
      "trim('x', null)",
      "trim(char(0x5927, 0x41, 0x5927), char(0x5927))",
      "rtrim(char(0x41, 0x4E1C, 0x53BB), char(0x53BB, 0x4E1C))",
      "ltrim(12300, 1)",
      "rtrim(12300, 0)",
  };
  for (const std::string& e : expressions) {
    EXPECT_EQ(eval(bounded, e), eval(plain, e)) << e;
  }
  // The one-argument trims stay the built-ins.
  EXPECT_EQ(eval(bounded, "trim('  x  ')"), "x|3");
}

TEST(BoundedFunctions, ReplaceStopsAtTheLengthLimit) {
  EXPECT_EQ(boundedReplace("abab", "a", "xyz", 7), std::nullopt);
  EXPECT_EQ(boundedReplace("abab", "a", "xyz", 8), std::optional<std::string>("xyzbxyzb"));
  EXPECT_EQ(boundedReplace("abcd", "", "x", 3), std::nullopt);
  EXPECT_EQ(boundedInstr(std::string(60000, 'a') + "b", std::string(30000, 'a') + "b"), 30001);
}

}  // namespace
}  // namespace qiming::gateway
