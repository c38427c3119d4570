// Both spreadsheet formats read back by independent readers (xlrd for .xls, the XML inside the
// .xlsx zip), and the atomic text write.
#include <gtest/gtest.h>

#include "ListsTestSupport.h"
#include "lists/AtomicFile.h"
#include "lists/NameDetailRow.h"
#include "lists/Spreadsheet.h"

namespace qiming {
namespace {

using testing::TempDir;

SheetTable poetryList(std::initializer_list<const char*> names) {
  SheetTable t;
  for (std::string_view title : nameDetailColumnTitles()) t.titles.emplace_back(title);
  long long n = 1;
  for (const char* name : names) {
    NameDetailRow row = FillNameDetailRow(n++, name, ThreeTalentLuck{});
    t.rows.emplace_back(row.begin(), row.end());
  }
  return t;
}

// The line the .xls reader prints for a row of texts, all in format "@".
std::string xlsLine(const std::vector<std::string>& cells) {
  std::string line;
  for (const auto& c : cells) line += (line.empty() ? "" : "\t") + c + "|text|@";
  return line + "\n";
}

std::string xlsxLine(int rowNumber, const std::vector<std::string>& cells) {
  std::string line = std::to_string(rowNumber);
  char column = 'A';
  for (const auto& c : cells) line += std::string("\t") + column++ + "=" + c + "|text|@";
  return line + "\n";
}

TEST(Spreadsheet, XlsReadBackByXlrd) {
  TempDir dir;
  SheetTable t = poetryList({"王浩然", "欧阳明月", "李明"});
  t.rows[1][7] = "007";  // leading zeros stay
  std::string error;
  ASSERT_TRUE(writeXls(dir.file("names.xls"), t, &error)) << error;
  std::string expected = "sheet Sheet1 4\n" + xlsLine(t.titles);
  for (const auto& row : t.rows) expected += xlsLine(row);
  EXPECT_EQ(testing::runReader("read_xls.py", dir.file("names.xls")), expected);
  EXPECT_EQ(dir.entries(), 1u);  // no temporary file left
}

TEST(Spreadsheet, XlsxReadBackFromItsXml) {
  TempDir dir;
  SheetTable t = poetryList({"王浩然", "欧阳明月", "李明"});
  t.rows[0][7] = "95";
  std::string error;
  ASSERT_TRUE(writeXlsx(dir.file("names.xlsx"), t, &error)) << error;
  std::string expected = xlsxLine(1, t.titles);
  for (size_t i = 0; i < t.rows.size(); ++i)
    expected += xlsxLine(static_cast<int>(i) + 2, t.rows[i]);
  EXPECT_EQ(testing::runReader("read_xlsx.py", dir.file("names.xlsx")), expected);
  EXPECT_EQ(dir.entries(), 1u);
}

TEST(Spreadsheet, EmptyListGivesAWorkbookWithoutCells) {
  TempDir dir;
  SheetTable t = poetryList({});
  ASSERT_TRUE(writeXls(dir.file("e.xls"), t, nullptr));
  ASSERT_TRUE(writeXlsx(dir.file("e.xlsx"), t, nullptr));
  EXPECT_EQ(testing::runReader("read_xls.py", dir.file("e.xls")), "sheet Sheet1 0\n");
  EXPECT_EQ(testing::runReader("read_xlsx.py", dir.file("e.xlsx")), "");
}

TEST(Spreadsheet, LongXlsListsGoOnToFurtherSheets) {
  // 70000 rows do not fit one .xls sheet, and the file outgrows the 109 allocation sectors the
  // compound file's header lists (the extension sectors are needed).
  TempDir dir;
  SheetTable t;
  t.titles = {"名字"};
  const std::string filler(40, 'x');
  for (int i = 0; i < 70000; ++i) t.rows.push_back({std::to_string(i) + filler});
  ASSERT_TRUE(writeXls(dir.file("long.xls"), t, nullptr));
  EXPECT_GT(testing::readBytes(dir.file("long.xls")).size(), 109u * 128 * 512);
  const std::string out = testing::runReader("read_xls.py", dir.file("long.xls"));
  const size_t second = out.find("sheet Sheet2 ");
  ASSERT_NE(second, std::string::npos) << out.substr(0, 300);
  EXPECT_EQ(out.rfind("sheet Sheet1 65536\n", 0), 0u);
  // Sheet 1: titles and rows 0..65534; sheet 2: titles and rows 65535..69999.
  const std::string expectedStart = "sheet Sheet2 4466\n" + xlsLine({"名字"}) +
                                    xlsLine({"65535" + filler}) + xlsLine({"65536" + filler});
  EXPECT_EQ(out.substr(second, expectedStart.size()), expectedStart);
  EXPECT_EQ(out.substr(out.size() - xlsLine({"69999" + filler}).size()),
            xlsLine({"69999" + filler}));
}

TEST(Spreadsheet, FormatByExtension) {
  EXPECT_EQ(exportFormatOf("/a/b.XLS"), ExportFormat::Xls);
  EXPECT_EQ(exportFormatOf("b.xlsx"), ExportFormat::Xlsx);
  EXPECT_EQ(exportFormatOf("b.Txt"), ExportFormat::Text);
  EXPECT_EQ(exportFormatOf("b.csv"), ExportFormat::Unknown);
  EXPECT_EQ(exportFormatOf(".xls"), ExportFormat::Unknown);
}

TEST(AtomicFile, ReplacesWhollyOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.file("picks.txt");
  ASSERT_TRUE(writeFileAtomically(path, "an old and much longer content\n", nullptr));
  const std::string gbk = "王浩然【 95分】\n李明【100分】";
  ASSERT_TRUE(writeFileAtomically(path, gbk, nullptr));
  EXPECT_EQ(testing::readBytes(path), gbk);  // byte for byte, no BOM, old content gone
  ASSERT_TRUE(writeFileAtomically(path, "", nullptr));
  EXPECT_EQ(testing::readBytes(path), "");
  EXPECT_EQ(dir.entries(), 1u);

  // A folder that does not exist, and a name taken by a folder: failure with a reason, and
  // nothing left behind.
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir.file("missing/picks.txt"), gbk, &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::create_directory(dir.file("folder.txt"));
  error.clear();
  EXPECT_FALSE(writeFileAtomically(dir.file("folder.txt"), gbk, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.entries(), 2u);
  SheetTable t = poetryList({"王浩然"});
  EXPECT_FALSE(writeXlsx(dir.file("missing/a.xlsx"), t, &error));
  EXPECT_FALSE(writeXls(dir.file("folder.txt"), t, &error));
  EXPECT_EQ(dir.entries(), 2u);
}

}  // namespace
}  // namespace qiming
