#include "services/VerseIndex.h"

#include <sqlite3.h>

#include <cctype>

#include "text/Encoding.h"

namespace qiming::gateway {
namespace {

constexpr const char* kCount =
    "SELECT max(seq) FROM verse_key WHERE size = ?1 AND place = ?2 AND ch = ?3";
constexpr const char* kPick =
    "SELECT v.body, s.title, z.zuo FROM verse_key k JOIN verse v ON v.id = k.verse "
    "JOIN verse_source s ON s.id = v.source LEFT JOIN zuo z ON z.z_id = s.poet "
    "WHERE k.size = ?1 AND k.place = ?2 AND k.ch = ?3 AND k.seq = ?4";

std::string columnText(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? utf8ToGbk(std::string_view(text, sqlite3_column_bytes(st, column))) : "";
}

// Resets and clears a statement on every path out of a lookup.
struct Reset {
  sqlite3_stmt* st;
  ~Reset() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

// The file as an SQLite URI opened immutable: the database does not change while the server
// runs, so no statement needs to take and drop a file lock (two system calls or more per
// statement, most of a lookup's time otherwise).
std::string immutableUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<VerseIndex> VerseIndex::open(const std::string& path, std::string* error) {
  std::unique_ptr<VerseIndex> index(new VerseIndex);
  if (sqlite3_open_v2(immutableUri(path).c_str(), &index->db_,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                      nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(index->db_, kCount, -1, SQLITE_PREPARE_PERSISTENT, &index->count_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(index->db_, kPick, -1, SQLITE_PREPARE_PERSISTENT, &index->pick_,
                         nullptr) != SQLITE_OK) {
    if (error)
      *error = path + ": no line index (" +
               (index->db_ ? sqlite3_errmsg(index->db_) : "cannot be opened") +
               "); rebuild it with tools/poems/build-poems.sh";
    return nullptr;
  }
  return index;
}

VerseIndex::~VerseIndex() {
  sqlite3_finalize(count_);
  sqlite3_finalize(pick_);
  sqlite3_close(db_);
}

int VerseIndex::count(int length, VersePlace place, std::string_view character) const {
  const std::string ch = gbkToUtf8(character);
  std::lock_guard lock(mutex_);
  Reset reset{count_};
  sqlite3_bind_int(count_, 1, length);
  sqlite3_bind_int(count_, 2, static_cast<int>(place));
  sqlite3_bind_text(count_, 3, ch.data(), static_cast<int>(ch.size()), SQLITE_STATIC);
  return sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int(count_, 0) : 0;
}

std::optional<Verse> VerseIndex::verse(int length, VersePlace place, std::string_view character,
                                       int number) const {
  const std::string ch = gbkToUtf8(character);
  std::lock_guard lock(mutex_);
  Reset reset{pick_};
  sqlite3_bind_int(pick_, 1, length);
  sqlite3_bind_int(pick_, 2, static_cast<int>(place));
  sqlite3_bind_text(pick_, 3, ch.data(), static_cast<int>(ch.size()), SQLITE_STATIC);
  sqlite3_bind_int(pick_, 4, number);
  if (sqlite3_step(pick_) != SQLITE_ROW) return std::nullopt;
  return Verse{columnText(pick_, 0), columnText(pick_, 1), columnText(pick_, 2)};
}

}  // namespace qiming::gateway
