#include "PoemDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "BoundedFunctions.h"

namespace qiming::gateway {
namespace {

constexpr std::array<std::string_view, 3> kServedTables = {"zuo", "poem", "sys"};

// Plain functions over values. Anything that reaches files, the schema, extensions, or builds
// large values from small arguments (zeroblob, randomblob, printf, char) is left out. instr,
// replace and the two-argument trims are the linear forms of BoundedFunctions.h; like and glob
// are linear in the value times the pattern, whose length is kept short.
constexpr std::array<std::string_view, 28> kAllowedFunctions = {
    "like",   "glob",   "lower", "upper",   "length", "substr", "substring",
    "trim",   "ltrim",  "rtrim", "replace", "instr",  "abs",    "round",
    "count",  "max",    "min",   "sum",     "total",  "avg",    "coalesce",
    "ifnull", "nullif", "iif",   "typeof",  "random", "hex",    "unicode"};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool listed(std::string_view name, const auto& list) {
  return std::any_of(list.begin(), list.end(),
                     [&](std::string_view item) { return equalsIgnoreCase(name, item); });
}

int authorize(void* refusedFlag, int action, const char* a1, const char* a2, const char* dbName,
              const char*) {
  bool ok = false;
  switch (action) {
    case SQLITE_SELECT: ok = true; break;
    case SQLITE_READ:
      // count(*) reports its table without a database name.
      ok = a1 && (!dbName || std::strcmp(dbName, "main") == 0) && listed(a1, kServedTables);
      break;
    case SQLITE_FUNCTION: ok = a2 && listed(a2, kAllowedFunctions); break;
    default: ok = false;
  }
  if (!ok) *static_cast<bool*>(refusedFlag) = true;
  return ok ? SQLITE_OK : SQLITE_DENY;
}

bool startsWithSelect(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.size() - i > 6 && equalsIgnoreCase(s.substr(i, 6), "select") &&
         !std::isalnum(static_cast<unsigned char>(s[i + 6])) && s[i + 6] != '_';
}

}  // namespace

const char* statusName(QueryResult::Status status) {
  switch (status) {
    case QueryResult::Status::Ok: return "ok";
    case QueryResult::Status::Refused: return "refused";
    case QueryResult::Status::TooSlow: return "too-slow";
    case QueryResult::Status::TooLarge: return "too-large";
    case QueryResult::Status::Busy: return "busy";
    case QueryResult::Status::Failed: return "failed";
  }
  return "failed";
}

struct PoemDatabase::Connection {
  sqlite3* db = nullptr;
  bool refused = false;  // set by the authorizer while a statement is prepared
  std::chrono::steady_clock::time_point deadline;
  bool timedOut = false;
  // Statements that passed every check, kept prepared by their text: the poetry page asks the
  // same few over and over, and preparing costs more than running them.
  static constexpr size_t kKeptStatements = 64;
  std::unordered_map<std::string, sqlite3_stmt*> prepared;
  void keep(std::string_view text, sqlite3_stmt* stmt) {
    if (prepared.size() >= kKeptStatements) forget();
    prepared.emplace(std::string(text), stmt);
  }
  void forget() {
    for (auto& [text, stmt] : prepared) sqlite3_finalize(stmt);
    prepared.clear();
  }
  ~Connection() {
    forget();
    sqlite3_close_v2(db);
  }
};

PoemDatabase::PoemDatabase(std::string path, QueryLimits limits, size_t maxConnections)
    : path_(std::move(path)),
      limits_(limits),
      maxConnections_(std::max<size_t>(1, maxConnections)) {}

PoemDatabase::~PoemDatabase() = default;

std::unique_ptr<PoemDatabase> PoemDatabase::open(const std::string& path, QueryLimits limits,
                                                 size_t maxConnections, std::string* error) {
  std::unique_ptr<PoemDatabase> database(new PoemDatabase(path, limits, maxConnections));
  // Open one connection now so that a missing or foreign file is reported at start.
  auto first = database->openConnection(error);
  if (!first) return nullptr;
  database->open_ = 1;
  database->idle_.push_back(std::move(first));
  return database;
}

std::unique_ptr<PoemDatabase::Connection> PoemDatabase::openConnection(std::string* error) {
  auto c = std::make_unique<Connection>();
  auto fail = [&](std::string message) -> std::unique_ptr<Connection> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  if (sqlite3_open_v2(path_.c_str(), &c->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    return fail("cannot open " + path_ + ": " + (c->db ? sqlite3_errmsg(c->db) : "out of memory"));
  sqlite3* db = c->db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, static_cast<int>(limits_.statementBytes));
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(limits_.valueBytes));
  sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 100);
  sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 8);
  sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 8);
  sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 256);
  sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, 0);
  // Settings for our own use, before the authorizer shuts PRAGMA out. Sorts and temporary
  // tables stay in memory (bounded by the process's heap limit) rather than in files; pages are
  // read into each connection's cache (on the same heap) rather than mapped, so that the heap
  // limit bounds the memory of the database side. The file does not change while the server
  // runs, so a connection keeps its shared lock from one statement to the next instead of
  // taking it, and checking the file's header, again for every statement.
  if (sqlite3_exec(db,
                   "PRAGMA query_only = 1; PRAGMA temp_store = MEMORY; PRAGMA mmap_size = 0; "
                   "PRAGMA cache_size = -4096; PRAGMA locking_mode = EXCLUSIVE;",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(path_ + ": " + sqlite3_errmsg(db));
  if (!installBoundedFunctions(db)) return fail(path_ + ": " + sqlite3_errmsg(db));
  for (std::string_view table : kServedTables) {
    std::string probe = "SELECT 1 FROM " + std::string(table) + " LIMIT 1";
    if (sqlite3_exec(db, probe.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail(path_ + " is not a poem database: " + sqlite3_errmsg(db));
  }
  sqlite3_set_authorizer(db, authorize, &c->refused);
  sqlite3_progress_handler(
      db, 200,
      [](void* p) -> int {
        auto* conn = static_cast<Connection*>(p);
        if (std::chrono::steady_clock::now() < conn->deadline) return 0;
        conn->timedOut = true;
        return 1;
      },
      c.get());
  return c;
}

std::unique_ptr<PoemDatabase::Connection> PoemDatabase::acquire(std::string* error, bool* busy) {
  std::unique_lock lock(mutex_);
  *busy = !available_.wait_for(lock, limits_.queueWait,
                               [&] { return !idle_.empty() || open_ < maxConnections_; });
  if (*busy) return nullptr;
  std::unique_ptr<Connection> c;
  if (!idle_.empty()) {
    c = std::move(idle_.back());
    idle_.pop_back();
  } else {
    ++open_;
    lock.unlock();
    c = openConnection(error);
    lock.lock();
    if (!c) {
      --open_;
      available_.notify_one();
      return nullptr;
    }
  }
  running_.push_back(c.get());
  return c;
}

void PoemDatabase::release(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    running_.erase(std::find(running_.begin(), running_.end(), connection.get()));
    idle_.push_back(std::move(connection));
  }
  available_.notify_one();
}

void PoemDatabase::interruptAll() {
  std::lock_guard lock(mutex_);
  for (Connection* c : running_) sqlite3_interrupt(c->db);
}

// A connection taken from the pool, given back however the statement ends.
class PoemDatabase::Lease {
 public:
  Lease(PoemDatabase& owner, std::unique_ptr<Connection> c) : owner_(owner), c_(std::move(c)) {}
  ~Lease() {
    if (c_) owner_.release(std::move(c_));
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection& operator*() const { return *c_; }

 private:
  PoemDatabase& owner_;
  std::unique_ptr<Connection> c_;
};

QueryResult PoemDatabase::select(std::string_view statement) {
  std::vector<std::string> values;
  QueryResult result = select(statement, [&](std::string_view value) {
    values.emplace_back(value);
    return true;
  });
  if (result.status == QueryResult::Status::Ok) result.values = std::move(values);
  return result;
}

QueryResult PoemDatabase::select(std::string_view statement, const ValueSink& onValue) {
  QueryResult result;
  result.status = QueryResult::Status::Refused;
  if (statement.size() > limits_.statementBytes) {
    result.reason = "statement too long";
    return result;
  }
  if (!startsWithSelect(statement)) {
    result.reason = "not SELECT";
    return result;
  }
  std::string error;
  bool busy = false;
  auto c = acquire(&error, &busy);
  if (!c) {
    result.status = busy ? QueryResult::Status::Busy : QueryResult::Status::Failed;
    result.reason = busy ? "no connection free in time" : "no connection";
    return result;
  }
  Lease lease(*this, std::move(c));
  return run(*lease, statement, onValue);
}

namespace {

// The statement of one run: finalized however the run ends, or only reset when it is kept.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  bool kept = false;
  ~Statement() {
    if (kept)
      sqlite3_reset(stmt);
    else
      sqlite3_finalize(stmt);
  }
};

}  // namespace

QueryResult PoemDatabase::run(Connection& c, std::string_view statement, const ValueSink& onValue) {
  QueryResult result;
  sqlite3* db = c.db;
  c.refused = false;
  c.timedOut = false;
  c.deadline = std::chrono::steady_clock::now() + limits_.runTime;
  auto finish = [&](QueryResult::Status status, const char* reason) {
    result.status = status;
    if (reason) result.reason = reason;
    return result;
  };

  Statement s;
  int rc = SQLITE_OK;
  if (auto kept = c.prepared.find(std::string(statement)); kept != c.prepared.end()) {
    s.stmt = kept->second;
    s.kept = true;
  } else {
    const char* tail = nullptr;
    rc = sqlite3_prepare_v3(db, statement.data(), static_cast<int>(statement.size()),
                            SQLITE_PREPARE_PERSISTENT, &s.stmt, &tail);
    if (rc != SQLITE_OK || !s.stmt)
      return finish(QueryResult::Status::Refused, c.refused ? "not authorized" : "invalid");
    if (!sqlite3_stmt_readonly(s.stmt) || sqlite3_stmt_isexplain(s.stmt))
      return finish(QueryResult::Status::Refused, "explain or write");
    // Whatever follows the statement must be blanks, comments or semicolons.
    const char* end = statement.data() + statement.size();
    while (tail && tail < end) {
      Statement next;
      const char* nextTail = nullptr;
      int rc2 =
          sqlite3_prepare_v3(db, tail, static_cast<int>(end - tail), 0, &next.stmt, &nextTail);
      if (rc2 != SQLITE_OK || next.stmt != nullptr)
        return finish(QueryResult::Status::Refused, "more than one statement");
      if (nextTail == tail) break;
      tail = nextTail;
    }
    c.keep(statement, s.stmt);
    s.kept = true;
  }

  size_t bytes = 0;
  const int columns = sqlite3_column_count(s.stmt);
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, i));
      size_t len = text ? static_cast<size_t>(sqlite3_column_bytes(s.stmt, i)) : 0;
      bytes += len;
      if (bytes > limits_.replyBytes || !onValue(std::string_view(text ? text : "", len)))
        return finish(QueryResult::Status::TooLarge, "reply limit");
      ++result.valueCount;
    }
  }
  if (rc == SQLITE_DONE) return finish(QueryResult::Status::Ok, nullptr);
  if (c.timedOut) return finish(QueryResult::Status::TooSlow, "run time limit");
  if (rc == SQLITE_INTERRUPT) return finish(QueryResult::Status::Failed, "interrupted");
  if ((rc & 0xFF) == SQLITE_NOMEM) return finish(QueryResult::Status::Failed, "out of memory");
  if ((rc & 0xFF) == SQLITE_TOOBIG) return finish(QueryResult::Status::Refused, "value too long");
  return finish(QueryResult::Status::Failed, "step failed");
}

}  // namespace qiming::gateway
