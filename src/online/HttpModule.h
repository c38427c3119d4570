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

// The entry, the module loaded on the first call; nullptr (and one message on standard error)
// when it cannot be loaded: every transfer then fails as an unreachable server does.
HttpModuleEntry* httpModule();

}  // namespace qiming
