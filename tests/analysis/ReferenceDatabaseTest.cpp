#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TestDatabase.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"

using namespace qiming;
using namespace qiming::testing;

class ReferenceDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("data.dll");
    makeReferenceDatabase(path,
                          {{"15", "福寿<br>圆满", "大吉<Br>数", "官禄<BR>福寿", "含意<bR>文"},
                           {"1", "太极", "吉", "基", "意"}},
                          {{"土金木", "三才土金木：", "平", "<BR>甲<br />乙<Br />丙<bR>丁"}});
  }
  TempDir dir;
  std::string path;
};

TEST_F(ReferenceDatabaseTest, NumerologyColumnsAndTheirCleanUp) {
  ReferenceDatabase db;
  ASSERT_TRUE(db.open(path));
  // The verse keeps its line breaks; the other columns drop the tag, whatever its case.
  EXPECT_EQ(db.lookupNumerology("15", 2), "福寿\r\n圆满");
  EXPECT_EQ(db.lookupNumerology("15", 3), "大吉数");
  EXPECT_EQ(db.lookupNumerology("15", 4), "官禄福寿");
  EXPECT_EQ(db.lookupNumerology("15", 5), "含意文");
  EXPECT_EQ(db.lookupNumerology("1", 2), "太极");
  // No record, a number with a leading zero, positions outside 2..5: empty texts.
  EXPECT_EQ(db.lookupNumerology("100", 2), "");
  EXPECT_EQ(db.lookupNumerology("01", 2), "");
  EXPECT_EQ(db.lookupNumerology("15", 1), "");
  EXPECT_EQ(db.lookupNumerology("15", 6), "");
  // The number is bound, never spliced into the statement.
  EXPECT_EQ(db.lookupNumerology("15' or '1'='1", 2), "");
}

TEST_F(ReferenceDatabaseTest, ThreeTalentRecordTurnsBothTagFormsIntoLineBreaks) {
  ReferenceDatabase db;
  ASSERT_TRUE(db.open(path));
  ThreeTalentRecord r = db.lookupThreeTalents("土", "金", "木");
  EXPECT_EQ(r.heading, "三才土金木：");
  EXPECT_EQ(r.luck, "平");
  EXPECT_EQ(r.explanation, "\r\n甲\r\n乙\r\n丙\r\n丁");
  ThreeTalentRecord none = db.lookupThreeTalents("", "", "");
  EXPECT_EQ(none.heading + none.luck + none.explanation, "");
}

TEST_F(ReferenceDatabaseTest, MissingOrUnreadableFileFailsQuietly) {
  std::string garbage = dir.file("garbage.dll");
  std::ofstream(garbage) << "this is not a database";
  for (const std::string& p : {dir.file("missing.dll"), garbage}) {
    ReferenceDatabase db;
    EXPECT_FALSE(db.open(p)) << p;
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.lookupNumerology("15", 2), "");
    EXPECT_EQ(db.lookupThreeTalents("土", "金", "木").luck, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.dll"))) << "open must not create";
}

// The data.dll tool: created whole when missing, N81 and SC refreshed otherwise, mz untouched.
class DbToolTest : public ::testing::Test {
 protected:
  void writeSources(const std::string& verseOfOne) {
    std::filesystem::create_directories(dir.file("src"));
    std::ofstream n81(dir.file("src/N81.tsv"));
    n81 << "num\tshuli\tjiyi\tjiye\thanyi\n";
    for (int n = 1; n <= 81; ++n)
      n81 << n << "\t" << (n == 1 ? verseOfOne : "v" + std::to_string(n)) << "\tb\tc\td\n";
    std::ofstream sc(dir.file("src/SC.tsv"));
    sc << "title\theading\tluck\texplain\n";
    const char* elements[] = {"\xE9\x87\x91", "\xE6\x9C\xA8", "\xE6\xB0\xB4", "\xE7\x81\xAB",
                              "\xE5\x9C\x9F"};  // 金 木 水 火 土 in UTF-8
    for (auto a : elements)
      for (auto b : elements)
        for (auto c : elements) sc << a << b << c << "\th\t\xE5\x90\x89\t<BR>x\n";  // luck 吉
  }
  int runTool() {
    std::string cmd =
        std::string(QIMING_DBTOOL) + " " + out + " " + dir.file("src") + " >/dev/null";
    return std::system(cmd.c_str());
  }
  TempDir dir;
  std::string out = dir.file("data/data.dll");
};

TEST_F(DbToolTest, RebuildRefreshesTextsAndKeepsFavourites) {
  writeSources("first");
  ASSERT_EQ(runTool(), 0);
  {
    SQLite::Database db(out, SQLite::OPEN_READWRITE);
    db.exec("insert into mz (name) values ('\xE7\x8E\x8B\xE6\xB5\xA9\xE7\x84\xB6')");
  }
  writeSources("second");
  ASSERT_EQ(runTool(), 0);
  ReferenceDatabase db;
  ASSERT_TRUE(db.open(out));
  EXPECT_EQ(db.lookupNumerology("1", 2), "second");
  EXPECT_EQ(db.lookupThreeTalents("金", "金", "金").luck, "吉");
  SQLite::Statement st(*db.connection(), "select * from mz");
  ASSERT_TRUE(st.executeStep());
  EXPECT_EQ(utf8ToGbk(st.getColumn(1).getString()), "王浩然");
  EXPECT_FALSE(st.executeStep());
}

TEST_F(DbToolTest, RefusesIncompleteSources) {
  writeSources("x");
  std::ofstream(dir.file("src/SC.tsv")) << "title\theading\tluck\texplain\nA\tB\tC\n";
  EXPECT_NE(runTool(), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
}
