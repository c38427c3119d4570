// The classic .xls workbook: BIFF8 records in a stream named "Workbook" inside a compound file
// (512-byte sectors). Only what a sheet of text cells needs is written: the global records a
// reader requires (fonts, the cell formats, one style, the sheet directory), then per sheet its
// dimensions, window and one LABEL record per cell.
#include <algorithm>
#include <cstdint>

#include "lists/AtomicFile.h"
#include "lists/Spreadsheet.h"
#include "text/Encoding.h"

namespace qiming {

namespace {

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void set32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void record(std::string& out, uint16_t type, const std::string& body) {
  put16(out, type);
  put16(out, static_cast<uint32_t>(body.size()));
  out += body;
}

// A text as UTF-16LE, cut at `maxChars` code units.
std::string utf16(std::string_view gbk, size_t maxChars) {
  std::string u = fromGbk(gbk, "UTF-16LE");
  if (u.size() > maxChars * 2) {
    size_t cut = maxChars * 2;
    // Never cut a surrogate pair in two.
    uint16_t last = static_cast<uint8_t>(u[cut - 2]) | (static_cast<uint8_t>(u[cut - 1]) << 8);
    if (last >= 0xD800 && last <= 0xDBFF) cut -= 2;
    u.resize(cut);
  }
  return u;
}

// XLUnicodeString with a 16-bit (long) or 8-bit (short) count, always stored uncompressed.
void putString(std::string& out, std::string_view gbk, bool longCount, size_t maxChars) {
  std::string u = utf16(gbk, maxChars);
  if (longCount)
    put16(out, static_cast<uint32_t>(u.size() / 2));
  else
    out += static_cast<char>(u.size() / 2);
  out += '\x01';  // UTF-16LE
  out += u;
}

constexpr uint16_t kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D,
                   kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085,
                   kDimensions = 0x0200, kWindow2 = 0x023E, kLabel = 0x0204;
constexpr uint16_t kTextFormat = 49;  // the built-in number format "@"
constexpr uint16_t kTextCellXf = 16;  // after the 15 style formats and the default cell format

std::string bof(uint16_t kind) {
  std::string b;
  put16(b, 0x0600);  // BIFF8
  put16(b, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  put16(b, 0x0DBB);  // build
  put16(b, 0x07CC);  // year
  put32(b, 0x00000041);
  put32(b, 0x00000006);
  return b;
}

std::string font() {
  std::string b;
  put16(b, 220);                // 11 points, in twentieths
  put16(b, 0);                  // no attributes
  put16(b, 0x7FFF);             // automatic colour
  put16(b, 400);                // normal weight
  put16(b, 0);                  // no escapement
  b += '\0';                    // no underline
  b += '\0';                    // family
  b += static_cast<char>(134);  // GB2312 character set
  b += '\0';
  putString(b, "宋体", false, 255);
  return b;
}

std::string xf(uint16_t format, bool style) {
  std::string b;
  put16(b, 0);  // font 0
  put16(b, format);
  // Style formats: locked, style flag, no parent; cell formats: locked, parent style 0.
  put16(b, style ? 0xFFF5 : 0x0001);
  b += '\x20';  // bottom aligned, general
  b += '\0';
  b += '\0';
  b += static_cast<char>(style ? 0x00 : 0x04);  // a cell format states its own number format
  put32(b, 0);
  put32(b, 0);
  put16(b, 0x20C0);  // pattern colours: automatic
  return b;
}

std::string window1() {
  std::string b;
  put16(b, 0x0168);
  put16(b, 0x001E);
  put16(b, 0x4A38);
  put16(b, 0x2F58);
  put16(b, 0x0038);  // visible, horizontal and vertical scroll bars, sheet tabs
  put16(b, 0);       // active sheet
  put16(b, 0);
  put16(b, 1);
  put16(b, 0x0258);
  return b;
}

std::string window2(bool selected) {
  std::string b;
  put16(b, selected ? 0x06B6 : 0x04B6);
  put16(b, 0);
  put16(b, 0);
  put32(b, 64);  // grid line colour: automatic
  put16(b, 0);
  put16(b, 0);
  put32(b, 0);
  return b;
}

// The rows of one sheet: the titles, then list rows [first, last).
void sheetSubstream(std::string& out, const SheetTable& t, size_t first, size_t last,
                    bool selected) {
  const size_t columns = std::min(t.titles.size(), kXlsMaxColumns);
  record(out, kBof, bof(0x0010));
  std::string dim;
  const bool empty = first == last;
  put32(dim, 0);
  put32(dim, empty ? 0 : static_cast<uint32_t>(last - first + 1));
  put16(dim, 0);
  put16(dim, empty ? 0 : static_cast<uint32_t>(columns));
  put16(dim, 0);
  record(out, kDimensions, dim);
  record(out, kWindow2, window2(selected));
  auto cell = [&out](size_t row, size_t col, std::string_view text) {
    std::string b;
    put16(b, static_cast<uint32_t>(row));
    put16(b, static_cast<uint32_t>(col));
    put16(b, kTextCellXf);
    putString(b, text, true, kXlsMaxCellCharacters);
    record(out, kLabel, b);
  };
  if (!empty) {
    for (size_t j = 0; j < columns; ++j) cell(0, j, t.titles[j]);
  }
  for (size_t i = first; i < last; ++i) {
    const auto& row = t.rows[i];
    for (size_t j = 0; j < columns && j < row.size(); ++j) cell(i - first + 1, j, row[j]);
  }
  record(out, kEof, {});
}

}  // namespace

std::string xlsWorkbookStream(const SheetTable& table) {
  const size_t perSheet = kXlsRowsPerSheet - 1;  // the titles take the first row of each sheet
  const size_t sheets = std::max<size_t>(1, (table.rows.size() + perSheet - 1) / perSheet);

  std::string out;
  record(out, kBof, bof(0x0005));
  std::string cp;
  put16(cp, 1200);  // texts are UTF-16
  record(out, kCodepage, cp);
  record(out, kWindow1, window1());
  for (int i = 0; i < 4; ++i) record(out, kFont, font());
  for (int i = 0; i < 15; ++i) record(out, kXf, xf(0, true));
  record(out, kXf, xf(0, false));
  record(out, kXf, xf(kTextFormat, false));
  std::string style;
  put16(style, 0x8000);  // built-in style on format 0
  style += '\0';         // Normal
  style += '\xFF';
  record(out, kStyle, style);
  std::vector<size_t> offsetFields;
  for (size_t s = 0; s < sheets; ++s) {
    std::string b;
    put32(b, 0);  // the sheet's offset, set below
    b += '\0';
    b += '\0';
    putString(b, "Sheet" + std::to_string(s + 1), false, 31);
    offsetFields.push_back(out.size() + 4);
    record(out, kBoundSheet, b);
  }
  record(out, kEof, {});
  for (size_t s = 0; s < sheets; ++s) {
    set32(out, offsetFields[s], static_cast<uint32_t>(out.size()));
    const size_t first = std::min(table.rows.size(), s * perSheet);
    const size_t last = std::min(table.rows.size(), first + perSheet);
    sheetSubstream(out, table, first, last, s == 0);
  }
  return out;
}

std::string compoundFile(const std::string& workbookStream) {
  constexpr size_t kSector = 512;
  constexpr uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD,
                     kDifSect = 0xFFFFFFFC;
  // A stream under 4096 bytes would belong in the mini stream; padding keeps it a plain one.
  std::string stream = workbookStream;
  if (stream.size() < 4096) stream.resize(4096, '\0');
  const size_t streamSectors = (stream.size() + kSector - 1) / kSector;

  // Sectors: the stream, one directory sector, the FAT, the DIFAT (FAT sectors past 109).
  size_t fatSectors = 1, difatSectors = 0;
  for (;;) {
    const size_t total = streamSectors + 1 + fatSectors + difatSectors;
    const size_t needFat = (total + 127) / 128;
    const size_t needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = needFat;
    difatSectors = needDifat;
  }
  const uint32_t dirSector = static_cast<uint32_t>(streamSectors);
  const uint32_t firstFat = dirSector + 1;
  const uint32_t firstDifat = firstFat + static_cast<uint32_t>(fatSectors);

  std::string out;
  out.reserve(kSector * (1 + streamSectors + 1 + fatSectors + difatSectors));
  // Header.
  out += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  out.append(16, '\0');
  put16(out, 0x003E);
  put16(out, 0x0003);
  put16(out, 0xFFFE);
  put16(out, 9);
  put16(out, 6);
  out.append(6, '\0');
  put32(out, 0);  // directory sectors (always 0 with 512-byte sectors)
  put32(out, static_cast<uint32_t>(fatSectors));
  put32(out, dirSector);
  put32(out, 0);
  put32(out, 4096);
  put32(out, kEnd);  // no mini FAT
  put32(out, 0);
  put32(out, difatSectors ? firstDifat : kEnd);
  put32(out, static_cast<uint32_t>(difatSectors));
  for (size_t i = 0; i < 109; ++i) {
    put32(out, i < fatSectors ? firstFat + static_cast<uint32_t>(i) : kFree);
  }
  // The stream.
  out += stream;
  out.resize(kSector * (1 + streamSectors), '\0');
  // Directory: the root and the workbook stream.
  auto entry = [&out](std::string_view name, uint8_t type, uint32_t child, uint32_t start,
                      uint32_t size) {
    std::string e;
    for (char c : name) put16(e, static_cast<uint8_t>(c));
    e.resize(64, '\0');
    put16(e, name.empty() ? 0 : static_cast<uint32_t>((name.size() + 1) * 2));
    e += static_cast<char>(type);
    e += static_cast<char>(type ? 1 : 0);  // black
    put32(e, 0xFFFFFFFF);
    put32(e, 0xFFFFFFFF);
    put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    out += e;
  };
  entry("Root Entry", 5, 1, kEnd, 0);
  entry("Workbook", 2, 0xFFFFFFFF, 0, static_cast<uint32_t>(stream.size()));
  entry("", 0, 0xFFFFFFFF, 0, 0);
  entry("", 0, 0xFFFFFFFF, 0, 0);
  // FAT.
  std::vector<uint32_t> fat(fatSectors * 128, kFree);
  for (size_t i = 0; i < streamSectors; ++i) {
    fat[i] = i + 1 < streamSectors ? static_cast<uint32_t>(i + 1) : kEnd;
  }
  fat[dirSector] = kEnd;
  for (size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSect;
  for (size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifSect;
  for (uint32_t v : fat) put32(out, v);
  // DIFAT: the FAT sectors after the header's 109, 127 a sector, each sector ending in the next.
  for (size_t d = 0; d < difatSectors; ++d) {
    for (size_t k = 0; k < 127; ++k) {
      const size_t fatIndex = 109 + d * 127 + k;
      put32(out, fatIndex < fatSectors ? firstFat + static_cast<uint32_t>(fatIndex) : kFree);
    }
    put32(out, d + 1 < difatSectors ? firstDifat + static_cast<uint32_t>(d + 1) : kEnd);
  }
  return out;
}

bool writeXls(const std::string& path, const SheetTable& table, std::string* error) {
  return writeFileAtomically(path, compoundFile(xlsWorkbookStream(table)), error);
}

}  // namespace qiming
