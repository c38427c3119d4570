// The spreadsheet module (libqiming-xlsx.so): the .xlsx workbook through libxlsxwriter, in its
// constant-memory mode (rows go to disk as they are written, so a long list costs no memory),
// every cell a text cell in the format "@". It alone links libxlsxwriter and the libraries it
// brings (zlib, minizip, libcrypto), loaded on the first .xlsx export (XlsxWriter.cpp).
#include <xlsxwriter.h>

#include <algorithm>
#include <exception>

#include "lists/Spreadsheet.h"
#include "text/Encoding.h"

namespace qiming {
namespace {

// A cell holds at most 32767 characters; cut at a character boundary.
std::string cellText(std::string_view gbk) {
  std::string utf8 = gbkToUtf8(gbk);
  constexpr size_t kMax = 32767;
  size_t chars = 0, i = 0;
  while (i < utf8.size() && chars < kMax) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  utf8.resize(std::min(i, utf8.size()));
  return utf8;
}

bool writeCells(const std::string& path, const SheetTable& table, std::string* error) {
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) {
    if (error) *error = "cannot create the workbook";
    return false;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  lxw_error status = LXW_NO_ERROR;
  auto put = [&](size_t row, size_t col, std::string_view value) {
    if (status != LXW_NO_ERROR) return;
    status = worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                    cellText(value).c_str(), text);
  };
  if (!table.rows.empty()) {
    for (size_t j = 0; j < table.titles.size(); ++j) put(0, j, table.titles[j]);
  }
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const auto& row = table.rows[i];
    for (size_t j = 0; j < table.titles.size() && j < row.size(); ++j) put(i + 1, j, row[j]);
  }
  lxw_error closed = workbook_close(book);
  if (status == LXW_NO_ERROR) status = closed;
  if (status != LXW_NO_ERROR && error) *error = lxw_strerror(status);
  return status == LXW_NO_ERROR;
}

}  // namespace
}  // namespace qiming

extern "C" __attribute__((visibility("default"))) bool qiming_xlsx_write_cells(
    const std::string& path, const qiming::SheetTable& table, std::string* error) {
  try {
    return qiming::writeCells(path, table, error);
  } catch (const std::exception&) {
    if (error) *error = "out of memory";
    return false;
  }
}
