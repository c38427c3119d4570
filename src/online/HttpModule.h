#pragma once
// The HTTP module: libqiming-http.so holds the one piece of the program that talks HTTP over
// libcurl (online/CurlTransfer.cpp), so that libcurl and the libraries it brings (TLS, Kerberos,
// LDAP, SSH ...) are loaded on the first transfer and never by a program that makes none — the
// CLI's offline commands, or the desktop program before its first online lookup.
// It is found as every program module is (platform/ProgramModule.h).
#include <atomic>

#include "online/HttpTransfer.h"

namespace qiming {

// The module's one entry: runs the exchange on the calling thread; `stopping` set means the
// process is ending. Never throws.
using HttpModuleEntry = void(const TransferJob& job, const std::atomic<bool>& cancel,
                             const std::atomic<bool>& stopping, TransferResult& out);
inline constexpr const char* kHttpModuleFile = "libqiming-http.so";
inline constexpr const char* kHttpModuleEntryName = "qiming_http_transfer";
// The module's set-up: libcurl and the libraries under it initialised, their exit handlers
// registered. Called once, as the module is loaded.
using HttpModuleInit = void();
inline constexpr const char* kHttpModuleInitName = "qiming_http_init";

// The entry, the module loaded and set up on the first call (so that an exit handler the caller
// registers after this call runs before the HTTP libraries' own); nullptr (and one message on
// standard error) when it cannot be loaded: every transfer then fails as an unreachable server
// does.
HttpModuleEntry* httpModule();

}  // namespace qiming
