#include "GatewayServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace qiming::gateway {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::string utcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm u{};
  gmtime_r(&t, &u);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &u);
  return buffer;
}

// Method and path come from the network: keep them short and printable in the log.
std::string printable(std::string_view s, size_t max) {
  std::string out;
  for (char c : s.substr(0, max)) out += (c >= 0x21 && c <= 0x7E) ? c : '?';
  return out;
}

std::string peerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  char text[INET6_ADDRSTRLEN] = "?";
  if (info && info->client_addr) {
    const sockaddr* a = info->client_addr;
    if (a->sa_family == AF_INET)
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    else if (a->sa_family == AF_INET6)
      inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
  }
  return text;
}

// The query of a site request as it came: libmicrohttpd hands the arguments over decoded, so
// they are encoded again, in their order (a module reads them as it would read a form body).
std::string encodedQuery(MHD_Connection* connection) {
  std::string query;
  auto add = [](void* cls, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
    auto* out = static_cast<std::string*>(cls);
    auto encode = [out](const char* text) {
      static const char kHex[] = "0123456789ABCDEF";
      for (const char* p = text; p && *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
          *out += static_cast<char>(c);
        } else {
          *out += '%';
          *out += kHex[c >> 4];
          *out += kHex[c & 15];
        }
      }
    };
    if (!out->empty()) *out += '&';
    encode(key);
    if (value) {
      *out += '=';
      encode(value);
    }
    // A query longer than any form the services read is not worth more.
    return out->size() < (16u << 10) ? MHD_YES : MHD_NO;
  };
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, add, &query);
  return query;
}

// Log lines gathered and written to stderr in one write every 100 ms (or every 64 KB), so that
// a request costs no system call of its own; what is left is written when the server ends.
class BufferedStderr {
 public:
  BufferedStderr() : flusher_([this] { run(); }) {}
  ~BufferedStderr() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    flusher_.join();
    flush();
  }
  void add(const std::string& line) {
    bool full = false;
    {
      std::lock_guard lock(mutex_);
      buffer_ += line;
      buffer_ += '\n';
      full = buffer_.size() >= (64u << 10);
    }
    if (full) wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      lock.unlock();
      flush();
      lock.lock();
    }
  }
  void flush() {
    std::string out;
    {
      std::lock_guard lock(mutex_);
      out.swap(buffer_);
    }
    if (!out.empty()) {
      std::fwrite(out.data(), 1, out.size(), stderr);
      std::fflush(stderr);
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string buffer_;
  bool done_ = false;
  std::thread flusher_;
};

}  // namespace

// One request on one connection, from its headers to the end of its reply.
struct Exchange {
  MHD_Connection* connection = nullptr;
  SteadyClock::time_point start;
  SteadyClock::time_point queued;
  std::string peer, method, path;
  std::string body;
  bool tooLarge = false;
  size_t discarded = 0;    // bytes of a body over the limit, read and dropped
  bool submitted = false;  // handed to the workers; the connection sleeps until done
  bool done = false;
  bool site = false;     // a path of the site router rather than the data gateway
  std::string query;     // a site request's query, encoded
  int pageStatus = 503;  // a site request's status until its module answers
  std::string contentType = "text/html; charset=GBK";
  std::string siteOutcome;  // a site module's word for its answer ("ok", "bad form", …)
  GatewayReply reply;
  double milliseconds = 0;
  int status = 0;
  size_t bytes = 0;
};

// The log word of a site request: the module's own, or the server's when no module answered.
std::string siteLogWord(const Exchange& x) {
  return x.siteOutcome.empty() ? x.reply.outcomeText() : x.siteOutcome;
}

struct GatewayServer::Impl {
  const GatewayService& service;
  const SiteRouter* router = nullptr;
  ServerLimits limits;
  LogSink log;
  std::unique_ptr<BufferedStderr> stderrLog;  // the default sink
  MHD_Daemon* daemon = nullptr;

  std::mutex mutex;
  std::condition_variable wake;      // workers: a job, or stopping
  std::condition_variable finished;  // listen(): stopping
  std::deque<Exchange*> queue;
  bool stopping = false;
  std::vector<std::thread> workers;
  std::atomic<size_t> replyBytes{0};

  Impl(const GatewayService& s, ServerLimits l, LogSink sink)
      : service(s), limits(l), log(std::move(sink)) {
    if (!log) {
      stderrLog = std::make_unique<BufferedStderr>();
      log = [sink = stderrLog.get()](const std::string& line) { sink->add(line); };
    }
    if (limits.workers == 0) limits.workers = std::max(1u, std::thread::hardware_concurrency());
  }

  // Sends a reply body and remembers what the log line needs. Only from the access handler.
  MHD_Result respond(Exchange& x, unsigned status, std::string body) {
    x.status = static_cast<int>(status);
    x.bytes = body.size();
    auto* held = new std::string(std::move(body));
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        held->size(), held->data(),
        [](void* cls) {
          auto* text = static_cast<std::string*>(cls);
          delete text;
        },
        held);
    if (!response) {
      delete held;
      return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/html; charset=GBK");
    MHD_Result ok = MHD_queue_response(x.connection, status, response);
    MHD_destroy_response(response);
    return ok;
  }

  // Counts a reply against the memory for replies not yet sent; an over-budget reply is
  // dropped (the client gets the empty reply) rather than held.
  void reserveReply(Exchange& x) {
    const size_t size = x.reply.body->size();
    size_t now = replyBytes.load();
    do {
      if (now + size > limits.replyMemoryBytes) {
        x.reply.body = GatewayReply::emptyBody();
        x.reply.outcome = Outcome::BusyReplyMemory;
        return;
      }
    } while (!replyBytes.compare_exchange_weak(now, now + size));
  }

  // Sends the reply's bytes with the status and type given.
  MHD_Result sendBody(Exchange& x, unsigned status, const char* contentType) {
    // The reply's bytes are sent where they are (a cached reply is shared with the cache).
    using Held = std::pair<Impl*, std::shared_ptr<const std::string>>;
    const size_t size = x.reply.body->size();
    auto* held = new Held(this, x.reply.body);
    x.status = static_cast<int>(status);
    x.bytes = size;
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        size, const_cast<char*>(held->second->data()),
        [](void* cls) {
          auto* h = static_cast<Held*>(cls);
          h->first->replyBytes -= h->second->size();
          delete h;
        },
        held);
    if (!response) {
      replyBytes -= size;
      delete held;
      return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, contentType);
    MHD_Result ok = MHD_queue_response(x.connection, status, response);
    MHD_destroy_response(response);
    return ok;
  }

  MHD_Result sendReply(Exchange& x) { return sendBody(x, MHD_HTTP_OK, "text/html; charset=GBK"); }

  // A site request's page, or its refusal when it was never served (busy, stopping).
  MHD_Result sendPage(Exchange& x) {
    return sendBody(x, static_cast<unsigned>(x.pageStatus), x.contentType.c_str());
  }

  // A site request runs on a worker: the router's page, or 404 when no module owns the path.
  void serveSite(Exchange& x) {
    try {
      const SiteRequest request{x.method, x.path, x.query, x.body};
      if (auto page = router->serve(request)) {
        x.pageStatus = page->status;
        x.contentType = std::move(page->contentType);
        x.reply.body = std::make_shared<const std::string>(std::move(page->body));
        x.reply.outcome = Outcome::Ok;
        x.siteOutcome = std::move(page->outcome);
      } else {
        x.pageStatus = MHD_HTTP_NOT_FOUND;
        x.reply.outcome = Outcome::Ok;
        x.siteOutcome = "no such page";
      }
    } catch (const std::exception&) {
      x.pageStatus = MHD_HTTP_INTERNAL_SERVER_ERROR;
      x.reply = GatewayReply{};
      x.reply.outcome = Outcome::Exception;
    }
    reserveReply(x);
    if (x.reply.text().empty() && x.reply.outcome == Outcome::BusyReplyMemory)
      x.pageStatus = MHD_HTTP_SERVICE_UNAVAILABLE;
  }

  // The body is complete. What needs no statement is answered at once; the rest (statements
  // and site requests) goes to the workers.
  MHD_Result submit(Exchange& x) {
    if (x.site) return enqueue(x);
    std::optional<GatewayReply> quick;
    try {
      quick = service.answerWithoutStatement(x.body);
    } catch (const std::exception&) {
      quick = GatewayReply{};
      quick->outcome = Outcome::Exception;
    }
    if (!quick) return enqueue(x);
    x.reply = std::move(*quick);
    std::string().swap(x.body);
    reserveReply(x);
    x.milliseconds =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - x.start).count();
    x.done = true;
    return sendReply(x);
  }

  // Hands a request to the workers (its connection sleeps until the reply is ready), or answers
  // it at once when the queue is full or the server is stopping.
  MHD_Result enqueue(Exchange& x) {
    {
      std::lock_guard lock(mutex);
      if (!stopping && queue.size() < limits.queueLength) {
        x.submitted = true;
        x.queued = SteadyClock::now();
        MHD_suspend_connection(x.connection);
        queue.push_back(&x);
        wake.notify_one();
        return MHD_YES;
      }
      x.reply.outcome = stopping ? Outcome::Stopping : Outcome::BusyQueueFull;
    }
    x.done = true;
    return x.site ? sendPage(x) : sendReply(x);
  }

  void serve(Exchange& x) {
    if (SteadyClock::now() - x.queued > limits.queueWait) {
      x.reply.outcome = Outcome::BusyQueueWait;
    } else if (x.site) {
      serveSite(x);
    } else {
      try {
        x.reply = service.handle(x.body);
      } catch (const std::exception&) {
        x.reply = GatewayReply{};
        x.reply.outcome = Outcome::Exception;
      }
      reserveReply(x);
    }
    std::string().swap(x.body);
    x.milliseconds =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - x.start).count();
    x.done = true;
    MHD_resume_connection(x.connection);
  }

  void workerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      if (stopping) return;
      Exchange* x = queue.front();
      queue.pop_front();
      lock.unlock();
      serve(*x);
      lock.lock();
    }
  }

  MHD_Result access(MHD_Connection* connection, const char* url, const char* method,
                    const char* upload, size_t* uploadSize, void** context) {
    auto* x = static_cast<Exchange*>(*context);
    if (!x) {
      x = new Exchange;
      *context = x;
      x->connection = connection;
      x->start = SteadyClock::now();
      x->peer = peerAddress(connection);
      if (!method) method = "";
      if (!url) url = "";
      x->method = printable(method, 10);
      x->path = printable(url, 100);
      const bool post = std::strcmp(method, MHD_HTTP_METHOD_POST) == 0;
      const bool gatewayPath = std::strcmp(url, kGatewayPath) == 0;
      x->site = router && !gatewayPath && (post || std::strcmp(method, MHD_HTTP_METHOD_GET) == 0);
      if (!x->site && (!post || !gatewayPath)) return respond(*x, MHD_HTTP_NOT_FOUND, {});
      if (x->site) {
        // The path as the module sees it: decoded by libmicrohttpd, bounded, printable.
        x->path = printable(url, 200);
        x->query = encodedQuery(connection);
      }
      // A declared length over the limit: refused before a byte of the body is read.
      const char* length =
          MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
      if (length && std::strtoull(length, nullptr, 10) > service.options().maxBodyBytes)
        return refuseLarge(*x);
      return MHD_YES;
    }
    if (*uploadSize > 0) {
      // Every encoding ends up here, chunked included: one limit for all. A reply cannot be
      // queued while the body is being read, so the rest of a body over the limit is read and
      // dropped, then answered with 413; a body that goes on past the discard allowance is
      // not worth reading and its connection is closed.
      const size_t limit = service.options().maxBodyBytes;
      if (x->tooLarge || x->body.size() + *uploadSize > limit) {
        if (!x->tooLarge) {
          x->tooLarge = true;
          std::string().swap(x->body);
        }
        x->discarded += *uploadSize;
        *uploadSize = 0;
        if (x->discarded > std::max<size_t>(4 * limit, 1u << 20)) {
          x->reply.outcome = Outcome::BodyTooLarge;
          return MHD_NO;
        }
        return MHD_YES;
      }
      // Grown to at most the limit, never twice it as plain appending would.
      const size_t need = x->body.size() + *uploadSize;
      if (need > x->body.capacity())
        x->body.reserve(
            std::min(service.options().maxBodyBytes, std::max(need, 2 * x->body.capacity())));
      x->body.append(upload, *uploadSize);
      *uploadSize = 0;
      return MHD_YES;
    }
    if (x->tooLarge) return refuseLarge(*x);
    if (!x->submitted) return submit(*x);
    if (x->done) return x->site ? sendPage(*x) : sendReply(*x);
    return MHD_YES;
  }

  MHD_Result refuseLarge(Exchange& x) {
    x.reply.outcome = Outcome::BodyTooLarge;
    return respond(x, MHD_HTTP_CONTENT_TOO_LARGE, {});
  }

  void completed(Exchange* x, MHD_RequestTerminationCode code) {
    if (!x) return;
    char line[512];
    const char* ending = code == MHD_REQUEST_TERMINATED_COMPLETED_OK ? "" : " (not delivered)";
    if (x->site && x->status != 0 && !x->tooLarge) {
      std::snprintf(line, sizeof line, "%s %s %s %s %d %s bytes=%zu %.2fms%s", utcStamp().c_str(),
                    x->peer.c_str(), x->method.c_str(), x->path.c_str(), x->status,
                    siteLogWord(*x).c_str(), x->bytes, x->milliseconds, ending);
    } else if (x->status == MHD_HTTP_OK) {
      std::snprintf(line, sizeof line, "%s %s %s %s %d AC=%s %s values=%zu bytes=%zu %.2fms%s",
                    utcStamp().c_str(), x->peer.c_str(), x->method.c_str(), x->path.c_str(),
                    x->status, x->reply.action.c_str(), x->reply.outcomeText().c_str(),
                    x->reply.values, x->bytes, x->milliseconds, ending);
    } else {
      std::snprintf(line, sizeof line, "%s %s %s %s %d %s%s", utcStamp().c_str(), x->peer.c_str(),
                    x->method.c_str(), x->path.c_str(), x->status,
                    x->status == MHD_HTTP_CONTENT_TOO_LARGE || x->tooLarge ? "body too large"
                    : x->status == 0                                       ? "no reply"
                                                                           : "not served",
                    ending);
    }
    delete x;
    log(line);
  }

  void stopWorkers() {
    std::deque<Exchange*> waiting;
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      stopping = true;
      waiting.swap(queue);
    }
    wake.notify_all();
    finished.notify_all();
    service.interrupt();
    for (Exchange* x : waiting) {
      x->reply.outcome = Outcome::Stopping;
      x->done = true;
      MHD_resume_connection(x->connection);
    }
    for (std::thread& t : workers) t.join();
    workers.clear();
  }
};

GatewayServer::GatewayServer(const GatewayService& service, ServerLimits limits, LogSink log)
    : impl_(std::make_unique<Impl>(service, limits, std::move(log))) {}

GatewayServer::~GatewayServer() { stop(); }

void GatewayServer::serveSites(const SiteRouter& router) { impl_->router = &router; }

int GatewayServer::bind(const std::string& host, int port) {
  if (impl_->daemon || port < 0 || port > 65535) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
    return -1;
  sockaddr_storage address{};
  std::memcpy(&address, found->ai_addr, found->ai_addrlen);
  const bool v6 = found->ai_family == AF_INET6;
  freeaddrinfo(found);

  Impl& s = *impl_;
  unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
  if (v6) flags |= MHD_USE_IPv6;
  const MHD_AccessHandlerCallback access = [](void* cls, MHD_Connection* c, const char* url,
                                              const char* method, const char*, const char* upload,
                                              size_t* uploadSize, void** context) {
    return static_cast<Impl*>(cls)->access(c, url, method, upload, uploadSize, context);
  };
  const MHD_RequestCompletedCallback completed = [](void* cls, MHD_Connection*, void** context,
                                                    MHD_RequestTerminationCode code) {
    static_cast<Impl*>(cls)->completed(static_cast<Exchange*>(*context), code);
    *context = nullptr;
  };
  s.daemon = MHD_start_daemon(
      flags, static_cast<uint16_t>(port), nullptr, nullptr, access, &s, MHD_OPTION_SOCK_ADDR,
      reinterpret_cast<sockaddr*>(&address), MHD_OPTION_THREAD_POOL_SIZE,
      static_cast<unsigned>(std::max<size_t>(1, s.limits.pollThreads)), MHD_OPTION_CONNECTION_LIMIT,
      static_cast<unsigned>(s.limits.maxConnections), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      static_cast<unsigned>(s.limits.maxConnectionsPerPeer), MHD_OPTION_CONNECTION_TIMEOUT,
      s.limits.idleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, s.limits.connectionMemoryBytes,
      MHD_OPTION_LISTEN_BACKLOG_SIZE, s.limits.listenBacklog, MHD_OPTION_NOTIFY_COMPLETED,
      completed, &s, MHD_OPTION_END);
  if (!s.daemon) return -1;
  for (size_t i = 0; i < s.limits.workers; ++i) s.workers.emplace_back([&s] { s.workerLoop(); });
  const MHD_DaemonInfo* info = MHD_get_daemon_info(s.daemon, MHD_DAEMON_INFO_BIND_PORT);
  return info ? info->port : port;
}

bool GatewayServer::listen() {
  std::unique_lock lock(impl_->mutex);
  if (!impl_->daemon) return false;
  impl_->finished.wait(lock, [&] { return impl_->stopping; });
  return true;
}

void GatewayServer::stop() {
  Impl& s = *impl_;
  if (!s.daemon) return;
  s.stopWorkers();
  MHD_Daemon* daemon = nullptr;
  {
    std::lock_guard lock(s.mutex);
    std::swap(daemon, s.daemon);
  }
  if (daemon) MHD_stop_daemon(daemon);
}

}  // namespace qiming::gateway
