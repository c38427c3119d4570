#pragma once
// Read-only access to the poem database for statements that arrive over the network.
//
// A statement is run only when it is exactly one SELECT that reads nothing but the served tables
// (zuo, poem, sys) and calls nothing but plain scalar and aggregate functions: an authorizer
// refuses every other table (sqlite_master included), PRAGMA, ATTACH, writes, recursive queries
// and every other function. The file is opened read-only, each statement has a run-time limit
// and the values returned are bounded in total size.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qiming::gateway {

struct QueryLimits {
  std::chrono::milliseconds runTime{2000};
  size_t replyBytes = 4u << 20;      // total bytes of the values returned
  size_t statementBytes = 16u << 10;  // length of the statement text
};

struct QueryResult {
  enum class Status { Ok, Refused, TooSlow, Failed };
  Status status = Status::Failed;
  std::vector<std::string> values;  // UTF-8, row by row, column by column (see select)
  size_t valueCount = 0;
  bool truncated = false;           // stopped at the reply size limit
  std::string reason;               // short, for the log; never holds the statement
};

const char* statusName(QueryResult::Status status);

class PoemDatabase {
 public:
  // Opens the file read-only; nullptr (with a message in error) when it cannot be opened or does
  // not hold the served tables. Up to maxConnections statements run at the same time.
  static std::unique_ptr<PoemDatabase> open(const std::string& path, QueryLimits limits,
                                            size_t maxConnections, std::string* error);
  ~PoemDatabase();
  PoemDatabase(const PoemDatabase&) = delete;
  PoemDatabase& operator=(const PoemDatabase&) = delete;

  // Runs one statement (UTF-8) and hands each value to onValue, row by row, column by column
  // (a NULL as the empty text). When the statement fails after some values, the caller must
  // drop them: the status then says so. Thread-safe.
  using ValueSink = std::function<void(std::string_view value)>;
  QueryResult select(std::string_view statement, const ValueSink& onValue);
  // The same, collecting the values in QueryResult::values (emptied on failure).
  QueryResult select(std::string_view statement);

 private:
  struct Connection;
  PoemDatabase(std::string path, QueryLimits limits, size_t maxConnections);
  std::unique_ptr<Connection> openConnection(std::string* error);
  std::unique_ptr<Connection> acquire(std::string* error);
  void release(std::unique_ptr<Connection> connection);

  std::string path_;
  QueryLimits limits_;
  size_t maxConnections_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t open_ = 0;
};

}  // namespace qiming::gateway
