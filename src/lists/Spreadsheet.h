#pragma once
// Spreadsheet export of a list: one sheet, row 1 the column titles, then one row per list row,
// every cell a text cell in the number format "@" (so 95 stays the text 95 and 007 keeps its
// zeros). A list without rows gives a workbook without cells. Two formats: the classic .xls
// (BIFF8 in a compound file, written here) and .xlsx (through libxlsxwriter). Both replace the
// target file only when the whole workbook was written.
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

struct SheetTable {
  std::vector<std::string> titles;             // GBK
  std::vector<std::vector<std::string>> rows;  // GBK
};

enum class ExportFormat { Xls, Xlsx, Text, Unknown };

// By the file name's extension, without regard to case.
ExportFormat exportFormatOf(std::string_view path);

// The .xls format holds at most this many rows a sheet; longer lists go on to further sheets
// (Sheet2, Sheet3, …), each opening with the titles again.
inline constexpr size_t kXlsRowsPerSheet = 65536;
// A cell of an .xls sheet holds at most 255 characters; longer texts are cut there.
inline constexpr size_t kXlsMaxCellCharacters = 255;
inline constexpr size_t kXlsMaxColumns = 256;

bool writeXls(const std::string& path, const SheetTable& table, std::string* error);
bool writeXlsx(const std::string& path, const SheetTable& table, std::string* error);

// The workbook stream and the compound file, for the tests of the container.
std::string xlsWorkbookStream(const SheetTable& table);
std::string compoundFile(const std::string& workbookStream);

}  // namespace qiming
