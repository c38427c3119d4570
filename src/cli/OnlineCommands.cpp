// qiming-cli commands of the online services: the gateway scrambler and gateway queries.
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "online/RemoteDataGateway.h"
#include "online/Scrambler.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

// The default gateway base address and the script name are joined directly, with no separator
// added between them.
std::string defaultScriptUrl() {
  return std::string(kDefaultGatewayBaseUrl) + std::string(kGatewayScriptName);
}

// Takes "--url URL" out of the arguments; false when --url has no value.
bool takeUrl(std::vector<std::string>& args, std::string& url) {
  // The default is set before the scan, so `url` already holds it when no --url is given.
  url = defaultScriptUrl();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--url") continue;
    // A "--url" in the last position has no value, and the caller prints the usage text with exit
    // code 2.
    if (i + 1 >= args.size()) return false;
    url = args[i + 1];
    // Only the first "--url" is removed; a second one stays among the arguments and fails the
    // caller's count.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}

// A gateway client talking to the full script URL.
RemoteDataGateway gatewayAt(WebClient& client, const std::string& url) {
  RemoteDataGateway gateway(client);
  GatewayAddress address = splitScriptUrl(url);
  gateway.setAddress(address.baseUrl, address.scriptName);
  return gateway;
}

int scramble(const std::vector<std::string>& args) {
  // Every input gives exactly one output line, and the command always exits 0.
  forEachInput(args, [](const std::string& gbk) { printLine(scrambleText(gbk)); });
  return 0;
}

int gatewaySelectCommand(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string url;
  // Exactly three operands (table, fields, where) must remain once --url is taken out.
  if (!takeUrl(args, url) || args.size() != 3) {
    printError("usage: gateway-select TABLE FIELDS WHERE [--url URL]");
    return 2;
  }
  WebClient client;
  RemoteDataGateway gateway = gatewayAt(client, url);
  std::string reply =
      gateway.gatewaySelect(utf8ToGbk(args[0]), utf8ToGbk(args[1]), utf8ToGbk(args[2]));
  // The reply starts with a separator; the piece before it is not a value.
  std::vector<std::string> values = splitText(reply, kValueSeparator);
  // Output starts at index 1; for a reply of the form "SaSb", where S is the separator, the pieces
  // are "", "a" and "b", so "a" and "b" are printed; an empty reply prints nothing and still exits
  // 0.
  for (size_t i = 1; i < values.size(); ++i) printLine(values[i]);
  return 0;
}

int gatewayTime(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string url;
  if (!takeUrl(args, url) || !args.empty()) {
    printError("usage: gateway-time [--url URL]");
    return 2;
  }
  WebClient client;
  RemoteDataGateway gateway = gatewayAt(client, url);
  std::string reply = gateway.queryServerTime();
  // Both an empty reply and a reply that reads as -1 are reported as a connection failure, with
  // exit code 1.
  if (reply.empty() || numbersEqual(readNumber(reply), -1)) {
    printError("网络连接失败，请检查网络是否链接");
    return 1;
  }
  GatewayClock clock;
  // A reply that passes the first check but does not parse as a date-time is a separate failure,
  // reported together with the raw text.
  if (!clock.setFromServerText(reply)) {
    printError("gateway-time: the server's answer is not a date-time: " + reply);
    return 1;
  }
  // "HH:MM:SS" needs 9 bytes with its terminator; snprintf truncates at 16 bytes rather than write
  // past them.
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", clock.hour(), clock.minute(), clock.second());
  // The row holds the formatted clock first, then the server's own text unchanged.
  printRow({text, reply});
  return 0;
}

const CliRegistrar scrambleCommand({"scramble", "scramble TEXT...",
                                    "the text scrambled for the gateway (built-in key list)",
                                    scramble});
const CliRegistrar selectCommand({"gateway-select", "gateway-select TABLE FIELDS WHERE [--url URL]",
                                  "the values a gateway select answers, one per line",
                                  gatewaySelectCommand});
const CliRegistrar timeCommand({"gateway-time", "gateway-time [--url URL]",
                                "the gateway clock as read from the server (HH:MM:SS, then the "
                                "server's text)",
                                gatewayTime});

}  // namespace
}  // namespace qiming::cli
