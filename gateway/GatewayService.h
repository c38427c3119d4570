#pragma once
// The data gateway's request handling, apart from the HTTP server: a form body in, the reply
// bytes out. Fields arrive scrambled (see online/Scrambler.h); the statement field may start with
// the sender's clock as "H:M:S☆々☆", which is dropped. Action 2 runs the statement and answers
// every value preceded by "々☆"; action 3 answers the local date and time. Anything refused is
// answered with the empty reply.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "PoemDatabase.h"
#include "ReplyCache.h"

namespace qiming::gateway {

// How the server's time is written: "2015-03-05 15:20:05", or the twelve-hour form
// "2015-3-5 下午 3:20:05" that some servers give.
enum class ClockStyle { TwentyFourHour, TwelveHour };

struct GatewayOptions {
  std::string keyList;  // empty: the built-in key list
  ClockStyle clockStyle = ClockStyle::TwentyFourHour;
  size_t maxBodyBytes = 64u << 10;
  size_t cacheBytes = 32u << 20;  // replies kept for repeated statements; 0: none
};

// How a request ended, for the log line (outcomeWord).
enum class Outcome : uint8_t {
  Ok,
  OkCached,  // the reply came from the cache
  Refused,   // no readable form field to act on
  BodyTooLarge,
  BadForm,
  BadAction,
  UnknownAction,
  BadStatementField,
  NoDatabase,
  QueryRefused,  // the statement was refused (GatewayReply::reason says why)
  QueryTooSlow,
  QueryTooLarge,
  QueryBusy,
  QueryFailed,
  ReplyLimit,  // the converted reply passed the reply limit
  Exception,
  BusyReplyMemory,  // the server: replies not yet sent hold too much memory
  BusyQueueFull,
  BusyQueueWait,
  Stopping,
};
// The words the log shows: "ok", "ok (cached)", "refused", "too-slow", "busy (queue full)", …
const char* outcomeWord(Outcome outcome);

struct GatewayReply {
  // GBK; shared with the reply cache, so that a hit is sent without a copy. Never null.
  std::shared_ptr<const std::string> body = emptyBody();
  std::string_view text() const { return *body; }
  std::string action = "-";  // "2", "3", "?" or "-" when unreadable, for the log
  Outcome outcome = Outcome::Refused;
  std::string reason;  // the database's short reason of a refused or failed statement, or empty
  size_t values = 0;

  // The log text of the outcome: its word, then the reason in brackets when there is one.
  std::string outcomeText() const;
  static const std::shared_ptr<const std::string>& emptyBody();
};

// The local date-time text in the chosen style (GBK).
std::string formatServerTime(const std::tm& local, ClockStyle style);

// Drops a leading "H:M:S☆々☆" (one or two digits each) from a GBK statement.
std::string_view dropTimestampPrefix(std::string_view statement);

class GatewayService {
 public:
  using Clock = std::function<std::tm()>;
  // database may be null: every select is then refused (the time still answers).
  GatewayService(PoemDatabase* database, GatewayOptions options, Clock localNow = {});

  GatewayReply handle(std::string_view body) const;
  // The reply when it needs no statement to run (the time, a refusal, a reply from the cache);
  // nullopt when handle must run one. Cheap: the server answers these at once.
  std::optional<GatewayReply> answerWithoutStatement(std::string_view body) const;
  // Stops the statements running now (for a quick shutdown); their requests get the empty reply.
  void interrupt() const {
    if (database_) database_->interruptAll();
  }
  const GatewayOptions& options() const { return options_; }

 private:
  GatewayReply respond(std::string_view body, bool runStatement, bool* statementNeeded) const;

  PoemDatabase* database_;
  GatewayOptions options_;
  Clock localNow_;
  mutable ReplyCache cache_;
};

}  // namespace qiming::gateway
