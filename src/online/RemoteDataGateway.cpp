#include "online/RemoteDataGateway.h"

#include "online/Scrambler.h"
#include "text/GbkText.h"

namespace qiming {

std::string timestampPrefix(const GatewayClock& clock) {
  // Cut the time fields out of the date-time text; a text without seconds gives no prefix.
  auto piecesOf = [](std::string_view text, std::string_view sep) {
    std::vector<std::string> pieces = splitText(text, sep);
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
  };
  auto day = piecesOf(clock.dateTimeText(), "日");
  if (day.size() < 2) return {};
  auto hour = piecesOf(day[1], "时");
  if (hour.size() < 2) return {};
  auto minute = piecesOf(hour[1], "分");
  if (minute.size() < 2) return {};
  auto second = piecesOf(minute[1], "秒");
  if (second.empty()) return {};
  return hour[0] + ":" + minute[0] + ":" + second[0] + std::string(kTimestampEnd);
}

std::string selectStatement(std::string_view table, std::string_view fields,
                            std::string_view where) {
  std::string sql = "select ";
  sql += fields.empty() ? std::string("*") : std::string(fields);
  sql += " from ";
  sql += table;
  if (!where.empty()) {
    sql += " where ";
    sql += where;
  }
  return sql;
}

GatewayAddress splitScriptUrl(std::string_view scriptUrl) {
  size_t authority = scriptUrl.find("://");
  authority = authority == std::string_view::npos ? 0 : authority + 3;
  size_t slash = scriptUrl.rfind('/');
  // "http://host" alone names no script.
  if (slash == std::string_view::npos || slash < authority)
    return {std::string(scriptUrl) + "/", ""};
  return {std::string(scriptUrl.substr(0, slash + 1)), std::string(scriptUrl.substr(slash + 1))};
}

bool isCurrentVersion(std::string_view remoteVersion, std::string_view fileVersion) {
  // The last three characters, a two-byte character counting as one.
  std::vector<std::string> chars;
  for (size_t i = 0; i < fileVersion.size();) {
    size_t len = charLengthAt(fileVersion, i);
    chars.emplace_back(fileVersion.substr(i, len));
    i += len;
  }
  std::string mine;
  for (size_t i = chars.size() > 3 ? chars.size() - 3 : 0; i < chars.size(); ++i) mine += chars[i];
  return remoteVersion == mine;
}

void RemoteDataGateway::setAddress(std::string_view baseUrl, std::string_view scriptName) {
  baseUrl_ = std::string(baseUrl);
  if (baseUrl_.empty() || baseUrl_.back() != '/') baseUrl_ += '/';
  scriptName_ = std::string(scriptName);
}

std::string RemoteDataGateway::scramble(std::string_view text) const {
  return scrambleText(text, keyList_);
}

std::string RemoteDataGateway::send(const std::string& body) {
  return client_.post(scriptUrl(), {}, {}, {}, {}, body, timeoutSeconds_);
}

std::string RemoteDataGateway::gatewayQuery(std::string_view sql) {
  // The prefix is taken before the transfer: the clock may tick while it runs.
  std::string statement = timestampPrefix(clock_) + std::string(sql);
  return send("AC=" + scramble("2") + "&SQL=" + scramble(statement));
}

std::string RemoteDataGateway::gatewaySelect(std::string_view table, std::string_view fields,
                                             std::string_view where) {
  return gatewayQuery(selectStatement(table, fields, where));
}

std::string RemoteDataGateway::gatewayValue(std::string_view table, std::string_view field,
                                            std::string_view where, std::string_view separator) {
  std::string reply = gatewaySelect(table, field, where);
  std::vector<std::string> pieces =
      splitText(reply, separator.empty() ? kValueSeparator : separator);
  return pieces.size() < 2 ? std::string() : pieces[1];
}

std::string RemoteDataGateway::queryServerTime() { return send("AC=" + scramble("3")); }

int RemoteDataGateway::connectGateway(std::string_view baseUrl, std::string_view scriptName,
                                      const std::function<bool()>& startClockTimer) {
  setAddress(baseUrl, scriptName);
  std::string probe = queryServerTime();
  if (probe.empty() || numbersEqual(readNumber(probe), -1)) return 0;
  if (!startClockTimer || !startClockTimer()) return 0;
  clock_.setFromServerText(queryServerTime());
  return 1;
}

std::string RemoteDataGateway::remoteVersion() {
  return gatewayValue("sys", "zhuangtai", "gongneng='gonggao3'", "");
}

std::string RemoteDataGateway::updateAddress() {
  return gatewayValue("sys", "zhuangtai", "gongneng='gonggao4'", "");
}

}  // namespace qiming
