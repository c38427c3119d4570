#pragma once
// The client side of the data gateway: select statements and server-clock queries POSTed to the
// gateway script, scrambled and prefixed with the gateway clock's time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ProgramInfo.h"
#include "online/GatewayClock.h"
#include "online/WebClient.h"

namespace qiming {

// Where the gateway lives unless the start-up code says otherwise (kDefaultGatewayBaseUrl, from
// ProgramInfo.h) and the script it answers on.
inline constexpr std::string_view kGatewayScriptName = kGatewayScript;
// Separates the values of a reply; a reply starts with one.
inline constexpr std::string_view kValueSeparator = "々☆";
// Ends the time-stamp prefix of a statement.
inline constexpr std::string_view kTimestampEnd = "☆々☆";

// The hour, minute and second of the clock joined by ":" and followed by "☆々☆"; empty when the
// clock's date-time text carries no seconds (a second of 0, or a clock never set).
std::string timestampPrefix(const GatewayClock& clock);

// The select statement of gatewaySelect, its parts joined exactly as given.
std::string selectStatement(std::string_view table, std::string_view fields,
                            std::string_view where);

// A full script URL cut into the base folder (ending in "/") and the script name.
struct GatewayAddress {
  std::string baseUrl;
  std::string scriptName;
};
GatewayAddress splitScriptUrl(std::string_view scriptUrl);

// True when the remote version equals the last three characters of the program file's version.
bool isCurrentVersion(std::string_view remoteVersion, std::string_view fileVersion);

class RemoteDataGateway {
 public:
  explicit RemoteDataGateway(WebClient& client) : client_(client) {}

  // The key list of the scrambler; empty means the built-in one.
  void setKeyList(std::string keyList) { keyList_ = std::move(keyList); }
  const std::string& keyList() const { return keyList_; }
  // Stores the address; a base without a trailing "/" gets one.
  void setAddress(std::string_view baseUrl, std::string_view scriptName);
  const std::string& baseUrl() const { return baseUrl_; }
  const std::string& scriptName() const { return scriptName_; }
  std::string scriptUrl() const { return baseUrl_ + scriptName_; }
  // How long each exchange may take; the web client's default (90 s) when not set.
  void setTimeoutSeconds(std::optional<int> seconds) { timeoutSeconds_ = seconds; }

  std::string scramble(std::string_view text) const;

  // Sends one statement; the reply text, or empty when the transfer failed.
  std::string gatewayQuery(std::string_view sql);
  std::string gatewaySelect(std::string_view table, std::string_view fields,
                            std::string_view where);
  // The second piece of the select's reply split at separator ("々☆" when empty), or empty.
  std::string gatewayValue(std::string_view table, std::string_view field, std::string_view where,
                           std::string_view separator = {});
  // The server's date-time text, or empty.
  std::string queryServerTime();

  // The start-up probe: stores the address, asks the server time (an empty reply or "-1" is a
  // failure), starts the clock timer through `startClockTimer` (false is a failure) and sets the
  // clock from a second server-time reply. Returns 1 on success, 0 on failure.
  int connectGateway(std::string_view baseUrl, std::string_view scriptName,
                     const std::function<bool()>& startClockTimer);

  // The version the gateway announces, and the address to fetch a newer one from.
  std::string remoteVersion();
  std::string updateAddress();

  GatewayClock& clock() { return clock_; }
  const GatewayClock& clock() const { return clock_; }

 private:
  std::string send(const std::string& body);

  WebClient& client_;
  std::string keyList_;
  std::string baseUrl_ = std::string(kDefaultGatewayBaseUrl);
  std::string scriptName_ = std::string(kGatewayScriptName);
  std::optional<int> timeoutSeconds_;
  GatewayClock clock_;
};

}  // namespace qiming
