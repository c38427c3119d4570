#include <gtest/gtest.h>

#include "analysis/BirthChart.h"
#include "text/GbkText.h"

using namespace qiming;

TEST(StemBranchElementTable, SixtyRowsInCycleOrder) {
  const std::string& table = stemBranchElementTable();
  auto rows = splitText(table, "\r\n");
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(rows[0], "木,水,");
  EXPECT_EQ(rows[1], "木,土,");
  EXPECT_EQ(rows[59], "水,水,");
  EXPECT_NE(table.substr(table.size() - 2), "\r\n");
  // Stems go 木木火火土土金金水水, branches 水土木木土火火土金金土水.
  const char* stems[] = {"木", "木", "火", "火", "土", "土", "金", "金", "水", "水"};
  const char* branches[] = {"水", "土", "木", "木", "土", "火", "火", "土", "金", "金", "土", "水"};
  for (int k = 1; k <= 60; ++k) {
    std::string row = std::string(stems[(k - 1) % 10]) + "," + branches[(k - 1) % 12] + ",";
    EXPECT_EQ(rows[k - 1], row) << cycleName(k);
    EXPECT_EQ(stemBranchElementRow(k), row) << k;
  }
  EXPECT_EQ(stemBranchElementRow(0), "");
  EXPECT_EQ(stemBranchElementRow(61), "");
}

TEST(BirthChart, ValuesOfFourPillars) {
  struct Case {
    FourPillars pillars;
    const char* elements;
    ElementCounts counts;
    const char* missing;
  } cases[] = {
      {{"甲子", "丙寅", "戊辰", "庚午"}, "木,水,火,木,土,土,金,火,", {1, 2, 1, 2, 2}, ""},
      {{"庚申", "戊戌", "甲寅", "辛酉"}, "金,金,土,土,木,木,金,金,", {4, 2, 0, 0, 2}, "水  火  "},
      {{"壬子", "癸亥", "壬子", "癸亥"},
       "水,水,水,水,水,水,水,水,",
       {0, 0, 8, 0, 0},
       "金  木  火  土  "},
      {{}, "", {0, 0, 0, 0, 0}, "金  木  水  火  土  "},
      // A text that names no pair adds nothing; the other pillars still count.
      {{"甲子", "XY", "", "癸亥"}, "木,水,水,水,", {0, 1, 3, 0, 0}, "金  火  土  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pillars.year + c.pillars.month + c.pillars.day + c.pillars.hour);
    BirthChart chart = birthChartOf(c.pillars);
    EXPECT_EQ(chart.pillarElements, c.elements);
    EXPECT_EQ(chart.counts, c.counts);
    EXPECT_EQ(chart.missingElements, c.missing);
    EXPECT_EQ(elementCountsOf(c.elements), c.counts);
    EXPECT_EQ(missingElementsOf(c.counts), c.missing);
  }
  BirthChart chart = birthChartOf({"甲子", "乙丑", "丙寅", ""});
  EXPECT_EQ(chart.nayin[0], "海中金");
  EXPECT_EQ(chart.nayin[1], "海中金");
  EXPECT_EQ(chart.nayin[2], "炉中火");
  EXPECT_EQ(chart.nayin[3], "");
}

TEST(BirthChart, DateTimeFromTheBoxes) {
  struct Case {
    BirthInfo birth;
    bool reportOk;
    DateTime report;
    bool windowOk;
    DateTime window;
  } cases[] = {
      {{"2014", "03", "01", "08", "05", ""},
       true,
       {2014, 3, 1, 8, 5, 0},
       true,
       {2014, 3, 1, 8, 0, 0}},
      {{"2014", "12", "31", "00", "00", ""},
       true,
       {2014, 12, 31, 0, 0, 0},
       true,
       {2014, 12, 31, 0, 0, 0}},
      {{"1970", "1", "9", "23", "59", ""},
       true,
       {1970, 1, 9, 23, 59, 0},
       true,
       {1970, 1, 9, 23, 0, 0}},
      // The window reads the hour box as an integer and ignores the minute box.
      {{"2014", "03", "01", "8点", "xx", ""}, false, {}, true, {2014, 3, 1, 8, 0, 0}},
      {{"2014", "02", "29", "08", "05", ""}, false, {}, false, {}},
      {{"2014", "03", "01", "24", "05", ""}, false, {}, false, {}},
      {{"2014", "03", "01", "08", "60", ""}, false, {}, true, {2014, 3, 1, 8, 0, 0}},
      {{"", "", "", "", "", ""}, false, {}, false, {}},
      {{"2014", "03", "01", "99999999999", "05", ""}, false, {}, false, {}},
      {{"2014", "03", "01", "-1", "05", ""}, false, {}, false, {}},
  };
  for (const auto& c : cases) {
    const BirthInfo& b = c.birth;
    SCOPED_TRACE(b.year + "/" + b.month + "/" + b.day + " " + b.hour + ":" + b.minute);
    DateTime t;
    EXPECT_EQ(reportDateTimeOf(b, t), c.reportOk);
    EXPECT_EQ(t, c.report);
    EXPECT_EQ(chartWindowDateTimeOf(b, t), c.windowOk);
    EXPECT_EQ(t, c.window);
  }
}

TEST(BirthChart, ReportChartOfABirthMoment) {
  // 1984-02-20 12:30 lies after 立春 of 甲子 and before 惊蛰.
  BirthChart chart = reportBirthChart({"1984", "02", "20", "12", "30", ""});
  EXPECT_EQ(chart.pillars, (FourPillars{"甲子", "丙寅", "甲申", "庚午"}));
  EXPECT_EQ(chart.pillarElements, "木,水,火,木,木,金,金,火,");
  EXPECT_EQ(chart.missingElements, "土  ");
  EXPECT_EQ(chart.nayin[3], "路旁土");
  // Out of the calendar's range, or no date at all: empty pillars, everything missing.
  for (BirthInfo b : {BirthInfo{"1850", "06", "15", "12", "00", ""},
                      BirthInfo{"2014", "02", "30", "12", "00", ""}}) {
    BirthChart none = reportBirthChart(b);
    EXPECT_EQ(none.pillars, FourPillars{});
    EXPECT_EQ(none.pillarElements, "");
    EXPECT_EQ(none.counts, (ElementCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(none.missingElements, "金  木  水  火  土  ");
  }
}
