// qiming-cli favourites / export
#include <SQLiteCpp/SQLiteCpp.h>

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/ReferenceDatabase.h"
#include "cli/CliSupport.h"
#include "lists/AtomicFile.h"
#include "lists/FavouritesStore.h"
#include "lists/NameDetailRow.h"
#include "lists/Spreadsheet.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

constexpr const char* kFavouritesUsage =
    "usage: qiming-cli favourites list|add NAME|delete ID|clear [--db PATH]";

// Takes "--db PATH" out of the arguments; the data.dll beside the program otherwise.
std::string takeDatabasePath(std::vector<std::string>& args, bool& ok) {
  // The data.dll path is the default and is replaced only when a "--db" option is found.
  std::string path = referenceDatabasePath();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--db") continue;
    // A trailing "--db" with no value clears `ok` and returns an empty path, which
    // favouritesCommand answers with the usage text and exit code 2.
    if (i + 1 >= args.size()) {
      ok = false;
      return {};
    }
    path = args[i + 1];
    // Both the option and its value are removed, so the remaining arguments are the verb and its
    // operand; only the first "--db" is taken, and any later one stays behind and fails the
    // argument count.
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    break;
  }
  return path;
}

bool readId(const std::string& text, std::int64_t& id) {
  // At most 18 digits keeps the value below 10^18, so `id * 10 + digit` stays inside int64_t; for
  // example "42" gives 4, then 42.
  if (text.empty() || text.size() > 18) return false;
  id = 0;
  for (char c : text) {
    // Any character other than a digit is refused, so "-3", "+3" and " 3" all fail.
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  return true;
}

int favouritesCommand(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool ok = true;
  const std::string path = takeDatabasePath(args, ok);
  const std::string verb = args.empty() ? "" : args[0];
  // "add NAME" and "delete ID" take one operand and "list" and "clear" take none, so "delete 5"
  // must have exactly 2 arguments.
  const size_t wanted = verb == "add" || verb == "delete" ? 2 : 1;
  if (!ok || args.size() != wanted ||
      (verb != "list" && verb != "add" && verb != "delete" && verb != "clear")) {
    printError(kFavouritesUsage);
    return 2;
  }
  // The database is opened only after the arguments pass, so a usage error never touches the file.
  ReferenceDatabase db;
  if (!db.open(path)) {
    printError("cannot open the reference database " + path);
    return 1;
  }
  FavouritesStore store(db.connection());
  if (verb == "list") {
    // The scores of the list use this database's three-talent luck, as the program's list does.
    const ThreeTalentLuck luck = db.threeTalentLuck();
    for (const Favourite& f : store.load()) {
      NameDetailRow row = FillNameDetailRow(0, f.name, luck);
      std::vector<std::string> columns{std::to_string(f.id)};
      // The columns before kColumnName are dropped, and the record id takes their place in front
      // of the name and the columns after it.
      columns.insert(columns.end(), row.begin() + kColumnName, row.end());
      printRow(columns);
    }
    return 0;
  }
  if (verb == "add") {
    // The argument comes in as UTF-8 and is stored as GBK; an empty conversion is refused before
    // the store is asked.
    const std::string name = utf8ToGbk(args[1]);
    if (name.empty() || !store.add(name)) {
      printError("增加失败");
      return 1;
    }
    return 0;
  }
  if (verb == "delete") {
    std::int64_t id = 0;
    // A malformed id is bad input (exit 2), whereas a store that deletes nothing is a failure
    // (exit 1).
    if (!readId(args[1], id)) {
      printError("not a record id: " + utf8ToGbk(args[1]));
      return 2;
    }
    if (!store.remove(id)) {
      // After readId succeeds, args[1] holds only ASCII digits, so it prints the same in UTF-8 and
      // GBK without conversion.
      printError("no record " + args[1] + " was deleted");
      return 1;
    }
    return 0;
  }
  // Only "clear" reaches this point, because the verb check allowed just four verbs.
  if (!store.removeAll()) {
    printError("the favourites could not be deleted");
    return 1;
  }
  return 0;
}

// Tab-separated UTF-8 lines: the titles, then the rows.
SheetTable readTable(const std::string& utf8) {
  SheetTable table;
  bool first = true;
  // The whole input is converted to GBK first, so the cells are GBK and the split on "\n" works on
  // the converted bytes.
  for (std::string line : splitText(utf8ToGbk(utf8), "\n")) {
    // A CR before the LF is removed, so CRLF input gives the same cells as LF input.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines after the first one are skipped, which also drops the empty piece after a final
    // newline; an empty first line is still taken as the titles.
    if (line.empty() && !first) continue;
    std::vector<std::string> cells = splitText(line, "\t");
    if (first)
      table.titles = std::move(cells);
    else
      table.rows.push_back(std::move(cells));
    first = false;
  }
  return table;
}

int exportCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    printError("usage: qiming-cli export FILE.xls|FILE.xlsx|FILE.txt < tab-separated rows");
    return 2;
  }
  const std::string& path = args[0];
  const ExportFormat format = exportFormatOf(path);
  if (format == ExportFormat::Unknown) {
    printError("the file name must end in .xls, .xlsx or .txt: " + utf8ToGbk(path));
    return 2;
  }
  // All of standard input is read before anything is written, so the file is written in one call.
  const std::string input{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
  std::string error;
  bool written = false;
  // For .txt the converted text is written as it is, without being split into cells; only the
  // spreadsheet formats go through readTable.
  if (format == ExportFormat::Text)
    written = writeFileAtomically(path, utf8ToGbk(input), &error);
  else if (format == ExportFormat::Xls)
    written = writeXls(path, readTable(input), &error);
  else
    written = writeXlsx(path, readTable(input), &error);
  if (!written) {
    printError("cannot write " + utf8ToGbk(path) + ": " + error);
    return 1;
  }
  return 0;
}

const CliRegistrar favourites({"favourites", "favourites list|add NAME|delete ID|clear [--db PATH]",
                               "the favourite names in data.dll: list prints each record's id and "
                               "its detail columns from 名字 on",
                               favouritesCommand});
const CliRegistrar exporter({"export", "export FILE.xls|FILE.xlsx|FILE.txt",
                             "writes tab-separated rows from standard input (titles first) as a "
                             "spreadsheet, or the text as GBK bytes",
                             exportCommand});

}  // namespace
}  // namespace qiming::cli
