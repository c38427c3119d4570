#pragma once
// One HTTP exchange over libcurl, run on a worker thread that the caller may abandon.
//
// The caller composes every header line itself; libcurl adds only Host (its own Accept, Expect,
// Content-Type and Content-Length lines are suppressed) and sends bodies with a known length,
// never chunked. TLS certificates and host names are verified. Redirects are followed here, one
// hop at a time, so that a POST turned into a GET drops its body lines.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Waiter.h"

namespace qiming {

struct TransferJob {
  std::string url;    // scheme, host, port and path, as libcurl reads it
  bool post = false;  // POST with `body`, else GET
  std::string body;
  std::vector<std::string> headerLines;  // in wire order, without "\r\n"
  std::string proxy;                     // "host:port" of an HTTP proxy, or empty
  std::string userName, password;        // sent only when a server asks for them
  bool followRedirects = true;
  std::chrono::milliseconds limit{0};  // the worker gives up by itself a little after this
};

struct TransferResult {
  bool ok = false;
  std::string body;
  std::string rawHeaders;  // the final response's status line and headers, "\r\n" separated
  std::string finalHost;   // host of the last URL asked (after redirects)
};

// Runs the exchange on the calling thread. Stops early, with ok false, once `cancel` is set.
TransferResult runTransfer(const TransferJob& job, const std::atomic<bool>& cancel);

// Runs the exchange on a worker thread and waits for it through `waiter` until `limit` has
// passed; the limit is overall, however often the waiter returns early. Returns nullptr on
// timeout: the worker is told to stop and whatever it finds later is thrown away.
std::unique_ptr<TransferResult> transferAndWait(TransferJob job, Waiter& waiter,
                                                std::chrono::milliseconds limit);

// Number of transfer workers still running (abandoned ones included).
int runningTransferWorkers();

}  // namespace qiming
