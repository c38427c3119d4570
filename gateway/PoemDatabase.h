#pragma once
// Read-only access to the poem database for statements that arrive over the network.
//
// A statement is run only when it is exactly one SELECT that reads nothing but the served tables
// (zuo, poem, sys) and calls nothing but plain scalar and aggregate functions: an authorizer
// refuses every other table (sqlite_master included), PRAGMA, ATTACH, writes, recursive queries
// and every other function. The file is opened read-only.
//
// The work of one statement is bounded: it runs at most runTime (a progress handler looks at the
// clock every few hundred steps), no value it builds may exceed valueBytes, the string functions
// whose built-in forms are quadratic run in linear time (BoundedFunctions.h), and the values it
// returns are bounded in total size (a larger reply is refused whole, never cut). At most
// maxConnections statements run at once; a statement that finds them all busy waits at most
// queueWait and is then refused as busy.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace qiming::gateway {

struct QueryLimits {
  std::chrono::milliseconds runTime{2000};
  size_t replyBytes = 4u << 20;               // total bytes of the values returned
  size_t statementBytes = 16u << 10;          // length of the statement text
  size_t valueBytes = 64u << 10;              // longest text or blob a statement may build
  std::chrono::milliseconds queueWait{2000};  // longest wait for a free connection
};

struct QueryResult {
  // TooLarge: the reply would pass the reply limit; Busy: no connection came free in time.
  enum class Status { Ok, Refused, TooSlow, TooLarge, Busy, Failed };
  Status status = Status::Failed;
  std::vector<std::string> values;  // UTF-8, row by row, column by column (see select)
  size_t valueCount = 0;
  std::string reason;  // short, for the log; never holds the statement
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
  // (a NULL as the empty text). onValue answers false to stop: the status is then TooLarge.
  // When the status is not Ok the caller must drop the values it got. Thread-safe; the
  // connection goes back to the pool on every path, an exception from onValue included.
  // The sink is borrowed for the call (a statement hands it thousands of values: one indirect
  // call each, no allocation).
  class ValueSink {
   public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ValueSink> &&
             std::is_invocable_r_v<bool, F&, std::string_view>)
        ValueSink(F&& f)  // NOLINT(google-explicit-constructor): a lambda is passed as it is
        : callable_(static_cast<const void*>(std::addressof(f))),
          call_([](const void* c, std::string_view v) -> bool {
            return (*static_cast<std::remove_reference_t<F>*>(const_cast<void*>(c)))(v);
          }) {}
    bool operator()(std::string_view value) const { return call_(callable_, value); }

   private:
    const void* callable_;
    bool (*call_)(const void*, std::string_view);
  };
  QueryResult select(std::string_view statement, const ValueSink& onValue);
  // The same, collecting the values in QueryResult::values (emptied on failure).
  QueryResult select(std::string_view statement);

  const QueryLimits& limits() const { return limits_; }
  // Makes every running statement stop at its next step (for a quick shutdown).
  void interruptAll();

 private:
  struct Connection;
  class Lease;
  PoemDatabase(std::string path, QueryLimits limits, size_t maxConnections);
  std::unique_ptr<Connection> openConnection(std::string* error);
  std::unique_ptr<Connection> acquire(std::string* error, bool* busy);
  void release(std::unique_ptr<Connection> connection);
  QueryResult run(Connection& c, std::string_view statement, const ValueSink& onValue);

  std::string path_;
  QueryLimits limits_;
  size_t maxConnections_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::vector<Connection*> running_;
  size_t open_ = 0;
};

}  // namespace qiming::gateway
