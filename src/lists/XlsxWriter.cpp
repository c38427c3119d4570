// The .xlsx export: the cells are written by the spreadsheet module (XlsxCells.cpp), loaded on
// the first export; the file is replaced only when the whole workbook was written.
#include "lists/AtomicFile.h"
#include "lists/Spreadsheet.h"
#include "platform/ProgramModule.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

using WriteCells = bool(const std::string& path, const SheetTable& table, std::string* error);

WriteCells* spreadsheetModule(std::string* error) {
  static std::string loadError;
  static WriteCells* const entry = reinterpret_cast<WriteCells*>(
      programModuleEntry("libqiming-xlsx.so", "qiming_xlsx_write_cells", &loadError));
  if (!entry && error) *error = loadError;
  return entry;
}

}  // namespace

bool writeXlsx(const std::string& path, const SheetTable& table, std::string* error) {
  return replaceFileAtomically(
      path,
      [&table](const std::string& temp, std::string* e) {
        WriteCells* writeCells = spreadsheetModule(e);
        return writeCells && writeCells(temp, table, e);
      },
      error);
}

ExportFormat exportFormatOf(std::string_view path) {
  const std::string lower = asciiLower(path);
  auto endsWith = [&lower](std::string_view tail) {
    return lower.size() > tail.size() &&
           lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith(".xlsx")) return ExportFormat::Xlsx;
  if (endsWith(".xls")) return ExportFormat::Xls;
  if (endsWith(".txt")) return ExportFormat::Text;
  return ExportFormat::Unknown;
}

}  // namespace qiming
