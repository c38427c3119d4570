/*
 * Turns one form body into a GatewayReply. respond checks the body size, parses the form and
 * unscrambles AC; action 3 answers the formatted local time, and action 2 unscrambles SQL, drops a
 * leading clock stamp and converts the statement to UTF-8. It then answers from the reply cache or
 * runs the statement, writing each value in GBK behind its separator and caching bodies that
 * succeed. handle and answerWithoutStatement share respond, and the latter stops where a statement
 * would have to run. outcomeWord and outcomeText give the log words.
 */
#include "GatewayService.h"

#include <algorithm>
#include <cstdio>

#include "FormBody.h"
#include "online/Scrambler.h"
#include "text/Encoding.h"
#include "text/FastGbk.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

// Written before every value, so an empty value still adds these bytes to the reply.
constexpr std::string_view kValueSeparator = "々☆";
// Upper bound of the first reply buffer; the reply limit is used instead when it is smaller.
constexpr size_t kReplyRoom = 64u << 10;
constexpr std::string_view kStampEnd = "☆々☆";

std::tm systemLocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// Accepts exactly three groups of one or two digits joined by colons: "9:05:30" passes, while
// "9:05", "9::05" and "123:0:0" fail.
bool isTimeStamp(std::string_view s) {
  int parts = 0;
  size_t digits = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (++digits > 2) return false;
    } else if (c == ':' && digits > 0 && parts < 2) {
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  return parts == 2 && digits > 0;
}

// The return after the switch covers a status value outside the listed cases.
Outcome queryOutcome(QueryResult::Status status) {
  switch (status) {
    case QueryResult::Status::Ok: return Outcome::Ok;
    case QueryResult::Status::Refused: return Outcome::QueryRefused;
    case QueryResult::Status::TooSlow: return Outcome::QueryTooSlow;
    case QueryResult::Status::TooLarge: return Outcome::QueryTooLarge;
    case QueryResult::Status::Busy: return Outcome::QueryBusy;
    case QueryResult::Status::Failed: return Outcome::QueryFailed;
  }
  return Outcome::QueryFailed;
}

}  // namespace

const char* outcomeWord(Outcome outcome) {
  switch (outcome) {
    case Outcome::Ok: return "ok";
    case Outcome::OkCached: return "ok (cached)";
    case Outcome::Refused: return "refused";
    case Outcome::BodyTooLarge: return "body too large";
    case Outcome::BadForm: return "bad form";
    case Outcome::BadAction: return "bad action";
    case Outcome::UnknownAction: return "unknown action";
    case Outcome::BadStatementField: return "bad statement field";
    case Outcome::NoDatabase: return "no database";
    case Outcome::QueryRefused: return statusName(QueryResult::Status::Refused);
    case Outcome::QueryTooSlow: return statusName(QueryResult::Status::TooSlow);
    case Outcome::QueryTooLarge: return statusName(QueryResult::Status::TooLarge);
    case Outcome::QueryBusy: return statusName(QueryResult::Status::Busy);
    case Outcome::QueryFailed: return statusName(QueryResult::Status::Failed);
    case Outcome::ReplyLimit: return "too-large (reply limit)";
    case Outcome::Exception: return "failed (exception)";
    case Outcome::BusyReplyMemory: return "busy (reply memory)";
    case Outcome::BusyQueueFull: return "busy (queue full)";
    case Outcome::BusyQueueWait: return "busy (queue wait)";
    case Outcome::Stopping: return "stopping";
  }
  return "failed";
}

// For example, QueryRefused with reason "not SELECT" gives "refused (not SELECT)".
std::string GatewayReply::outcomeText() const {
  std::string text = outcomeWord(outcome);
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}

// Created once and shared by every default-built reply, so body is never null and an empty reply
// costs no allocation.
const std::shared_ptr<const std::string>& GatewayReply::emptyBody() {
  static const std::shared_ptr<const std::string> empty = std::make_shared<const std::string>();
  return empty;
}

// tm_year counts from 1900 and tm_mon from 0. In the twelve-hour form hour 0 becomes 12 上午 and
// 15:20:05 becomes 下午 3:20:05.
std::string formatServerTime(const std::tm& local, ClockStyle style) {
  char buffer[64];
  if (style == ClockStyle::TwentyFourHour) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  } else {
    int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %s %d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour < 12 ? "上午" : "下午", hour,
                  local.tm_min, local.tm_sec);
  }
  return buffer;
}

// The prefix is dropped only when the text before the first stamp end is a valid time; otherwise
// the statement comes back unchanged.
std::string_view dropTimestampPrefix(std::string_view statement) {
  size_t at = findText(statement, kStampEnd);
  if (at == npos || !isTimeStamp(statement.substr(0, at))) return statement;
  return statement.substr(at + kStampEnd.size());
}

// Without a clock the system's local time is used; the cache gets the configured byte budget.
GatewayService::GatewayService(PoemDatabase* database, GatewayOptions options, Clock localNow)
    : database_(database),
      options_(std::move(options)),
      localNow_(localNow ? std::move(localNow) : Clock(systemLocalNow)),
      cache_(options_.cacheBytes) {}

GatewayReply GatewayService::handle(std::string_view body) const {
  bool needed = false;
  return respond(body, true, &needed);
}

// respond sets needed and returns early just where a statement would have to run, so nothing runs
// here.
std::optional<GatewayReply> GatewayService::answerWithoutStatement(std::string_view body) const {
  bool needed = false;
  GatewayReply reply = respond(body, false, &needed);
  if (needed) return std::nullopt;
  return reply;
}

GatewayReply GatewayService::respond(std::string_view body, bool runStatement,
                                     bool* statementNeeded) const {
  GatewayReply reply;
  // The size is checked before parsing, so an oversized body is never scanned.
  if (body.size() > options_.maxBodyBytes) {
    reply.outcome = Outcome::BodyTooLarge;
    return reply;
  }
  auto fields = parseFormBody(body);
  if (!fields) {
    reply.outcome = Outcome::BadForm;
    return reply;
  }
  auto acField = formValue(*fields, "AC");
  auto action = acField ? unscrambleText(*acField, options_.keyList) : std::nullopt;
  if (!action) {
    reply.outcome = Outcome::BadAction;
    return reply;
  }
  // Only the known actions are logged as given; any other readable action is logged as "?".
  reply.action = (*action == "2" || *action == "3") ? *action : "?";

  if (*action == "3") {
    reply.body =
        std::make_shared<const std::string>(formatServerTime(localNow_(), options_.clockStyle));
    reply.outcome = Outcome::Ok;
    return reply;
  }
  if (*action != "2") {
    reply.outcome = Outcome::UnknownAction;
    return reply;
  }
  auto sqlField = formValue(*fields, "SQL");
  auto statement = sqlField ? unscrambleText(*sqlField, options_.keyList) : std::nullopt;
  if (!statement) {
    reply.outcome = Outcome::BadStatementField;
    return reply;
  }
  if (!database_) {
    reply.outcome = Outcome::NoDatabase;
    return reply;
  }
  // The cache key is the UTF-8 statement after the stamp is dropped, so requests that differ only
  // in the sender's clock share one entry.
  const std::string sql = gbkToUtf8(dropTimestampPrefix(*statement));
  if (auto cached = cache_.find(sql)) {
    reply.body = std::move(cached->reply);
    reply.values = cached->values;
    reply.outcome = Outcome::OkCached;
    return reply;
  }
  // statementNeeded must be non-null when runStatement is false.
  if (!runStatement) {
    *statementNeeded = true;
    return reply;
  }
  // Each value is converted straight into the reply behind its separator: no UTF-8 copy of the
  // whole reply, and a malformed value cannot swallow the separator after it. The limit counts
  // every byte of the reply, separators included; collecting stops as soon as it is passed.
  const size_t limit = database_->limits().replyBytes;
  // Room for a dynasty's poet list at once, rather than a dozen copies as the reply grows; the
  // values are written into it (`used` bytes so far) and it is cut to them at the end. A short
  // reply gives the room back, so that what it holds is what it counts.
  std::string gbk(std::min(limit, kReplyRoom), '\0');
  size_t used = 0;
  bool overLimit = false;
  // Room is reserved for the value's UTF-8 length and the buffer at least doubles. For example,
  // with a size of 65536 and 65530 bytes used, a 10-byte value grows it to 131072. Returning false
  // stops the select.
  QueryResult result = database_->select(sql, [&](std::string_view value) {
    const size_t most = used + kValueSeparator.size() + value.size();
    if (most > gbk.size()) gbk.resize(std::max(most, 2 * gbk.size()));
    char* at = gbk.data() + used;
    at = std::copy(kValueSeparator.begin(), kValueSeparator.end(), at);
    used = static_cast<size_t>(writeUtf8AsGbk(value, at) - gbk.data());
    overLimit = used > limit;
    return !overLimit;
  });
  // The buffer is cut to the bytes actually written.
  gbk.resize(used);
  // The reply limit takes precedence, because stopping the sink makes the database report TooLarge
  // with its own reason.
  reply.outcome = overLimit ? Outcome::ReplyLimit : queryOutcome(result.status);
  if (!overLimit) reply.reason = std::move(result.reason);
  // Any status other than Ok keeps the empty body and is not cached; partly collected bytes are
  // dropped.
  if (result.status != QueryResult::Status::Ok) return reply;
  // The buffer shrinks only when more than half of it is unused, so that the memory the cache
  // holds stays close to what it counts.
  if (gbk.capacity() > 2 * gbk.size()) gbk.shrink_to_fit();
  reply.body = std::make_shared<const std::string>(std::move(gbk));
  reply.values = result.valueCount;
  cache_.insert(sql, {reply.body, reply.values});  // shared, not copied
  return reply;
}

}  // namespace qiming::gateway
