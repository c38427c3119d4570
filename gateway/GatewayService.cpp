#include "GatewayService.h"

#include <cstdio>

#include "FormBody.h"
#include "online/Scrambler.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

constexpr std::string_view kValueSeparator = "々☆";
constexpr std::string_view kStampEnd = "☆々☆";

std::tm systemLocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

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

}  // namespace

std::string formatServerTime(const std::tm& t, ClockStyle style) {
  char buffer[64];
  if (style == ClockStyle::TwentyFourHour) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  } else {
    int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %s %d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour < 12 ? "上午" : "下午", hour, t.tm_min, t.tm_sec);
  }
  return buffer;
}

std::string_view dropTimestampPrefix(std::string_view statement) {
  size_t at = findText(statement, kStampEnd);
  if (at == npos || !isTimeStamp(statement.substr(0, at))) return statement;
  return statement.substr(at + kStampEnd.size());
}

GatewayService::GatewayService(PoemDatabase* database, GatewayOptions options, Clock localNow)
    : database_(database),
      options_(std::move(options)),
      localNow_(localNow ? std::move(localNow) : Clock(systemLocalNow)),
      cache_(options_.cacheBytes) {}

GatewayReply GatewayService::handle(std::string_view body) const {
  bool needed = false;
  return respond(body, true, &needed);
}

std::optional<GatewayReply> GatewayService::answerWithoutStatement(std::string_view body) const {
  bool needed = false;
  GatewayReply reply = respond(body, false, &needed);
  if (needed) return std::nullopt;
  return reply;
}

GatewayReply GatewayService::respond(std::string_view body, bool runStatement,
                                     bool* statementNeeded) const {
  GatewayReply reply;
  reply.action = "-";
  reply.outcome = "refused";
  if (body.size() > options_.maxBodyBytes) {
    reply.outcome = "body too large";
    return reply;
  }
  auto fields = parseFormBody(body);
  if (!fields) {
    reply.outcome = "bad form";
    return reply;
  }
  auto acField = formValue(*fields, "AC");
  auto action = acField ? unscrambleText(*acField, options_.keyList) : std::nullopt;
  if (!action) {
    reply.outcome = "bad action";
    return reply;
  }
  reply.action = (*action == "2" || *action == "3") ? *action : "?";

  if (*action == "3") {
    reply.body = formatServerTime(localNow_(), options_.clockStyle);
    reply.outcome = "ok";
    return reply;
  }
  if (*action != "2") {
    reply.outcome = "unknown action";
    return reply;
  }
  auto sqlField = formValue(*fields, "SQL");
  auto statement = sqlField ? unscrambleText(*sqlField, options_.keyList) : std::nullopt;
  if (!statement) {
    reply.outcome = "bad statement field";
    return reply;
  }
  if (!database_) {
    reply.outcome = "no database";
    return reply;
  }
  // One conversion for the whole reply: the separator has the same meaning in both encodings,
  // and a malformed value cannot swallow the separator after it (a broken character ends at the
  // first byte that cannot continue it).
  const std::string separator = gbkToUtf8(kValueSeparator);
  std::string utf8;
  const std::string sql = gbkToUtf8(dropTimestampPrefix(*statement));
  if (auto cached = cache_.find(sql)) {
    reply.body = std::move(cached->reply);
    reply.values = cached->values;
    reply.outcome = "ok (cached)";
    return reply;
  }
  if (!runStatement) {
    *statementNeeded = true;
    return reply;
  }
  // The limit counts every byte of the reply, separators included. A GBK text is at least two
  // thirds as long as its UTF-8 form (three bytes become two at best), so collecting stops as
  // soon as the UTF-8 text is sure to pass the limit; the GBK text is measured at the end.
  const size_t limit = database_->limits().replyBytes;
  QueryResult result = database_->select(sql, [&](std::string_view value) {
    utf8 += separator;
    utf8 += value;
    return utf8.size() <= limit + limit / 2;
  });
  reply.outcome = statusName(result.status);
  if (!result.reason.empty()) reply.outcome += " (" + result.reason + ")";
  if (result.status != QueryResult::Status::Ok) return reply;
  std::string gbk = utf8ToGbk(utf8);
  if (gbk.size() > limit) {
    reply.outcome = "too-large (reply limit)";
    return reply;
  }
  reply.body = std::move(gbk);
  reply.values = result.valueCount;
  cache_.insert(sql, {reply.body, reply.values});
  return reply;
}

}  // namespace qiming::gateway
