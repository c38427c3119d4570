#pragma once
// The poem database's lines of five and seven characters, looked up by the character at their
// head, middle or tail. The database builder cuts every poem into its lines and keeps, for each
// length, place and character, the first lines of the corpus in order (numbered 1, 2, …), so
// that a line is found by one step down an index whatever the corpus' size.
//
// The index has its own read-only connection and two prepared statements whose only inputs are
// bound parameters; the data gateway's statement path never reads these tables.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qiming::gateway {

enum class VersePlace { Head = 1, Middle = 2, Tail = 3 };

struct Verse {
  std::string text;   // GBK, five or seven characters
  std::string title;  // GBK
  std::string poet;   // GBK; empty when unknown
};

class VerseIndex {
 public:
  // Opens the file read-only; nullptr (with the reason in error) when it cannot be opened or
  // holds no line index (a database built before the index existed).
  static std::unique_ptr<VerseIndex> open(const std::string& path, std::string* error);
  ~VerseIndex();
  VerseIndex(const VerseIndex&) = delete;
  VerseIndex& operator=(const VerseIndex&) = delete;

  // How many lines of the length (5 or 7) have the GBK character at the place.
  int count(int length, VersePlace place, std::string_view character) const;
  // The line numbered `number` (1..count) of that kind; nullopt when there is none.
  std::optional<Verse> verse(int length, VersePlace place, std::string_view character,
                             int number) const;

 private:
  VerseIndex() = default;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* count_ = nullptr;
  sqlite3_stmt* pick_ = nullptr;
  mutable std::mutex mutex_;  // one connection, shared by the workers
};

}  // namespace qiming::gateway
